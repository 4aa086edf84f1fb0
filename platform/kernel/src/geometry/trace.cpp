/*
 * Follows a curve in space over a surface and records it as one continuous path in (u, v), without
 * jumps at seams. ParameterPlane finds the poles and locates points on the turn of a neighbour;
 * Trace chains such lookups into samples, each serving as neighbour to the next. A curve must
 * first be cut where it passes through poles, since a Trace handles them only at its ends. The
 * surface must outlive the plane, and the plane its traces, because they are held by reference and
 * pointer.
 */
#include "geometry/trace.h"

#include <algorithm>

#include "geometry/parameter_curve_fit.h"
#include "geometry/spline_definition.h"

namespace kernel {
namespace {

constexpr double kAtPole = 2e-7;
// Halving 24 times leaves about a 17-millionth of the first step.
constexpr int kDeepestRefinement = 24;

}  // namespace

ParameterPlane::ParameterPlane(const surface& carrier)
    : surface_(carrier),
      ranges_{carrier.natural_range().u_range(), carrier.natural_range().v_range()},
      closed_{carrier.closed_u(), carrier.closed_v()} {
  for (int axis : {0, 1}) {
    for (double value : {ranges_[axis].start_pt(), ranges_[axis].end_pt()}) {
      if (std::abs(value) >= SPA_INFINITY) continue;
      // Fixing u gives a line along v, and the other way round. A null line means that this side
      // has shrunk to a point.
      if (axis == 0 ? carrier.v_param_line(value) : carrier.u_param_line(value)) continue;
      const double other = ranges_[1 - axis].mid_pt();
      poles_.push_back({pointAt(axis == 0 ? gp_XY(value, other) : gp_XY(other, value)), axis, value});
    }
  }
}

const ParameterPlane::Pole* ParameterPlane::poleAt(const SPAposition& point) const {
  const auto found = std::ranges::find_if(poles_, [&](const Pole& p) { return same_point(p.point, point, kAtPole); });
  return found == poles_.end() ? nullptr : &*found;
}

std::vector<double> ParameterPlane::cutAtPoles(const bounded_curve& stretch) const {
  std::vector<double> cuts{stretch.start_param(), stretch.end_param()};
  for (const Pole& pole : poles_) {
    const curve_foot foot = stretch.closest_point(pole.point);
    const auto isAtPole = [&](double cut) {
      return same_point(stretch.get_curve().eval_position(cut), pole.point, kAtPole);
    };
    // A pole at an end, or one that shares its point with an earlier cut, adds no second cut.
    if (isAtPole(foot.param) && std::ranges::none_of(cuts, isAtPole)) cuts.push_back(foot.param);
  }
  std::ranges::sort(cuts);
  return cuts;
}

// The search needs a guess within the range, but the answer belongs on the neighbour's turn. With
// the range [0, 1] closed, a neighbour at 2.95 is passed as 0.95, and an answer of 1.02 becomes
// 3.02.
gp_XY ParameterPlane::locate(const SPAposition& point, std::optional<gp_XY> neighbour) const {
  const auto inRange = [&](int axis) {
    return closed_[axis] ? wrapInto(ranges_[axis], along(*neighbour, axis)) : along(*neighbour, axis);
  };
  const SPApar_pos found =
      neighbour ? surface_.param(point, SPApar_pos{inRange(0), inRange(1)}) : surface_.param(point);
  const auto onTurn = [&](double value, int axis) {
    return neighbour && closed_[axis] ? nearest_in_period(value, along(*neighbour, axis), period(axis)) : value;
  };
  return {onTurn(found.u, 0), onTurn(found.v, 1)};
}

// The ends come last: at a pole or on a seam, only the way there tells their parameters.
Trace::Trace(const ParameterPlane& plane, const bounded_curve& stretch) : plane_(&plane), stretch_(stretch) {
  // At least one parameter must lie between the ends, because the first sample is taken there and
  // fixes the turn for the whole path.
  const std::vector<double> params = trackingParams(stretch.get_curve(), range());
  samples_.push_back({params[1], plane.locate(pointAt(params[1]))});
  const Sample first = samples_.front();
  // The sample is copied because follow takes a reference and appends to the same vector, which
  // may move its elements.
  for (size_t i = 2; i + 1 < params.size(); ++i) follow(Sample(samples_.back()), params[i], 0);
  addEnd(params.back(), Sample(samples_.back()));
  addEnd(params.front(), first);
  std::ranges::sort(samples_, {}, &Sample::param);
}

// Steps are kept short enough to tell which way round the path went, also where it passes close to a pole.
gp_XY Trace::follow(const Sample& from, double param, int depth) {
  const gp_XY uv = plane_->locate(pointAt(param), from.uv);
  const auto leaps = [&](int axis) {
    // A step longer than a seventh of the period is halved, well before half a period, where the
    // direction of travel becomes ambiguous.
    return plane_->period(axis) > 0 && std::abs(along(uv - from.uv, axis)) > plane_->period(axis) / 7;
  };
  if (depth == kDeepestRefinement || !(leaps(0) || leaps(1))) return samples_.emplace_back(Sample{param, uv}).uv;
  const double middle = (from.param + param) / 2;
  swings_.push_back(middle);
  // The inner call traces the first half, and where it ends is the neighbour for the second.
  return follow({middle, follow(from, middle, depth + 1)}, param, depth + 1);
}

void Trace::addEnd(double param, const Sample& neighbour) {
  const ParameterPlane::Pole* pole = plane_->poleAt(pointAt(param));
  if (!pole) return void(follow(neighbour, param, 0));
  const double step = (neighbour.param - param) / 1000;
  // At a pole the parameter along the side is undefined, so it is extrapolated from two points
  // close by: 0.52 two steps away and 0.51 one step away give 0.50. The fixed parameter is then
  // set to the pole's own value.
  const gp_XY second = plane_->locate(pointAt(param + 2 * step), neighbour.uv);
  gp_XY uv = plane_->locate(pointAt(param + step), second) * 2 - second;
  const double period = plane_->period(pole->axis);
  uv.SetCoord(pole->axis + 1, period > 0 ? nearest_in_period(pole->value, along(uv, pole->axis), period) : pole->value);
  samples_.push_back({param, uv});
}

// Interpolation between samples only supplies the neighbour for an exact lookup. At a pole it is
// itself the answer, as a lookup there could return any parameter along the side.
gp_XY Trace::at(double param) const {
  const auto after = std::ranges::upper_bound(samples_, param, {}, &Sample::param);
  if (after == samples_.begin()) return start();
  if (after == samples_.end()) return end();
  const Sample& before = after[-1];
  const gp_XY between = before.uv + (after->uv - before.uv) * ((param - before.param) / (after->param - before.param));
  return plane_->poleAt(pointAt(param)) ? between : plane_->locate(pointAt(param), between);
}

SPAinterval Trace::extent(int axis) const {
  SPAinterval extent;
  for (const Sample& sample : samples_) extent |= SPAinterval(along(sample.uv, axis));
  return extent;
}

std::vector<double> Trace::breaks() const {
  // The fit halves a span seven times, and its knots must stay apart.
  constexpr double kShortestSpan = 1e-6;
  std::vector<double> all = smoothBreaks(stretch_.get_curve(), range());
  for (double swing : swings_) {
    // Swings already accepted are in the list too, so two close swings leave one break.
    if (std::ranges::none_of(all, [&](double known) { return std::abs(known - swing) < kShortestSpan; }))
      all.push_back(swing);
  }
  std::ranges::sort(all);
  return all;
}

// Along a closed axis the distance should be whole periods, so that the samples still name the
// same points; at() then answers on the new turn.
void Trace::shift(int axis, double distance) {
  for (Sample& sample : samples_) sample.uv.ChangeCoord(axis + 1) += distance;
}

}  // namespace kernel
