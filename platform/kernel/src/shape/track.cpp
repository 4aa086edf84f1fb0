/*
 * Turns a stretch of a coedge into a path over its face's chart. The constructor either adopts the
 * coedge's stored curve or marches along the edge, locating each point with the one before as a
 * guide so that the path does not jump at a seam. Call seamCrossings before bringIntoRange, which
 * suits a track without crossings; parameterCurve then builds on the samples as they lie. A stored
 * track is taken as it stands: it reports no crossings and is not moved.
 */
#include "shape/track.h"

#include <algorithm>

#include <BSplCLib.hxx>
#include <Geom2d_Line.hxx>

#include "geometry/parameter_curve_fit.h"

namespace kernel {
namespace {

constexpr int kDeepestRefinement = 24;
constexpr double kFitTolerance = 2e-8;
// As a share of the period: nearer to a seam than this is on it.
constexpr double kOnSeam = 1e-6;

// The poles stay, so only the parameters change: with scale 2 and shift 3, knots 0 and 1 become 3
// and 5. The scale must be positive, as knots have to rise.
void mapKnots(Geom2d_BSplineCurve& spline, double scale, double shift) {
  TColStd_Array1OfReal knots = spline.Knots();
  for (double& knot : knots) knot = knot * scale + shift;
  spline.SetKnots(knots);
}

}  // namespace

Track::Track(const Chart& chart, const COEDGE* coedge, const SPAinterval& range)
    : chart_(&chart),
      coedge_(coedge),
      path_(&coedge->edge()->geometry()->equation()),
      backwards_(coedge->opposes_curve() != chart.reversed()) {
  const std::vector<double> params = trackingParams(*path_, range);
  isStored_ = !chart.canMoveSeams() && storedCurveFits(params);
  if (isStored_) {
    for (double param : params) samples_.push_back({param, stored(param)});
    return;
  }
  // A point at a pole has many places on the chart, so pole ends are left out of the march and
  // placed afterwards from the sample next to them.
  const Chart::Pole* first = chart.poleAt(pointAt(params.front()));
  const Chart::Pole* last = chart.poleAt(pointAt(params.back()));
  for (size_t i = first ? 1 : 0; i < params.size() - (last ? 1 : 0); ++i) extendTo(params[i], 0);
  if (last) samples_.push_back({params.back(), atPole(*last, params.back(), samples_.back())});
  if (first) samples_.insert(samples_.begin(), {params.front(), atPole(*first, params.front(), samples_.front())});
}

// On a coedge that opposes the curve, the edge's parameter 2 is read at -2.
gp_XY Track::stored(double param) const {
  const bool against = coedge_->opposes_curve();
  return toOcct(coedge_->geometry()->equation().eval_position(against ? -param : param)).XY();
}

// A tolerant edge lies off the surface by up to the fit of its stored curve, and a curve found anew from the edge may
// cross its neighbour where they meet at a narrow angle. The fit is doubled, as it was when the curve was adopted.
bool Track::storedCurveFits(const std::vector<double>& params) const {
  if (!coedge_->geometry()) return false;
  const pcurve& onFace = coedge_->geometry()->equation();
  const SPAinterval held = onFace.param_range();
  const SPAinterval needed = coedge_->param_range();
  const double slack = 1e-9 * needed.length();
  if (!held.contains(needed.start_pt(), slack) || !held.contains(needed.end_pt(), slack)) return false;
  const double reach = std::max(chart_->poleTolerance(), 2 * onFace.fitol());
  return std::ranges::all_of(
      params, [&](double param) { return chart_->pointAt(stored(param)).Distance(pointAt(param)) < reach; });
}

// Steps are kept short enough to tell which way round the track went, also where it passes close to a pole.
void Track::extendTo(double param, int depth) {
  if (samples_.empty()) return samples_.push_back({param, chart_->locate(pointAt(param))});
  const Sample from = samples_.back();
  const gp_XY uv = chart_->locate(pointAt(param), from.uv);
  // With a period of 2 pi, a step over about 0.9 leaps and is halved. An axis without a period
  // never leaps.
  const auto leaps = [&](int axis) {
    return chart_->period(axis) > 0 && std::abs(along(uv - from.uv, axis)) > chart_->period(axis) / 7;
  };
  if (depth == kDeepestRefinement || !(leaps(0) || leaps(1))) return samples_.push_back({param, uv});
  extendTo((from.param + param) / 2, depth + 1);
  extendTo(param, depth + 1);
}

// A pole is a whole side of the chart; the direction in which the track arrives tells the place on it.
gp_XY Track::atPole(const Chart::Pole& pole, double end, const Sample& neighbour) const {
  // The step is signed, so this serves either end. The line through two nearby points is extended:
  // 1.2 at two steps and 1.1 at one give 1.0 at the pole.
  const double step = (neighbour.param - end) / 100;
  const gp_XY second = chart_->locate(pointAt(end + 2 * step), neighbour.uv);
  gp_XY uv = chart_->locate(pointAt(end + step), second) * 2 - second;
  const SPAinterval& range = chart_->range(pole.axis);
  uv.SetCoord(pole.axis + 1, along(uv, pole.axis) < range.mid_pt() ? range.start_pt() : range.end_pt());
  return uv;
}

SPAinterval Track::extent(int axis) const {
  SPAinterval extent;
  for (const Sample& sample : samples_) extent |= SPAinterval(along(sample.uv, axis));
  return extent;
}

// Between samples at 0 and 2, parameter 0.5 first guesses a quarter of the way, and the chart then
// locates the point near that guess. At a pole the guess itself is the answer. Parameters beyond
// the samples get the end's place.
gp_XY Track::at(double param) const {
  if (isStored_) return stored(param);
  const auto after = std::ranges::lower_bound(samples_, param, {}, &Sample::param);
  if (after == samples_.begin()) return samples_.front().uv;
  if (after == samples_.end()) return samples_.back().uv;
  if (after->param == param) return after->uv;
  const Sample& before = after[-1];
  const gp_XY between = before.uv + (after->uv - before.uv) * ((param - before.param) / (after->param - before.param));
  return chart_->poleAt(pointAt(param)) ? between : chart_->locate(pointAt(param), between);
}

std::vector<double> Track::seamCrossings(int axis) const {
  std::vector<double> crossings;
  if (isStored_) return crossings;
  const auto turns = [&](const gp_XY& uv) {
    return (along(uv, axis) - chart_->range(axis).start_pt()) / chart_->period(axis);
  };
  const Sample* last = nullptr;
  for (const Sample& sample : samples_) {
    // On a seam rounding would decide the floor, so only clear samples are compared: turns of 0.9,
    // 1.0, 0.8 merely touch, while 0.9, 1.0, 1.1 cross.
    if (std::abs(turns(sample.uv) - std::round(turns(sample.uv))) < kOnSeam) continue;
    if (const double turn = std::floor(turns(sample.uv)); last && turn != std::floor(turns(last->uv))) {
      double before = last->param, after = sample.param;
      for (int halving = 0; halving < 50; ++halving) {
        const double middle = (before + after) / 2;
        (std::floor(turns(at(middle))) == turn ? after : before) = middle;
      }
      crossings.push_back(after);
    }
    last = &sample;
  }
  return crossings;
}

void Track::bringIntoRange() {
  if (isStored_) return;
  const gp_XY travel = (samples_.back().uv - samples_.front().uv) * (backwards_ ? -1 : 1);
  for (int axis : {0, 1}) {
    const double period = chart_->period(axis);
    if (period == 0) continue;
    // A step to the left of the track is inside the face.
    const double leftwards = axis == 0 ? -travel.Y() : travel.X();
    // The nudge decides for a track whose middle is on a seam. In a range from 0 to 2 pi, a middle
    // at 2 pi stays there when nudged down and moves to 0 when nudged up. All samples shift alike,
    // which keeps the track continuous.
    const double inside = extent(axis).mid_pt() + std::copysign(10 * kOnSeam * period, leftwards);
    const double shift = nearest_in_period(inside, chart_->range(axis).mid_pt(), period) - inside;
    for (Sample& sample : samples_) sample.uv.ChangeCoord(axis + 1) += shift;
  }
}

// Both are compared at equal shares of the parameter, so a straight track of uneven speed fails
// too.
bool Track::isStraight() const {
  const Sample &first = samples_.front(), &last = samples_.back();
  const auto isOnChord = [&](double fraction) {
    const gp_Pnt onChord = chart_->pointAt(first.uv + (last.uv - first.uv) * fraction);
    return onChord.Distance(chart_->pointAt(at(std::lerp(first.param, last.param, fraction)))) < kFitTolerance;
  };
  return std::ranges::all_of(std::array{0.07, 0.21, 0.38, 0.5, 0.66, 0.79, 0.94}, isOnChord);
}

Handle(Geom2d_Curve) Track::parameterCurve(const LoweredCurve& lowered) const {
  const Sample &first = samples_.front(), &last = samples_.back();
  Handle(Geom2d_BSplineCurve) spline;
  if (isStraight()) {
    const double start = lowered.parameter(first.param);
    const gp_XY velocity = (last.uv - first.uv) / (lowered.parameter(last.param) - start);
    // A Geom2d_Line has unit speed and starts at parameter 0, so its origin is set back: (3, 0) at
    // parameter 2 with velocity (1, 0) gives (1, 0). It is already in lowered parameters and needs
    // no mapKnots.
    if (std::abs(velocity.Modulus() - 1) < 1e-11) return new Geom2d_Line(first.uv - velocity * start, velocity);
    spline = straightParameterCurve(first.uv, last.uv, {first.param, last.param});
  } else if (isStored_) {
    pcurve alongCurve = coedge_->geometry()->equation();
    if (coedge_->opposes_curve()) alongCurve.negate();
    spline = toOcct(alongCurve.cur());
  } else {
    const auto fits = [&](const gp_XY& a, const gp_XY& b) {
      return chart_->pointAt(a).Distance(chart_->pointAt(b)) < kFitTolerance;
    };
    spline = fitParameterCurve([&](double param) { return at(param); }, smoothBreaks(*path_, {first.param, last.param}),
                               fits);
  }
  mapKnots(*spline, lowered.scale, lowered.shift);
  return spline;
}

}  // namespace kernel
