/*
 * Finds the points where a host curve meets a kernel face. A straight path and a plane are solved
 * directly, without regard to the face's loops. Other pairs go to the kernel's edge and face
 * intersection, with the path's own edge if it has one and a temporary edge if not.
 */
#include "ge/face_crossings.h"

#include "ge/external_curve3d.h"
#include "geometry/conversions.h"
#include "geometry/ge_curve_edges.h"
#include "kernel/intersect.h"
#include "kernel/query.h"
#include "mv/ge/external_curve.h"

namespace {

EDGE* edgeBehind(const MvGeCurve3d& path) {
  if (!path.isKindOf(MvGe::kExternalCurve3d)) return nullptr;
  const MvIGeExternalCurve3d& external = static_cast<const MvGeExternalCurve3d&>(path).getExternalCurve();
  const auto* ours = dynamic_cast<const TzGeImpExternalCurve3d*>(&external);
  // Still belongs to the path.
  return ours ? ours->held() : nullptr;
}

MvGePoint3dArray planeCrossingsOf(const MvGeCurve3d& straightPath, const plane& flat) {
  const MvGeCurve3d::Evaluation root = straightPath.evaluate(straightPath.interval().clamp(0));
  const MvGeVector3d direction = root.firstDerivative.normal();
  const double slope = toKernel(direction) % flat.normal;
  // A path along the plane, in it or beside it, gives no point, and the division below needs a
  // slope.
  if (std::abs(slope) <= SPAresnor) return {};
  // From z = 10 heading down to the plane z = 4 with an upward normal, the slope is -1 and the
  // distance -6 / -1 = 6.
  const MvGePoint3d point = root.point + direction * ((flat.root_point - toKernel(root.point)) % flat.normal / slope);
  return straightPath.isOn(point) ? MvGePoint3dArray{point} : MvGePoint3dArray();
}

}  // namespace

MvGePoint3dArray crossingsOf(const MvGeCurve3d& path, FACE* face) {
  const EDGE* edge = edgeBehind(path);
  const plane* flat = equation_of<plane>(face);
  if (flat && (path.isKindOf(MvGe::kLinearEnt3d) || is_linear_edge(edge))) return planeCrossingsOf(path, *flat);

  const Owned<EDGE> made = edge ? nullptr : edgeFromGeCurve(path);
  std::vector<SPAposition> found;
  api_edfa_int(edge ? edge : made.get(), face, found);
  MvGePoint3dArray points;
  copyPositionsToPoints(found, points);
  return points;
}
