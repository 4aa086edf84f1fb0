/*
 * Finds the faces that a ball rolling on other faces would leave, and gives them new surfaces once
 * those supports change. The search takes a body's faces kind by kind, and for each one works out
 * its supports from its smooth edges. A ball of the same radius is then settled against the
 * supports as they will be, and the path of its centre becomes a cylinder, torus or sphere. Each
 * result goes into the same map of changes that the search reads, so a fillet found later can
 * follow one found earlier.
 */
#include "edit/fillet_faces.h"

#include <algorithm>

#include <Precision.hxx>

#include "edit/contact.h"
#include "edit/neighbours.h"
#include "geometry/recognition.h"
#include "kernel/query.h"

namespace kernel::edit {
namespace {

constexpr int kSpineSamples = 16;
constexpr double kSameRadius = 1e-6;

// The trace of a ball that rolls on some faces.
struct Fillet {
  const FACE* face;
  double radius;  // negative in a hollow
  ENTITY_LIST supports;
  const EDGE* border = nullptr;  // one along which it touches a support
};

// Whether the edge runs the way that a ball would have rolled to make the face.
bool runsAlongSpine(const FACE* face, const EDGE* edge, const FACE* neighbour) {
  // On a torus, only circles round its axis count. A circle across the tube, where the fillet
  // ends, has its normal at right angles to the axis.
  if (const auto* ring = equation_of<torus>(face)) {
    return is_circular_edge(edge) && biparallel(equation_of<ellipse>(edge)->normal, ring->normal, kSmoothAngle);
  }
  // Of two cylinders that touch, only the smaller can be the fillet: with radii 2 and 5, the edge
  // counts for the first and not for the second. With equal radii it counts for neither.
  return is_linear_edge(edge) &&
         std::abs(signedRadiusOf(neighbour)) > std::abs(signedRadiusOf(face)) * (1 + kSameRadius);
}

// A sphere is judged by the fillets that run into it. The recursion goes one level deep, since it
// is entered only from a sphere and only for a neighbour that is none.
std::optional<Fillet> filletOf(const FACE* face) {
  Fillet fillet{face, signedRadiusOf(face)};
  if (!std::isfinite(fillet.radius)) return {};
  const bool isCorner = is_spherical_face(face);
  for (const COEDGE* coedge : entities_of<COEDGE>(face)) {
    if (!isSmooth(coedge->edge())) continue;
    FACE* neighbour = faceAcross(coedge);
    if (!isCorner && runsAlongSpine(face, coedge->edge(), neighbour)) {
      fillet.supports.add(neighbour);
      fillet.border = coedge->edge();
    } else if (isCorner && !is_spherical_face(neighbour)) {
      const std::optional<Fillet> leg = filletOf(neighbour);
      // The radii are compared with their signs, so a leg of -2 does not fit a corner of 2: the
      // ratio is -1, which is 2 away from 1.
      if (!leg || std::abs(leg->radius / fillet.radius - 1) > kSameRadius) continue;
      // The corner rests on what its legs rest on, not on the legs. The list holds a face once, so
      // three legs at the corner of a box give three supports, not six.
      fillet.supports.add(leg->supports);
      fillet.border = coedge->edge();
    }
  }
  return fillet.supports.count() >= (isCorner ? 3 : 2) ? std::optional(fillet) : std::nullopt;
}

// The ball of a fillet, rolling on the supports as they will be.
class RollingBall {
 public:
  RollingBall(const Fillet& fillet, const FaceChanges& changes, double size)
      : before_(outwardSurface(fillet.face)), radius_(fillet.radius), contact_(size) {
    for (const FACE* support : fillet.supports.array<FACE>()) {
      const auto change = changes.find(support);
      supports_.push_back(change != changes.end() ? change->second : movedFace(support, {}));
      // The ball's centre lies at minus the radius along a support's outward normal: 2 beneath the
      // surface for a convex fillet of radius 2, and 2 above it in a hollow.
      contact_.add(*supports_.back().outward, -radius_);
    }
  }

  SPAposition oldCentre(const SPAposition& onFillet) const {
    const surface_foot foot = before_->point_perp(onFillet);
    return foot.position - foot.normal * radius_;
  }

  SPAposition newCentre(const SPAposition& onFillet) const {
    const SPAposition centre = oldCentre(onFillet);
    SPAvector shift;
    // Unchanged supports count in the average too. If one of two supports moves by 4 and the other
    // stays, the guess moves by 2 and settling does the rest.
    for (const FaceChange& support : supports_) shift += support.carry(centre) - centre;
    return contact_.settle(centre + shift / static_cast<double>(supports_.size()));
  }

  bool fitsAt(const SPAposition& centre) const { return contact_.gapAt(centre) < Precision::Confusion(); }

 private:
  std::shared_ptr<const surface> before_;
  double radius_;
  std::vector<FaceChange> supports_;
  Contact contact_;
};

// Gives null unless the centres lie on a line or a circle. The section takes the radius without
// its sign, which goes into the cone's cosine instead.
std::unique_ptr<surface> tubeAround(const std::vector<SPAposition>& centres, double radius) {
  const std::unique_ptr<curve> spine = recogniseCurve(centres);
  if (const auto* line = dynamic_cast<const straight*>(spine.get())) {
    const ellipse section(line->root_point, line->direction, make_ortho(line->direction) * std::abs(radius));
    return std::make_unique<cone>(section, 0, radius > 0 ? 1 : -1);
  }
  const auto* round = dynamic_cast<const ellipse*>(spine.get());
  if (!round || !round->circular()) return nullptr;
  return std::make_unique<torus>(round->centre, round->normal, round->GetMajorAxisLength(), radius);
}

void follow(const Fillet& fillet, FaceChanges& changes, double size) {
  const RollingBall ball(fillet, changes, size);
  std::vector<SPAposition> centres;
  for (int i = 0; i < kSpineSamples; ++i) {
    // The samples are the middles of 16 equal parts, from 1/32 to 31/32, so the ends of the border
    // are left out. The border is set whenever there are supports.
    centres.push_back(ball.newCentre(pointAlong(fillet.border, (i + 0.5) / kSpineSamples)));
    // One place where the ball does not fit is enough to give up, and the map is then still
    // untouched.
    if (!ball.fitsAt(centres.back())) return;
  }
  std::unique_ptr<surface> outward = is_spherical_face(fillet.face) ? sphere(centres.front(), fillet.radius).copy()
                                                                    : tubeAround(centres, fillet.radius);
  if (!outward) return;
  // The ball is captured by value because the change outlives this call.
  const auto carry = [ball](const SPAposition& point) {
    return point + (ball.newCentre(point) - ball.oldCentre(point));
  };
  changes[fillet.face] = {std::move(outward), carry};
}

}  // namespace

bool isFillet(const FACE* face) { return filletOf(face).has_value(); }

void addFollowingFillets(const BODY* body, FaceChanges& changes, double size) {
  const auto isChanged = [&](const FACE* face) { return changes.contains(face); };
  // A torus may roll on a cylinder that is a fillet itself.
  for (const auto isOfKind : {is_cylindrical_face, is_toroidal_face, is_spherical_face}) {
    for (const FACE* face : entities_of<FACE>(body)) {
      // A face that already has a change keeps it, even if it is a fillet.
      if (!isOfKind(face) || isChanged(face)) continue;
      const std::optional<Fillet> fillet = filletOf(face);
      if (fillet && std::ranges::any_of(fillet->supports.array<FACE>(), isChanged)) follow(*fillet, changes, size);
    }
  }
}

}  // namespace kernel::edit
