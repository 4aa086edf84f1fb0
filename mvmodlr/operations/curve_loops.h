#pragma once

// Sorts host curves into loops. The curves are the host's own: orienting a loop reverses them in place.

#include <deque>
#include <memory>
#include <vector>

#include "kernel/topology.h"
#include "mv/db/curve.h"
#include "mv/ge/arrays.h"
#include "runtime/owned.h"

namespace MvModeler {

// A loop borrows its curves.
class CCurveLoop {
 public:
  virtual ~CCurveLoop() = default;

  virtual bool isClosed() const { return true; }
  // Makes the loop run counter-clockwise about the normal.
  virtual bool orient(const MvGeVector3d& normal) = 0;
  virtual bool appendCurves(MvDbEntityArray& curves) const = 0;
  virtual bool getGeomExtents(MvDbExtents& extents) const = 0;
};

using CurveLoops = std::vector<std::unique_ptr<CCurveLoop>>;

// One closed curve.
class CClosedLoop final : public CCurveLoop {
 public:
  explicit CClosedLoop(MvDbCurve* curve) : curve_(curve) {}

  bool orient(const MvGeVector3d& normal) override;
  bool appendCurves(MvDbEntityArray& curves) const override;
  bool getGeomExtents(MvDbExtents& extents) const override;

 private:
  MvDbCurve* curve_;
};

// An open curve, with its ends as its loop passes them.
struct CLoopSegment {
  explicit CLoopSegment(MvDbCurve* source);

  void reverse();
  void orient(const MvGeVector3d& normal);

  MvGePoint3d start;
  MvGePoint3d end;
  bool reversed = false;  // the loop runs against the curve
  MvDbCurve* curve;
};

// A chain of open curves.
class CCompositeLoop final : public CCurveLoop {
 public:
  bool hasSegments() const { return !segments_.empty(); }

  // At either end of the chain. A loop that has been joined to this one is left empty.
  bool addCurve(MvDbCurve* curve, bool allowReverse);
  bool join(CCompositeLoop& other, bool allowReverse);
  bool reverse();

  bool isClosed() const override { return segments_.size() >= 2 && start() == end(); }
  bool orient(const MvGeVector3d& normal) override;
  bool appendCurves(MvDbEntityArray& curves) const override;
  // Extends the extents.
  bool getGeomExtents(MvDbExtents& extents) const override;

 private:
  const MvGePoint3d& start() const { return segments_.front().start; }
  const MvGePoint3d& end() const { return segments_.back().end; }

  std::deque<CLoopSegment> segments_;
};

// The builders append. A curve that touches no other is a loop of its own, and a loop may stay open.

// `twoLoops` is set for exactly two loops of one kind, which are taken for an outline and its hole.
bool buildCurveLoops(const MvDbEntityArray& curves, CurveLoops& loops, bool& twoLoops);
// Arcs are chained apart from other curves, and never reversed.
bool buildLoopsByCurveKind(const std::vector<MvDbCurve*>& openCurves, CurveLoops& loops);
bool buildCompositeLoops(const std::vector<MvDbCurve*>& curves, CurveLoops& loops, bool allowReverse);

}  // namespace MvModeler

// Replaces the array by its curves in loop order, counter-clockwise about the normal; a hole runs the other way.
bool orderCurvesIntoLoops(MvDbEntityArray& curves, const MvGeVector3d& normal);

// Always true.
bool reverseCurveDirection(MvDbCurve* curve);
// Positive for a polygon that runs counter-clockwise about the normal.
double signedPolygonArea(const MvGePoint3dArray& points, const MvGeVector3d& normal);
// Only circles, arcs and ellipses have one.
bool getCurveNormal(const MvDbEntity* entity, MvGeVector3d& normal);

// The wires of the curves that the entity explodes into, in loop order.
Mvad::ErrorStatus regionWiresFromEntity(const MvDbEntity* entity, Owned<BODY>& wire);
// Reverses the planar curves whose normal is the opposite of the given one.
Mvad::ErrorStatus alignCurveNormals(const MvDbEntityArray& curves, const MvGeVector3d& normal);
