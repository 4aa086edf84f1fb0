/*
 * Turns a cone definition, an elliptical base with the sine and cosine of its slope, into geometry
 * surfaces. getSurfaceType picks one of four classes and GetBaseSurface builds that class exactly.
 * GetSurfaceAsNurb instead rebuilds the cone in the kernel and approximates one bounded patch of
 * it.
 */
#include "mv/acis/cone_def.h"

#include "kernel/outcome.h"
#include "kernel/surface.h"
#include "mv/ge/constants.h"

namespace ACIS {
namespace {

// In radii: how far a point of the NURBS form may be from the cone's point of the same (u, v).
constexpr double kParameterFit = 1e-5;

SPAvector toKernel(const MvGeVector3d& v) { return {v.x, v.y, v.z}; }

void define(MvGeNurbSurface& nurb, const bs_surface_data& data) {
  MvGePoint3dArray points;
  for (const SPAposition& point : data.points) points.append({point.x(), point.y(), point.z()});
  nurb.set(data.u.degree, data.v.degree, data.u.form, data.v.form, data.u.count, data.v.count, points,
           MvDoubleArray(data.weights), MvGeKnotVector(data.u.knots), MvGeKnotVector(data.v.knots));
}

}  // namespace

MvGe::EntityId ConeDef::getSurfaceType() const {
  // Compares the ratio of the radii, so the result does not depend on the size of the cone.
  const bool circular = std::abs(base.minorRadius() / base.majorRadius() - 1) <= SPAresnor;
  if (std::abs(sineAngle) <= SPAresnor) return circular ? MvGe::kCylinder : MvGe::kEllipCylinder;
  return circular ? MvGe::kCone : MvGe::kEllipCone;
}

std::unique_ptr<MvGeConicSurface> ConeDef::GetBaseSurface() const {
  const double major = base.majorRadius();
  const double minor = base.minorRadius();
  // Written as a negated test so that NaN fails too. A zero cosine would leave the surface without
  // height along its axis.
  if (!(major > 0 && minor > 0 && uParamScale > 0) || cosineAngle == 0) return nullptr;

  // The tag argument names the class to build. The leading arguments differ by class; the axes,
  // the unbounded height and the full turn are common to the four.
  const auto around = [&]<class Surface>(std::type_identity<Surface>, auto... leading) {
    return std::make_unique<Surface>(leading..., base.normal(), base.majorAxis(), MvGeInterval(), -kPi, kPi);
  };
  std::unique_ptr<MvGeConicSurface> made;
  switch (getSurfaceType()) {
    case MvGe::kCylinder: made = around(std::type_identity<MvGeCylinder>(), major, base.center()); break;
    case MvGe::kEllipCylinder:
      made = around(std::type_identity<MvGeEllipCylinder>(), minor, major, base.center());
      break;
    case MvGe::kCone:
      made = around(std::type_identity<MvGeCone>(), cosineAngle, sineAngle, base.center(), major);
      break;
    default: made = around(std::type_identity<MvGeEllipCone>(), cosineAngle, sineAngle, base.center(), minor, major);
  }
  // u runs along the slope, and the cosine turns that into height: scale 10 and cosine 0.8 give 8
  // per unit of u, or -8 when u is reversed.
  made->setHeightPerU((reverseU ? -uParamScale : uParamScale) * cosineAngle);
  made->setNormalReversed(cosineAngle < 0);
  return made;
}

bool ConeDef::GetSurfaceAsNurb(MvGeNurbSurface& nurb, const MvGeInterval& u, const MvGeInterval& v) const {
  const double radius = base.majorRadius();
  // The kernel wants a unit normal, a major axis as long as the radius, and a ratio: radii 10 and
  // 5 give 0.5.
  const ellipse section(SPAposition() + toKernel(base.center().asVector()), normalise(toKernel(base.normal())),
                        toKernel(base.majorAxis().normal() * radius), base.minorRadius() / radius);
  cone whole(section, sineAngle, cosineAngle);
  whole.u_param_scale = uParamScale;
  whole.reverse_u = reverseU;
  const SPApar_box patch(SPApar_pos{u.lowerBound(), v.lowerBound()}, SPApar_pos{u.upperBound(), v.upperBound()});
  // The radius changes linearly with u, so its largest size in the patch is at one end. A widest
  // radius of 200 allows an error of 0.002.
  const double widest = std::max(whole.radius_at(u.lowerBound()), whole.radius_at(u.upperBound()));
  try {
    define(nurb, bs3_surface_to_array(bs3_surface_make_approx(whole, patch, kParameterFit * widest)));
  } catch (const acis_exception&) {
    // The kernel calls finish before define() starts, so nurb is unchanged here.
    return false;
  }
  nurb.setNormalReversed(whole.left_handed_uv());
  return true;
}

}  // namespace ACIS
