#pragma once

#include "br/wrapper.h"

class MvSpaBrLoop : public SpaBrWrapper<LOOP, MvIBrLoop> {
 public:
  MvIBrFace* getFace() const override { return follow(&LOOP::face); }
  void getNextCoedge(MvIBrCoedge* start, MvIBrCoedge*& current) override;
  void getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) override;
  // The edge's coedge in this loop; its first when it has none here.
  MvIBrCoedge* getCoedge(const MvIBrEdge* edge) const override;
  std::unique_ptr<MvGeCurve2d> getParamCurve(const MvIBrCoedge* coedge) const override;
  bool getParamCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve2d& nurbs) const override;
  std::unique_ptr<MvGeCurve3d> getOrientedCurve(const MvIBrCoedge* coedge) const override;
  bool getCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve3d& nurbs) const override;
  bool getEdgeOrientToLoop(const MvIBrCoedge* coedge) const override;
  MvBr::LoopType getLoopType() const override;
};

class MvSpaBrCoedge : public SpaBrWrapper<COEDGE, MvIBrCoedge> {
 public:
  MvIBrEdge* getEdge() const override { return follow(&COEDGE::edge); }
  MvIBrLoop* getLoop() const override { return follow(&COEDGE::loop); }
  void getNextCoedgeAroundEdge(MvIBrCoedge* start, MvIBrCoedge*& current) override;
};

// Where the coedges start, as the loop runs in the world. A vertex that the loop passes twice comes once.
ENTITY_LIST verticesInLoopOrder(const LOOP& loop);
