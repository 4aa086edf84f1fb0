/*
 * Works out how a face lies to its neighbours by reading surface equations and turning each normal
 * by the sense of its face. isSmooth and isConcave both compare outward normals across the edge,
 * with faceAcross to find the second face. isSmooth checks for a missing curve or neighbour
 * itself, whereas isConcave needs both to be there.
 */
#include "edit/neighbours.h"

#include <algorithm>
#include <array>

#include "edit/contact.h"
#include "kernel/query.h"
#include "shape/measure.h"
#include "shape/twin.h"

namespace kernel::edit {

std::unique_ptr<surface> outwardSurface(const FACE* face) {
  std::unique_ptr<surface> outward = face->geometry()->equation().copy();
  if (face->sense() == REVERSED) outward->negate();
  return outward;
}

SPAunit_vector outwardNormal(const FACE* face, const SPAposition& point) {
  const SPAunit_vector normal = face->geometry()->equation().point_normal(point);
  return face->sense() == FORWARD ? normal : -normal;
}

// Hollowness and sense cancel out: a hollow cylinder of radius 3 gives 3 on a reversed face and -3
// on a forward one.
double signedRadiusOf(const FACE* face) {
  const double sign = face->sense() == FORWARD ? 1 : -1;
  if (const auto* ball = equation_of<sphere>(face)) return sign * ball->radius;
  if (const auto* ring = equation_of<torus>(face)) return sign * ring->minor_radius;
  const auto* tube = equation_of<cone>(face);
  if (!tube || !tube->cylinder() || !tube->circular()) return SPA_INFINITY;
  return (tube->hollow() ? -sign : sign) * tube->base.GetMajorAxisLength();
}

SPAposition pointAlong(const EDGE* edge, double fraction) {
  return edge->geometry()->equation().eval_position(edge->curve_range().interpolate(fraction));
}

bool isSmooth(const EDGE* edge) {
  const COEDGE* coedge = edge->coedge();
  if (!edge->geometry() || !coedge || !faceAcross(coedge)) return false;
  return std::ranges::all_of(std::array{0.13, 0.47, 0.89}, [&](double fraction) {
    const SPAposition point = pointAlong(edge, fraction);
    return angle_between(outwardNormal(coedge->face(), point), outwardNormal(faceAcross(coedge), point)) < kSmoothAngle;
  });
}

SPAunit_vector directionAtMiddle(const COEDGE* coedge) {
  const EDGE* edge = coedge->edge();
  return normalise(edge->derivative_at(edge->param_range().mid_pt()) * (coedge->sense() == FORWARD ? 1 : -1));
}

bool isConcave(const COEDGE* coedge) {
  const SPAposition point = pointAlong(coedge->edge(), 0.5);
  // Normal cross direction points into this face. For a floor facing z that stretches towards x
  // from the foot of a boss, it is x, and so is the wall's normal: their product is 1, a hollow.
  const SPAvector inward = outwardNormal(coedge->face(), point) * directionAtMiddle(coedge);
  return inward % outwardNormal(faceAcross(coedge), point) > 0;
}

FACE* faceAcross(const COEDGE* coedge) {
  const COEDGE* partner = coedge->partner();
  // Among three partners the second does not point back at the first, so an edge of three faces
  // answers null.
  return partner && partner->partner() == coedge && coedge->face() ? partner->face() : nullptr;
}

double sizeOf(const ENTITY* entity) { return roughBoxOf(shapeOf(entity)).diagonal(); }

}  // namespace kernel::edit
