/*
 * Keeps a NURBS curve in two forms: the definition as given, and a ge::Spline built from it that
 * does the evaluating. Points of 2D and 3D curves alike are lifted to 3D for the spline and
 * lowered again on the way out. Both forms are made together in set, which trimming, transforming
 * and reversing also go through. A curve without control points has a null spline, which the
 * methods check before use. Since set resets interval_ to the whole domain, a caller that wants to
 * keep the interval must save it first.
 */
#include "mv/ge/nurb_curve.h"

#include <algorithm>

#include "ge/lift.h"
#include "ge/numerics.h"
#include "ge/occt.h"
#include "ge/spline.h"
#include "mv/ge/arc.h"

template <class Space>
MvGeNurbCurve<Space>::MvGeNurbCurve(const Points& fitPoints, const MvGeTol& tol) {
  // The steps between the points become knot spans, which must stay distinct.
  const MvGeTol distinct(std::max(tol.equalPoint(), 10 * MvGeKnotVector::globalKnotTolerance), 0);
  MvGePoint3dArray points;
  for (const Point& point : fitPoints) {
    // The comparison is with the last point kept, not the last one given, so a run of tiny steps
    // still yields a point once it has gone far enough.
    if (points.empty() || !points.back().isEqualTo(ge::lift(point), distinct)) points.append(ge::lift(point));
  }
  if (points.size() >= 2) adopt(ge::Spline::through(points));
}

template <class Space>
MvGeNurbCurve<Space>::MvGeNurbCurve(const MvGeConicArc<Space>& arc) {
  // One rational parabola for each quarter turn or less, with its middle control point where the tangents meet.
  const double sweep = arc.endAng() - arc.startAng();
  ge::require(sweep > 0);
  // The small allowance stops rounding from adding a piece: a full turn measured as 4.0000000001
  // quarters still gives 4.
  const int count = std::max(1, static_cast<int>(std::ceil(sweep / kHalfPi - 1e-9)));
  const std::vector<double> angles = ge::evenSteps(arc.startAng(), arc.endAng(), count);
  const double weight = std::cos(sweep / count / 2);
  MvDoubleArray knots{angles[0], angles[0], angles[0]};
  Points points{arc.startPoint()};
  MvDoubleArray weights{1};
  for (int i = 1; i <= count; ++i) {
    const Point middle = arc.evalPoint((angles[i - 1] + angles[i]) / 2);
    // For a quarter of the unit circle the weight is cos 45° = 0.7071, and the middle point
    // (0.7071, 0.7071) is pushed out to (1, 1).
    points.append(Points{arc.center() + (middle - arc.center()) / weight, arc.evalPoint(angles[i])});
    weights.append(MvDoubleArray{weight, 1});
    // Inner knots are doubled and end knots tripled. Four pieces give 12 knots for 9 control
    // points, as degree 2 needs, and pieces begin and end at the arc's own angles.
    knots.append(MvDoubleArray{angles[i], angles[i]});
  }
  knots.append(angles.back());
  // Evaluating the end angle may miss the start by rounding; copying the point closes the curve
  // exactly.
  if (arc.isClosed()) points.back() = points.front();
  set(2, MvGeKnotVector(knots), points, weights);
}

template <class Space>
void MvGeNurbCurve<Space>::set(int degree, const MvGeKnotVector& knots, const Points& controlPoints,
                               const MvDoubleArray& weights, bool periodic) {
  ge::Spline::Definition definition{degree, knots};
  for (const Point& point : controlPoints) definition.controlPoints.append(ge::lift(point));
  if (controlPoints.empty()) {
    spline_ = nullptr;
  } else {
    // Whatever is refused here throws before any member has changed, so the curve keeps its
    // earlier state.
    definition.weights = ge::checkedWeights(weights, controlPoints.size());
    spline_ = std::make_shared<ge::Spline>(definition);
  }
  degree_ = degree;
  knots_ = knots;
  controlPoints_ = controlPoints;
  weights_ = definition.weights;
  // The periodic flag is dropped when the ends of the spline do not meet.
  periodic_ = periodic && spline_ && spline_->isClosed();
  interval_ = spline_ ? spline_->domain() : MvGeInterval(0, 0);
}

template <class Space>
void MvGeNurbCurve<Space>::adopt(const ge::Spline& spline) {
  const ge::Spline::Definition definition = spline.definition();
  Points points;
  for (const MvGePoint3d& point : definition.controlPoints) points.append(ge::lower<Point>(point));
  set(definition.degree, MvGeKnotVector(definition.knots.values(), knots_.tolerance()), points, definition.weights);
}

template <class Space>
void MvGeNurbCurve<Space>::getDefinitionData(int& degree, bool& rational, bool& periodic, MvGeKnotVector& knots,
                                             Points& controlPoints, MvDoubleArray& weights) const {
  degree = degree_;
  rational = isRational();
  periodic = periodic_;
  knots = knots_;
  controlPoints = controlPoints_;
  weights = weights_;
}

template <class Space>
void MvGeNurbCurve<Space>::hardTrimByParams(double from, double to) {
  if (spline_) adopt(spline_->segment(from, to));
}

template <class Space>
void MvGeNurbCurve<Space>::transformBy(const typename Space::Matrix& matrix) {
  const MvGeInterval range = interval_;
  Points points = controlPoints_;
  // An affine map of the control points maps the whole curve, so knots and weights stay and a
  // parameter still names the same place.
  for (Point& point : points) point = matrix * point;
  set(degree_, knots_, points, weights_, periodic_);
  interval_ = range;
}

template <class Space>
auto MvGeNurbCurve<Space>::evaluate(double param) const -> Evaluation {
  using Vector = typename Space::Vector;
  if (!spline_) return {};
  const auto [point, first, second] = spline_->evaluate(param);
  return {ge::lower<Point>(point), ge::lower<Vector>(first), ge::lower<Vector>(second)};
}

template <class Space>
bool MvGeNurbCurve<Space>::setInterval(const MvGeInterval& interval) {
  if (!spline_ || !(interval.length() > 0)) return false;
  const MvGeInterval domain = spline_->domain();
  const bool wraps = spline_->isClosed() && interval.isBounded();
  // A closed curve may start anywhere and run for at most one turn; an open one is held to its
  // domain. With the domain 0 to 4, asking for 3 to 9 gives 3 to 7 when closed and 3 to 4 when
  // open.
  const MvGeInterval room = wraps ? MvGeInterval(interval).setUpper(interval.lowerBound() + domain.length()) : domain;
  const MvGeInterval result(room.clamp(interval.lowerBound()), room.clamp(interval.upperBound()), interval.tolerance());
  if (!(result.length() > 0)) return false;
  interval_ = result;
  return true;
}

template <class Space>
void MvGeNurbCurve<Space>::reverseParam() {
  if (!spline_) return;
  const MvGeInterval domain = spline_->domain();
  const MvGeInterval range = interval_;
  const auto mirrored = [&](double param) { return domain.upperBound() - (param - domain.lowerBound()); };
  MvDoubleArray knots = knots_.values();
  std::ranges::reverse(knots);
  // Mirroring swaps the ends of the domain and reverses the order, so the knots must be reversed
  // as well to stay ascending.
  std::ranges::transform(knots, knots.begin(), mirrored);
  std::ranges::reverse(controlPoints_);
  std::ranges::reverse(weights_);
  set(degree_, MvGeKnotVector(knots, knots_.tolerance()), controlPoints_, weights_, periodic_);
  // An interval that ran past the seam would land below the domain. With the domain 0 to 4, the
  // interval 3 to 7 mirrors to -3 to 1, and one turn brings it to 1 to 5.
  const double turn = mirrored(range.upperBound()) < domain.lowerBound() - knots_.tolerance() ? domain.length() : 0;
  interval_.set(mirrored(range.upperBound()) + turn, mirrored(range.lowerBound()) + turn);
}

template <class Space>
std::vector<double> MvGeNurbCurve<Space>::breakParams(double from, double to) const {
  if (!spline_) return {from, to};
  const std::vector<double> knots = spline_->knotsOver(from, to);
  // A span can turn back as often as its degree allows; a curve of few spans is given a finer look.
  const int spans = static_cast<int>(knots.size()) - 1;
  // Two cubic spans get 8 steps each, ten get 3 each; straight spans need only their ends.
  const int steps = degree_ == 1 ? 1 : std::max(degree_, 16 / spans);
  std::vector<double> params{from};
  for (int i = 0; i < spans; ++i) {
    const std::vector<double> inner = ge::evenSteps(knots[i], knots[i + 1], steps);
    // The first value of each span is skipped because it is already there as the end of the one
    // before.
    params.insert(params.end(), inner.begin() + 1, inner.end());
  }
  return params;
}

template <class Space>
bool MvGeNurbCurve<Space>::isPeriodic(double& period) const {
  // The caller's variable is left untouched when the curve is not periodic.
  if (periodic_) period = spline_->domain().length();
  return periodic_;
}

template class MvGeNurbCurve<MvGeSpace2d>;
template class MvGeNurbCurve<MvGeSpace3d>;
