/*
 * Implements the point and the straight curves: a segment with two ends, and rays and construction
 * lines with a base point and a unit direction. The curves build their geometry curve on demand,
 * which the general curve queries work from. Transforming changes the stored points and directions
 * directly, without a detour through that curve.
 */
#include "mv/db/lines.h"

#include "db/tolerance.h"
#include "mv/ge/line.h"

MVRX_DEFINE_MEMBERS(MvDbPoint, MvDbEntity);
MVRX_DEFINE_MEMBERS(MvDbLine, MvDbCurve);
MVRX_DEFINE_MEMBERS(MvDbUnboundedLine, MvDbCurve);
MVRX_DEFINE_MEMBERS(MvDbRay, MvDbUnboundedLine);
MVRX_DEFINE_MEMBERS(MvDbXline, MvDbUnboundedLine);

Mvad::ErrorStatus MvDbPoint::transformBy(const MvGeMatrix3d& matrix) {
  position_.transformBy(matrix);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbPoint::getGeomExtents(MvDbExtents& extents) const {
  extents.set(position_, position_);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbLine::intersectWith(const MvDbLine& other, MvGePoint3dArray& points) const {
  MvGePoint3d point;
  // A hit is appended to what points already holds, and a miss leaves the array alone.
  if (!MvGeLineSeg3d(start_, end_).intersectWith(MvGeLineSeg3d(other.start_, other.end_), point, kIncidenceTol)) {
    return Mvad::eNoIntersection;
  }
  points.push_back(point);
  return Mvad::eOk;
}

std::unique_ptr<MvGeCurve3d> MvDbLine::getMvGeCurve() const { return std::make_unique<MvGeLineSeg3d>(start_, end_); }

Mvad::ErrorStatus MvDbLine::setFromMvGeCurve(const MvGeCurve3d& curve) {
  // Rays and endless lines are linear too but lack an end to store, hence the test for bounds.
  if (!curve.isKindOf(MvGe::kLinearEnt3d) || !curve.interval().isBounded()) return Mvad::eInvalidInput;
  start_ = curve.startPoint();
  end_ = curve.endPoint();
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbLine::transformBy(const MvGeMatrix3d& matrix) {
  start_.transformBy(matrix);
  end_.transformBy(matrix);
  // A matrix that flattens the normal to nothing leaves the old one in place, since a zero vector
  // cannot be normalised.
  if (const MvGeVector3d normal = matrix * normal_; !normal.isZeroLength()) normal_ = normal.normal();
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbUnboundedLine::transformBy(const MvGeMatrix3d& matrix) {
  const MvGeVector3d direction = matrix * unitDir_;
  // Comes before any member changes, so a refused matrix leaves the line whole. A projection along
  // the line is such a case.
  if (direction.isZeroLength()) return Mvad::eNotApplicable;
  basePoint_.transformBy(matrix);
  unitDir_ = direction.normal();
  return Mvad::eOk;
}

std::unique_ptr<MvGeCurve3d> MvDbRay::getMvGeCurve() const {
  // With no direction there is no curve, and the general queries then report degenerate geometry.
  return unitDir().isZeroLength() ? nullptr : std::make_unique<MvGeRay3d>(basePoint(), unitDir());
}

std::unique_ptr<MvGeCurve3d> MvDbXline::getMvGeCurve() const {
  return unitDir().isZeroLength() ? nullptr : std::make_unique<MvGeLine3d>(basePoint(), unitDir());
}
