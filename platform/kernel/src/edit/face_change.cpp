/*
 * Works out the surface that a face gets when it is moved, offset or tapered, along with a
 * function that carries points of the old surface over. All work starts from a copy of the surface
 * that faces outwards, so the face itself stays as it is. Planes, circular cones, spheres and tori
 * are offset exactly. Splines and elliptic cones go to displacedSurface with a shift for each
 * point.
 */
#include "edit/face_change.h"

#include <algorithm>

#include <Precision.hxx>

#include "edit/neighbours.h"
#include "edit/spline_surfaces.h"
#include "kernel/query.h"
#include "runtime/errors.h"

namespace kernel::edit {
namespace {

// A direction that leans less than this still runs along an axis or a face.
constexpr double kAligned = 1e-7;

cone offsetCone(const cone& source, double distance) {
  ellipse base = source.base;
  const double radius = base.GetMajorAxisLength(), grown = radius + source.cosine_angle * distance;
  // The base circle moves along the cone's normal, which has the cosine as its radial part and
  // minus the sine as its axial part. With radius 10, sine 0.6, cosine 0.8 and distance 5, the
  // radius grows to 14 and the centre goes back by 3.
  base.centre -= base.normal * (source.sine_angle * distance);
  // A cylinder has to take this branch at any radius, because its sine is zero and the other
  // branch divides by it.
  if (source.cylinder() || grown > radius / 10) {
    base.major_axis *= grown / radius;
  } else {
    // The apex has come near the base, so the base slides to where the cone is as wide as it was.
    base.centre += base.normal * (source.cosine_angle * (radius - grown) / source.sine_angle);
  }
  return cone(base, source.sine_angle, source.cosine_angle);
}

// Not for planes: one would pass all the tests below and come back where it was. offsetFace treats
// them as a move before it gets here.
std::unique_ptr<surface> offsetSurface(const FACE* face, double distance) {
  if (!offsetsExactly(face)) return displacedSurface(face, [=](const SPAposition&) { return distance; }).copy();
  std::unique_ptr<surface> outward = outwardSurface(face);
  if (is_cone(*outward)) return offsetCone(static_cast<const cone&>(*outward), distance).copy();
  // A hollow sphere has a negative radius, so the same sum shrinks it: a hole of radius 5 offset
  // by 1 goes from -5 to -4.
  if (is_sphere(*outward)) static_cast<sphere&>(*outward).radius += distance;
  if (is_torus(*outward)) static_cast<torus&>(*outward).minor_radius += distance;
  return outward;
}

plane taperedPlane(const plane& source, const plane& draftPlane, double angle) {
  const SPAunit_vector& up = draftPlane.normal;
  require(!biparallel(source.normal, up, kAligned), EDIT_CANNOT_TAPER, "a face lies across the draft direction");
  const SPAunit_vector level = normalise(source.normal - up * (source.normal % up));
  // The new plane turns about the line where the old one meets the draft plane. The angle counts
  // from the draft direction and is not added to the old slope. A wall at x = 5 with draft plane z
  // = 0 and 45 degrees is rooted at x = 5 and passes through x = 4 at z = 1. The check above keeps
  // the divisor from zero.
  const double reach = (source.root_point - draftPlane.root_point) % source.normal / (level % source.normal);
  return plane(draftPlane.root_point + level * reach, normalise(level * std::cos(angle) + up * std::sin(angle)));
}

cone taperedCone(const cone& source, const plane& draftPlane, double angle) {
  const ellipse& base = source.base;
  require(biparallel(base.normal, draftPlane.normal, kAligned), EDIT_CANNOT_TAPER,
          "the axis of a face is not the draft direction");
  const double height = (draftPlane.root_point - base.centre) % base.normal;
  // The radius at the level of the draft plane, where the circle stays as it is while the cone
  // leans about it.
  const double radius = base.GetMajorAxisLength() + height * source.sine_angle / source.cosine_angle;
  require(radius > Precision::Confusion(), EDIT_CANNOT_TAPER, "the draft plane misses a cone");
  const SPAunit_vector up = base.normal % draftPlane.normal > 0 ? base.normal : -base.normal;
  const ellipse trace(base.centre + base.normal * height, up, normalise(base.major_axis) * radius);
  // For a positive angle an outer wall narrows along `up`. For a hollow one both signs are
  // negative, so the slope turns positive and the hole widens.
  return cone(trace, -std::sin(angle), source.hollow() ? -std::cos(angle) : std::cos(angle));
}

// Judged at one point of each edge. A face without edges, or with an edge that has no geometry,
// does not pass.
bool runsAlong(const FACE* face, const SPAunit_vector& direction) {
  const std::vector<EDGE*> edges = entities_of<EDGE>(face);
  return !edges.empty() && std::ranges::all_of(edges, [&](const EDGE* edge) {
    return edge->geometry() && perpendicular(outwardNormal(face, pointAlong(edge, 0.37)), direction, kAligned);
  });
}

std::unique_ptr<surface> taperedSurface(const FACE* face, const plane& draftPlane, double angle) {
  const std::unique_ptr<surface> outward = outwardSurface(face);
  if (is_plane(*outward)) return taperedPlane(static_cast<const plane&>(*outward), draftPlane, angle).copy();
  if (is_cone(*outward) && offsetsExactly(face)) {
    return taperedCone(static_cast<const cone&>(*outward), draftPlane, angle).copy();
  }
  // Spheres and tori end here, as they offset exactly but are neither planes nor cones. What goes
  // on is a spline or an elliptic cone.
  require(!offsetsExactly(face) && runsAlong(face, draftPlane.normal), EDIT_CANNOT_TAPER,
          "a curved face does not run along the draft direction");
  const auto lean = [&](const SPAposition& point) {
    return -std::tan(angle) * ((point - draftPlane.root_point) % draftPlane.normal);
  };
  return displacedSurface(face, lean).copy();
}

}  // namespace

FaceChange movedFace(const FACE* face, const SPAtransf& motion) {
  std::unique_ptr<surface> outward = outwardSurface(face);
  *outward *= motion;
  return {std::move(outward), [=](const SPAposition& point) { return point * motion; }, motion};
}

FaceChange offsetFace(const FACE* face, double distance) {
  // A plane's normal is the same everywhere, so the origin serves as the point.
  if (is_planar_face(face)) return movedFace(face, translate_transf(outwardNormal(face, {}) * distance));
  require(!collapsesUnderOffset(face, distance), EDIT_SURFACE_COLLAPSES, "the offset exceeds the radius of a face");
  // Shared, because the function returned below goes on using the old surface after this call.
  const std::shared_ptr<const surface> before = outwardSurface(face);
  return {offsetSurface(face, distance),
          [=](const SPAposition& point) { return point + before->point_normal(point) * distance; }};
}

FaceChange taperedFace(const FACE* face, const plane& draftPlane, double angle) {
  return {taperedSurface(face, draftPlane, angle), std::identity()};
}

bool collapsesUnderOffset(const FACE* face, double distance) {
  const double radius = signedRadiusOf(face);
  // Outer radii are positive and hollow ones negative, and both grow towards zero room here:
  // radius 5 offset by -5 and radius -5 offset by 5 each leave 0 and collapse, while -5 offset by
  // 4 leaves 1.
  return (radius > 0 ? radius + distance : -radius - distance) < 10 * Precision::Confusion();
}

bool offsetsExactly(const FACE* face) {
  const auto* conical = equation_of<cone>(face);
  return conical ? conical->circular() : !is_spline_face(face);
}

}  // namespace kernel::edit
