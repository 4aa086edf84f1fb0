/*
 * Lets the host step from an edge to its vertices and coedges, and from a vertex to its edges and
 * loops. An edge's neighbours are read straight off kernel pointers, while a vertex steps through
 * a list of the class that is asked for.
 */
#pragma once

#include "br/wrapper.h"

class MvSpaBrEdge : public SpaBrWrapper<EDGE, MvIBrEdge> {
 public:
  MvIBrVertex* getVertex1() const override { return follow(&EDGE::start); }
  MvIBrVertex* getVertex2() const override { return follow(&EDGE::end); }
  MvGe::EntityId getCurveType() const override;
  Status getCurve(std::unique_ptr<MvGeCurve3d>& curve) const override;
  std::unique_ptr<MvGeCurve3d> getCurve() const override;
  bool getCurveAsNurb(MvGeNurbCurve3d& nurbs) const override;
  /* False also when there is no edge, so it does not by itself prove a reversed one. */
  bool getOrientToCurve() const override { return wrapped() && wrapped()->sense() == FORWARD; }
  void getNextCoedge(MvIBrCoedge* start, MvIBrCoedge*& current) override {
    /* Partners are the coedges that share this edge, one for each use of it by a loop. */
    stepAlongChain(&EDGE::coedge, &COEDGE::partner, start, current);
  }
  bool hasColorAttribute(uint8_t kind) const override;
  bool getTrueColor(uint32_t& color) const override;
  bool getColorIndex(uint16_t& index) const override;
};

class MvSpaBrVertex : public SpaBrWrapper<VERTEX, MvIBrVertex> {
 public:
  MvGePoint3d getPoint() const override;
  void getNextEdge(MvIBrEdge* start, MvIBrEdge*& current) override { stepInList<EDGE>(start, current); }
  void getNextLoop(MvIBrLoop* start, MvIBrLoop*& current) override { stepInList<LOOP>(start, current); }
  bool getParamPoint(MvGePoint2d& point, const MvIBrLoop* loop) const override;
};
