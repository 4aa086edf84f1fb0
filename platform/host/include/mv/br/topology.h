#pragma once

// The B-rep classes. MvModelerGeometry::attachBrep binds an MvBrBrep; the traversers lead from there to the others.

#include "mv/br/entity.h"

class MvBrBrep : public MvBrHandle<MvIBrFile> {
 public:
  using MvBrHandle::MvBrHandle;
};

// A connected piece of a body.
class MvBrComplex : public MvBrHandle<MvIBrComplex> {
 public:
  using MvBrHandle::MvBrHandle;
};

class MvBrShell : public MvBrHandle<MvIBrShell> {
 public:
  using MvBrHandle::MvBrHandle;

  MvBrComplex getComplex() const { return MvBrComplex(implementation().getComplex()); }
  MvBr::ShellType getType() const { return implementation().getShellType(); }
};

class MvBrFace : public MvBrHandle<MvIBrFace> {
 public:
  using MvBrHandle::MvBrHandle;

  MvBrShell getShell() const { return MvBrShell(implementation().getShell()); }
  std::unique_ptr<MvGeSurface> getSurface() const { return implementation().getSurface(); }
  bool getSurfaceType(MvGe::EntityId& type) const { return implementation().getSurfaceType(type); }
  bool getSurfaceAsNurb(MvGeNurbSurface& nurbs) const { return implementation().getSurfaceAsNurb(nurbs); }
  bool getOrientToSurface() const { return implementation().getOrientToSurface(); }
};

class MvBrLoop : public MvBrHandle<MvIBrLoop> {
 public:
  using MvBrHandle::MvBrHandle;

  MvBrFace getFace() const { return MvBrFace(implementation().getFace()); }
  MvBr::LoopType getType() const { return implementation().getLoopType(); }
};

class MvBrVertex : public MvBrHandle<MvIBrVertex> {
 public:
  using MvBrHandle::MvBrHandle;

  MvGePoint3d getPoint() const { return implementation().getPoint(); }
  // On the surface of the loop's face.
  bool getParamPoint(const MvBrLoop& loop, MvGePoint2d& point) const {
    return implementation().getParamPoint(point, &loop.implementation());
  }
};

class MvBrEdge : public MvBrHandle<MvIBrEdge> {
 public:
  using MvBrHandle::MvBrHandle;

  MvBrVertex getVertex1() const { return MvBrVertex(implementation().getVertex1()); }
  MvBrVertex getVertex2() const { return MvBrVertex(implementation().getVertex2()); }
  // Null for an edge that is a mere point, such as the apex of a cone.
  std::unique_ptr<MvGeCurve3d> getCurve() const { return implementation().getCurve(); }
  MvGe::EntityId getCurveType() const { return implementation().getCurveType(); }
  bool getCurveAsNurb(MvGeNurbCurve3d& nurbs) const { return implementation().getCurveAsNurb(nurbs); }
  bool getOrientToCurve() const { return implementation().getOrientToCurve(); }
};

// One use of an edge. That of a wire's edge has no loop, and so answers nothing that needs one.
class MvBrCoedge : public MvBrHandle<MvIBrCoedge> {
 public:
  using MvBrHandle::MvBrHandle;

  MvBrEdge getEdge() const { return MvBrEdge(implementation().getEdge()); }
  MvBrLoop getLoop() const { return MvBrLoop(implementation().getLoop()); }

  bool getEdgeOrientToLoop() const { return loop().getEdgeOrientToLoop(&implementation()); }
  std::unique_ptr<MvGeCurve3d> getOrientedCurve() const { return loop().getOrientedCurve(&implementation()); }
  std::unique_ptr<MvGeCurve2d> getParamCurve() const { return loop().getParamCurve(&implementation()); }
  bool getParamCurveAsNurb(MvGeNurbCurve2d& nurbs) const {
    return loop().getParamCurveAsNurb(&implementation(), nurbs);
  }

 private:
  MvIBrLoop& loop() const { return getLoop().implementation(); }
};
