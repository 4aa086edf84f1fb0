/*
 * Works out where the points of an edge or vertex go when the faces around it get new surfaces. An
 * edge's junction gathers those surfaces, sets its tolerance, and then tries whether a smooth edge
 * can stay smooth. A vertex's junction is put together from those of its edges and takes over
 * their tangencies, arc planes and creases. To map a point, the changes first supply a guess,
 * which is then settled onto all the surfaces at once.
 */
#include "edit/junction.h"

#include <algorithm>

#include <Precision.hxx>

#include "edit/neighbours.h"
#include "kernel/query.h"
#include "topology/graph.h"

namespace kernel::edit {
namespace {

// How far fitted splines may be from meeting, as a share of the body's size.
constexpr double kSplineGap = 1e-5;

// A step from the coedge into its face that is short beside the face's radius.
SPAvector stepIntoFace(const COEDGE* coedge, const SPAposition& point) {
  const EDGE* edge = coedge->edge();
  const SPAunit_vector along = edge->geometry()->equation().point_direction(point);
  // A reversed edge and a reversed coedge each turn the curve's direction round, and both together
  // cancel out. With the right sign, the normal crossed with the direction points into the face.
  // For a radius of 6 the step is 2 long.
  const double sign = (coedge->sense() ^ edge->sense()) == FORWARD ? 1 : -1;
  return outwardNormal(coedge->face(), point) * along * (sign * std::abs(signedRadiusOf(coedge->face())) / 3);
}

std::optional<SPAposition> apexOf(const surface& equation) {
  const auto* conical = dynamic_cast<const cone*>(&equation);
  // A cylinder is a cone here as well, but has no apex.
  return conical && !conical->cylinder() ? std::optional(conical->get_apex()) : std::nullopt;
}

}  // namespace

Junction::Junction(const EDGE* edge, const FaceChanges& changes, double size) : contact_(size) {
  for (const COEDGE* coedge : coedgesOf(edge)) {
    const FACE* face = coedge->face();
    if (!face) continue;
    const auto found = changes.find(face);
    const FaceChange* change = found == changes.end() ? nullptr : &found->second;
    addSide({face, change ? change->outward : outwardSurface(face)});
    if (change) changes_.push_back(change);
    // A face that changes without moving as a whole adds no motion, so there can be fewer motions
    // than faces.
    if (!change || change->motion) motions_.push_back(change ? *change->motion : SPAtransf());
  }
  if (!edge->geometry()) return;
  // The tolerance must come before the test for smoothness, which relies on `holds`, and the arc
  // plane after it, as only an edge that stays smooth gets one.
  measureTolerance({edge->start_pos(), pointAlong(edge, 0.29), pointAlong(edge, 0.61), edge->end_pos()}, size);
  if (isSmooth(edge) && sides_.size() == 2) settleSmoothness(edge);
  if (staysSmooth_ && is_circular_edge(edge) && !contact_.hasSplines()) findArcPlane(edge);
}

Junction::Junction(const VERTEX* vertex, const std::vector<const Junction*>& edges, double size) : contact_(size) {
  for (const Junction* edge : edges) {
    for (const Side& side : edge->sides_) addSide(side);
    for (const FaceChange* change : edge->changes_) {
      // Two edges of a vertex often share a face, whose change must weigh only once in the average
      // that `imageOf` takes.
      if (std::ranges::count(changes_, change) == 0) changes_.push_back(change);
    }
    if (edge->staysSmooth_) contact_.addTangency(*edge->sides_[0].outward, *edge->sides_[1].outward);
    if (edge->arcPlane_) contact_.add(*edge->arcPlane_);
    creases_.insert(creases_.end(), edge->creases_.begin(), edge->creases_.end());
  }
  measureTolerance({vertex->position()}, size);
  followApex(vertex->position());
}

void Junction::addSide(const Side& side) {
  // A face can turn up twice, as on both sides of a seam or at several edges of a vertex.
  if (std::ranges::count(sides_, side.face, &Side::face) > 0) return;
  sides_.push_back(side);
  contact_.add(*side.outward);
}

void Junction::settleSmoothness(const EDGE* edge) {
  // Kept so that the tangency can be dropped again if the two trial points do not hold with it.
  const Contact cutting = contact_;
  contact_.addTangency(*sides_[0].outward, *sides_[1].outward);
  staysSmooth_ = holds(imageOf(pointAlong(edge, 0.29))) && holds(imageOf(pointAlong(edge, 0.61)));
  if (staysSmooth_) return;
  contact_ = cutting;
  const auto radius = [](const COEDGE* coedge) { return std::abs(signedRadiusOf(coedge->face())); };
  const COEDGE* rounder = std::ranges::min(coedgesOf(edge), {}, radius);
  // Of a plane and a cylinder of radius 3, the cylinder gives the crease, and guesses then go 1
  // into it. Two flat faces give none.
  if (std::isfinite(radius(rounder))) creases_.push_back(rounder);
}

void Junction::findArcPlane(const EDGE* edge) {
  const auto image = [&](double fraction) { return imageOf(pointAlong(edge, fraction)); };
  const SPAposition root = image(0.5);
  const plane flat(root, normalise((image(0.2) - root) * (image(0.8) - root)));
  // Three images always lie in some plane, so a fourth one decides whether the arc is still flat.
  if (flat.test_point(image(0.35), tolerance_)) arcPlane_ = std::make_shared<plane>(flat);
}

// The faces need meet no better than they did.
void Junction::measureTolerance(const std::vector<SPAposition>& points, double size) {
  Contact before(size);
  for (const Side& side : sides_) before.add(side.face->geometry()->equation());
  // For a size of 100 this is about 1e-7 without splines and 1e-3 with them. An old gap of 1e-5
  // raises the former to 4e-5. The sides must have been added before.
  tolerance_ = Precision::Confusion() + size * (contact_.hasSplines() ? kSplineGap : 1e-11);
  for (const SPAposition& point : points) tolerance_ = std::max(tolerance_, 4 * before.gapAt(point));
}

// An apex has no normal to go by.
void Junction::followApex(const SPAposition& position) {
  for (const Side& side : sides_) {
    const std::optional<SPAposition> old = apexOf(side.face->geometry()->equation()), apex = apexOf(*side.outward);
    // The new apex counts only if the old one was at this vertex and the other faces pass through
    // the new one too.
    if (old && apex && same_point(*old, position, 10 * tolerance_) && holds(*apex)) apex_ = apex;
  }
}

SPAvector Junction::crossingAt(const SPAposition& point, bool before) const {
  if (sides_.size() != 2) return {};
  const auto normalOf = [&](const Side& side) {
    return before ? outwardNormal(side.face, point) : side.outward->point_normal(point);
  };
  // The normals have unit length, so the result is as long as the sine of the angle between them:
  // 1 for a right angle, near 0 where the faces almost touch.
  return normalOf(sides_[0]) * normalOf(sides_[1]);
}

SPAposition Junction::imageOf(const SPAposition& point) const {
  if (apex_) return *apex_;
  SPAposition guess = point;
  // Only faces that change are averaged. One that moves by 3 beside one that stays shifts the
  // guess by the full 3.
  for (const FaceChange* change : changes_)
    guess += (change->carry(point) - point) / static_cast<double>(changes_.size());
  // Without this step the guess could settle on the wrong one of the two cuts.
  for (const COEDGE* crease : creases_) guess += stepIntoFace(crease, point);
  return contact_.settle(guess);
}

}  // namespace kernel::edit
