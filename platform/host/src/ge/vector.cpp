#include "mv/ge/matrix3d.h"
#include "mv/ge/vector2d.h"
#include "mv/ge/vector3d.h"

namespace {

// The turn the other way round. One that only rounding made negative is no turn, rather than a full one.
double fullTurnLess(double angle) { return angle < 1e-14 ? 0 : kTwoPi - angle; }

}  // namespace

double MvGeVector2d::angle() const {
  const double signedAngle = std::atan2(y, x);
  return signedAngle < 0 ? fullTurnLess(-signedAngle) : signedAngle;
}

MvGeVector3d& MvGeVector3d::transformBy(const MvGeMatrix3d& matrix) { return *this = matrix * *this; }

MvGePoint3d& MvGePoint3d::transformBy(const MvGeMatrix3d& matrix) { return *this = matrix * *this; }

MvGeVector3d& MvGeVector3d::rotateBy(double angle, const MvGeVector3d& axis) {
  const MvGeVector3d across = orthoProject(axis);
  return *this += across * (std::cos(angle) - 1) + axis.normal().crossProduct(across) * std::sin(angle);
}

MvGeVector3d MvGeVector3d::perpVector() const {
  constexpr double kNearPole = 1.0 / 64;
  const MvGeVector3d unit = normal();
  const bool nearPole = std::abs(unit.x) < kNearPole && std::abs(unit.y) < kNearPole;
  return (nearPole ? kYAxis : kZAxis).crossProduct(unit).normal();
}

MvGeVector3d MvGeVector3d::orthoProject(const MvGeVector3d& planeNormal) const {
  const MvGeVector3d unit = planeNormal.normal();
  return *this - unit * dotProduct(unit);
}

double MvGeVector3d::angleTo(const MvGeVector3d& v) const {
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double MvGeVector3d::angleTo(const MvGeVector3d& v, const MvGeVector3d& reference) const {
  return crossProduct(v).dotProduct(reference) < 0 ? fullTurnLess(angleTo(v)) : angleTo(v);
}

bool MvGeVector3d::isParallelTo(const MvGeVector3d& v, const MvGeTol& tol) const {
  return isCodirectionalTo(v, tol) || isCodirectionalTo(-v, tol);
}

bool MvGeVector3d::isCodirectionalTo(const MvGeVector3d& v, const MvGeTol& tol) const {
  return !isZeroLength() && !v.isZeroLength() && normal().isEqualTo(v.normal(), tol);
}

bool MvGeVector3d::isPerpendicularTo(const MvGeVector3d& v, const MvGeTol& tol) const {
  return !isZeroLength() && !v.isZeroLength() && std::abs(normal().dotProduct(v.normal())) <= tol.equalVector();
}
