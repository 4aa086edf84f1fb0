/*
 * Makes edges along a face's isolines and along its silhouette for a view direction. Each entry
 * point passes findEdges a search that fills a list of curve stretches from the face's domain, and
 * findEdges turns these into edges. Silhouettes of spheres, cones and some views of a torus are
 * computed in closed form. Other curved faces, and a torus seen at a slant, are traced numerically
 * by OCCT's outliner.
 */
#include "kernel/face_curves.h"

#include <cmath>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepTopAdaptor_MapOfShapeTool.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRTopoBRep_OutLiner.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/face_domain.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"
#include "topology/edge_stretches.h"

using namespace kernel;

namespace {

// Names the parameter that is held fixed along an isoline, not the one that varies.
constexpr int kU = 0;
constexpr int kV = 1;

// Runs a search for curves on the face, and hands out all that it finds or none.
template <class Search>
outcome findEdges(FACE* face, const SPAtransf& transform, ENTITY_LIST& edges, Search search) {
  return apiCall([&] {
    Stretches stretches;
    search(FaceDomain::of(face), stretches);
    // Edges stay owned here until all are made and moved, so an error on a late one leaves the
    // caller's list untouched.
    std::vector<Held<EDGE>> made;
    for (const bounded_curve& stretch : stretches) {
      made.push_back(makeEdge(stretch));
      if (!transform.identity()) transformGeometry(made.back().get(), transform);
    }
    for (Held<EDGE>& edge : made) edges.add(edge.release());
  });
}

outcome findIsoline(int fixedAxis, double value, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges) {
  return findEdges(face, transform, edges, [&](const FaceDomain& domain, Stretches& stretches) {
    // Checked inside the search, which findEdges runs within apiCall, so that a bad value becomes
    // a failed outcome.
    requireUsable(value);
    domain.appendIsoline(fixedAxis, value, stretches);
  });
}

void appendIsolines(const FaceDomain& domain, int fixedAxis, int count, Stretches& stretches) {
  if (count <= 0) return;
  const SPAinterval range = domain.range(fixedAxis);
  const bool goesRound = range.length() == domain.period(fixedAxis);
  // A closed spline has an edge along its seam.
  const double first = is_spline(domain.equation()) ? 0.5 : 0;
  for (int i = 0; i < count; ++i) {
    // On an open range the borders are left out: three lines lie at 1/4, 1/2 and 3/4. Over a full
    // period the start and end are the same line, so four lie at 0, 1/4, 1/2 and 3/4, or on a
    // spline at 1/8, 3/8, 5/8 and 7/8, clear of the seam.
    const double fraction = goesRound ? (i + first) / count : (i + 1.0) / (count + 1.0);
    domain.appendIsoline(fixedAxis, range.interpolate(fraction), stretches);
  }
}

void appendSilhouette(const FaceDomain& domain, const sphere& ball, const SPAunit_vector& view, Stretches& stretches) {
  // The normal is square to the view along the great circle whose plane faces the viewer. The
  // radius may be negative, hence its absolute value.
  const ellipse rim(ball.centre, view, make_ortho(view) * std::abs(ball.radius));
  const auto facing = [&](const SPApar_pos& uv) { return ball.eval_normal(uv) % view; };
  domain.appendTrimmed(rim, rim.natural_range(), true, facing, stretches);
}

// Along a generator the normal does not change. Round the cone, (du x dv) . view is a cos v + b sin v + c.
void appendSilhouette(const FaceDomain& domain, const cone& mantle, const SPAunit_vector& view, Stretches& stretches) {
  const SPAinterval generator = mantle.natural_range().u_range();
  // Any generator position will do except the apex, where dv vanishes and the cross product with
  // it. So u is taken one unit inside the bounded end.
  const double u = generator.bounded_below() ? generator.start_pt() + 1 : generator.clamp(0) - 1;
  const auto facing = [&](double v) {
    const surface_point at = mantle.eval({u, v});
    return at.du * at.dv % view;
  };
  // Half a turn apart the cosine changes sign, so the mean of the two values is c. Values of 3 at
  // 0, -1 at pi and 1 at pi/2 give c = 1, a = 2 and b = 0, and so lines at plus and minus 120
  // degrees, where 2 cos v + 1 is zero.
  const double c = (facing(0) + facing(SPA_PI)) / 2;
  const double a = facing(0) - c;
  const double b = facing(SPA_PI / 2) - c;
  const surface_point at = mantle.eval({u, 0});
  // The sum has no clear change of sign here, as when looking into the cone from near its axis.
  // This also catches a and b both being zero, which would make the division below fail.
  if (std::hypot(a, b) <= std::abs(c) + SPAresnor * (at.du * at.dv).len()) return;

  const double halfAngle = std::acos(-c / std::hypot(a, b));
  for (const double side : {-1, 1}) domain.appendIsoline(kV, std::atan2(b, a) + side * halfAngle, stretches);
}

// Seen along its axis or square to it, a torus has circles for a silhouette. False for any other view.
bool appendCircularSilhouette(const FaceDomain& domain, const torus& ring, const SPAunit_vector& view,
                              Stretches& stretches) {
  constexpr double kAngleTol = 1e-7;
  if (biparallel(ring.normal, view, kAngleTol)) {
    // Seen along the axis, the outline is the outermost and the innermost circle.
    for (const double u : {0.0, SPA_PI}) domain.appendIsoline(kU, u, stretches);
    return true;
  }
  if (!perpendicular(ring.normal, view, kAngleTol)) return false;
  for (const double side : {-1, 1}) {
    domain.appendIsoline(kU, side * SPA_PI / 2, stretches);
    // The top and bottom circles are joined by the two tube circles that lie square to the view.
    // Their v is read off at the torus's outermost point on each side, 6 from the centre for radii
    // 5 and 1.
    const SPAvector outward = ring.normal * view * (side * (ring.major_radius + std::abs(ring.minor_radius)));
    domain.appendIsoline(kV, ring.param(ring.centre + outward).v, stretches);
  }
  return true;
}

void appendTracedSilhouette(const TopoDS_Shape& piece, const SPAunit_vector& view, Stretches& stretches) {
  const TopoDS_Face copy = TopoDS::Face(BRepBuilderAPI_Copy(piece).Shape());
  HLRTopoBRep_OutLiner outliner(copy);
  BRepTopAdaptor_MapOfShapeTool tools;
  outliner.Fill(HLRAlgo_Projector(gp_Ax2(gp::Origin(), toOcct(view))), tools, 0);

  const HLRTopoBRep_Data& found = outliner.DataStructure();
  // The outliner files its results under the face it was given, so they must be looked up with the
  // copy and not with the piece.
  if (!found.FaceHasIntL(copy)) return;
  for (const TopoDS_Edge& line : edgesOf(compoundOf(found.FaceIntL(copy)))) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) path = BRep_Tool::Curve(line, first, last);
    // Skips lines without a curve or without extent. The start is compared with the middle,
    // because on a closed line it coincides with the end.
    if (!path || path->Value(first).IsEqual(path->Value((first + last) / 2), SPAresabs)) continue;
    const AdoptedCurve adopted = adoptCurve(path, first, last, false);
    stretches.emplace_back(*adopted.curve, adopted.range);
  }
}

}  // namespace

outcome api_face_u_iso(double v, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges) {
  return findIsoline(kV, v, face, transform, edges);
}

outcome api_face_v_iso(double u, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges) {
  return findIsoline(kU, u, face, transform, edges);
}

outcome api_face_nu_nv_isolines(int nu, int nv, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges) {
  return findEdges(face, transform, edges, [&](const FaceDomain& domain, Stretches& stretches) {
    // Lines along which u runs are those of fixed v, so the count nu goes with kV.
    appendIsolines(domain, kV, nu, stretches);
    appendIsolines(domain, kU, nv, stretches);
  });
}

outcome sg_make_silhouette_edges(FACE* face, const SPAposition& from, const SPAposition& to, ENTITY_LIST& edges) {
  // A plane has one normal throughout and so no silhouette inside it. The call succeeds without
  // edges, before the view is looked at.
  if (is_planar_face(face)) return {};
  return findEdges(face, {}, edges, [&](const FaceDomain& domain, Stretches& stretches) {
    const double distance = distance_to_point(from, to);
    require(isUsable(distance) && distance > 0, API_BAD_ARGUMENT, "the view has no direction");
    const SPAunit_vector view = normalise(to - from);
    if (const auto* ball = equation_of<sphere>(face)) return appendSilhouette(domain, *ball, view, stretches);
    if (const auto* mantle = equation_of<cone>(face)) return appendSilhouette(domain, *mantle, view, stretches);
    const auto* ring = equation_of<torus>(face);
    if (ring && appendCircularSilhouette(domain, *ring, view, stretches)) return;
    for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) appendTracedSilhouette(piece, view, stretches);
  });
}
