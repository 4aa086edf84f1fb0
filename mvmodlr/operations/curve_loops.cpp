/*
 * Sorts curves into loops, gives the loops a common sense of rotation and writes the curves back
 * in loop order. Closed curves become loops at once; open ones are split into conics and others,
 * and each group is chained end to end and then joined. A chain first records only how it passes a
 * curve, and the curve itself is turned when the loop is oriented. The loops hold bare pointers,
 * so the curves must outlive them.
 */
#include "operations/curve_loops.h"

#include <algorithm>

#include "bridge/curve_edges.h"
#include "bridge/entity_wires.h"
#include "geometry/comparisons.h"
#include "geometry/entity_planes.h"
#include "mv/db/conics.h"
#include "mv/db/spline.h"
#include "mv/ge/curve.h"

namespace {

// An area within the tolerance counts as not clockwise, so a straight or collapsed polygon keeps
// its direction.
bool runsClockwise(const MvGePoint3dArray& polygon, const MvGeVector3d& normal) {
  return compareWithTolerance(signedPolygonArea(polygon, normal), 0, 1e-10) < 0;
}

}  // namespace

namespace MvModeler {
namespace {

using Chains = std::vector<std::unique_ptr<CCompositeLoop>>;

// Hands waiting curves to the first open chain that takes them, until none takes any more.
void extendChains(Chains& chains, std::vector<MvDbCurve*>& waiting, bool allowReverse) {
  // The test itself adds the curve, and `any_of` stops at the first chain that takes it, so no
  // curve ends up in two chains.
  const auto findsChain = [&](MvDbCurve* curve) {
    return std::ranges::any_of(chains,
                               [&](auto& chain) { return !chain->isClosed() && chain->addCurve(curve, allowReverse); });
  };
  // A curve refused in one pass may fit in the next, once the chain has grown. If a chain ends at
  // A and B-C waits before A-B, the first pass takes A-B and the second takes B-C. A pass that
  // takes nothing ends the loop.
  for (size_t before = 0; before != waiting.size();) {
    before = waiting.size();
    std::erase_if(waiting, findsChain);
  }
}

// A chain that was joined to another stays in the vector, empty, so the iterators remain valid.
// Every join empties one chain, which brings the repetition to an end.
void joinChains(Chains& chains, bool allowReverse) {
  for (bool joined = true; joined;) {
    joined = false;
    for (auto chain = chains.begin(); chain != chains.end(); ++chain)
      joined |= std::any_of(chain + 1, chains.end(), [&](auto& later) { return (*chain)->join(*later, allowReverse); });
  }
}

}  // namespace

// Circles and ellipses run counter-clockwise about their own normal, so they are given the new
// normal instead of being reversed; they should already lie in its plane. A spline is judged by
// its control polygon. Other closed curves are left as they are, also with true.
bool CClosedLoop::orient(const MvGeVector3d& normal) {
  if (const auto circle = MvDbCircle::cast(curve_)) {
    if (circle->normal() != normal) circle->setNormal(normal);
  } else if (const auto oval = MvDbEllipse::cast(curve_)) {
    if (oval->normal() != normal)
      oval->set(oval->center(), normal, oval->majorAxis(), oval->radiusRatio(), oval->startAngle(), oval->endAngle());
  } else if (const auto spline = MvDbSpline::cast(curve_)) {
    if (runsClockwise(spline->controlPoints(), normal)) spline->reverseCurve();
  }
  return true;
}

bool CClosedLoop::appendCurves(MvDbEntityArray& curves) const {
  curves.push_back(curve_);
  return true;
}

bool CClosedLoop::getGeomExtents(MvDbExtents& extents) const {
  return curve_ && curve_->getGeomExtents(extents) == Mvad::eOk;
}

CLoopSegment::CLoopSegment(MvDbCurve* source) : curve(source) {
  curve->getStartPoint(start);
  curve->getEndPoint(end);
}

// Changes only how the loop passes the curve. The curve itself is turned later, by `orient`.
void CLoopSegment::reverse() {
  std::swap(start, end);
  reversed = !reversed;
}

void CLoopSegment::orient(const MvGeVector3d& normal) {
  MvGeVector3d own;
  // A conic is judged by its normal, any other curve by whether the loop runs against it. Turning
  // a curve of the second kind clears its flag, so a second call leaves it alone.
  if (getCurveNormal(curve, own) ? own == normal : !reversed) return;
  reverseCurveDirection(curve);
  reversed = !reversed;
}

bool CCompositeLoop::addCurve(MvDbCurve* curve, bool allowReverse) {
  CLoopSegment segment(curve);
  // `near` and `far` refer to the segment's own ends, so reversing the segment swaps their values
  // too, and the last comparison sees the turned segment. With a chain that ends at B and a
  // segment C-B, `near` changes from C to B. A segment that does not fit is never turned, so the
  // second attempt starts from its original direction.
  const auto fits = [&](const MvGePoint3d& chainEnd, const MvGePoint3d& near, const MvGePoint3d& far) {
    if (allowReverse && chainEnd != near && chainEnd == far) segment.reverse();
    return chainEnd == near;
  };
  if (!hasSegments() || fits(end(), segment.start, segment.end)) {
    segments_.push_back(segment);
  } else if (fits(start(), segment.end, segment.start)) {
    segments_.push_front(segment);
  } else {
    return false;
  }
  return true;
}

bool CCompositeLoop::join(CCompositeLoop& other, bool allowReverse) {
  if (!hasSegments() || !other.hasSegments() || isClosed() || other.isClosed()) return false;
  // Chains that meet end to end or start to start need one of them turned: A-B and C-B become A-B
  // and B-C, and join to A-B-C.
  if (allowReverse && (end() == other.end() || start() == other.start())) other.reverse();
  if (end() != other.start() && start() != other.end()) return false;
  segments_.insert(end() == other.start() ? segments_.end() : segments_.begin(), other.segments_.begin(),
                   other.segments_.end());
  // Emptied so that its curves are not listed twice and no later join picks it up.
  other.segments_.clear();
  return true;
}

bool CCompositeLoop::reverse() {
  // Both the order and each segment have to be turned, or neighbouring ends would no longer meet.
  std::ranges::reverse(segments_);
  std::ranges::for_each(segments_, &CLoopSegment::reverse);
  return hasSegments();
}

bool CCompositeLoop::orient(const MvGeVector3d& normal) {
  // A single open curve encloses nothing, so it is left unturned.
  if (segments_.size() < 2) return false;
  MvGePoint3dArray polygon{start()};
  for (const CLoopSegment& segment : segments_) polygon.push_back(segment.end);
  if (runsClockwise(polygon, normal)) reverse();
  // Has to follow `reverse`, which sets the flags that tell each segment whether to turn its
  // curve.
  for (CLoopSegment& segment : segments_) segment.orient(normal);
  return true;
}

bool CCompositeLoop::appendCurves(MvDbEntityArray& curves) const {
  for (const CLoopSegment& segment : segments_) curves.push_back(segment.curve);
  return true;
}

bool CCompositeLoop::getGeomExtents(MvDbExtents& extents) const {
  for (const CLoopSegment& segment : segments_) {
    MvDbExtents own;
    // A curve without extents is left out and does not fail the loop.
    if (segment.curve->getGeomExtents(own) != Mvad::eOk || own.isEmpty()) continue;
    extents.addPoint(own.minPoint());
    extents.addPoint(own.maxPoint());
  }
  return true;
}

bool buildCurveLoops(const MvDbEntityArray& curves, CurveLoops& loops, bool& twoLoops) {
  twoLoops = false;
  std::vector<MvDbCurve*> open, closed;
  for (const MvDbEntityPtr& entity : curves) {
    if (const auto curve = MvDbCurve::cast(entity)) (curve->isClosed() ? closed : open).push_back(curve.get());
  }
  if (!buildLoopsByCurveKind(open, loops)) return false;
  for (MvDbCurve* curve : closed) loops.push_back(std::make_unique<CClosedLoop>(curve));
  // Two circles count as a pair, and so do two chains, but not a circle beside a chain. Loops
  // already in the vector on entry are counted too, so the flag is meaningful only when it starts
  // empty.
  twoLoops = loops.size() == 2 && (closed.empty() || closed.size() == 2);
  return true;
}

bool buildLoopsByCurveKind(const std::vector<MvDbCurve*>& openCurves, CurveLoops& loops) {
  std::vector<MvDbCurve*> arcs, others;
  for (MvDbCurve* curve : openCurves) (MvDbConic::cast(curve) ? arcs : others).push_back(curve);
  // Because the groups never mix, an outline of two parallel lines and two arcs gives four loops.
  // Loops of conics come after the others.
  return buildCompositeLoops(others, loops, true) && buildCompositeLoops(arcs, loops, false);
}

bool buildCompositeLoops(const std::vector<MvDbCurve*>& curves, CurveLoops& loops, bool allowReverse) {
  Chains chains;
  // Each turn starts a chain with the first waiting curve, and the loop's step then lets the
  // chains take what fits from the rest. What remains touches no open chain and starts the next
  // one.
  for (std::vector<MvDbCurve*> waiting = curves; !waiting.empty(); extendChains(chains, waiting, allowReverse)) {
    chains.emplace_back(std::make_unique<CCompositeLoop>())->addCurve(waiting.front(), allowReverse);
    waiting.erase(waiting.begin());
  }
  joinChains(chains, allowReverse);
  for (auto& chain : chains) {
    if (chain->hasSegments()) loops.push_back(std::move(chain));
  }
  return true;
}

}  // namespace MvModeler

bool orderCurvesIntoLoops(MvDbEntityArray& curves, const MvGeVector3d& normal) {
  MvModeler::CurveLoops loops;
  bool twoLoops = false;
  if (!MvModeler::buildCurveLoops(curves, loops, twoLoops)) return false;
  MvDbEntityArray ordered;
  for (const auto& loop : loops) {
    // Position alone decides which loop of a pair is the hole: the last one, whatever its size.
    loop->orient(twoLoops && loop == loops.back() ? -normal : normal);
    loop->appendCurves(ordered);
  }
  // The array is replaced only after `ordered` has received the curves the loops point to.
  // Entities that are not curves are gone from it.
  curves = std::move(ordered);
  return true;
}

bool reverseCurveDirection(MvDbCurve* curve) {
  if (curve->reverseCurve() == Mvad::eOk) return true;
  // A curve type that cannot reverse itself is rebuilt from its geometric curve, run backwards.
  if (const std::unique_ptr<MvGeCurve3d> path = curve->getMvGeCurve()) {
    path->reverseParam();
    curve->setFromMvGeCurve(*path);
  }
  return true;
}

double signedPolygonArea(const MvGePoint3dArray& points, const MvGeVector3d& normal) {
  MvGeVector3d twice;
  // Sums a fan of triangles from the first point, each cross product being twice a triangle's
  // area. The unit square (0,0), (1,0), (1,1), (0,1) about z gives 1 + 1, halved to 1. The last
  // side is implied, and fewer than three points give 0.
  for (size_t i = 2; i < points.size(); ++i) twice += (points[i - 1] - points[0]).crossProduct(points[i] - points[0]);
  return normal.dotProduct(twice) / 2;
}

bool getCurveNormal(const MvDbEntity* entity, MvGeVector3d& normal) {
  const auto conic = MvDbConic::cast(entity);
  if (conic) normal = conic->normal();
  return static_cast<bool>(conic);
}

Mvad::ErrorStatus regionWiresFromEntity(const MvDbEntity* entity, Owned<BODY>& wire) {
  if (!entity) return Mvad::eInvalidInput;
  MvDbEntityArray pieces;
  entity->explode(pieces);
  // Pieces of an entity that is not planar have no common normal to run about, so they keep the
  // order in which they were exploded.
  if (MvGePlane flat; planarityOf(*entity, &flat) == MvDb::kPlanar) orderCurvesIntoLoops(pieces, flat.normal());
  OwnedEntityList edges;
  edgesFromEntities(pieces, edges);
  return wireBodiesFromEdges(std::move(edges), wire);
}

Mvad::ErrorStatus alignCurveNormals(const MvDbEntityArray& curves, const MvGeVector3d& normal) {
  for (const MvDbEntityPtr& entity : curves) {
    const auto curve = MvDbCurve::cast(entity);
    if (MvGePlane flat; curve && planarityOf(*curve, &flat) == MvDb::kPlanar && flat.normal() == -normal)
      reverseCurveDirection(curve.get());
  }
  return Mvad::eOk;
}
