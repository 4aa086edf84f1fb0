/*
 * Works out which values of u and v a face takes, and which stretches of a curve on its surface
 * lie on it. The constructor samples the edges into parameter space and sets up an Open CASCADE
 * classifier for each piece of the face. A curve is cut where a level function is zero on the
 * boundary, and a vote among points tells whether the stretch between two cuts belongs to the
 * face. range() builds on the same trimming: it tests isolines at places that the boundary's
 * shadows leave open.
 */
#include "shape/face_domain.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "geometry/occt_geometry.h"
#include "geometry/search.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"

namespace kernel {
namespace {

// Levels and parameters that differ by less are equal.
constexpr double kNoise = 1e-9;
// How far from zero a level may be at the end of an edge and still count as a crossing there.
constexpr double kVertexSlack = 1e-4;

double along(const SPApar_pos& uv, int axis) { return axis == 0 ? uv.u : uv.v; }
const SPAinterval& along(const SPApar_box& box, int axis) { return axis == 0 ? box.u_range() : box.v_range(); }

// The value moved by whole periods into the turn that begins at `start`.
double inTurn(double value, double start, double period) {
  // With a start of 0 and a period of 10 the middle is 5, so 12 becomes 2 and -1 becomes 9.
  return nearest_in_period(value, start + period / 2, period);
}

// What the shadows leave of one turn, the widest gap first.
std::vector<SPAinterval> gapsBetween(std::vector<SPAinterval> shadows, double start, double period) {
  // `reach` must first learn from all shadows how far they run over from the turn before. With
  // period 10 and start 0, the shadows [1, 3] and [8, 12] give a reach of 2, so no gap opens
  // before 1, and the one gap is [3, 8]. A lone shadow [1, 3] gives the gap [-7, 1], which begins
  // before `start`.
  double reach = -SPA_INFINITY;
  for (SPAinterval& shadow : shadows) {
    const double from = inTurn(shadow.start_pt(), start, period);
    shadow = {from, from + shadow.length()};
    reach = std::max(reach, shadow.end_pt() - period);
  }
  std::ranges::sort(shadows, {}, &SPAinterval::start_pt);
  std::vector<SPAinterval> gaps;
  for (const SPAinterval& shadow : shadows) {
    if (shadow.start_pt() > reach + 1e-6 * period) gaps.emplace_back(reach, shadow.start_pt());
    reach = std::max(reach, shadow.end_pt());
  }
  std::ranges::stable_sort(gaps, std::greater(), &SPAinterval::length);
  return gaps;
}

}  // namespace

// The constructor dereferences the geometry, so it is checked here first. try_emplace builds a
// domain only if the face has none yet, and later insertions leave references into an
// unordered_map valid.
const FaceDomain& FaceDomain::of(const FACE* face) {
  requireAlive(face);
  require(face->geometry(), API_BAD_ARGUMENT, "the face has no surface");
  return twinOf(face).cache<std::unordered_map<const FACE*, FaceDomain>>().try_emplace(face, face).first->second;
}

// `surface_` refers to the face's own surface and is not a copy. Edges without geometry are left
// out, so a face with no other edges counts as unbounded.
FaceDomain::FaceDomain(const FACE* face) : surface_(face->geometry()->equation()) {
  for (const EDGE* edge : entities_of<EDGE>(face)) {
    if (edge->geometry()) boundaries_.push_back(sampled(edge));
  }
  for (const TopoDS_Shape& piece : twinOf(face).piecesOf(face)) {
    const TopoDS_Face& shape = TopoDS::Face(piece);
    pieces_.push_back({new ShapeAnalysis_Surface(BRep_Tool::Surface(shape)),
                       std::make_unique<BRepTopAdaptor_FClass2d>(shape, Precision::Confusion())});
  }
}

// Each sample lies in the same turn as the one before it.
FaceDomain::Boundary FaceDomain::sampled(const EDGE* edge) const {
  constexpr int kSubdivisions = 4;
  const curve& path = edge->geometry()->equation();
  const std::vector<double> coarse = path.sample_params(edge->curve_range());
  Boundary boundary{edge, {}};
  // An end may lie on a pole, where only the neighbour knows the other parameter.
  SPApar_pos uv = surface_.param(path.eval_position(std::lerp(coarse[0], coarse[1], 1.0 / kSubdivisions)));
  for (size_t i = 1; i < coarse.size(); ++i) {
    // Step 0 is taken in the first interval alone, or the value shared by two intervals would come
    // twice. Three coarse values give 2 * 4 + 1 = 9 samples.
    for (int step = i == 1 ? 0 : 1; step <= kSubdivisions; ++step) {
      const double param = std::lerp(coarse[i - 1], coarse[i], static_cast<double>(step) / kSubdivisions);
      uv = surface_.param(path.eval_position(param), uv);
      boundary.samples.push_back({param, uv});
    }
  }
  return boundary;
}

// The callers read 0 as open, and ask for no wrapping in that direction.
double FaceDomain::period(int axis) const {
  return (axis == 0 ? surface_.closed_u() : surface_.closed_v()) ? along(surface_.natural_range(), axis).length() : 0;
}

// The values of one parameter between neighbouring samples. Through a pole it jumps, and takes none of those between.
std::vector<SPAinterval> FaceDomain::boundaryShadows(int axis) const {
  const double turn = period(axis);
  std::vector<SPAinterval> shadows;
  for (const Boundary& boundary : boundaries_) {
    for (size_t i = 1; i < boundary.samples.size(); ++i) {
      const double from = along(boundary.samples[i - 1].uv, axis);
      double to = along(boundary.samples[i].uv, axis);
      // With a turn of 10, a step from 9.5 to 0.2 becomes one from 9.5 to 10.2, not a shadow over
      // nearly everything. A jump of 4 or more is taken for a pole, so the samples must lie closer
      // together than that.
      if (turn > 0) to = nearest_in_period(to, from, turn);
      if (turn == 0 || std::abs(to - from) < 0.4 * turn) shadows.emplace_back(from, to);
    }
  }
  return shadows;
}

// An isoline that the boundary does not reach lies on the face wholly or not at all.
SPAinterval FaceDomain::range(int axis) const {
  const SPAinterval natural = along(surface_.natural_range(), axis);
  const std::vector<SPAinterval> shadows = boundaryShadows(axis);
  if (shadows.empty()) return natural;

  if (const double turn = period(axis); turn > 0) {
    // One interval can leave out one gap, so the widest empty one is wanted. With a turn of 10 and
    // the gap [3, 8], the face takes [8, 13], which may run past the natural range. If the face
    // covers the middle of each gap, it goes all the way round.
    for (const SPAinterval& gap : gapsBetween(shadows, natural.start_pt(), turn)) {
      if (!hasIsoline(axis, gap.mid_pt())) return {gap.end_pt(), gap.start_pt() + turn};
    }
    return natural;
  }
  SPAinterval reached;
  for (const SPAinterval& shadow : shadows) reached |= shadow;
  // The face may go on beyond its boundary, as a cap does up to its pole. With a boundary at 2 and
  // a natural end at 5, the isoline at 3.5 decides whether the range grows to 5.
  for (const double end : {natural.start_pt(), natural.end_pt()}) {
    if (std::isfinite(end) && hasIsoline(axis, (end + reached.clamp(end)) / 2)) reached |= SPAinterval(end);
  }
  return reached;
}

bool FaceDomain::hasIsoline(int fixedAxis, double value) const {
  Stretches stretches;
  appendIsoline(fixedAxis, value, stretches);
  return !stretches.empty();
}

void FaceDomain::appendIsoline(int fixedAxis, double value, Stretches& stretches) const {
  const SPApar_box natural = surface_.natural_range();
  const double turn = period(fixedAxis);
  if (turn > 0) value = inTurn(value, along(natural, fixedAxis).start_pt(), turn);
  if (!along(natural, fixedAxis).contains(value, kNoise)) return;
  // A line of constant u runs along v, so axis 0 asks for the v line.
  const std::unique_ptr<curve> path = fixedAxis == 0 ? surface_.v_param_line(value) : surface_.u_param_line(value);
  if (!path) return;

  // A plain offset would jump at the seam. The sine passes smoothly through it, but is zero half a
  // turn away as well; the extra cuts this brings are harmless, as appendTrimmed joins the
  // stretches again.
  const Level level = [&](const SPApar_pos& uv) {
    const double offset = along(uv, fixedAxis) - value;
    return turn > 0 ? std::sin(SPA_2PI * offset / turn) : offset;
  };
  appendTrimmed(*path, along(natural, 1 - fixedAxis), period(1 - fixedAxis) > 0, level, stretches);
}

void FaceDomain::appendTrimmed(const curve& path, const SPAinterval& whole, bool closed, const Level& level,
                               Stretches& stretches) const {
  std::vector<double> cuts;
  for (const double end : {whole.start_pt(), whole.end_pt()}) {
    if (std::isfinite(end)) cuts.push_back(end);
  }
  for (const SPAposition& crossing : crossings(level)) {
    const double param = path.param(crossing);
    const double cut = path.periodic() ? inTurn(param, whole.start_pt(), path.param_period()) : param;
    if (whole.contains(cut)) cuts.push_back(cut);
  }
  std::ranges::sort(cuts);

  // Cuts that the curve merely passes leave no trace.
  std::vector<SPAinterval> kept;
  bool joins = false;
  for (size_t i = 1; i < cuts.size(); ++i) {
    const SPAinterval stretch(cuts[i - 1], cuts[i]);
    // The start is compared with the middle because the two ends of a closed curve coincide. A
    // skipped stretch leaves `joins` alone, so its neighbours can still be joined.
    if (same_point(path.eval_position(stretch.start_pt()), path.eval_position(stretch.mid_pt()))) continue;
    const bool joined = std::exchange(joins, holds(path, stretch));
    if (joins) (joined ? kept.back() : kept.emplace_back()) |= stretch;
  }
  // A stretch across the start of a closed curve was cut in two there. On a whole of [0, 10], the
  // stretches [0, 3] and [8, 10] become [8, 13].
  if (closed && path.periodic() && kept.size() > 1 &&
      same_point(path.eval_position(kept.back().end_pt()), path.eval_position(kept.front().start_pt()))) {
    kept.front() = {kept.back().start_pt(), kept.front().end_pt() + whole.length()};
    kept.pop_back();
  }
  for (const SPAinterval& stretch : kept) stretches.emplace_back(path, stretch);
}

// Where the level is zero on the boundary.
std::vector<SPAposition> FaceDomain::crossings(const Level& level) const {
  std::vector<SPAposition> points;
  for (const auto& [edge, samples] : boundaries_) {
    const curve& path = edge->geometry()->equation();
    double before = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const double here = level(samples[i].uv);
      const bool isEnd = i == 0 || i + 1 == samples.size();
      // Where the edge runs along the zero, a point is recorded at the first sample of the run and
      // at an end of the edge, not at each sample between.
      if (std::abs(here) <= kNoise) {
        if (isEnd || std::abs(before) > kNoise) points.push_back(path.eval_position(samples[i].param));
      } else if (std::abs(before) > kNoise && (before < 0) != (here < 0)) {
        // The neighbouring sample serves as the guess, which keeps the parameters in the same turn
        // while the root is sought.
        const auto levelAt = [&, guess = samples[i].uv](double param) {
          return level(surface_.param(path.eval_position(param), guess));
        };
        points.push_back(path.eval_position(findRoot(levelAt, samples[i - 1].param, before, samples[i].param, here)));
      } else if (isEnd) {
        // Edges meet only within their tolerance, so the zero may lie between two of them.
        if (std::abs(here) < kVertexSlack) points.push_back(path.eval_position(samples[i].param));
      }
      before = here;
    }
  }
  return points;
}

// By a vote, since the curve may graze the boundary between two of its samples.
bool FaceDomain::holds(const curve& path, const SPAinterval& stretch) const {
  // The third point is looked at only when the first two disagree, and then settles the majority.
  const auto holdsAt = [&](double fraction) { return contains(path.eval_position(stretch.interpolate(fraction))); };
  const bool first = holdsAt(0.23);
  return first == holdsAt(0.79) ? first : holdsAt(0.53);
}

// A face without boundaries takes up its whole surface. Otherwise a point on the boundary of a
// piece counts as inside.
bool FaceDomain::contains(const SPAposition& point) const {
  return boundaries_.empty() || std::ranges::any_of(pieces_, [&](const Piece& piece) {
           return piece.classifier->Perform(piece.surface->ValueOfUV(toOcct(point), Precision::Confusion())) !=
                  TopAbs_OUT;
         });
}

}  // namespace kernel
