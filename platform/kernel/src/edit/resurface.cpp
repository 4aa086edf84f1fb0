#include "edit/resurface.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <GeomAPI_Interpolate.hxx>

#include "edit/fillet_faces.h"
#include "edit/junction.h"
#include "edit/junction_walk.h"
#include "edit/neighbours.h"
#include "edit/spline_surfaces.h"
#include "edit/vertex_split.h"
#include "geometry/doubling_back.h"
#include "geometry/occt_geometry.h"
#include "geometry/polyline.h"
#include "geometry/recognition.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "sweep/spline_fit.h"
#include "topology/graph.h"

namespace kernel::edit {
namespace {

constexpr int kSamples = 24;
// For each span of a curve that doubled back: points through which the junction is followed again.
constexpr int kGuidesPerSpan = 4;

struct Stretch {
  std::unique_ptr<curve> path;
  SPAinterval range;
};

void requireMeeting(bool holds) { require(holds, EDIT_FACES_DO_NOT_MEET, "neighbouring faces would no longer meet"); }
void requireAdvancing(bool holds) { require(holds, EDIT_EDGE_VANISHES, "an edge would vanish or turn round"); }

// The ends are left out, since they may be singular points of a surface.
std::vector<SPAposition> samplesOf(const std::function<SPAposition(double)>& path) {
  std::vector<SPAposition> points;
  for (int i = 0; i < kSamples; ++i) points.push_back(path((i + 0.5) / kSamples));
  return points;
}

// Finds the new curve of an edge between its new ends. It runs the way that the old one did.
class EdgeTracer {
 public:
  EdgeTracer(const EDGE* edge, const Junction& junction, const SPAposition& from, const SPAposition& to, double size)
      : edge_(edge), junction_(junction), from_(from), to_(to), size_(size) {}

  Stretch run() const {
    for (const SPAtransf& motion : junction_.motions()) {
      if (std::optional<Stretch> stretch = carriedWhole(motion)) return std::move(*stretch);
    }
    const std::vector<SPAposition> images = samplesOf([&](double fraction) { return imageAt(fraction); });
    if (std::optional<Stretch> stretch = recognised(images)) return std::move(*stretch);
    return stretchedToEnds(images);
  }

 private:
  SPAposition imageAt(double fraction) const { return junction_.imageOf(pointAlong(edge_, fraction)); }

  bool allHold(const std::vector<SPAposition>& points) const {
    return std::ranges::all_of(points, [&](const SPAposition& point) { return junction_.holds(point); });
  }

  std::optional<Stretch> carriedWhole(const SPAtransf& motion) const {
    if (!allHold(samplesOf([&](double fraction) { return pointAlong(edge_, fraction) * motion; }))) return {};
    std::unique_ptr<curve> path = edge_->geometry()->equation().copy();
    *path *= motion;
    path->unlimit();
    return trimmed(std::move(path), edge_->curve_range());
  }

  std::optional<Stretch> recognised(const std::vector<SPAposition>& points) const {
    std::unique_ptr<curve> path = allHold(points) ? recogniseCurve(points) : nullptr;
    if (!path) return {};
    const double first = path->param(points.front());
    double last = first;
    for (const SPAposition& point : points) last = path->param(point, last);
    return trimmed(std::move(path), {first, last});
  }

  // Nothing when the ends are not on the curve. `near` chooses among the turns of a closed one.
  std::optional<Stretch> trimmed(std::unique_ptr<curve> path, const SPAinterval& near) const {
    const auto paramOf = [&](const SPAposition& end, double guess) {
      return same_point(path->eval_position(guess), end) ? guess : path->param(end, guess);
    };
    const double first = paramOf(from_, near.start_pt());
    const bool isRing = edge_->start() == edge_->end();
    const double last = isRing && path->periodic() ? first + path->param_period() : paramOf(to_, near.end_pt());
    const double tolerance = junction_.tolerance();
    if (!same_point(path->eval_position(first), from_, tolerance)) return {};
    if (!same_point(path->eval_position(last), to_, tolerance) || (isRing && last <= first)) return {};
    requireAdvancing(path->length(first, last) > 10 * Precision::Confusion());
    requireAdvancing(isRing || !path->periodic() || last - first < path->param_period());
    return Stretch{std::move(path), {first, last}};
  }

  // The images of the old ends are not the new ends, so the points between them slide along the junction too.
  Stretch stretchedToEnds(const std::vector<SPAposition>& images) const {
    const SPAvector atStart = from_ - imageAt(0), atEnd = to_ - imageAt(1);
    const auto pointAt = [&](double fraction) {
      return junction_.settle(imageAt(fraction) + atStart * (1 - fraction) + atEnd * fraction);
    };
    const std::vector<SPAposition> points = samplesOf(pointAt);
    const bool meets = allHold(points), advances = runAlike(points, images);
    if (!meets || !advances) {
      // Where the ends slide far beside the bends of the new curve, the images of the old one are no guide to it.
      if (std::optional<Polyline> path = walked()) return along(*path);
      requireMeeting(meets);
      requireAdvancing(advances);
    }
    return through(points, pointAt, breaksOf(edge_));
  }

  static bool runAlike(const std::vector<SPAposition>& points, const std::vector<SPAposition>& guide) {
    for (int i = 1; i < kSamples; ++i) {
      if ((points[i] - points[i - 1]) % (guide[i] - guide[i - 1]) <= 0) return false;
    }
    return true;
  }

  Stretch along(const Polyline& path) const {
    const auto pointAt = [&](double fraction) { return junction_.settle(path.at(fraction)); };
    const std::vector<SPAposition> points = samplesOf(pointAt);
    requireMeeting(allHold(points));
    requireAdvancing(runAlike(points, samplesOf([&](double fraction) { return path.at(fraction); })));
    return through(points, pointAt, {});
  }

  // An analytic curve through the points, or else a spline fitted to the function whose samples they are.
  Stretch through(const std::vector<SPAposition>& points, const std::function<SPAposition(double)>& pointAt,
                  const sweep::Breaks& breaks) const {
    if (std::optional<Stretch> stretch = recognised(points)) return std::move(*stretch);
    const double tolerance = std::max(fittingTolerance(size_), junction_.tolerance() / 200);
    const auto traced = [&](double fraction) { return toOcct(pointAt(fraction)).XYZ(); };
    Handle(Geom_BSplineCurve) fitted = sweep::fitCurve(traced, breaks, tolerance);
    if (doublesBack(*fitted)) fitted = unfolded(*fitted, tolerance);
    return {std::make_unique<intcurve>(fromOcct(*fitted), tolerance), {0, 1}};
  }

  // Where the old edge's images stall and run back along the junction for a while, as they may where the junction has
  // moved far, the curve through them doubles back on itself. The junction does not: it is followed again, through
  // points that advance along it.
  Handle(Geom_BSplineCurve) unfolded(const Geom_BSplineCurve& fitted, double tolerance) const {
    const std::optional<Polyline> ahead = advancingLine(fitted);
    requireAdvancing(ahead.has_value());
    const int count = kGuidesPerSpan * fitted.NbKnots() + kSamples;
    Handle(TColgp_HArray1OfPnt) guides = new TColgp_HArray1OfPnt(1, count);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, count);
    for (int i = 1; i <= count; ++i) {
      params->SetValue(i, (i - 1.0) / (count - 1));
      guides->SetValue(i, toOcct(ahead->at(params->Value(i))));
    }
    GeomAPI_Interpolate through(guides, params, false, Precision::Confusion());
    through.Perform();
    requireAdvancing(through.IsDone());
    const Handle(Geom_BSplineCurve) guide = through.Curve();
    const auto pointAt = [&](double fraction) { return junction_.settle(fromOcct(guide->Value(fraction))); };
    requireMeeting(allHold(samplesOf(pointAt)));
    const auto traced = [&](double fraction) { return toOcct(pointAt(fraction)).XYZ(); };
    Handle(Geom_BSplineCurve) refitted = sweep::fitCurve(traced, {}, tolerance);
    requireAdvancing(!doublesBack(*refitted));
    return refitted;
  }

  // 1 or -1 as the old edge runs with the cross product of its faces' old normals or against it; 0 where they touch.
  double senseOfCrossing() const {
    const SPAposition middle = pointAlong(edge_, 0.5);
    const double along = junction_.oldCrossingAt(middle) % edge_->geometry()->equation().point_direction(middle);
    return std::abs(along) < kLeastCrossing ? 0 : std::copysign(1.0, along);
  }

  // From the new start to the new end, the way that the faces' normals say that the old edge ran, and no farther than
  // twice the old edge and the paths of its ends together.
  std::optional<Polyline> walked() const {
    const bool closed = edge_->start() == edge_->end();
    const double sense = senseOfCrossing();
    if (sense == 0 || (!closed && same_point(from_, to_, 10 * Precision::Confusion()))) return {};
    const double oldLength = edge_->length();
    const double slid = distance_to_point(from_, pointAlong(edge_, 0)) + distance_to_point(to_, pointAlong(edge_, 1));
    const Walk walk{.from = from_,
                    .to = to_,
                    .sense = sense,
                    .longestStep = std::max(oldLength, distance_to_point(from_, to_)) / kSamples,
                    .farthest = 2 * (oldLength + slid),
                    .closed = closed};
    std::optional<std::vector<SPAposition>> points = edit::walked(junction_, walk);
    return points ? std::optional(Polyline(std::move(*points))) : std::nullopt;
  }

  const EDGE* edge_;
  const Junction& junction_;
  SPAposition from_;
  SPAposition to_;
  double size_;
};

// Works everything out before it touches the body.
class Resurfacing {
 public:
  Resurfacing(BODY* body, FaceChanges changes, double size) : body_(body), changes_(std::move(changes)), size_(size) {
    for (const EDGE* edge : entities_of<EDGE>(body)) {
      edgesAt_[edge->start()].push_back(edge);
      edgesAt_[edge->end()].push_back(edge);
    }
  }

  void run() {
    for (VERTEX* vertex : entities_of<VERTEX>(body_)) placeVertex(vertex);
    for (EDGE* edge : entities_of<EDGE>(body_)) traceEdge(edge);
    apply();
  }

 private:
  const Junction& junctionAt(const EDGE* edge) {
    return junctions_.try_emplace(edge, edge, changes_, size_).first->second;
  }

  bool bordersChange(const EDGE* edge) const {
    return std::ranges::any_of(coedgesOf(edge),
                               [&](const COEDGE* coedge) { return changes_.contains(coedge->face()); });
  }

  void placeVertex(VERTEX* vertex) {
    const std::vector<const EDGE*>& edges = edgesAt_.at(vertex);
    if (std::ranges::none_of(edges, [&](const EDGE* edge) { return bordersChange(edge); })) return;
    std::vector<const Junction*> legs;
    for (const EDGE* edge : edges) legs.push_back(&junctionAt(edge));
    const Junction junction(vertex, legs, size_);
    if (junction.holds(positions_[vertex] = junction.imageOf(vertex->position()))) return;

    const auto cornerOf = [&](const EDGE* one, const EDGE* other) {
      const Junction corner(vertex, {&junctionAt(one), &junctionAt(other)}, size_);
      const SPAposition position = corner.imageOf(vertex->position());
      return corner.holds(position) ? std::optional(position) : std::nullopt;
    };
    const std::optional<VertexSplit> split = VertexSplit::find(vertex, cornerOf);
    requireMeeting(split.has_value());
    splits_.emplace(vertex, *split);
  }

  SPAposition endOf(const EDGE* edge, VERTEX* vertex) const {
    if (splits_.contains(vertex)) return splits_.at(vertex).endOf(edge);
    return positions_.contains(vertex) ? positions_.at(vertex) : vertex->position();
  }

  void traceEdge(EDGE* edge) {
    if (!edge->geometry() || (!positions_.contains(edge->start()) && !positions_.contains(edge->end()))) return;
    SPAposition from = endOf(edge, edge->start()), to = endOf(edge, edge->end());
    if (edge->sense() == REVERSED) std::swap(from, to);
    stretches_.emplace(edge, EdgeTracer(edge, junctionAt(edge), from, to, size_).run());
  }

  void apply() {
    for (const auto& [vertex, position] : positions_) vertex->set_geometry(new APOINT(position));
    for (const auto& [vertex, split] : splits_) split.apply();
    for (auto& [edge, stretch] : stretches_) {
      edge->set_geometry(new CURVE(std::move(stretch.path)));
      edge->set_curve_range(stretch.range);
      for (COEDGE* coedge : coedgesOf(edge)) coedge->set_geometry(nullptr);
    }
    for (FACE* face : entities_of<FACE>(body_)) {
      if (!changes_.contains(face)) continue;
      face->set_geometry(new SURFACE(*changes_.at(face).outward));
      face->set_sense(FORWARD);
    }
  }

  BODY* body_;
  FaceChanges changes_;
  double size_;
  std::unordered_map<const VERTEX*, std::vector<const EDGE*>> edgesAt_;
  std::unordered_map<const EDGE*, Junction> junctions_;
  std::unordered_map<VERTEX*, SPAposition> positions_;
  std::unordered_map<VERTEX*, VertexSplit> splits_;
  std::unordered_map<EDGE*, Stretch> stretches_;
};

// Extends the splines at the vertices of changed faces by more than those faces move. False when there are none.
bool extendSplinesAround(const BODY* body, const FaceChanges& changes) {
  ENTITY_LIST around;
  double reach = 0;
  for (const FACE* face : entities_of<FACE>(body)) {
    if (!changes.contains(face)) continue;
    for (VERTEX* vertex : entities_of<VERTEX>(face)) {
      reach = std::max(reach, distance_to_point(vertex->position(), changes.at(face).carry(vertex->position())));
      api_get_faces(vertex, around);
    }
  }
  std::vector<std::pair<FACE*, spline>> extensions;
  for (FACE* face : around.array<FACE>()) {
    if (const auto* general = equation_of<spline>(face)) {
      extensions.emplace_back(face, extendedSurface(*general, 2 * reach + get_face_box(face).diagonal() / 10));
    }
  }
  for (const auto& [face, extended] : extensions) face->set_geometry(new SURFACE(extended));
  return !extensions.empty();
}

}  // namespace

void resurface(std::span<FACE* const> faces, const std::function<FaceChange(const FACE*)>& changeOf) {
  BODY* body = bodyOf(faces.front());
  const double size = sizeOf(body);
  const auto findChanges = [&] {
    FaceChanges changes;
    for (const FACE* face : faces) changes[face] = changeOf(face);
    addFollowingFillets(body, changes, size);
    return changes;
  };
  const FaceChanges changes = findChanges();
  try {
    Resurfacing(body, changes, size).run();
  } catch (const acis_exception& failure) {
    if (failure.error().error_number() != EDIT_FACES_DO_NOT_MEET || !extendSplinesAround(body, changes)) throw;
    Resurfacing(body, findChanges(), size).run();
  }
}

}  // namespace kernel::edit
