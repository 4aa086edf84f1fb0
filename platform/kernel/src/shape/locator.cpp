/*
 * Finds which vertex, edge or face lies at a point, whether closed shells enclose a point, and
 * what a ray hits. A Locator collects the vertices, edges and faces of one entity; the faces are
 * probes that wrap the Open CASCADE pieces behind them. Locators and probes live in the cache of
 * the entity's twin and are made on first request. Vertices are asked before edges and edges
 * before faces, so where they meet, the vertex or edge is the answer. A locator is const to its
 * callers, yet its probes build their intersectors as queries need them, so queries change shared
 * state.
 */
#include "shape/locator.h"

#include <algorithm>

#include "geometry/occt_geometry.h"
#include "geometry/search.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"
#include "topology/edge_stretches.h"

namespace kernel {
namespace {

// The locators of a body and of its parts share the probes.
struct Locators {
  // Locators keep pointers to these probes, so the container must not move its elements when it
  // grows, as a vector would.
  std::unordered_map<const FACE*, FaceProbe> probes;
  std::unordered_map<const ENTITY*, Locator> byEntity;
};

FaceProbe* probeOf(FACE* face) { return &twinOf(face).cache<Locators>().probes.try_emplace(face, face).first->second; }

// A vertex's box is the bare position, so whoever tests it must add the tolerance as a margin.
Placed<VERTEX> place(VERTEX* vertex) {
  const TopoDS_Shape& piece = twinOf(vertex).piecesOf(vertex).front();
  return {vertex, SPAbox(vertex->position()), BRep_Tool::Tolerance(TopoDS::Vertex(piece))};
}

// Where the curve ends off the vertices, as in stored data written to few digits, the way straight between them belongs
// to the edge as much as the curve does.
Placed<EDGE> place(EDGE* edge) {
  double tolerance = 0;
  for (const TopoDS_Shape& piece : twinOf(edge).piecesOf(edge))
    tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Edge(piece)));
  return {edge, get_edge_box(edge), tolerance + endGapOf(edge)};
}

// Open CASCADE cuts a quadric through its equation in world coordinates, which loses many digits far from the origin,
// and finds a crossing only as closely as the loosest edge of the face allows, which is wide on stored data written to
// few digits. Newton's steps, none longer than `reach`, bring the crossing back onto the surface.
double polishedCrossing(const surface& equation, const HalfLine& line, double distance, double reach) {
  // The height over the surface divided by the cosine between normal and line is the way to go
  // back along the line: a height of 0.002 at a cosine of 0.5 takes 0.004 off the distance.
  constexpr int kSteps = 3;
  for (int step = 0; step < kSteps; ++step) {
    const surface_foot foot = equation.point_perp(line.at(distance));
    const double height = (line.at(distance) - foot.position) % foot.normal;
    const double cosine = foot.normal % line.direction;
    // The bound on the step is multiplied through by the cosine, so a line parallel to the surface
    // stops here and the division below never sees a zero.
    if (std::abs(height) < Precision::Confusion() || std::abs(height) >= reach * std::abs(cosine)) break;
    distance -= height / cosine;
  }
  return distance;
}

// Collects a ray's hits from the vertices up, leaving out those that repeat a place.
class HitCollector {
 public:
  HitCollector(const HalfLine& line, double radius, double tolerance)
      : line_(line), radius_(radius), tolerance_(tolerance) {}

  entity_hit_list take() { return std::move(hits_); }

  // A vertex is measured against the whole line; `record` then refuses what lies behind the root.
  void add(const Placed<VERTEX>& vertex) {
    const SPAposition position = vertex.entity->position();
    if (offsetOf(position).len() <= reach(vertex.tolerance)) record(vertex.entity, distanceOf(position));
  }

  // The end vertices must have been added before, because their hits decide which approaches of
  // the edge are repeats.
  void add(const Placed<EDGE>& placed) {
    if (!line_.mayMeet(placed.box, reach(placed.tolerance))) return;
    EDGE* edge = placed.entity;
    const curve& path = edge->geometry()->equation();
    const auto isNear = [&](double param) {
      return offsetOf(path.eval_position(param)).len() <= reach(placed.tolerance);
    };
    // An approach belongs to an earlier hit when the edge stays beside the ray between the two.
    std::vector<double> known;
    // The range follows the curve, not the edge: on a reversed edge it is the end vertex that sits
    // at the start of the range.
    const bool forward = edge->sense() == FORWARD;
    if (isHit(forward ? edge->start() : edge->end())) known.push_back(edge->curve_range().start_pt());
    if (isHit(forward ? edge->end() : edge->start())) known.push_back(edge->curve_range().end_pt());
    for (double param : approachesOf(path, edge->curve_range())) {
      // Two places between the approach and a known hit stand for the whole stretch. With an
      // approach at 2 and a hit at 0 they are 1.24 and 0.58; if both are near the ray, the edge
      // stayed beside it.
      const auto joins = [&](double other) {
        return isNear(std::lerp(param, other, 0.38)) && isNear(std::lerp(param, other, 0.71));
      };
      if (!isNear(param) || std::ranges::any_of(known, joins)) continue;
      // An approach behind the root is not recorded and so must not become known, or it could
      // suppress a real hit further on.
      if (record(edge, distanceOf(path.eval_position(param)))) known.push_back(param);
    }
  }

  void add(FaceProbe& probe) {
    for (const FaceProbe::Piercing& piercing : probe.piercings(line_, tolerance_)) {
      // A crossing repeats a hit on this face or its boundary when the point halfway between them
      // is still near the surface: for 10 and 10.2, the point at 10.1. Opposite walls of one face
      // stay separate, as halfway between them the ray is far from the surface.
      const auto repeats = [&](const entity_hit& hit) {
        const double room = hit.entity == probe.face() ? tolerance_ : reach(0);
        return probe.isNearSurface(line_.at((hit.ray_param + piercing.distance) / 2), room) && isOf(hit, probe.face());
      };
      if (std::ranges::none_of(hits_, repeats)) record(probe.face(), piercing.distance);
    }
  }

 private:
  // The larger tolerance counts, not the sum: radius 0.5 with tolerances 0.001 and 0.01 reaches
  // 0.51.
  double reach(double entityTolerance) const { return radius_ + std::max(tolerance_, entityTolerance); }
  double distanceOf(const SPAposition& point) const { return (point - line_.root) % line_.direction; }
  SPAvector across(const SPAvector& vector) const { return vector - line_.direction * (vector % line_.direction); }
  SPAvector offsetOf(const SPAposition& point) const { return across(point - line_.root); }

  bool isHit(const ENTITY* entity) const { return std::ranges::count(hits_, entity, &entity_hit::entity) > 0; }
  static bool isOf(const entity_hit& hit, const FACE* face) {
    return std::ranges::count(topologyOf(face), hit.entity) > 0;
  }

  // A hit up to the tolerance behind the root counts as being at the root, with distance 0.
  bool record(ENTITY* entity, double distance) {
    if (distance < -tolerance_) return false;
    hits_.push_back({entity, std::max(distance, 0.0)});
    return true;
  }

  // Where the curve's distance from the line has a minimum. Seen along the line even a gentle arc may turn sharply.
  std::vector<double> approachesOf(const curve& path, const SPAinterval& range) const {
    constexpr int kSteps = 8;
    // Half the derivative of the squared distance from the line. It turns from negative to
    // positive where the curve comes closest.
    const auto slopeAt = [&](double param) {
      const curve_point point = path.eval(param);
      return offsetOf(point.position) % across(point.first);
    };
    const std::vector<double> samples = path.sample_params(range);
    std::vector<double> minima;
    double from = samples.front(), slopeBefore = slopeAt(from);
    for (size_t i = 1; i < samples.size(); ++i) {
      for (int step = 1; step <= kSteps; ++step) {
        const double to = std::lerp(samples[i - 1], samples[i], 1.0 * step / kSteps), slope = slopeAt(to);
        // A curve that is closest at an end of its range shows no change of sign there, so that
        // place is left to the end vertex. An edge that runs along the ray yields no minimum
        // either.
        if (slopeBefore < 0 && slope >= 0) minima.push_back(findRoot(slopeAt, from, slopeBefore, to, slope));
        from = to;
        slopeBefore = slope;
      }
    }
    return minima;
  }

  HalfLine line_;
  double radius_;
  double tolerance_;
  entity_hit_list hits_;
};

}  // namespace

// The same attempt gives the same direction, so answers can be repeated. Heights spread evenly
// from -1 to 1 spread directions evenly over the sphere. Attempt 0 has height 2 * 0.9137 - 1 =
// 0.8274 and so lies 0.5616 from the axis.
SPAunit_vector probingDirection(int attempt) {
  const double height = 2 * std::fmod(0.9137 + attempt * 0.7548776662, 1) - 1;
  const double angle = 0.6435 + attempt * 3.5804143;
  const double across = std::sqrt(1 - height * height);
  return {across * std::cos(angle), across * std::sin(angle), height};
}

// Cuts the ray with the box's three slabs in turn and keeps the distances common to all. With a
// root at x = 1, speed 0.5 and a slab from 5 to 6, it is inside from 8 to 10. True means only that
// the widened box is met.
bool HalfLine::mayMeet(const SPAbox& box, double margin) const {
  SPAinterval within(-margin, SPA_INFINITY);
  for (int axis = 0; axis < 3 && !within.empty(); ++axis) {
    const double low = box.range(axis).start_pt() - margin - root.coordinate(axis);
    const double high = box.range(axis).end_pt() + margin - root.coordinate(axis);
    const double speed = direction.component(axis);
    if (speed != 0) {
      // A ray parallel to the slab has no distances to divide out: it lies within the slab all
      // along or misses the box.
      within &= SPAinterval(low / speed, high / speed);
    } else if (low > 0 || high < 0) {
      return false;
    }
  }
  return !within.empty();
}

IntCurvesFace_Intersector& FaceProbe::Piece::intersector() {
  if (!crossings) crossings = std::make_unique<IntCurvesFace_Intersector>(shape, Precision::Confusion(), true, false);
  return *crossings;
}

// The point must already lie on the surface: only its parameters are classified, which tell
// nothing of its height. A point on the boundary counts as held.
bool FaceProbe::Piece::holds(const gp_Pnt& pointOfSurface) {
  if (!inversion) inversion = new ShapeAnalysis_Surface(BRep_Tool::Surface(shape));
  const gp_Pnt2d uv = inversion->ValueOfUV(pointOfSurface, Precision::Confusion());
  return intersector().ClassifyUVPoint(uv) != TopAbs_OUT;
}

FaceProbe::FaceProbe(FACE* face) : face_(face) {
  for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) {
    pieces_.push_back({TopoDS::Face(piece)});
    box_ |= roughBoxOf(piece);
    tolerance_ = std::max(tolerance_, BRep_Tool::Tolerance(TopoDS::Face(piece)));
    for (const TopoDS_Edge& edge : edgesOf(piece)) {
      // A degenerated edge is a single point in space where one surface parameter is undetermined,
      // so poles are compared as points instead of by their parameters.
      if (BRep_Tool::Degenerated(edge)) poles_.push_back(fromOcct(BRep_Tool::Pnt(TopExp::FirstVertex(edge))));
    }
  }
  // The quick box of a torus leaves out all that lies at a negative v.
  if (is_toroidal_face(face)) box_ |= enlarge_box(get_face_box(face), tolerance_);
}

// Asks about the whole surface, regardless of the face's bounds.
bool FaceProbe::isNearSurface(const SPAposition& point, double tolerance) const {
  return face_->geometry()->equation().test_point(point, std::max(tolerance, tolerance_));
}

// The cheap box comes first, and the foot must be near the point before the pieces are asked,
// since they judge only the foot.
bool FaceProbe::holds(const SPAposition& point, double tolerance) {
  if (!box_.contains(point, tolerance)) return false;
  if (std::ranges::any_of(poles_, [&](const SPAposition& pole) { return same_point(pole, point, tolerance); }))
    return true;
  const SPAposition foot = face_->geometry()->equation().point_perp(point).position;
  if (!same_point(foot, point, std::max(tolerance, tolerance_))) return false;
  return std::ranges::any_of(pieces_, [&](Piece& piece) { return piece.holds(toOcct(foot)); });
}

std::vector<FaceProbe::Piercing> FaceProbe::piercings(const HalfLine& line, double tolerance) {
  std::vector<Piercing> found;
  if (!line.mayMeet(box_, tolerance)) return found;
  for (const SPAposition& pole : poles_) {
    // A pole just behind the root is measured from the root itself. It counts as rim, with no
    // usable cosine.
    const double distance = std::max(0.0, (pole - line.root) % line.direction);
    if (same_point(pole, line.at(distance), tolerance)) found.push_back({distance, 0, true});
  }
  // Starting close by keeps the roots of a torus accurate for a ray from afar.
  const SPAinterval span = box_.extent_along(line.root, line.direction).enlarged(tolerance);
  const surface& equation = face_->geometry()->equation();
  // Crossings are measured from the middle of the box's extent: if that runs from 1000 to 1010,
  // the shift is 1005 and a crossing at -3 lies at 1002.
  const double shift = span.mid_pt();
  const gp_Lin shifted(toOcct(line.at(shift)), toOcct(line.direction));
  for (Piece& piece : pieces_) {
    IntCurvesFace_Intersector& crossings = piece.intersector();
    crossings.Perform(shifted, -span.length(), span.length());
    require(crossings.IsDone(), API_FAILED, "a ray cannot be intersected with a face");
    for (int i = 1; i <= crossings.NbPnt(); ++i) {
      const double distance = polishedCrossing(equation, line, shift + crossings.WParameter(i), 1e-2 * span.length());
      if (distance < -tolerance) continue;
      // A torus that crosses its axis has an inner sheet that is no part of our surface.
      const surface_foot foot = equation.point_perp(line.at(distance));
      if (!same_point(foot.position, line.at(distance), tolerance_ + 1e-6 * span.length())) continue;
      const double cosine = foot.normal % line.direction;
      // The sign is that of the face's normal, not the surface's: positive when the ray passes the
      // way the face points. Crossings come piece by piece, not sorted by distance.
      found.push_back({distance, face_->sense() == FORWARD ? cosine : -cosine, crossings.State(i) != TopAbs_IN});
    }
  }
  return found;
}

Locator& Locator::of(const ENTITY* entity) {
  return twinOf(entity).cache<Locators>().byEntity.try_emplace(entity, entity).first->second;
}

Locator::Locator(const ENTITY* entity) {
  for (TOPOLOGY* part : topologyOf(entity)) {
    if (auto* vertex = entity_cast<VERTEX>(part)) vertices_.push_back(place(vertex));
    // An edge without a curve has nothing to measure, so it is left out.
    if (auto* edge = entity_cast<EDGE>(part); edge && edge->geometry()) edges_.push_back(place(edge));
    if (auto* face = entity_cast<FACE>(part)) faces_.push_back(probeOf(face));
    const auto* shell = entity_cast<SHELL>(part);
    if (!shell || !isClosed(shell)) continue;
    // Only a locator made for the void shell itself is flipped; within a body, the normals of a
    // void's faces already tell material from cavity.
    if (shell == entity) isVoid_ = typeOf(shell) == shell_void;
    for (FACE* face : chain_from(shell->face())) {
      // A double-sided face has the same on both sides, so it says nothing about inside and
      // outside.
      if (face->sides() == SINGLE_SIDED) boundingFaces_.push_back(probeOf(face));
    }
  }
}

// Returns the first entity within reach, not the nearest, and null when there is none.
TOPOLOGY* Locator::holderOf(const SPAposition& point, double tolerance) const {
  for (const auto& [vertex, box, own] : vertices_) {
    const double reach = std::max(tolerance, own);
    if (box.contains(point, reach) && same_point(vertex->position(), point, reach)) return vertex;
  }
  for (const auto& [edge, box, own] : edges_) {
    const double reach = std::max(tolerance, own);
    if (!box.contains(point, reach)) continue;
    if (same_point(edge->geometry()->equation().closest_point(point, edge->curve_range()).position, point, reach))
      return edge;
  }
  const auto holding = std::ranges::find_if(faces_, [&](FaceProbe* probe) { return probe->holds(point, tolerance); });
  return holding == faces_.end() ? nullptr : (*holding)->face();
}

// The first face that the ray meets tells; nothing does when the ray only grazes it or meets its rim.
std::optional<bool> Locator::leavesMaterial(const HalfLine& line) const {
  constexpr double kGrazing = 1e-3;
  std::optional<FaceProbe::Piercing> first;
  for (FaceProbe* probe : boundingFaces_) {
    for (const FaceProbe::Piercing& piercing : probe->piercings(line, 0)) {
      if (!first || piercing.distance < first->distance) first = piercing;
    }
  }
  // A ray that meets nothing is outside, which also makes an entity without closed shells enclose
  // no point.
  if (!first) return false;
  if (first->onRim || std::abs(first->cosine) < kGrazing) return std::nullopt;
  // A void's faces point into the cavity, so a ray from inside it meets them against their
  // normals; the flip makes that count as enclosed.
  return (first->cosine > 0) != isVoid_;
}

// A ray can slip through a free-form face unseen, so one answer must lead the other by two.
bool Locator::encloses(const SPAposition& point) const {
  constexpr int kMostRays = 40;
  int lead = 0;
  // Two agreeing rays settle it; yes, no, yes, yes takes four. Undecided rays use up an attempt
  // without a vote. After the last attempt a lead of one is enough, but a tie raises.
  for (int attempt = 0; attempt < kMostRays && std::abs(lead) < 2; ++attempt) {
    if (const auto leaves = leavesMaterial({point, probingDirection(attempt)})) lead += *leaves ? 1 : -1;
  }
  require(lead != 0, API_FAILED, "the point cannot be classified");
  return lead > 0;
}

// The order of the loops matters, as each kind is checked against the hits before it. The result
// keeps that order and is not sorted by distance.
entity_hit_list Locator::hitsOf(const HalfLine& line, double radius, double tolerance) const {
  HitCollector collector(line, radius, tolerance);
  for (const Placed<VERTEX>& vertex : vertices_) collector.add(vertex);
  for (const Placed<EDGE>& edge : edges_) collector.add(edge);
  for (FaceProbe* probe : faces_) collector.add(*probe);
  return collector.take();
}

shell_type typeOf(const SHELL* shell) {
  if (!isClosed(shell)) return shell_open;
  std::vector<TopoDS_Shape> pieces;
  for (const FACE* face : chain_from(shell->face())) {
    if (face->sides() == SINGLE_SIDED) std::ranges::copy(twinOf(face).piecesOf(face), back_inserter(pieces));
  }
  // The signed volume is negative when the faces point into the space they surround, which marks a
  // void.
  return roughVolumeOf(compoundOf(pieces)) < 0 ? shell_void : shell_peripheral;
}

}  // namespace kernel
