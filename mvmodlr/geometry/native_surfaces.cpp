/*
 * Builds host surfaces from the kernel's planes, cones, spheres and tori. Cylinders and cones,
 * round or elliptical, start from the kernel's `cone` and go through `conic`, which turns the u
 * range into heights; spheres and tori go through `rounded`, which passes both ranges on as they
 * are. The callers supply the leading constructor arguments as a pack, whose order must match the
 * host class, and the templates add the rest.
 */
#include "geometry/native_surfaces.h"

#include "geometry/conversions.h"
#include "mv/ge/ge_ex_interface.h"
#include "mv/ge/revolved_surface.h"

namespace {

double majorRadiusOf(const cone& source) { return source.base.GetMajorAxisLength(); }
// A major radius of 5 and a ratio of 0.4 give 2.
double minorRadiusOf(const cone& source) { return majorRadiusOf(source) * source.base.radius_ratio; }

// `shape` holds the constructor's arguments before the axis.
template <class Conic, class... Shape>
std::unique_ptr<MvGeSurface> conic(const cone& source, const MvGeInterval& u, const MvGeInterval& v, Shape... shape) {
  // The host classes take a range of heights where the kernel has a range of u, so both ends are
  // converted. The v range needs no such step.
  const MvGeInterval height(source.height_at(u.lowerBound()), source.height_at(u.upperBound()));
  auto made = std::make_unique<Conic>(shape..., toHost(source.base.normal), toHost(source.base.major_axis), height,
                                      v.lowerBound(), v.upperBound());
  // The height at u = 1 is the scale between the two, which takes height to be proportional to u:
  // at 5 per unit, u from 0 to 2 covers heights from 0 to 10.
  made->setHeightPerU(source.height_at(1));
  made->setNormalReversed(source.hollow());
  return made;
}

// `shape` holds the constructor's arguments before the reference axis.
template <class Round, class Source, class... Shape>
std::unique_ptr<MvGeSurface> rounded(const Source& source, const MvGeInterval& u, const MvGeInterval& v,
                                     Shape... shape) {
  auto made = std::make_unique<Round>(shape..., toHost(source.uv_oridir), u.lowerBound(), u.upperBound(),
                                      v.lowerBound(), v.upperBound());
  // The constructor is not told about the direction of v, so a reversed one is set afterwards.
  if (source.reverse_v) made->reverseV();
  return made;
}

}  // namespace

std::unique_ptr<MvGeSurface> planeToMvGePlane(const plane& source, const MvGeInterval& u, const MvGeInterval& v) {
  auto made = std::make_unique<MvGePlane>(toHost(source.root_point), toHost(source.u_deriv), toHost(source.v_deriv()));
  made->setNormalReversed(source.reverse_v);
  // The constructor takes only a point and two directions, so the ranges have to be applied in a
  // step of their own.
  GeExInterface::get()->limitPlane(*made, u, v);
  return made;
}

// The radius ratio is not looked at: a base with radii of 5 and 2 would come out as a round
// cylinder of radius 5. The caller must send such a cone to ellipCylinderToMvGeEllipCylinder.
std::unique_ptr<MvGeSurface> cylinderToMvGeCylinder(const cone& source, const MvGeInterval& u, const MvGeInterval& v) {
  return conic<MvGeCylinder>(source, u, v, majorRadiusOf(source), toHost(source.base.centre));
}

std::unique_ptr<MvGeSurface> coneToMvGeCone(const cone& source, const MvGeInterval& u, const MvGeInterval& v) {
  // The call below passes a single radius, so an elliptical base has to take the other way.
  if (!source.circular()) return ellipConeToMvGeEllipCone(source, u, v);
  return conic<MvGeCone>(source, u, v, source.cosine_angle, source.sine_angle, toHost(source.base.centre),
                         majorRadiusOf(source));
}

std::unique_ptr<MvGeSurface> ellipCylinderToMvGeEllipCylinder(const cone& source, const MvGeInterval& u,
                                                              const MvGeInterval& v) {
  // The minor radius comes before the major one, the reverse of the order in torusToMvGeTorus.
  // Both are plain numbers, so a swap would still compile.
  return conic<MvGeEllipCylinder>(source, u, v, minorRadiusOf(source), majorRadiusOf(source),
                                  toHost(source.base.centre));
}

std::unique_ptr<MvGeSurface> ellipConeToMvGeEllipCone(const cone& source, const MvGeInterval& u,
                                                      const MvGeInterval& v) {
  return conic<MvGeEllipCone>(source, u, v, source.cosine_angle, source.sine_angle, toHost(source.base.centre),
                              minorRadiusOf(source), majorRadiusOf(source));
}

std::unique_ptr<MvGeSurface> sphereToMvGeSphere(const sphere& source, const MvGeInterval& u, const MvGeInterval& v) {
  return rounded<MvGeSphere>(source, u, v, source.radius, toHost(source.centre), toHost(source.pole_dir));
}

std::unique_ptr<MvGeSurface> torusToMvGeTorus(const torus& source, const MvGeInterval& u, const MvGeInterval& v) {
  return rounded<MvGeTorus>(source, u, v, source.major_radius, source.minor_radius, toHost(source.centre),
                            toHost(source.normal));
}
