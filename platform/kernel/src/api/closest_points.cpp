/*
 * Finds the point of a face nearest to a given point. The work is done in the space of the face's
 * body, and the result is taken back to the world. The foot on the untrimmed surface is the answer
 * if the face holds it. Otherwise the nearest of the candidates on the edges, and for some
 * surfaces inside the face, is taken.
 */
#include "kernel/closest_points.h"

#include <algorithm>

#include <BRepExtrema_ExtPF.hxx>
#include <TopoDS.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/containment.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/face_layout.h"
#include "shape/twin.h"

using namespace kernel;

namespace {

// Takes a point in the body's space and moves it to the world, which the containment call expects.
// A point on the boundary is held too.
bool holds(FACE* face, const SPAposition& point) {
  point_face_containment containment = point_outside_face;
  check_outcome(api_point_in_face(point * get_owner_transf(face), face, containment));
  return containment != point_outside_face;
}

// The places where the distance may be least when the nearest point of the whole surface is not on the face.
std::vector<SPAposition> otherCandidates(const SPAposition& point, const FACE* face) {
  std::vector<SPAposition> candidates;
  for (const EDGE* edge : entities_of<EDGE>(face)) {
    const curve* path = equation_of<curve>(edge);
    // An edge without a curve is a single point, so its start stands for it.
    candidates.push_back(path ? path->closest_point(point, edge->curve_range()).position : edge->start_pos());
  }
  // On the other surfaces the distance has only the one minimum.
  const cone* conical = equation_of<cone>(face);
  if (!is_spline_face(face) && !(conical && !conical->circular())) return candidates;
  for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) {
    // This yields every extremum on the piece, furthest ones included; the minimum over all
    // candidates sorts them out. A failed search adds nothing.
    const BRepExtrema_ExtPF feet(makeVertex(toOcct(point)), TopoDS::Face(piece));
    for (int i = 1; feet.IsDone() && i <= feet.NbExt(); ++i) candidates.push_back(fromOcct(feet.Point(i)));
  }
  return candidates;
}

// For a square face from 0 to 10 in x and y and the point (12, 5, 3), the foot (12, 5, 0) is off
// the face, so the edge point (10, 5, 0) wins. With no candidates the foot is returned after all.
SPAposition closestOn(FACE* face, const SPAposition& point) {
  const SPAposition foot = face->geometry()->equation().point_perp(point).position;
  if (!face->loop() || holds(face, foot)) return foot;
  const auto distance = [&](const SPAposition& candidate) { return distance_to_point(candidate, point); };
  const std::vector<SPAposition> candidates = otherCandidates(point, face);
  return candidates.empty() ? foot : std::ranges::min(candidates, {}, distance);
}

}  // namespace

outcome api_find_cls_ptto_face(const SPAposition& point, FACE* face, SPAposition& closest) {
  return apiCall([&] {
    requireAlive(face);
    requireUsable(point.x(), point.y(), point.z());
    require(face->geometry() != nullptr, GEOMETRY_DEGENERATE, "the face has no surface");
    const SPAtransf toWorld = get_owner_transf(face);
    closest = closestOn(face, point * toWorld.inverse()) * toWorld;
  });
}
