/*
 * Builds curves and surfaces from the spline data under a ValueCursor. The cursor moves on with
 * each value, so the parts must be taken in stored order: the word for the kind, the degrees, the
 * forms, the knots and then the control points, each followed by its weight if the spline is
 * rational. The knots come before the points because the number of points follows from them. Both
 * curve readers share one path, which a surface repeats for its two directions.
 */
#include "storage/spline_reader.h"

#include <utility>

namespace kernel {
namespace {

// Limits a knot's multiplicity too, which may not exceed the degree, so one damaged number cannot
// insert a huge run of knots.
constexpr int kMaxDegree = 25;

bool readRational(ValueCursor& values) {
  expect(atSpline(values), "spline data was expected");
  return values.word() == "nurbs";
}

int readDegree(ValueCursor& values) {
  const int degree = values.integer();
  expect(degree >= 1 && degree <= kMaxDegree, "a spline's degree is out of range");
  return degree;
}

bs_form readForm(ValueCursor& values) { return static_cast<bs_form>(values.enumerated(kSplineForms)); }

// The knots are stored as values with multiplicities, and without the first and the last, which shape nothing.
void readKnots(ValueCursor& values, size_t distinct, bs_basis& basis) {
  std::vector<double>& knots = basis.knots;
  for (size_t i = 0; i < distinct; ++i) {
    const double knot = values.real();
    const int multiplicity = values.integer();
    expect(multiplicity >= 1 && multiplicity <= basis.degree, "a knot's multiplicity is out of range");
    // The first and the last value get back the one knot that is not stored. With degree 3 and two
    // values of multiplicity 3, that makes 4 + 4 = 8 knots, and the count below becomes 8 - 3 - 1
    // = 4 control points.
    knots.insert(knots.end(), static_cast<size_t>(multiplicity) + (i == 0) + (i + 1 == distinct), knot);
  }
  basis.count = static_cast<int>(knots.size()) - basis.degree - 1;
  // At least degree + 1 points are needed: multiplicities 2 and 2 with degree 3 make 6 knots and
  // only 2 points, which is refused.
  expect(basis.count > basis.degree, "a spline has too few knots");
}

bs_curve_data readCurveData(ValueCursor& values, bool inSpace) {
  const bool rational = readRational(values);
  bs_basis basis;
  basis.degree = readDegree(values);
  basis.form = readForm(values);
  readKnots(values, values.count(2), basis);

  // Only the knots are moved out, so the count in the basis still holds for the loop.
  bs_curve_data data{basis.degree, basis.form, {}, {}, std::move(basis.knots)};
  for (int i = 0; i < basis.count; ++i) {
    // Values in braces are evaluated from left to right, which keeps the coordinates in stored
    // order. A curve in a plane stores two, and its third is set to 0.
    data.points.push_back({values.real(), values.real(), inSpace ? values.real() : 0});
    if (rational) data.weights.push_back(values.real());
  }
  return data;
}

}  // namespace

bool atSpline(const ValueCursor& values) { return values.atWord("nubs") || values.atWord("nurbs"); }

// A surface has two degrees.
bool atSplineSurface(const ValueCursor& values) { return atSpline(values) && values.at(TaggedData::long_type, 2); }

bs3_curve readBs3Curve(ValueCursor& values) { return bs3_curve_from_ctrlpts(readCurveData(values, true)); }

bs2_curve readBs2Curve(ValueCursor& values, const SPApar_vec& offset) {
  bs_curve_data data = readCurveData(values, false);
  for (SPAposition& point : data.points) point += SPAvector(offset.du, offset.dv, 0);
  return bs2_curve_from_ctrlpts(std::move(data));
}

bs3_surface readBs3Surface(ValueCursor& values) {
  const bool rational = readRational(values);
  bs_surface_data data;
  data.u.degree = readDegree(values);
  data.v.degree = readDegree(values);
  if (rational) values.skip();  // the directions in which the weights vary
  data.u.form = readForm(values);
  data.v.form = readForm(values);
  values.skip();  // the poles in u
  values.skip();  // and in v
  // Both counts are stored ahead of both lists of knots, so neither list can be read until the two
  // counts have been taken.
  const size_t distinctU = values.count(2);
  const size_t distinctV = values.count(2);
  readKnots(values, distinctU, data.u);
  readKnots(values, distinctV, data.v);

  // Widened before the multiplication, so that the product is not formed in int. The count is then
  // checked before anything is allocated: a grid of 4 by 5 points needs 20 * 3 = 60 values.
  const size_t count = static_cast<size_t>(data.u.count) * static_cast<size_t>(data.v.count);
  expect(count <= values.remaining() / 3, "a spline has too few control points");
  data.points.resize(count);
  data.weights.resize(rational ? count : 0);
  // In a file u varies fastest.
  for (int j = 0; j < data.v.count; ++j) {
    for (int i = 0; i < data.u.count; ++i) {
      const auto index = static_cast<size_t>(data.index(i, j));
      data.points[index] = values.position();
      if (rational) data.weights[index] = values.real();
    }
  }
  return bs3_surface_from_ctrlpts(std::move(data));
}

}  // namespace kernel
