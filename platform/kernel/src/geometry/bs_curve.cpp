/*
 * Builds, converts, evaluates and edits B-spline curves in space and in the parameter plane, with
 * Open CASCADE doing the numeric work. Raw data enters through bs3_curve_from_ctrlpts, which
 * brings it to one clamped form and passes it to share, where it is stored beside a ready
 * evaluator in a constant definition. Copies of a curve point to the same definition, so
 * transforming or reversing one edits a copy of the data and shares a new definition. Interpolated
 * and cut splines come back through fromOcct and the same entry. Plane curves are space curves
 * with z at 0 and reuse this path.
 */
#include "kernel/bs_curve.h"

#include <algorithm>

#include <GeomAPI_Interpolate.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColgp_Array1OfPnt2d.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/spline_definition.h"
#include "kernel/curve.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

// Builds a new spline on each call, so a caller may alter the result. Open CASCADE arrays count
// from 1, hence the shift by one, and empty weights stand for a weight of 1 at each point.
Handle(Geom_BSplineCurve) evaluatorOf(const bs_curve_data& data) {
  const int count = static_cast<int>(data.points.size());
  TColgp_Array1OfPnt poles(1, count);
  TColStd_Array1OfReal weights(1, count);
  for (int i = 0; i < count; ++i) {
    poles(i + 1) = toOcct(data.points[i]);
    weights(i + 1) = data.weights.empty() ? 1 : data.weights[i];
  }
  const KnotArrays knots(data.knots);
  return guarded(
      [&] { return new Geom_BSplineCurve(poles, weights, knots.values, knots.multiplicities, data.degree); });
}

// For data that is sound and clamped.
bs3_curve share(bs_curve_data data) {
  // The evaluator has to be built before the next line moves the data away.
  const Handle(Geom_BSplineCurve) evaluator = evaluatorOf(data);
  return bs3_curve(std::make_shared<const bs3_curve::definition>(bs3_curve::definition{std::move(data), evaluator}));
}

// Clamps the spline itself on the way.
bs_curve_data clampedData(Geom_BSplineCurve& spline, bs_form form) {
  // Read before the knots change, because this is the stretch that must be kept.
  const SPAinterval range(spline.FirstParameter(), spline.LastParameter());
  if (spline.IsPeriodic()) spline.SetNotPeriodic();
  // A clamped end has a knot of multiplicity degree + 1. If either end of a cubic has 3 or less,
  // cutting the spline to its own range raises it to 4 without changing the shape.
  if (std::min(spline.Multiplicity(1), spline.Multiplicity(spline.NbKnots())) <= spline.Degree()) {
    spline.Segment(range.start_pt(), range.end_pt());
  }
  bs_curve_data data{spline.Degree(), form};
  for (int i = 1; i <= spline.NbPoles(); ++i) {
    data.points.push_back(fromOcct(spline.Pole(i)));
    // Weights stay empty for a spline that is not rational, which evaluatorOf reads back as 1
    // throughout.
    if (spline.IsRational()) data.weights.push_back(spline.Weight(i));
  }
  data.knots.assign(spline.KnotSequence().begin(), spline.KnotSequence().end());
  return data;
}

// Whether the last control point can stand for the first, as it must on a periodic curve.
bool endsAreInterchangeable(const bs_curve_data& data) {
  return data.points.size() > 2 && (data.weights.empty() || sameWeight(data.weights.front(), data.weights.back()));
}

// Treats the given form as a claim that the end points must bear out. A periodic claim also needs
// equal end weights and otherwise drops to bs_closed, while a curve given as open becomes
// bs_closed if its ends meet. Needs clamped data, since only then are the first and last control
// points the ends of the curve.
bs_form trueForm(const bs_curve_data& data) {
  const double tolerance = data.form == bs_open ? kClosureFound : kClosureClaimed;
  if (!same_point(data.points.front(), data.points.back(), tolerance)) return bs_open;
  return data.form == bs_periodic && endsAreInterchangeable(data) ? bs_periodic : bs_closed;
}

// Turns one period of points and knots into the general form, in which the first points come again.
void unroll(bs_curve_data& data) {
  const size_t count = data.points.size();
  // Taken once, since the loop moves both ends of the knot list.
  const double period = data.knots.back() - data.knots.front();
  // Each pass adds one point and two knots. With degree 2, four points and knots 0 1 2 3 4, the
  // first pass adds 5 and -1 and the second 6 and -2. That gives 6 points and 9 knots, which is
  // points + degree + 1.
  for (int i = 0; i < data.degree; ++i) {
    data.points.push_back(data.points[i]);
    if (!data.weights.empty()) data.weights.push_back(data.weights[i]);
    data.knots.push_back(data.knots[data.knots.size() - count] + period);
    data.knots.insert(data.knots.begin(), data.knots[count - 1] - period);
  }
}

// Curves that were joined end to end have degree + 1 knots and two equal points at each joint. One of each goes.
void mergeJoints(bs_curve_data& data) {
  // With degree 2, six points and knots 0 0 0 1 1 1 2 2 2, the joint is found at i = 3, where
  // knots 3 and 5 are both 1. Dropping point 3 and knot 3 leaves five points and 0 0 0 1 1 2 2 2.
  // The loop bound keeps the closing clamp out of the comparison.
  for (size_t i = 1; i + data.degree < data.points.size(); ++i) {
    const bool joint = data.knots[i] == data.knots[i + data.degree];
    if (!joint || !same_point(data.points[i - 1], data.points[i], kClosureClaimed)) continue;
    // Stepping back cancels the loop's increment, so whatever moves into this slot is examined
    // too.
    const auto at = static_cast<std::ptrdiff_t>(i--);
    if (!data.weights.empty()) {
      // Scaling the weights of everything behind the joint by one factor leaves its shape alone
      // and makes the two weights at the joint equal. Weights 1 and 2 there give a factor of 0.5,
      // and only then can one of the points go.
      const double factor = data.weights[at - 1] / data.weights[at];
      std::for_each(data.weights.begin() + at, data.weights.end(), [&](double& weight) { weight *= factor; });
      data.weights.erase(data.weights.begin() + at);
    }
    data.points.erase(data.points.begin() + at);
    data.knots.erase(data.knots.begin() + at);
  }
}

// Clamping left a knot of full multiplicity at the seam, which Open CASCADE would take for a corner.
Handle(Geom_BSplineCurve) periodicCopy(const bs3_curve& bs) {
  Handle(Geom_BSplineCurve) spline = evaluatorOf(bs3_curve_to_array(bs));
  spline->SetPeriodic();
  // Lowers the seam knot one step at a time. RemoveKnot refuses when the curve would move by more
  // than kSeamSmoothness, so a real corner at the seam keeps its knot.
  while (spline->Multiplicity(1) > 1 && spline->NbPoles() > spline->Degree() + 1) {
    if (!spline->RemoveKnot(1, spline->Multiplicity(1) - 1, kSeamSmoothness)) break;
  }
  return spline;
}

bs3_curve splinePiece(const bs3_curve& bs, const SPAinterval& range) {
  const SPAinterval whole = bs3_curve_range(bs);
  if (range == whole) return bs;
  // A range that runs past the seam can be cut only from a periodic spline, and that needs ends
  // that can replace each other.
  const bool wraps = bs3_curve_closed(bs) && endsAreInterchangeable(bs3_curve_to_array(bs)) &&
                     !(whole.contains(range.start_pt(), SPAresnor) && whole.contains(range.end_pt(), SPAresnor));
  const Handle(Geom_BSplineCurve) spline = evaluatorOf(bs3_curve_to_array(bs));
  if (wraps) spline->SetPeriodic();
  // On a curve over 0 to 10, the range 8 to 12 stays whole if it wraps and shrinks to 8 to 10 if
  // not. A wrapping range is cut to one period at most, so 8 to 25 becomes 8 to 18.
  const SPAinterval kept = range & (wraps ? SPAinterval(range.start_pt(), range.start_pt() + whole.length()) : whole);
  require(kept.length() > 0, API_BAD_ARGUMENT, "the range lies outside the curve");
  spline->Segment(kept.start_pt(), kept.end_pt());
  return fromOcct(*spline);
}

bs3_curve ellipsePiece(const ellipse& source, const SPAinterval& range) {
  const UnitArc arc(range);
  bs_curve_data data{.degree = arc.basis.degree, .knots = arc.basis.knots};
  // The nodes lie in the plane of a unit circle. Mapping x to the major and y to the minor axis is
  // affine, so the ellipse takes over weights and knots unchanged.
  for (const UnitArc::Node& node : arc.nodes) {
    data.points.push_back(source.centre + source.major_axis * node.x + source.minor_axis() * node.y);
    data.weights.push_back(node.weight);
  }
  return bs3_curve_from_ctrlpts(std::move(data), 0);
}

GeomAPI_Interpolate interpolation(std::span<const SPAposition> points, std::span<const double> params, bool periodic) {
  // Open CASCADE refuses neighbouring points that are closer than this.
  constexpr double kLeastGap = 1e-12;
  const Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, static_cast<int>(points.size()));
  std::ranges::transform(points, through->begin(), [](const SPAposition& p) { return toOcct(p); });
  // Without parameters, Open CASCADE spaces them by the distances between the points.
  if (params.empty()) return {through, periodic, kLeastGap};
  const Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(1, static_cast<int>(params.size()));
  std::copy(params.begin(), params.end(), at->begin());
  return {through, at, periodic, kLeastGap};
}

}  // namespace

Handle(Geom_BSplineCurve) kernel::toOcct(const bs3_curve& bs) {
  return bs3_curve_periodic(bs) ? periodicCopy(bs) : evaluatorOf(bs3_curve_to_array(bs));
}

bs3_curve kernel::fromOcct(const Geom_BSplineCurve& spline) {
  // clampedData alters the spline it is given, so it gets a copy, and the form is read from the
  // untouched source.
  const auto copy = Handle(Geom_BSplineCurve)::DownCast(spline.Copy());
  return bs3_curve_from_ctrlpts(clampedData(*copy, spline.IsPeriodic() ? bs_periodic : bs_open), 0);
}

Handle(Geom2d_BSplineCurve) kernel::toOcct(const bs2_curve& bs) {
  // Going through the space curve gives the plane curve the same treatment of its seam; z is
  // simply dropped.
  const Handle(Geom_BSplineCurve) spatial = toOcct(bs.in_plane());
  TColgp_Array1OfPnt2d poles(1, spatial->NbPoles());
  TColStd_Array1OfReal weights(1, spatial->NbPoles());
  for (int i = 1; i <= poles.Length(); ++i) poles(i) = {spatial->Pole(i).X(), spatial->Pole(i).Y()};
  // Fills in 1 for each pole if the spline is not rational.
  spatial->Weights(weights);
  return new Geom2d_BSplineCurve(poles, weights, spatial->Knots(), spatial->Multiplicities(), spatial->Degree(),
                                 spatial->IsPeriodic());
}

bs2_curve kernel::fromOcct(const Geom2d_BSplineCurve& spline) {
  TColgp_Array1OfPnt poles(1, spline.NbPoles());
  TColStd_Array1OfReal weights(1, spline.NbPoles());
  for (int i = 1; i <= poles.Length(); ++i) poles(i) = {spline.Pole(i).X(), spline.Pole(i).Y(), 0};
  spline.Weights(weights);
  return bs2_curve(fromOcct(Geom_BSplineCurve(poles, weights, spline.Knots(), spline.Multiplicities(), spline.Degree(),
                                              spline.IsPeriodic())));
}

const bs3_curve::definition& bs3_curve::get() const {
  require(definition_ != nullptr, API_BAD_ARGUMENT, "there is no spline curve");
  return *definition_;
}

// Two empty curves are equal, and an empty one never equals a filled one. The data is compared
// only when the definitions are different objects.
bool bs3_curve::operator==(const bs3_curve& other) const {
  return definition_ == other.definition_ || (*this && other && get().data == other.get().data);
}

bs3_curve bs3_curve_from_ctrlpts(bs_curve_data data, double knot_tolerance) {
  checkControlPoints(data.points, data.weights);
  checkKnotOrder(data.knots, knot_tolerance);
  const size_t count = data.points.size();
  // The two steps below index by degree, so they run only for a plausible degree and at least two
  // points. Other input goes on to checkBasis as it came.
  if (data.degree >= 1 && data.degree <= Geom_BSplineCurve::MaxDegree() && count >= 2) {
    // One knot more than there are points marks a single period. A cubic with 6 points and 7 knots
    // leaves here with 9 points and 13 knots.
    if (data.form == bs_periodic && data.knots.size() == count + 1) unroll(data);
    if (data.knots.size() == data.points.size() + data.degree + 1) mergeJoints(data);
  }
  checkBasis(data.degree, data.points.size(), data.knots);
  if (!isClamped(data.degree, data.knots)) data = guarded([&] { return clampedData(*evaluatorOf(data), data.form); });
  // Comes after clamping, because before it the end control points need not lie on the curve.
  data.form = trueForm(data);
  return share(std::move(data));
}

bs3_curve bs3_curve_interp(std::span<const SPAposition> points, std::span<const double> params,
                           const SPAvector& start_deriv, const SPAvector& end_deriv, bool periodic) {
  checkControlPoints(points, {});
  requireUsable(start_deriv.len(), end_deriv.len());
  requireSplineData(points.size() >= 2, "there are too few points to interpolate");
  // A periodic curve returns to its first point and needs a parameter for that as well, so 4
  // points take 5 parameters.
  requireSplineData(params.empty() || params.size() == points.size() + (periodic ? 1 : 0),
                    "there is not one parameter for each point");
  requireSplineData(std::ranges::all_of(params, isUsable), "a parameter is not finite");
  return guarded([&] {
    GeomAPI_Interpolate fit = interpolation(points, params, periodic);
    const int count = static_cast<int>(points.size());
    TColgp_Array1OfVec derivatives(1, count);
    const Handle(TColStd_HArray1OfBoolean) given = new TColStd_HArray1OfBoolean(1, count, false);
    derivatives(1) = toOcct(start_deriv);
    derivatives(count) = toOcct(end_deriv);
    // A derivative of zero length means that none is prescribed at that end.
    given->SetValue(1, start_deriv.len() > 0);
    given->SetValue(count, end_deriv.len() > 0);
    // The last argument turns off scaling, so the derivatives keep the length they were given.
    if (given->First() || given->Last()) fit.Load(derivatives, given, false);
    fit.Perform();
    requireSplineData(fit.IsDone(), "the points cannot be interpolated");
    return fromOcct(*fit.Curve());
  });
}

bs3_curve bs3_curve_make_cur(const curve& source, const SPAinterval& range) {
  const double from = range.start_pt();
  const double to = range.end_pt();
  requireUsable(from, to);
  if (is_ellipse(source)) return ellipsePiece(static_cast<const ellipse&>(source), range);
  if (is_intcurve(source))
    return guarded([&] { return splinePiece(static_cast<const intcurve&>(source).cur(), range); });
  // What is neither an ellipse nor an intcurve becomes a straight segment with an even parameter.
  // With knots 2 2 5 5, parameter 3 lies a third of the way along.
  return bs3_curve_from_ctrlpts(
      {.degree = 1, .points = {source.eval_position(from), source.eval_position(to)}, .knots = {from, from, to, to}},
      0);
}

// The reference points into the shared definition and lives only as long as some curve still holds
// that.
const bs_curve_data& bs3_curve_to_array(const bs3_curve& bs) { return bs.get().data; }

// The end knots bound the curve because stored data is clamped.
SPAinterval bs3_curve_range(const bs3_curve& bs) { return {bs.get().data.knots.front(), bs.get().data.knots.back()}; }

double bs3_curve_period(const bs3_curve& bs) { return bs3_curve_periodic(bs) ? bs3_curve_range(bs).length() : 0; }

curve_point bs3_curve_eval(const bs3_curve& bs, double param) {
  requireUsable(param);
  gp_Pnt position;
  gp_Vec first;
  gp_Vec second;
  bs.get().evaluator->D2(bs3_curve_closed(bs) ? wrapInto(bs3_curve_range(bs), param) : param, position, first, second);
  return {fromOcct(position), fromOcct(first), fromOcct(second)};
}

void bs3_curve_trans(bs3_curve& bs, const SPAtransf& transform) {
  bs_curve_data data = bs3_curve_to_array(bs);
  for (SPAposition& point : data.points) point *= transform;
  // Checked again, since the transform may have produced coordinates that cannot be used.
  checkControlPoints(data.points, data.weights);
  bs = share(std::move(data));
}

// The point at t moves to -t, so knots 0 0 2 5 5 become -5 -5 -2 0 0 and the range 0 to 5 becomes
// -5 to 0.
void bs3_curve_reverse(bs3_curve& bs) {
  bs_curve_data data = bs3_curve_to_array(bs);
  std::ranges::reverse(data.points);
  std::ranges::reverse(data.weights);
  std::ranges::reverse(data.knots);
  // Subtracting from 0 keeps a zero knot from turning into negative zero.
  for (double& knot : data.knots) knot = 0 - knot;
  bs = share(std::move(data));
}

bs2_curve bs2_curve_from_ctrlpts(bs_curve_data data, double knot_tolerance) {
  // The rest of the code relies on plane curves having no z, so any that comes in is cleared.
  for (SPAposition& point : data.points) point = {point.x(), point.y(), 0};
  return bs2_curve(bs3_curve_from_ctrlpts(std::move(data), knot_tolerance));
}

bs2_curve bs2_curve_interp(std::span<const SPApar_pos> points, std::span<const double> params) {
  std::vector<SPAposition> inPlane;
  for (const SPApar_pos& uv : points) inPlane.emplace_back(uv.u, uv.v, 0);
  return bs2_curve(bs3_curve_interp(inPlane, params));
}

par_curve_point bs2_curve_eval(const bs2_curve& bs, double param) {
  const auto [position, first, second] = bs3_curve_eval(bs.in_plane(), param);
  return {{position.x(), position.y()}, {first.x(), first.y()}, {second.x(), second.y()}};
}

void bs2_curve_reverse(bs2_curve& bs) {
  bs3_curve inPlane = bs.in_plane();
  bs3_curve_reverse(inPlane);
  bs = bs2_curve(inPlane);
}

// Tests the control points instead of the curve, which lies within their hull. Returns the unit
// direction from first to last point, or nothing if these coincide, as on a closed curve.
std::optional<SPApar_vec> bs2_curve_linear(const bs2_curve& bs, double tolerance) {
  const std::vector<SPAposition>& points = bs2_curve_to_array(bs).points;
  const SPAunit_vector along = normalise(points.back() - points.front());
  // The cross product with a unit vector has the length of the distance from the line.
  const auto onChord = [&](const SPAposition& p) { return ((p - points.front()) * along).is_zero(tolerance); };
  if (along.is_zero(0) || !std::ranges::all_of(points, onChord)) return std::nullopt;
  return SPApar_vec{along.x(), along.y()};
}
