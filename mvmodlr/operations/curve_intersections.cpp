/*
 * Finds meeting points in two ways: edge against edge, filtered by which of the two may be
 * extended, and curve against the surface of a body's only face. For a sweep, both profile and
 * path are first covered to sheets where possible, and the outcome decides which of them is taken
 * as the face and which as the curve that pierces it. The face tests succeed only for exactly one
 * meeting point, but the ends of an edge may have been appended before they fail.
 */
#include "operations/curve_intersections.h"

#include "geometry/conversions.h"
#include "geometry/measures.h"
#include "geometry/planar_faces.h"
#include "geometry/single_face.h"
#include "kernel/bounded_curve.h"
#include "kernel/copy.h"
#include "kernel/intersect.h"
#include "kernel/query.h"
#include "runtime/api_block.h"

namespace {

// An edge's marker is four times its one-based place in the list plus the edge type, so a quotient
// of 3 picks `edges[2]`. A quotient past the end of the list selects nothing, rather than
// everything.
std::vector<EDGE*> selectedEdges(const ENTITY_LIST& edges, GsMarker marker) {
  if (marker < 4 + MvDb::kEdgeSubentType || marker % 4 != MvDb::kEdgeSubentType) return edges.array<EDGE>();
  if (marker / 4 > edges.count()) return {};
  return ENTITY_LIST{edges[static_cast<int>(marker / 4) - 1]}.array<EDGE>();
}

// The edge that may not be extended has to contain the point. With `kExtendThis` the first edge
// may grow, so only the second is tested.
bool counts(const SPAposition& point, IntersectionKind kind, const EDGE* first, const EDGE* second) {
  switch (kind) {
    case IntersectionKind::kBounded:
    case IntersectionKind::kExtendBoth: return true;
    case IntersectionKind::kExtendThis: return get_bounded_curve(second)->test_point(point, 2 * SPAresabs);
    case IntersectionKind::kExtendOther: return get_bounded_curve(first)->test_point(point, 2 * SPAresabs);
  }
  return false;
}

ENTITY_LIST edgesOf(ENTITY* entity) {
  ENTITY_LIST edges;
  api_get_edges(entity, edges);
  return edges;
}

// A face without a surface counts as no face, so `piercings` can read the geometry unchecked.
FACE* onlyFace(BODY* body) {
  FACE* face = singleFaceOf(body);
  return face && face->geometry() ? face : nullptr;
}

// Where the curve meets the face's surface within the face's box. A kernel error counts as meeting nowhere.
std::vector<curve_surf_int> piercings(const curve& path, FACE* face) {
  std::vector<curve_surf_int> found;
  apiBlock([&] {
    const std::unique_ptr<surface> carrier = face->geometry()->equation().copy();
    // The face's equation is in its owner's space. The transform is applied to a copy, which
    // brings it into world space and leaves the face as it is.
    found = int_cur_sur(path, *carrier *= get_owner_transf(face), entityBox(face));
  });
  return found;
}

// Two or more meetings are as useless to the caller as none: nothing is appended then.
bool appendIfSingle(const std::vector<curve_surf_int>& found, MvGePoint3dArray& points) {
  if (found.size() == 1) points.push_back(toHost(found.front().int_point));
  return found.size() == 1;
}

void appendEnds(const EDGE* edge, MvGePoint3dArray& points) {
  if (!edge) return;
  for (const SPAposition& end : {edge->start_pos(), edge->end_pos()})
    points.push_back(toHost(end * get_owner_transf(edge)));
}

}  // namespace

bool curveCurveIntersections(const ENTITY_LIST& first, const ENTITY_LIST& second, IntersectionKind kind,
                             MvGePoint3dArray* points, GsMarker firstMarker, GsMarker secondMarker) {
  const std::vector<EDGE*> others = selectedEdges(second, secondMarker);
  bool intersected = false;
  for (const EDGE* a : selectedEdges(first, firstMarker)) {
    for (const EDGE* b : others) {
      std::vector<curve_curve_int> found;
      // Only the bounded kind limits the search to the edges themselves. The other kinds get the
      // meetings of the extended curves, and `counts` then drops those that miss an edge which
      // must keep its length. A pair that fails is passed over without ending the search.
      if (!apiBlock([&] { return api_intersect_curves(a, b, kind == IntersectionKind::kBounded, found); }).ok())
        continue;
      intersected = true;
      for (const curve_curve_int& meeting : found) {
        if (points && counts(meeting.int_point, kind, a, b)) points->push_back(toHost(meeting.int_point));
      }
    }
  }
  return intersected;
}

bool intersectBodyEdges(BODY* first, BODY* second, IntersectionKind kind, MvGePoint3dArray* points,
                        GsMarker firstMarker, GsMarker secondMarker) {
  return curveCurveIntersections(edgesOf(first), edgesOf(second), kind, points, firstMarker, secondMarker);
}

bool coverEdgesToSingleFace(ENTITY* entity, Owned<BODY>& sheet, ENTITY_LIST& edges, bool flag) {
  edges = edgesOf(entity);
  if (edges.empty()) return flag;
  // Covering consumes the list it is given, so it gets copies, and `edges` goes on naming the
  // entity's own.
  OwnedEntityList copies;
  api_copy_entity_list(edges, copies);
  sheet = coverPlanarEdgesToFace(std::move(copies));
  // With a false `flag` the answer is false even if a sheet was made, so callers look at the sheet
  // separately.
  return sheet && flag;
}

bool faceCurveIntersection(BODY* faceBody, ENTITY* wire, MvGePoint3dArray& points) {
  const EDGE* edge = entity_cast<EDGE>(edgesOf(wire).first());
  FACE* face = onlyFace(faceBody);
  if (!edge || !face) return false;
  appendEnds(edge, points);
  const std::optional<bounded_curve> stretch = get_bounded_curve(edge);
  if (!stretch) return false;
  const std::unique_ptr<curve> whole = stretch->get_curve().copy();
  // The limits are taken off a copy, so that a path which stops short of the face still meets it,
  // while the edge keeps its curve.
  whole->unlimit();
  return appendIfSingle(piercings(*whole, face), points);
}

bool planarFacePathIntersection(BODY* faceBody, ENTITY* path, MvGePoint3dArray& points) {
  FACE* face = onlyFace(faceBody);
  const plane* flat = equation_of<plane>(face);
  if (!flat) return false;
  const SPAunit_vector normal = flat->normal * get_owner_transf(face);
  std::vector<curve_surf_int> found;
  for (const EDGE* edge : entities_of<EDGE>(path)) {
    const std::optional<bounded_curve> stretch = get_bounded_curve(edge);
    // An edge parallel to the plane either misses it or lies in it, and so has no single piercing
    // point.
    if (!stretch || stretch->is_in_parallel_plane(normal)) continue;
    for (const curve_surf_int& piercing : piercings(stretch->get_curve(), face)) found.push_back(piercing);
  }
  // Meetings are collected over all edges before they are counted, so a path that crosses the face
  // in two of its edges gives no point.
  return appendIfSingle(found, points);
}

bool profilePathIntersections(BODY* profile, BODY* path, MvGePoint3dArray& points, bool& found) {
  found = false;
  Owned<BODY> pathSheet, profileSheet;
  ENTITY_LIST pathEdges, profileEdges;
  // Each answer means "a wire that can be covered, or one without edges". A profile that is no
  // wire can still yield a sheet, which is why the cases below test answer and sheet in different
  // pairs.
  const bool pathCovered = coverEdgesToSingleFace(path, pathSheet, pathEdges, is_wire_body(path));
  const bool profileCovered = coverEdgesToSingleFace(profile, profileSheet, profileEdges, is_wire_body(profile));

  if (pathCovered && profileSheet) return found = faceCurveIntersection(profileSheet.get(), path, points);
  if (profileCovered && pathSheet) return found = faceCurveIntersection(pathSheet.get(), profile, points);
  if (pathCovered && profileCovered) {
    MvGePoint3dArray meetings;
    const bool intersected = curveCurveIntersections(profileEdges, pathEdges, IntersectionKind::kBounded, &meetings);
    if (!meetings.empty()) points.push_back(meetings.front());
    found = meetings.size() == 1;
    return intersected;
  }
  // `faceCurveIntersection` appends the ends by itself, but `planarFacePathIntersection` does not.
  // This is the way an open path takes, as it has no sheet.
  appendEnds(entity_cast<EDGE>(pathEdges.first()), points);
  return found = planarFacePathIntersection(profileSheet.get(), path, points);
}
