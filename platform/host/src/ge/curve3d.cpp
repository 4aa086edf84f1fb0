/*
 * Derives facts about a space curve that need no knowledge of its exact type: its plane, its line
 * and its shadow on a plane. The plane and line tests work on the points that ge::outlineOf
 * samples at the break parameters, so their answer is as good as that sampling. Projection instead
 * sorts by type, and a composite curve calls back into project for its pieces. A null result means
 * that no curve is left.
 */
#include <algorithm>

#include "ge/numerics.h"
#include "ge/outline.h"
#include "mv/ge/arc.h"
#include "mv/ge/composite_curve.h"
#include "mv/ge/line.h"
#include "mv/ge/plane.h"

namespace {

std::unique_ptr<MvGeCurve3d> projectArc(const MvGeConicArc3d& arc, const MvGeMatrix3d& projection, const MvGeTol& tol) {
  MvGeEllipArc3d shadow(arc);
  shadow.transformBy(projection);
  // Seen edge-on, the ellipse flattens to a segment along its major axis. The cosine is largest
  // near angle 0 and smallest near pi, so an arc from 0 to pi/2 gives the stretch from the major
  // tip to the center.
  if (shadow.minorRadius() <= tol.equalPoint()) {
    const MvGeVector3d major = shadow.majorAxis() * shadow.majorRadius();
    const auto tip = [&](double angle) {
      return shadow.center() + major * std::cos(ge::nearestAngleIn(shadow.interval(), angle));
    };
    return std::make_unique<MvGeLineSeg3d>(tip(0), tip(kPi));
  }
  // An ellipse stays an ellipse even if its shadow is round; only a circular arc is turned back
  // into one.
  if (arc.type() != MvGe::kCircArc3d || !shadow.isCircular(tol)) return shadow.copy();
  return std::make_unique<MvGeCircArc3d>(shadow.center(), shadow.normal(), shadow.majorAxis(), shadow.majorRadius(),
                                         shadow.startAng(), shadow.endAng());
}

std::unique_ptr<MvGeCurve3d> projectPieces(const MvGeCompositeCurve3d& curve, const MvGePlane& plane,
                                           const MvGeVector3d& direction, const MvGeTol& tol) {
  MvGeCurve3dPtrArray shadows;
  for (const auto& piece : curve.getCurveList()) {
    // A piece that shrinks to a point is left out; its neighbours still join there.
    if (auto shadow = piece->project(plane, direction, tol)) shadows.append(std::move(shadow));
  }
  if (shadows.empty()) return nullptr;
  return std::make_unique<MvGeCompositeCurve3d>(std::move(shadows));
}

}  // namespace

std::vector<MvGePoint3d> ge::outlineOf(const MvGeCurve3d& curve) {
  // An unbounded curve has no ends to sample between, so the stretch from 0 to 1 stands for it.
  const MvGeInterval range = curve.interval().isBounded() ? curve.interval() : MvGeInterval(0, 1);
  std::vector<MvGePoint3d> points;
  for (const double t : curve.breakParams(range.lowerBound(), range.upperBound())) points.push_back(curve.evalPoint(t));
  return points;
}

bool MvGeCurve3d::isPlanar(MvGePlane& plane, const MvGeTol& tol) const {
  const std::optional<MvGePlane> found = MvGePlane::through(ge::outlineOf(*this), tol);
  // The caller's plane is left alone on failure.
  if (found) plane = *found;
  return found.has_value();
}

bool MvGeCurve3d::isLinear(MvGeLine3d& line, const MvGeTol& tol) const {
  const std::vector<MvGePoint3d> points = ge::outlineOf(*this);
  const MvGePoint3d& start = points.front();
  // The farthest point is used, not the last one: a path that runs out 5 and back again ends at
  // its start and would give no direction.
  const MvGePoint3d farthest = std::ranges::max(points, {}, [&](const MvGePoint3d& p) { return p.distanceTo(start); });
  const MvGeLine3d found(start, farthest);
  if (farthest.isEqualTo(start, tol)) return false;
  if (!std::ranges::all_of(points, [&](const MvGePoint3d& p) { return found.isOn(p, tol); })) return false;
  line = found;
  return true;
}

std::unique_ptr<MvGeCurve3d> MvGeCurve3d::project(const MvGePlane& plane, const MvGeVector3d& direction,
                                                  const MvGeTol& tol) const {
  // With the direction lying in the plane, no projection exists, so this comes before the matrix
  // is built.
  if (std::abs(direction.normal().dotProduct(plane.normal())) <= tol.equalVector()) return nullptr;
  const MvGeMatrix3d projection = MvGeMatrix3d::projection(plane, direction);
  if (const auto* arc = dynamic_cast<const MvGeConicArc3d*>(this)) return projectArc(*arc, projection, tol);
  if (const auto* composite = dynamic_cast<const MvGeCompositeCurve3d*>(this)) {
    return projectPieces(*composite, plane, direction, tol);
  }
  // A line along the direction casts only a point.
  if (isKindOf(MvGe::kLinearEnt3d) && evaluate(0).firstDerivative.isParallelTo(direction, tol)) return nullptr;
  std::unique_ptr<MvGeCurve3d> shadow = copy();
  shadow->transformBy(projection);
  return shadow;
}
