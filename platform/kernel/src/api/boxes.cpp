/*
 * Computes axis-aligned boxes of entities. The box of the edges comes first, and each face then
 * widens it where its surface reaches beyond them. Analytic faces propose a few extreme points,
 * which count only if the trimmed face holds them, while spline faces go through their twin's
 * pieces. The transform is applied to the geometry before it is bounded, so a rotated body is not
 * given the box of a box. The list function merges the boxes in world space, and the single-edge
 * and single-face functions stay in the entity's own space.
 */
#include <algorithm>

#include <BRepTopAdaptor_FClass2d.hxx>
#include <ShapeAnalysis_Surface.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "shape/summits.h"
#include "shape/twin.h"

using namespace kernel;

namespace {

SPAbox boxOf(const EDGE* edge, const SPAtransf& transform) {
  // An edge without a curve is a mere point, so its start position is its whole box.
  if (!edge->geometry()) return SPAbox(edge->start_pos() * transform);
  const curve& path = edge->geometry()->equation();
  return transform == SPAtransf() ? path.bound(edge->curve_range())
                                  : (*path.copy() *= transform).bound(edge->curve_range());
}

// The points of an analytic surface at which it may reach furthest in that direction, or against it.
std::vector<SPAposition> extremesOf(const surface& equation, const SPAunit_vector& direction) {
  std::vector<SPAposition> points;
  // Planes and cylinders yield no points, since straight lines run through them and a bounded face
  // reaches furthest on its edges.
  if (const auto* conical = dynamic_cast<const cone*>(&equation); conical && !conical->cylinder()) {
    points.push_back(conical->get_apex());
  } else if (const auto* ball = dynamic_cast<const sphere*>(&equation)) {
    points = {ball->centre + direction * ball->radius, ball->centre - direction * ball->radius};
  } else if (const auto* ring = dynamic_cast<const torus*>(&equation)) {
    // The part of the direction that lies in the ring's plane picks the two tube centres. If the
    // direction runs along the axis that part is zero, and any radius serves: with radii 5 and 2
    // the tube centres lie 5 out along uv_oridir, and the points 2 above and below them.
    const SPAvector level = direction - ring->normal * (direction % ring->normal);
    const SPAvector outwards = (level.is_zero(SPAresnor) ? ring->uv_oridir : normalise(level)) * ring->major_radius;
    for (const SPAposition& tube : {ring->centre + outwards, ring->centre - outwards}) {
      points.insert(points.end(), {tube + direction * ring->minor_radius, tube - direction * ring->minor_radius});
    }
    const SPAinterval across = ring->natural_range().u_range();
    for (double u : {across.start_pt(), across.end_pt()}) points.push_back(ring->eval_position({u, 0}));
    // The points above come from plain arithmetic and need not lie on the surface, so those off it
    // are dropped. The tolerance grows with the major radius: 5e-5 for a radius of 50.
    std::erase_if(points, [&](const SPAposition& point) { return !ring->test_point(point, 1e-6 * outwards.len()); });
  }
  return points;
}

// Expects a point on the face's surface, because the test projects it and would judge any other
// point by its foot. A face without loops is untrimmed and holds every point.
bool holds(const FACE* face, const SPAposition& point) {
  if (!face->loop()) return true;
  for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) {
    const auto isThere = [&](const TopoDS_Vertex& vertex) {
      return BRep_Tool::Pnt(vertex).Distance(toOcct(point)) < 1e-6;
    };
    if (std::ranges::any_of(verticesOf(piece), isThere)) return true;
    // The only candidate on such a face is the apex, where the angular parameter is undetermined,
    // so the vertex test alone decides.
    if (is_conical_face(face)) continue;
    ShapeAnalysis_Surface carrier(BRep_Tool::Surface(TopoDS::Face(piece)));
    const gp_Pnt2d uv = carrier.ValueOfUV(toOcct(point), Precision::Confusion());
    if (BRepTopAdaptor_FClass2d(TopoDS::Face(piece), Precision::PConfusion()).Perform(uv) != TopAbs_OUT) return true;
  }
  return false;
}

// Widens the box of a face's edges by what bulges beyond them.
void addBulges(const FACE* face, const SPAtransf& transform, SPAbox& box) {
  if (!face->geometry()) return;
  if (is_spline_face(face)) {
    for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) {
      for (const TopoDS_Vertex& pole : verticesOf(piece)) box |= fromOcct(BRep_Tool::Pnt(pole)) * transform;
      addSummits(TopoDS::Face(piece), transform, box);
    }
    return;
  }
  for (int axis = 0; axis < 3; ++axis) {
    // A column of the matrix is the direction in the body's space along which that world
    // coordinate grows. After a quarter turn about z, world x is minus the body's y, so column 0
    // is (0, -1, 0).
    for (const SPAposition& point :
         extremesOf(face->geometry()->equation(), normalise(transform.affine().column(axis)))) {
      // The cheap box test goes first, as a point already inside cannot change the result and
      // needs no classification.
      if (!box.contains(point * transform, 0) && holds(face, point)) box |= point * transform;
    }
  }
}

SPAbox boxOf(const ENTITY* entity, const SPAtransf& transform) {
  SPAbox box;
  if (const auto* vertex = entity_cast<VERTEX>(entity)) return SPAbox(vertex->position() * transform);
  for (const EDGE* edge : entities_of<EDGE>(entity)) box |= boxOf(edge, transform);
  if (entity->identity(1) < FACE_TYPE) return box;
  for (const FACE* face : entities_of<FACE>(entity)) addBulges(face, transform, box);
  return box;
}

}  // namespace

SPAbox get_edge_box(const EDGE* edge) { return boxOf(edge, {}); }

SPAbox get_face_box(const FACE* face) {
  return guarded([&] { return boxOf(face, {}); });
}

outcome api_get_entity_box(ENTITY* entity, SPAposition& low, SPAposition& high) {
  return api_get_entity_box(ENTITY_LIST{entity}, low, high);
}

outcome api_get_entity_box(const ENTITY_LIST& entities, SPAposition& low, SPAposition& high) {
  return apiCall([&] {
    SPAbox box;
    for (const ENTITY* entity : entities) {
      requireAlive(entity);
      box |= boxOf(entity, get_owner_transf(entity));
    }
    // The outputs are written only past this check, so a failed call leaves low and high as they
    // were.
    require(!box.empty() && box.finite(), API_BAD_ARGUMENT, "there is nothing to put a box round");
    low = box.low();
    high = box.high();
  });
}
