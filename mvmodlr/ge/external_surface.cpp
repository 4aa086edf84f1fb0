/*
 * Answers the host's questions about a surface from the kernel face that the object holds.
 * Evaluation goes through `equation`, whose error for a missing surface `answerOr` turns into a
 * preset. Point tests and distances rest on `closestPointTo`, which the derived class supplies, so
 * the same code serves surfaces with and without a boundary. `nativeForm` picks a host class by
 * the kind of surface and sizes it with `getEnvelope`. `reverseNormal` and `transformBy` change
 * the held face itself.
 */
#include "ge/external_surface.h"

#include "ge/face_crossings.h"
#include "geometry/conversions.h"
#include "geometry/native_surfaces.h"
#include "geometry/nurbs_surfaces.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "mv/ge/plane.h"
#include "runtime/catch_status.h"

namespace {

enum class Section { kCircle, kEllipse };
enum class Taper { kNone, kSome };

// Comparing truth values lets one test serve four kinds, of which a cone surface matches exactly
// one. A ratio of 1 with `cylinder()` true is a round cylinder; a ratio of 0.5 with it false is an
// elliptical cone. Other surfaces give false.
bool isConic(const FACE* face, Section section, Taper taper) {
  const cone* conical = equation_of<cone>(face);
  return conical && (conical->base.radius_ratio == 1) == (section == Section::kCircle) &&
         conical->cylinder() == (taper == Taper::kNone);
}

// The face has to carry a spline, which `nativeForm` tests first. A flat spline becomes a plane;
// any other becomes a NURBS surface that takes over the reversed flag, or null if the conversion
// fails.
std::unique_ptr<MvGeSurface> nativeFormOfSpline(const FACE* face) {
  const spline& freeForm = *equation_of<spline>(face);
  if (const std::optional<plane> flat = freeForm.planar()) {
    return std::make_unique<MvGePlane>(toHost(flat->root_point), toHost(flat->normal));
  }
  MvGeNurbSurface nurb;
  if (!faceSurfaceToNurbSurface(face, nurb)) return nullptr;
  nurb.setNormalReversed(freeForm.reversed);
  return nurb.copy();
}

}  // namespace

template <class Interface>
const surface& ExternalSurface<Interface>::equation() const {
  const surface* carrier = equation_of<surface>(held());
  if (!carrier) sys_error(GEOMETRY_DEGENERATE, "there is no surface");
  return *carrier;
}

template <class Interface>
bool ExternalSurface<Interface>::isPlane() const {
  return is_planar_face(held());
}

template <class Interface>
bool ExternalSurface<Interface>::isSphere() const {
  return is_spherical_face(held());
}

template <class Interface>
bool ExternalSurface<Interface>::isCylinder() const {
  return isConic(held(), Section::kCircle, Taper::kNone);
}

template <class Interface>
bool ExternalSurface<Interface>::isCone() const {
  return isConic(held(), Section::kCircle, Taper::kSome);
}

template <class Interface>
bool ExternalSurface<Interface>::isEllipCylinder() const {
  return isConic(held(), Section::kEllipse, Taper::kNone);
}

template <class Interface>
bool ExternalSurface<Interface>::isEllipCone() const {
  return isConic(held(), Section::kEllipse, Taper::kSome);
}

template <class Interface>
bool ExternalSurface<Interface>::isTorus() const {
  return is_toroidal_face(held());
}

template <class Interface>
bool ExternalSurface<Interface>::isNurbs() const {
  return is_spline_face(held());
}

template <class Interface>
void ExternalSurface<Interface>::getEnvelope(MvGeInterval& u, MvGeInterval& v) const {
  readOnlyApiBlock([&] {
    const surface& carrier = equation();
    // The range is taken from the face's box and not from its loops, so it can be wider than the
    // face. If the kernel fails before this is done, `u` and `v` keep what the caller put in them.
    const SPApar_box range = carrier.param_range(get_face_box(held()));
    u = intervalFromAcis(range.u_range());
    v = intervalFromAcis(range.v_range());
  });
}

template <class Interface>
bool ExternalSurface<Interface>::isClosedInU() const {
  return answerOr(false, [&] { return equation().closed_u(); });
}

template <class Interface>
bool ExternalSurface<Interface>::isClosedInV() const {
  return answerOr(false, [&] { return equation().closed_v(); });
}

template <class Interface>
MvGePoint3d ExternalSurface<Interface>::evalPoint(const MvGePoint2d& param, int numDeriv,
                                                  MvGeVector3dArray& derivatives, MvGeVector3d& normal) const {
  normal = toHost(answerOr(SPAunit_vector(), [&] { return equation().eval_normal(toKernel(param)); }));
  return evalPoint(param, numDeriv, derivatives);
}

template <class Interface>
MvGePoint3d ExternalSurface<Interface>::evalPoint(const MvGePoint2d& param, int numDeriv,
                                                  MvGeVector3dArray& derivatives) const {
  const surface_point at = answerOr(surface_point(), [&] { return equation().eval(toKernel(param)); });
  // The layout depends on `numDeriv`: dv comes second when one order is asked for, but third,
  // after duu, when two are. More than two orders give no more than two, and zero appends nothing.
  if (numDeriv == 1) derivatives.append(MvGeVector3dArray{toHost(at.du), toHost(at.dv)});
  if (numDeriv > 1) {
    derivatives.append(MvGeVector3dArray{toHost(at.du), toHost(at.duu), toHost(at.dv), toHost(at.duv), toHost(at.dvv)});
  }
  return toHost(at.position);
}

template <class Interface>
MvGePoint3d ExternalSurface<Interface>::evalPoint(const MvGePoint2d& param) const {
  return toHost(answerOr(SPAposition(), [&] { return equation().eval_position(toKernel(param)); }));
}

template <class Interface>
MvGePoint2d ExternalSurface<Interface>::paramOf(const MvGePoint3d& point, const MvGeTol&) const {
  // The tolerance has no part in this. `isOn` and `getClosestPointTo` pass in a point that is
  // already on the surface.
  return toHost(answerOr(SPApar_pos(), [&] { return equation().param(toKernel(point)); }));
}

template <class Interface>
bool ExternalSurface<Interface>::isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const {
  return answerOr(false, [&] {
    // Goes from the closest point to its parameters and back to a point, so what is compared with
    // `point` is exactly what `param` evaluates to. `param` is written only on a hit.
    const MvGePoint2d found = paramOf(this->closestPointTo(point, tol), tol);
    if (!evalPoint(found).isEqualTo(point, tol)) return false;
    param = found;
    return true;
  });
}

template <class Interface>
double ExternalSurface<Interface>::distanceTo(const MvGePoint3d& point) const {
  return point.distanceTo(this->closestPointTo(point, MvGeContext::gTol));
}

// The loops turn too, or they would bound the rest of the surface.
template <class Interface>
void ExternalSurface<Interface>::reverseNormal() {
  api_reverse_face(held());
}

template <class Interface>
void ExternalSurface<Interface>::getClosestPointTo(const MvGePoint3d& point, MvGePointOnSurface& result,
                                                   const MvGeTol& tol) const {
  result.setParameter(paramOf(this->closestPointTo(point, tol), tol));
}

template <class Interface>
void ExternalSurface<Interface>::transformBy(const MvGeMatrix3d& matrix) {
  // This moves the held face, so with a borrowed one the lender sees the change. `setToOwnSurface`
  // beforehand gives the object a copy to move.
  catchStatus([&] { transformEntityOnly(held(), matrix); });
}

template <class Interface>
void ExternalSurface<Interface>::intersectWith(const MvGeCurve3d& path, MvGePoint3dArray& points) const {
  // The points are appended once the search has come back, so one that raises an error adds none.
  catchStatus([&] { points.append(crossingsOf(path, held())); });
}

template <class Interface>
std::unique_ptr<MvGeSurface> ExternalSurface<Interface>::nativeForm() const {
  // Splines go first because their native form needs no envelope.
  if (isNurbs()) return nativeFormOfSpline(held());
  MvGeInterval u, v;
  getEnvelope(u, v);
  if (isPlane()) return planeToMvGePlane(*equation_of<plane>(held()), u, v);
  if (isSphere()) return sphereToMvGeSphere(*equation_of<sphere>(held()), u, v);
  if (isTorus()) return torusToMvGeTorus(*equation_of<torus>(held()), u, v);
  // Null for a surface that is not a cone, but then the four tests below are false and it is not
  // dereferenced.
  const cone* conical = equation_of<cone>(held());
  if (isCylinder()) return cylinderToMvGeCylinder(*conical, u, v);
  if (isCone()) return coneToMvGeCone(*conical, u, v);
  if (isEllipCylinder()) return ellipCylinderToMvGeEllipCylinder(*conical, u, v);
  return isEllipCone() ? ellipConeToMvGeEllipCone(*conical, u, v) : nullptr;
}

template <class Interface>
bool ExternalSurface<Interface>::makeNativeSurface(std::unique_ptr<MvGeSurface>& nativeSurface) const {
  std::unique_ptr<MvGeSurface> form;
  // An error inside the block leaves `form` null, and the caller's surface is then untouched.
  apiBlock([&] { form = nativeForm(); });
  if (!form) return false;
  nativeSurface = std::move(form);
  return true;
}

// The member templates are defined in this file alone, and the header declares these two instances
// extern. Another interface needs a line in both places.
template class ExternalSurface<MvIGeExternalSurface>;
template class ExternalSurface<MvIGeExternalBoundedSurface>;

MvGePoint3d TzGeImpExternalSurface::closestPointTo(const MvGePoint3d& point, const MvGeTol&) const {
  // Works on the surface's equation alone, so the foot may lie outside the face's loops.
  return toHost(answerOr(SPAposition(), [&] { return equation().point_perp(toKernel(point)).position; }));
}
