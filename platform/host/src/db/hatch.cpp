/*
 * Stores a hatch as loops of flat curves in a plane that is given by a normal and an elevation
 * along it. Loops enter through the hatch service, which moves the curves into the hatch.
 * transformBy finds the new plane first and then carries loops and pattern along within it, while
 * the extents go from the flat curves back to world axes.
 */
#include "mv/db/hatch.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "mv/ge/curve.h"
#include "mv/ge/plane.h"

MVRX_DEFINE_MEMBERS(MvDbHatch, MvDbEntity);

namespace {

MvRxServiceProvider<MvDbHatchService> hatchService;

std::unique_ptr<MvGeCurve2d> transformed(const MvGeCurve2d& curve, const MvGeMatrix2d& matrix) {
  std::unique_ptr<MvGeCurve2d> copy = curve.copy();
  copy->transformBy(matrix);
  return copy;
}

// What a map of space that keeps the xy plane level does within it.
MvGeMatrix2d flattened(const MvGeMatrix3d& m) {
  return MvGeMatrix2d().setCoordSystem({m(0, 3), m(1, 3)}, {m(0, 0), m(1, 0)}, {m(0, 1), m(1, 1)});
}

// The least and the greatest dot product of the gradient with a point of the curve.
std::pair<double, double> rangeAlong(const MvGeCurve2d& curve, const MvGeVector2d& gradient) {
  // Happens when a world axis is square to the hatch plane, as z is for a hatch in the xy plane.
  // The dot product is then 0 everywhere.
  if (gradient.isZeroLength()) return {0, 0};
  const MvGeVector2d unit = gradient.normal();
  // Turns the gradient's direction onto the x axis, so that the x range of the box is the range
  // sought, up to the gradient's length. For gradient (0, 2) and a curve from y = 1 to y = 3, the
  // box spans 1 to 3 and the result is 2 to 6.
  const auto ontoXAxis = MvGeMatrix2d().setCoordSystem({}, {unit.x, -unit.y}, {unit.y, unit.x});
  const MvGeBoundBlock2d box = transformed(curve, ontoXAxis)->boundBlock();
  return {box.minPoint().x * gradient.length(), box.maxPoint().x * gradient.length()};
}

}  // namespace

bool MvDbHatch::isSolidFill() const {
  // A user-defined pattern is not solid, even if it bears the solid name.
  return pattern_.type != MvDbHatchPattern::kUserDefined && pattern_.name == MvString(MvDbHatchPattern::kSolidName);
}

void MvDbHatch::setPattern(MvDbHatchPattern::Type type, const MvString& name) {
  pattern_.type = type;
  pattern_.name = name;
}

Mvad::ErrorStatus MvDbHatch::transformBy(const MvGeMatrix3d& matrix) {
  // The pattern has a single scale, which uneven scaling could not be folded into.
  if (!matrix.isUniScaledOrtho()) return Mvad::eNotApplicable;
  const MvGeMatrix3d placed = matrix * getEcs() * MvGeMatrix3d::translation({0, 0, elevation_});
  // Built from the moved axes, not from the moved normal, so that the flat axes stay right-handed
  // in a mirror and the loops are turned but not flipped.
  normal_ = (placed * MvGeVector3d::kXAxis).normal().crossProduct((placed * MvGeVector3d::kYAxis).normal());
  const MvGeMatrix3d inPlane = MvGeMatrix3d::worldToPlane(normal_) * placed;
  // The height of the moved hatch above the new plane through the origin: elevation 2 moved up by
  // 3 gives 5.
  elevation_ = inPlane(2, 3);

  const MvGeMatrix2d flat = flattened(inPlane);
  for (Loop& loop : loops_) {
    for (auto& curve : loop.curves) curve = transformed(*curve, flat);
  }
  pattern_.angle += (flat * MvGeVector2d::kXAxis).angle();
  pattern_.scale *= matrix.scale();
  pattern_.spacing *= matrix.scale();
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbHatch::getGeomExtents(MvDbExtents& extents) const {
  const MvGeMatrix3d axes = getEcs();
  extents = {};
  for (const Loop& loop : loops_) {
    for (const auto& curve : loop.curves) {
      MvGePoint3d low, high;
      // World coordinate i of a flat point (u, v) is axes(i, 0) * u + axes(i, 1) * v, so that row
      // of the matrix is the gradient. The elevation is added to both corners afterwards.
      for (int i = 0; i < 3; ++i) std::tie(low[i], high[i]) = rangeAlong(*curve, {axes(i, 0), axes(i, 1)});
      extents.addPoint(low + normal_ * elevation_);
      extents.addPoint(high + normal_ * elevation_);
    }
  }
  return extents.isEmpty() ? Mvad::eDegenerateGeometry : Mvad::eOk;
}

Mvad::ErrorStatus MvDbHatch::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  plane.set(MvGePoint3d::kOrigin + normal_ * elevation_, normal_);
  planarity = MvDb::kPlanar;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbHatchService::appendHatchLoop(MvDbHatch* hatch, MvDbHatch::LoopType type,
                                                    MvGeCurve2dPtrArray curves) const {
  // Checked before anything is moved, so a refused array adds no loop.
  if (curves.empty() || curves.contains(nullptr)) return Mvad::eInvalidInput;
  hatch->loops_.push_back({type, {std::make_move_iterator(curves.begin()), std::make_move_iterator(curves.end())}});
  return Mvad::eOk;
}
