/*
 * Supplies the general curve operations, such as closest points, lengths, areas, bounds and
 * sampling, to curve types that can evaluate themselves. Most of them split the curve at break
 * parameters, and then search or integrate within each span, where the curve is expected to behave
 * simply. Curve types steer this by overriding the breaks, or replace the search when they know a
 * direct answer. The closest parameter is the basis for point distances and incidence tests, and
 * for the distance between two curves. One template covers both two and three dimensions, with
 * vectors lifted to 3D where a helper needs it.
 */
#include "mv/ge/curve.h"

#include <algorithm>

#include "ge/gentle_breaks.h"
#include "ge/lift.h"
#include "ge/numerics.h"
#include "mv/ge/plane.h"

namespace {

// Appends the parameters after `from`, up to `to`, that keep the chords within the deviation.
template <class Curve>
void appendChordParams(const Curve& curve, double from, double to, double deviation, int depth,
                       std::vector<double>& params) {
  const auto start = curve.evalPoint(from);
  const auto chord = (curve.evalPoint(to) - start).normal();
  const auto strays = [&](double share) {
    const auto offset = curve.evalPoint(std::lerp(from, to, share)) - start;
    return (offset - chord * offset.dotProduct(chord)).length() > deviation;
  };
  // The quarter points catch an S-shaped span whose middle happens to lie on the chord. The depth
  // limit ends the halving where the curve never gets flat enough.
  if (depth > 0 && (strays(0.5) || strays(0.25) || strays(0.75))) {
    appendChordParams(curve, from, (from + to) / 2, deviation, depth - 1, params);
    appendChordParams(curve, (from + to) / 2, to, deviation, depth - 1, params);
  } else {
    // Adds just the end, since the start is already there from the caller or from the span before.
    params.push_back(to);
  }
}

// The break parameters, and between them the places where a measure of the curve is at its lowest.
// `slopes` answers the first and second derivative of that measure.
template <class Slopes>
std::vector<double> withValleys(const std::vector<double>& breaks, const Slopes& slopes) {
  std::vector<double> params{breaks.front()};
  for (size_t i = 1; i < breaks.size(); ++i) {
    // Derivatives may jump at a break, so the slopes are read slightly inside the span.
    const auto [low, high] = ge::justInside(breaks[i - 1], breaks[i]);
    const double middle = (low + high) / 2;
    // The slope in the middle tells which half can hold the valley. For (t - 1) squared between 0
    // and 4 it rises at 2 and falls near 0, so the root is sought between 0 and 2 and found at 1.
    // One valley per span is found, so the breaks must lie close enough together.
    const bool fallsInMiddle = slopes(middle).first < 0;
    if (!fallsInMiddle && slopes(low).first < 0) params.push_back(ge::findRoot(slopes, low, middle));
    if (fallsInMiddle && slopes(high).first > 0) params.push_back(ge::findRoot(slopes, middle, high));
    params.push_back(breaks[i]);
  }
  return params;
}

template <class Curve, class Function>
double integrateAlong(const Curve& curve, double from, double to, const Function& function) {
  // A backward range counts as negative, as paramAtLength() needs for walking towards the start.
  if (to < from) return -integrateAlong(curve, to, from, function);
  const std::vector<double> breaks = curve.breakParams(from, to);
  double sum = 0;
  for (size_t i = 1; i < breaks.size(); ++i) {
    // Integrating span by span keeps kinks at the ends of the integration ranges, where they do no
    // harm to the accuracy.
    sum += ge::integrate([&](double t) { return function(curve.evaluate(t)); }, breaks[i - 1], breaks[i]);
  }
  return sum;
}

template <class Curve>
std::pair<double, double> closestParamsOfLines(const Curve& a, const Curve& b) {
  // Position and direction at parameter 0 describe the whole line, even when 0 lies outside the
  // interval; the intervals are passed along as the limits.
  const auto onA = a.evaluate(0);
  const auto onB = b.evaluate(0);
  return ge::closestOnLines(ge::lift(onA.firstDerivative), a.interval(), ge::lift(onB.point - onA.point),
                            ge::lift(onB.firstDerivative), b.interval());
}

// Walks along the first curve, which must be bounded.
template <class Curve>
std::pair<double, double> closestParamsOfCurves(const Curve& walked, const Curve& other) {
  // Measuring to the nearest point of the other curve turns a search over two parameters into one
  // over t.
  const auto gapAt = [&](double t) {
    const auto point = walked.evalPoint(t);
    return point.distanceTo(other.evalPoint(other.closestParamTo(point)));
  };
  const std::vector<double> breaks = ge::gentleBreaks(walked, walked.interval());
  std::vector<double> gaps(breaks.size());
  std::ranges::transform(breaks, gaps.begin(), gapAt);
  double nearest = breaks[std::ranges::min_element(gaps) - gaps.begin()];
  for (size_t i = 0; i < breaks.size(); ++i) {
    const size_t before = i == 0 ? i : i - 1;
    const size_t after = std::min(i + 1, breaks.size() - 1);
    // Refines around each sample no higher than its neighbours. With gaps 5, 3, 4, 2 these are the
    // second, searched between the first and third breaks, and the last, searched between the
    // third and fourth.
    if (gaps[i] > gaps[before] || gaps[i] > gaps[after]) continue;
    // The best sample is the starting value, so a refinement can replace it only by being closer.
    nearest = std::ranges::min(nearest, ge::findMinimum(gapAt, breaks[before], breaks[after]), {}, gapAt);
  }
  return {nearest, other.closestParamTo(walked.evalPoint(nearest))};
}

}  // namespace

template <class Space>
std::vector<double> MvGeCurve<Space>::breakParams(double from, double to) const {
  // A fallback for curves that know nothing better about their own shape.
  return ge::evenSteps(from, to, 64);
}

template <class Space>
bool MvGeCurve<Space>::hasStartPoint(Point& point) const {
  if (!interval().isBoundedBelow()) return false;
  point = startPoint();
  return true;
}

template <class Space>
bool MvGeCurve<Space>::hasEndPoint(Point& point) const {
  if (!interval().isBoundedAbove()) return false;
  point = endPoint();
  return true;
}

template <class Space>
bool MvGeCurve<Space>::isClosed(const MvGeTol& tol) const {
  const MvGeInterval range = interval();
  // A curve shrunk to a point does not count as closed, although its ends coincide.
  if (!range.isBounded() || !(range.length() > 0)) return false;
  // Rounding parts the ends of a full turn when the curve is large or far out.
  double period = 0;
  if (isPeriodic(period) && std::abs(range.length() - period) <= range.tolerance()) return true;
  return startPoint().isEqualTo(endPoint(), tol);
}

template <class Space>
auto MvGeCurve<Space>::evalPoint(double param, int numDeriv, MvArray<Vector>& derivatives) const -> Point {
  // Derivatives are added behind what the array already holds, and none past the second.
  const Evaluation at = evaluate(param);
  if (numDeriv > 0) derivatives.append(at.firstDerivative);
  if (numDeriv > 1) derivatives.append(at.secondDerivative);
  return at.point;
}

template <class Space>
void MvGeCurve<Space>::getSamplePoints(double from, double to, double deviation, MvArray<Point>& points,
                                       MvDoubleArray* params) const {
  constexpr int kMaxHalvings = 10;
  // The negated comparison also turns away NaN.
  if (!(from <= to)) return;
  // Without a usable deviation, a thousandth of the box diagonal serves: 0.005 for a box of 3 by
  // 4.
  if (!(deviation > 0)) {
    const BoundBlock box = boundBlock({from, to});
    deviation = 1e-3 * box.minPoint().distanceTo(box.maxPoint());
  }
  const std::vector<double> breaks = breakParams(from, to);
  std::vector<double> samples{from};
  // Chords never span a break, so corners there stay in the samples.
  for (size_t i = 1; i < breaks.size(); ++i) {
    appendChordParams(*this, breaks[i - 1], breaks[i], deviation, kMaxHalvings, samples);
  }
  for (const double t : samples) points.append(evalPoint(t));
  if (params) params->append(MvDoubleArray(std::move(samples)));
}

template <class Space>
double MvGeCurve<Space>::findClosestParam(const Point& point) const {
  // These are the derivatives of half the squared distance, which has its valleys where the
  // distance does and needs no square root.
  const auto slopes = [&](double t) {
    const Evaluation at = evaluate(t);
    const Vector offset = at.point - point;
    return std::pair(offset.dotProduct(at.firstDerivative),
                     at.firstDerivative.lengthSqrd() + offset.dotProduct(at.secondDerivative));
  };
  // The seam of a closed curve counts as its start, whatever the rounding.
  const double rounding = 1e-15 * point.asVector().length();
  double best = startParam();
  double nearest = point.distanceTo(evalPoint(best));
  // The candidates include the breaks themselves, so ends and corners can win where no slope
  // reaches zero.
  for (const double t : withValleys(ge::gentleBreaks(*this, interval()), slopes)) {
    const double distance = point.distanceTo(evalPoint(t));
    // A later candidate must be closer by more than rounding, so among equals the earliest
    // parameter stays.
    if (distance < nearest - rounding) {
      best = t;
      nearest = distance;
    }
  }
  return best;
}

template <class Space>
double MvGeCurve<Space>::paramOf(const Point& point, const MvGeTol&) const {
  // Answers the nearest parameter even for a point off the curve; isOn() is the one that checks.
  return closestParamTo(point);
}

template <class Space>
auto MvGeCurve<Space>::closestPointTo(const Point& point, const MvGeTol&) const -> Point {
  return evalPoint(closestParamTo(point));
}

template <class Space>
double MvGeCurve<Space>::distanceTo(const Point& point, const MvGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

template <class Space>
std::pair<double, double> MvGeCurve<Space>::closestParamsTo(const Curve& other) const {
  const MvGeCurve& that = other;
  // The walked curve must be bounded, and a line may not be. So a curve that is not linear does
  // the walking, and two lines are solved directly.
  if (!this->isKindOf(Space::kLinearEnt)) return closestParamsOfCurves(*this, that);
  if (that.isKindOf(Space::kLinearEnt)) return closestParamsOfLines(*this, that);
  // Here the other curve walks, so the results arrive in reverse order and are swapped back.
  const auto [onOther, onThis] = closestParamsOfCurves(that, *this);
  return {onThis, onOther};
}

template <class Space>
double MvGeCurve<Space>::distanceTo(const Curve& other, const MvGeTol&) const {
  const auto [onThis, onOther] = closestParamsTo(other);
  return evalPoint(onThis).distanceTo(other.evalPoint(onOther));
}

template <class Space>
bool MvGeCurve<Space>::isOn(const Point& point, double& param, const MvGeTol& tol) const {
  const double closest = closestParamTo(point);
  if (!point.isEqualTo(evalPoint(closest), tol)) return false;
  // The caller's parameter is written just when the point is on the curve.
  param = closest;
  return true;
}

template <class Space>
bool MvGeCurve<Space>::isOn(const Point& point, const MvGeTol& tol) const {
  double param = 0;
  return isOn(point, param, tol);
}

template <class Space>
double MvGeCurve<Space>::length(double from, double to) const {
  return integrateAlong(*this, from, to, [](const Evaluation& at) { return at.firstDerivative.length(); });
}

template <class Space>
double MvGeCurve<Space>::paramAtLength(double datumParam, double distance, bool posParamDir) const {
  const double wanted = posParamDir ? distance : -distance;
  if (wanted == 0) return datumParam;
  const double end = wanted > 0 ? endParam() : startParam();
  // When the curve has no more length to give on that side, the answer stops at its end.
  if (std::abs(length(datumParam, end)) <= std::abs(wanted)) return end;
  // The speed is the derivative of the length, so the root search gets an exact slope. On a
  // unit-speed curve from 0 to 5, going back 1.5 from 2 seeks a length of -1.5 and finds 0.5.
  const auto excess = [&](double t) {
    return std::pair(length(datumParam, t) - wanted, evaluate(t).firstDerivative.length());
  };
  return ge::findRoot(excess, std::min(datumParam, end), std::max(datumParam, end));
}

template <class Space>
bool MvGeCurve<Space>::area(double from, double to, double& value, const MvGeTol& tol) const {
  MvGeVector3d normal = MvGeVector3d::kZAxis;
  if constexpr (Space::kDimension == 3) {
    MvGePlane plane;
    // A curve in space has an area only within a plane, whose normal gives the products their
    // sign.
    if (!static_cast<const Curve&>(*this).isPlanar(plane, tol)) return false;
    normal = plane.normal();
  }
  const Point start = evalPoint(from);
  // Sums the thin triangles swept from the start point, which gives the area between the curve and
  // the chord joining its ends. Loops turning opposite ways cancel out, and the absolute value
  // makes the direction irrelevant.
  value = std::abs(integrateAlong(*this, from, to, [&](const Evaluation& at) {
    return ge::lift(at.point - start).crossProduct(ge::lift(at.firstDerivative)).dotProduct(normal) / 2;
  }));
  return true;
}

template <class Space>
auto MvGeCurve<Space>::boundBlock(const MvGeInterval& range) const -> BoundBlock {
  const std::vector<double> breaks = ge::gentleBreaks(*this, range);
  const Point start = evalPoint(breaks.front());
  BoundBlock box(start, start);
  for (int axis = 0; axis < Space::kDimension; ++axis) {
    for (const double sign : {1.0, -1.0}) {
      const auto slopes = [&](double t) {
        const Evaluation at = evaluate(t);
        // A negative sign turns the highest points along an axis into valleys, so the same search
        // finds both extremes.
        return std::pair(sign * at.firstDerivative[axis], sign * at.secondDerivative[axis]);
      };
      for (const double t : withValleys(breaks, slopes)) box.extend(evalPoint(t));
    }
  }
  return box;
}

template class MvGeCurve<MvGeSpace2d>;
template class MvGeCurve<MvGeSpace3d>;
