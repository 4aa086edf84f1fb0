/*
 * Checks requests for local changes to a body (offsetting, moving, tapering, removing, hollowing,
 * thickening, blending, chamfering) and passes them on to the edit functions. Callers speak in
 * world lengths and positions, while the edits work in the body's own space, so lengths, motions
 * and draft planes are first converted through the body's placement. The work runs inside apiCall,
 * with the arguments checked before an edit starts. Most edits are built first and then committed
 * with a box made from the caller's two corners; blends and chamfers take no box.
 */
#include "kernel/local_operations.h"

#include <algorithm>

#include <Precision.hxx>

#include "edit/edits.h"
#include "edit/face_change.h"
#include "edit/neighbours.h"
#include "kernel/blending.h"
#include "kernel/query.h"
#include "runtime/errors.h"

using namespace kernel;
using namespace kernel::edit;

namespace {

// Finds the one body that the entities share. The check for an empty list has to come first,
// because the body of the first entity is what the others are compared with.
template <class Entities>
BODY* commonBodyOf(const Entities& entities) {
  require(!entities.empty(), API_BAD_ARGUMENT, "there is nothing to edit");
  BODY* body = bodyOf(entities.front());
  for (const ENTITY* entity : entities) require(bodyOf(entity) == body, API_BAD_ARGUMENT, "the bodies differ");
  return body;
}

// From the body's own space to the world.
SPAtransf placementOf(const BODY* body) {
  const SPAtransf placement = get_owner_transf(body);
  // Under shear a length would grow by a different factor in each direction, and lengthIn could
  // not convert it with one division.
  require(!placement.shear(), API_UNSUPPORTED, "the body is sheared");
  return placement;
}

// A length in the world as the body's own space measures it.
double lengthIn(const BODY* body, double length) {
  requireUsable(length);
  // With a scaling of 2, a world length of 6 becomes 3. The sign is kept, so callers that need a
  // positive length must test for it themselves.
  const double own = length / placementOf(body).scaling();
  // The limit applies after the conversion: with a scaling of 1000, a world length of 1e-4 becomes
  // 1e-7 and is refused.
  require(std::abs(own) > 2 * Precision::Confusion(), API_BAD_ARGUMENT, "a length is too small");
  return own;
}

void requireUsableTriple(const auto& triple) { requireUsable(triple.x(), triple.y(), triple.z()); }

// A box made by growing that of a flat sheet is still flat, so a sheet gets as much room across it as along it.
SPAbox roomFor(const BODY* body, const SPAposition& low, const SPAposition& high) {
  const SPAbox room(low, high);
  return is_closed_solid_body(body) ? room : enlarge_box(room, room.diagonal());
}

void requireSolid(const BODY* body) { require(is_closed_solid_body(body), API_BAD_ARGUMENT, "the body is no solid"); }

std::vector<EDGE*> sharpEdgesIn(const ENTITY_LIST& list) {
  std::vector<EDGE*> edges = list.array<EDGE>();
  // array keeps only the edges, so a smaller count means that the list held something else. An
  // empty list passes here and is refused later by commonBodyOf.
  require(std::ssize(edges) == list.count(), API_BAD_ARGUMENT, "only edges can be blended");
  for (const EDGE* edge : edges) {
    requireAlive(edge);
    // The order matters: the coedge must be known to exist before faceAcross looks for the second
    // face, and smoothness is asked last, once the edge has a curve and two faces.
    require(edge->geometry() && edge->coedge() && faceAcross(edge->coedge()) && !isSmooth(edge), BLEND_FAILED,
            "an edge is no sharp edge between two faces");
  }
  return edges;
}

}  // namespace

outcome api_offset_faces(std::span<FACE* const> faces, double distance, const SPAposition& low,
                         const SPAposition& high) {
  return apiCall([&] {
    BODY* body = commonBodyOf(faces);
    // A distance of 0 succeeds and leaves the body as it is; lengthIn would refuse it as too
    // small.
    if (distance != 0) withFacesOffset(body, faces, lengthIn(body, distance)).commit(roomFor(body, low, high));
  });
}

outcome api_move_faces(std::span<FACE* const> faces, const SPAtransf& transform, const SPAposition& low,
                       const SPAposition& high) {
  return apiCall([&] {
    BODY* body = commonBodyOf(faces);
    // The rotation rows are checked together with the scaling, so the numbers tested are those
    // that the transform really applies.
    for (int row = 0; row < 3; ++row) requireUsableTriple(transform.affine().row(row) * transform.scaling());
    requireUsableTriple(transform.translation());
    require(!transform.shear(), API_BAD_ARGUMENT, "faces cannot be sheared");
    // Transforms apply from left to right: out to the world, through the requested motion, and
    // back. For a body scaled by 2 and not rotated, a world shift of 6 along x becomes a shift of
    // 3.
    const SPAtransf motion = placementOf(body) * transform * placementOf(body).inverse();
    withFacesMoved(body, faces, motion).commit(roomFor(body, low, high));
  });
}

outcome api_taper_faces(std::span<FACE* const> faces, const SPAposition& point, const SPAunit_vector& direction,
                        double angle, const SPAposition& low, const SPAposition& high) {
  return apiCall([&] {
    BODY* body = commonBodyOf(faces);
    requireUsableTriple(point);
    // A unit vector has length 1, or 0 if it was made from nothing, so 0.5 tells the two apart. An
    // angle that is not a number fails the comparison and is refused as well.
    require(direction.len() > 0.5 && std::abs(angle) < SPA_PI / 2 - 1e-6, API_BAD_ARGUMENT, "there is no such draft");
    plane draftPlane(point, direction);
    // Only the plane needs converting: without shear, the placement leaves the size of an angle
    // unchanged.
    draftPlane *= placementOf(body).inverse();
    withFacesTapered(body, faces, draftPlane, angle).commit(roomFor(body, low, high));
  });
}

// The outcome of the test is dropped, so an edge for which it fails is reported as smooth.
bool is_smooth_edge(const EDGE* edge) {
  bool smooth = true;
  apiCall([&] { smooth = isSmooth(edge); });
  return smooth;
}

outcome api_remove_faces(std::span<FACE* const> faces, const SPAposition& low, const SPAposition& high) {
  return apiCall([&] {
    BODY* body = commonBodyOf(faces);
    requireSolid(body);
    // The body is known to be solid here, so roomFor would return this same box.
    withFacesRemoved(body, faces).commit({low, high});
  });
}

outcome api_offset_body(BODY* body, double distance, const SPAposition& low, const SPAposition& high) {
  return api_offset_faces(entities_of<FACE>(body), distance, low, high);
}

outcome api_hollow_body(BODY* body, std::span<FACE* const> openFaces, double thickness, const SPAposition& low,
                        const SPAposition& high) {
  return apiCall([&] {
    requireSolid(body);
    // Having no open faces is allowed, and must be tested first because commonBodyOf refuses an
    // empty list.
    require(openFaces.empty() || commonBodyOf(openFaces) == body, API_BAD_ARGUMENT, "a face is not of the body");
    hollowed(body, openFaces, lengthIn(body, thickness)).commit({low, high});
  });
}

outcome api_sheet_thicken(BODY* sheet, double thickness, bool bothSides, const SPAposition& low,
                          const SPAposition& high, bool approximate) {
  return apiCall([&] {
    const std::vector<FACE*> faces = entities_of<FACE>(sheet);
    require(!faces.empty() && entities_of<WIRE>(sheet).empty() && !is_closed_solid_body(sheet), API_BAD_ARGUMENT,
            "the body is no sheet");
    require(approximate || std::ranges::all_of(faces, offsetsExactly), API_UNSUPPORTED, "a face has no exact offset");
    const double own = lengthIn(sheet, thickness);
    // A thickness of 4 gives the layer from -2 to 2 for both sides, and from 0 to 4 for one.
    const SPAinterval layer = bothSides ? SPAinterval(-own / 2, own / 2) : SPAinterval(0, own);
    thickened(sheet, layer.start_pt(), layer.end_pt()).commit(roomFor(sheet, low, high));
  });
}

outcome api_blend_edges(const ENTITY_LIST& edges, double radius) {
  return apiCall([&] {
    const std::vector<EDGE*> sharp = sharpEdgesIn(edges);
    BODY* body = commonBodyOf(sharp);
    // The sign is tested here because lengthIn lets negative lengths through.
    require(radius > 0, API_BAD_ARGUMENT, "the radius is not positive");
    blendEdges(body, sharp, lengthIn(body, radius));
  });
}

outcome api_chamfer_edges(const ENTITY_LIST& edges, double leftRange, double rightRange) {
  return apiCall([&] {
    const std::vector<EDGE*> sharp = sharpEdgesIn(edges);
    BODY* body = commonBodyOf(sharp);
    require(leftRange > 0 && rightRange > 0, API_BAD_ARGUMENT, "a range is not positive");
    chamferEdges(body, sharp, lengthIn(body, leftRange), lengthIn(body, rightRange));
  });
}
