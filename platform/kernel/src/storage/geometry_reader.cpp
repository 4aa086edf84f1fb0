#include "storage/geometry_reader.h"

#include <cmath>
#include <optional>

#include "runtime/errors.h"
#include "storage/spline_reader.h"

namespace kernel {
namespace {

// Other writers round to as few as six digits.
constexpr double kRounding = 1e-5;

SPAunit_vector readDirection(ValueCursor& fields) {
  const SPAunit_vector direction = normalise(fields.vector());
  expect(!direction.is_zero(SPAresnor), "a direction has no length");
  return direction;
}

// Six digits leave each entry of a turn up to 5e-7 off, and the products of its rows about three times as far.
bool isTurnButForRounding(const SPAmatrix& affine) {
  const SPAmatrix product = affine * affine.transpose();
  for (int i = 0; i < 3; ++i) {
    if (!same_vector(product.row(i), SPAmatrix().row(i), kRounding)) return false;
  }
  return true;
}

// The turn, or turn and mirror, that the rows of a nearly orthonormal matrix round: each made square to those before.
SPAmatrix nearestTurn(const SPAmatrix& affine) {
  const SPAvector x = affine.row(0) / affine.row(0).len();
  const SPAvector across = affine.row(1) - (affine.row(1) % x) * x;
  const SPAvector y = across / across.len();
  return {x, y, (x * y) * (affine.determinant() < 0 ? -1 : 1)};
}

// Where parameters start is of no matter to the shape, and some writers leave it out.
SPAvector acrossAxis(const SPAvector& stored, const SPAvector& axis) {
  return perpendicular(stored, axis, kRounding) ? stored : make_ortho(axis);
}

// The parameter scale is the length of the stored direction.
straight readStraight(ValueCursor& fields) {
  const SPAposition root = fields.position();
  const SPAvector stored = fields.vector();
  const SPAunit_vector direction = normalise(stored);
  expect(!direction.is_zero(SPAresnor), "a line has no direction");
  return {root, direction, direction == stored ? 1 : stored.len()};
}

ellipse readEllipse(ValueCursor& fields) {
  ellipse result{fields.position(), readDirection(fields), fields.vector(), fields.real()};
  expect(perpendicular(result.major_axis, result.normal, kRounding) && result.radius_ratio > 0,
         "an ellipse is degenerate");
  return result;
}

plane readPlane(ValueCursor& fields) {
  plane result{fields.position(), readDirection(fields), fields.vector()};
  result.u_deriv = acrossAxis(result.u_deriv, result.normal);
  result.reverse_v = fields.logical(kVSense);
  return result;
}

cone readCone(ValueCursor& fields) {
  const ellipse base = readEllipse(fields);
  fields.interval();
  cone result{base, fields.real(), fields.real()};
  expect(std::abs(std::hypot(result.sine_angle, result.cosine_angle) - 1) <= kRounding &&
             std::abs(result.cosine_angle) > SPAresnor,
         "a cone's angle is impossible");
  if (const double scale = fields.real(); scale > 0) result.u_param_scale = scale;
  result.reverse_u = fields.logical(kSense);
  return result;
}

sphere readSphere(ValueCursor& fields) {
  sphere result{fields.position(), fields.real()};
  expect(result.radius != 0, "a sphere has no radius");
  const SPAvector origin = fields.vector();
  result.pole_dir = readDirection(fields);
  result.uv_oridir = normalise(acrossAxis(origin, result.pole_dir));
  result.reverse_v = fields.logical(kVSense);
  return result;
}

torus readTorus(ValueCursor& fields) {
  torus result{fields.position(), readDirection(fields), fields.real(), fields.real()};
  expect(result.minor_radius != 0 && result.major_radius > -std::abs(result.minor_radius), "a torus is degenerate");
  result.uv_oridir = normalise(acrossAxis(fields.vector(), result.normal));
  result.reverse_v = fields.logical(kVSense);
  return result;
}

void requireApproximation(bool present) {
  require(present, STORAGE_UNSUPPORTED, "a procedural curve or surface was saved without its spline");
}

// Leaves the cursor at the space curve, which follows the kind of curve and how much of it was saved.
void skipToSpaceCurve(ValueCursor& definition) {
  definition.word();
  definition.skipCounters();
  if (definition.at(TaggedData::enum_type) || definition.atWord(kApproximationLevels[0])) definition.skip();
  requireApproximation(atSpline(definition));
}

// After its space curve, a definition has two supporting surfaces and then the parameter curve on each.
bs2_curve readSupportCurve(ValueCursor supports, int which, const SPApar_vec& offset = {}) {
  for (; supports.remaining() > 0; supports.skip()) {
    if (!atSpline(supports) && !supports.atWord("nullbs")) continue;
    if (--which == 0) return atSpline(supports) ? readBs2Curve(supports, offset) : bs2_curve();
  }
  return {};
}

// The approximation follows whatever the procedure needs, which may include other splines.
spline readSurfaceDefinition(ValueCursor definition) {
  std::optional<ValueCursor> last;
  for (; definition.remaining() > 0; definition.skip()) {
    if (atSplineSurface(definition)) last = definition;
  }
  requireApproximation(last.has_value());
  return spline{readBs3Surface(*last), std::abs(last->real())};
}

SPApar_vec readOffset(ValueCursor& fields) { return {fields.real(), fields.real()}; }

}  // namespace

// A few bytes can ask for another copy of a large spline. All such copies together stay in proportion to the data.
void GeometryReader::charge(ValueCursor copied) {
  constexpr size_t kMostCopies = 100;
  for (; copied.remaining() > 0; copied.skip()) ++valuesCopied_;
  expect(valuesCopied_ <= kMostCopies * data_.values.size(), "the data repeats its splines too often");
}

std::unique_ptr<curve> GeometryReader::readCurve(const Record& record) {
  ValueCursor fields = data_.fieldsOf(record);
  std::unique_ptr<curve> result;
  if (record.className == "straight") result = readStraight(fields).copy();
  if (record.className == "ellipse") result = readEllipse(fields).copy();
  if (record.className == "intcurve") result = readIntcurve(fields).copy();
  result->subset_range = fields.interval();
  return result;
}

intcurve GeometryReader::readIntcurve(ValueCursor& fields) {
  const bool reversed = fields.logical(kSense);
  const ValueCursor definition = data_.resolveSubtype(fields);
  auto known = curves_.find(definition.place());
  if (known == curves_.end()) known = curves_.emplace(definition.place(), readCurveDefinition(definition)).first;
  intcurve result = known->second;
  if (reversed) {
    charge(definition);
    result.negate();
  }
  return result;
}

intcurve GeometryReader::readCurveDefinition(ValueCursor definition) {
  const bool onSurface = definition.atWord("parcur") || definition.atWord("par_int_cur");
  skipToSpaceCurve(definition);
  bs3_curve inSpace = readBs3Curve(definition);
  const double fit = std::abs(definition.real());
  if (onSurface && definition.takeWord("spline")) {
    bs3_surface support = readSpline(definition).sur();
    if (bs2_curve onSupport = readSupportCurve(definition, 1)) {
      return {std::move(inSpace), fit, {std::move(support), std::move(onSupport)}};
    }
  }
  return intcurve(std::move(inSpace), fit);
}

std::unique_ptr<surface> GeometryReader::readSurface(const Record& record) {
  ValueCursor fields = data_.fieldsOf(record);
  std::unique_ptr<surface> result;
  if (record.className == "plane") result = readPlane(fields).copy();
  if (record.className == "cone") result = readCone(fields).copy();
  if (record.className == "sphere") result = readSphere(fields).copy();
  if (record.className == "torus") result = readTorus(fields).copy();
  if (record.className == "spline") result = readSpline(fields).copy();
  result->subset_range = SPApar_box{fields.interval(), fields.interval()};
  return result;
}

spline GeometryReader::readSpline(ValueCursor& fields) {
  const bool reversed = fields.logical(kSense);
  const ValueCursor definition = data_.resolveSubtype(fields);
  auto known = surfaces_.find(definition.place());
  if (known == surfaces_.end()) known = surfaces_.emplace(definition.place(), readSurfaceDefinition(definition)).first;
  spline result = known->second;
  result.reversed = reversed;
  return result;
}

pcurve GeometryReader::readPcurve(const Record& record) {
  ValueCursor fields = data_.fieldsOf(record);
  if (const int index = fields.integer(); index != 0) return readSupportPcurve(fields, index);

  const bool reversed = fields.logical(kSense);
  ValueCursor definition = data_.resolveSubtype(fields);
  charge(definition);
  definition.word();
  definition.skipCounters();
  // One that is given only by a procedure can be found again from its edge.
  if (!atSpline(definition)) return {};
  pcurve result{readBs2Curve(definition, readOffset(fields)), std::abs(definition.real())};
  return reversed ? result.negate() : result;
}

// The index is 1 or 2 for the space curve's first or second parameter curve, and negative for its reverse.
pcurve GeometryReader::readSupportPcurve(ValueCursor& fields, int index) {
  const int target = fields.pointer();
  expect(index >= -2 && index <= 2 && target != kNoRecord, "a parameter curve refers to nothing");
  const Record& record = data_.records[static_cast<size_t>(target)];
  expect(record.className == "intcurve", "a parameter curve refers to a record that is no spline curve");

  ValueCursor curveFields = data_.fieldsOf(record);
  const bool reversed = curveFields.logical(kSense) != (index < 0);
  ValueCursor definition = data_.resolveSubtype(curveFields);
  charge(definition);
  skipToSpaceCurve(definition);
  definition.skip();
  pcurve result(readSupportCurve(definition, std::abs(index), readOffset(fields)));
  return reversed && result.cur() ? result.negate() : result;
}

SPAtransf GeometryReader::readTransform(const Record& record) const {
  // A matrix, a translation, a scale and three flags that follow from them.
  constexpr size_t kValues = 9 + 3 + 1 + 3;
  ValueCursor fields = data_.fieldsOf(record);
  while (fields.remaining() > kValues) fields.skip();
  expect(fields.remaining() == kValues, "a transform is incomplete");
  const SPAmatrix matrix{fields.vector(), fields.vector(), fields.vector()};
  const SPAvector translation = fields.vector();
  const double scale = fields.real();
  expect(std::isnormal(matrix.determinant()) && std::isnormal(scale), "a transform is singular");
  // Bodies are measured and modelled as if their transform kept shapes, so a stretch or shear cannot be taken in. One
  // that keeps them but for the rounding of the text is the turn that was written.
  const SPAtransf transform(matrix, translation, scale);
  if (!transform.shear()) return transform;
  expect(isTurnButForRounding(transform.affine()), "a transform stretches or shears");
  return SPAtransf(nearestTurn(transform.affine()), translation, transform.scaling());
}

}  // namespace kernel
