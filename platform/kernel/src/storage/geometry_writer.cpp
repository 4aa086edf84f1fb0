/*
 * Puts curves, surfaces, parameter curves and transforms out as the field sequences of their
 * records, through a ValueWriter. For curves and surfaces, `write` picks the concrete class by
 * `type()`, writes its fields and closes with the ranges that limit the equation. Splines go out
 * as knots and control points inside a subtype block, which can nest a supporting surface that
 * passes through `write` again. The order of the calls is the format, so a field moved, added or
 * dropped shifts those after it. Spline surfaces already written are the one thing remembered
 * between calls.
 */
#include "storage/geometry_writer.h"

#include <cmath>
#include <optional>
#include <span>

#include "kernel/memory_file.h"
#include "storage/versions.h"

namespace kernel {
namespace {

// The distinct knots with their multiplicities, the first and the last knot left out.
std::vector<std::pair<double, int>> storedKnots(std::span<const double> knots) {
  std::vector<std::pair<double, int>> distinct;
  // Knots 0 0 0 0 1 1 1 1 lose one 0 and one 1 and give (0, 3) and (1, 3). There must be at least
  // two knots, or the unsigned size - 2 wraps round. Knots count as equal only when they compare
  // exactly equal.
  for (const double knot : knots.subspan(1, knots.size() - 2)) {
    if (distinct.empty() || distinct.back().first != knot) distinct.emplace_back(knot, 0);
    ++distinct.back().second;
  }
  return distinct;
}

void writeKnots(ValueWriter& out, std::span<const std::pair<double, int>> knots) {
  for (const auto& [knot, multiplicity] : knots) {
    out.real(knot);
    out.integer(multiplicity);
  }
  out.file().write_newline();
}

void writeControlPoint(ValueWriter& out, const SPAposition& point, int dimensions, std::span<const double> weights,
                       size_t index) {
  for (int axis = 0; axis < dimensions; ++axis) out.real(point.coordinate(axis));
  if (!weights.empty()) out.real(weights[index]);
  out.file().write_newline();
}

// The number of control points is not written, as it follows from the degree and the
// multiplicities: degree 3 with (0, 3) and (1, 3) makes 6 - 3 + 1 = 4 points. `dimensions` is 2
// for a curve in the parameters of a surface and 3 for one in space.
void writeSplineCurve(ValueWriter& out, const bs_curve_data& data, int dimensions) {
  const auto knots = storedKnots(data.knots);
  out.id(data.weights.empty() ? "nubs" : "nurbs");
  out.integer(data.degree);
  out.file().write_enum(data.form, kSplineForms);
  out.integer(static_cast<int>(knots.size()));
  writeKnots(out, knots);
  for (size_t i = 0; i < data.points.size(); ++i) writeControlPoint(out, data.points[i], dimensions, data.weights, i);
}

// Which ends of the direction are single points: bit 0 for the lower, bit 1 for the upper.
int polesAlong(const bs_surface_data& data, bs_direction direction) {
  const bool alongU = direction == bs_u;
  // A row lies across the direction: for u it has a fixed u index and runs along v. It collapses
  // when its other points match its first to within kStoredResolution.
  const auto collapses = [&](int row) {
    const auto point = [&](int k) {
      return data.points[static_cast<size_t>(alongU ? data.index(row, k) : data.index(k, row))];
    };
    for (int k = 1; k < (alongU ? data.v : data.u).count; ++k) {
      if (!same_point(point(0), point(k), kStoredResolution)) return false;
    }
    return true;
  };
  // A patch that closes to a point at both ends gives 1 + 2 = 3, one that does so at the upper end
  // alone gives 2.
  return int{collapses(0)} + 2 * int{collapses((alongU ? data.u : data.v).count - 1)};
}

void writeSplineSurface(ValueWriter& out, const bs_surface_data& data) {
  const auto knotsU = storedKnots(data.u.knots);
  const auto knotsV = storedKnots(data.v.knots);
  out.id(data.weights.empty() ? "nubs" : "nurbs");
  out.integer(data.u.degree);
  out.integer(data.v.degree);
  if (!data.weights.empty()) out.id("both");
  for (const bs_form form : {data.u.form, data.v.form}) out.file().write_enum(form, kSplineForms);
  for (const bs_direction direction : {bs_u, bs_v}) out.file().write_enum(polesAlong(data, direction), kSplinePoles);
  out.integer(static_cast<int>(knotsU.size()));
  out.integer(static_cast<int>(knotsV.size()));
  writeKnots(out, knotsU);
  writeKnots(out, knotsV);
  // The u index runs fastest in the record, whatever layout `data.index` stands for. Point and
  // weight must be taken with the same index.
  for (int j = 0; j < data.v.count; ++j) {
    for (int i = 0; i < data.u.count; ++i) {
      const auto index = static_cast<size_t>(data.index(i, j));
      writeControlPoint(out, data.points[index], 3, data.weights, index);
    }
  }
}

// A line's direction and scale are stored as their product, and parting them again disturbs its last bits. Without
// those, saving what was read gives the same record.
SPAvector withoutLastBits(const SPAvector& vector) {
  const auto rounded = [](double value) {
    constexpr int kBitsKept = 49;
    int exponent = 0;
    // 6 is 0.75 * 2^3 and comes back unchanged. One unit more in its last place adds 2^-53 to the
    // fraction, which is 1/16 after scaling by 2^49, so rounding removes it. Zero stays zero.
    const double fraction = std::frexp(value, &exponent);
    return std::ldexp(std::round(std::ldexp(fraction, kBitsKept)), exponent - kBitsKept);
  };
  return {rounded(vector.x()), rounded(vector.y()), rounded(vector.z())};
}

void writeTransformValues(ValueWriter& out, const SPAtransf& transform) {
  for (int row = 0; row < 3; ++row) out.vector(transform.affine().row(row));
  out.vector(transform.translation());
  out.real(transform.scaling());
  out.logical(transform.rotate(), kRotates);
  out.logical(transform.reflect(), kReflects);
  out.logical(transform.shear(), kShears);
}

}  // namespace

std::string_view storedName(const curve& equation) {
  // Indexed by `type()`, so the names must stand in the order of the type values. A new type of
  // curve needs a name here and a case in `write`.
  constexpr std::string_view kNames[] = {"straight", "ellipse", "intcurve"};
  return kNames[equation.type()];
}

std::string_view storedName(const surface& equation) {
  // The same rule holds here, from plane_type to spline_type.
  constexpr std::string_view kNames[] = {"plane", "cone", "sphere", "torus", "spline"};
  return kNames[equation.type()];
}

// Curves

void GeometryWriter::write(const curve& equation) {
  switch (equation.type()) {
    case straight_type: writeFields(static_cast<const straight&>(equation)); break;
    case ellipse_type: writeFields(static_cast<const ellipse&>(equation)); break;
    case intcurve_type: writeFields(static_cast<const intcurve&>(equation)); break;
  }
  out_.interval(equation.subset_range);
}

void GeometryWriter::writeFields(const straight& line) {
  // The length of the stored vector carries the scale: direction (1, 0, 0) with scale 2 goes out
  // as (2, 0, 0). With scale 1 the product is the direction itself and keeps all its bits.
  const SPAvector scaled = line.direction * line.param_scale;
  out_.position(line.root_point);
  out_.vector(line.param_scale == 1 ? scaled : withoutLastBits(scaled));
}

void GeometryWriter::writeFields(const ellipse& conic) {
  out_.position(conic.centre);
  out_.vector(conic.normal);
  out_.vector(conic.major_axis);
  out_.real(conic.radius_ratio);
}

// One sequence serves two layouts. A curve with a parameter curve becomes "parcur", with the first
// surface and its 2D spline filled in and the second pair null; any other becomes "exactcur" with
// both pairs null. The last field differs too: a flag for the first support in one, an unbounded
// interval in the other.
void GeometryWriter::writeFields(const intcurve& equation) {
  const par_int_cur* onSurface = equation.par_cur();
  out_.logical(false, kSense);
  out_.beginSubtype(onSurface ? "parcur" : "exactcur");
  writeApproximationLevel();
  writeSplineCurve(out_, bs3_curve_to_array(equation.cur()), 3);
  out_.real(equation.fitol());

  // `writeSupport` takes an equation, so the bare surface is wrapped in a spline. The optional
  // keeps that alive until the call has used it.
  const std::optional<spline> support = onSurface ? std::optional(spline(onSurface->surf)) : std::nullopt;
  writeSupport(support ? &*support : nullptr);
  writeSupport(nullptr);
  onSurface ? writeSplineCurve(out_, bs2_curve_to_array(onSurface->pcur), 2) : out_.id("nullbs");
  out_.id("nullbs");
  out_.interval(SPAinterval::whole_line());
  writeNoDiscontinuities(1);
  onSurface ? out_.logical(true, kFirstSupport) : out_.interval(SPAinterval::whole_line());
  out_.endSubtype();
}

void GeometryWriter::write(const pcurve& equation, const surface* support) {
  out_.integer(0);  // it has a spline of its own
  out_.logical(false, kSense);
  out_.beginSubtype("exppc");
  writeSplineCurve(out_, bs2_curve_to_array(equation.cur()), 2);
  out_.real(equation.fitol());
  writeSupport(support);
  out_.endSubtype();
  out_.real(0);  // the offset in u
  out_.real(0);  // and in v
}

// Surfaces

void GeometryWriter::write(const surface& equation) {
  switch (equation.type()) {
    case plane_type: writeFields(static_cast<const plane&>(equation)); break;
    case cone_type: writeFields(static_cast<const cone&>(equation)); break;
    case sphere_type: writeFields(static_cast<const sphere&>(equation)); break;
    case torus_type: writeFields(static_cast<const torus&>(equation)); break;
    case spline_type: writeFields(static_cast<const spline&>(equation)); break;
  }
  out_.interval(equation.subset_range.u_range());
  out_.interval(equation.subset_range.v_range());
}

void GeometryWriter::writeFields(const plane& flat) {
  out_.position(flat.root_point);
  out_.vector(flat.normal);
  out_.vector(flat.u_deriv);
  out_.logical(flat.reverse_v, kVSense);
}

void GeometryWriter::writeFields(const cone& conic) {
  // Calls `writeFields` and not `write`, which would put the range of the base ellipse between the
  // fields of the cone.
  writeFields(conic.base);
  out_.interval(SPAinterval::whole_line());
  out_.real(conic.sine_angle);
  out_.real(conic.cosine_angle);
  out_.real(conic.u_param_scale);
  out_.logical(conic.reverse_u, kSense);
}

void GeometryWriter::writeFields(const sphere& ball) {
  out_.position(ball.centre);
  out_.real(ball.radius);
  out_.vector(ball.uv_oridir);
  out_.vector(ball.pole_dir);
  out_.logical(ball.reverse_v, kVSense);
}

void GeometryWriter::writeFields(const torus& ring) {
  out_.position(ring.centre);
  out_.vector(ring.normal);
  out_.real(ring.major_radius);
  out_.real(ring.minor_radius);
  out_.vector(ring.uv_oridir);
  out_.logical(ring.reverse_v, kVSense);
}

void GeometryWriter::writeFields(const spline& equation) {
  // The sense stands before the subtype and outside it, so surfaces of opposite sense can share
  // one block of spline data.
  out_.logical(equation.reversed, kSense);
  const bs_surface_data& data = bs3_surface_to_array(equation.sur());
  // The key is the address of the data, not its content: equal splines held in separate arrays are
  // each written out.
  if (const auto known = splineSurfaces_.find(&data); known != splineSurfaces_.end()) {
    return out_.subtypeReference(known->second);
  }
  splineSurfaces_[&data] = out_.beginSubtype("exactsur");
  writeApproximationLevel();
  writeSplineSurface(out_, data);
  out_.real(equation.fitol());
  writeNoDiscontinuities(2);
  out_.interval(data.u.range());
  out_.interval(data.v.range());
  out_.endSubtype();
}

void GeometryWriter::writeSupport(const surface* support) {
  // The name comes first because it tells which fields follow. Going through `write` adds the u
  // and v ranges after them.
  out_.id(support ? storedName(*support) : "null_surface");
  if (support) write(*support);
}

void GeometryWriter::writeApproximationLevel() {
  // Below this version the field is left out altogether, not written as a default.
  if (out_.version() >= kEdgeParameterVersion) out_.file().write_enum(0, kApproximationLevels);
}

// Empty lists of where the first, second and third derivative jump. Readers find that from the knots.
void GeometryWriter::writeNoDiscontinuities(int directions) {
  // A count of zero for each list: three for a curve, six for a surface.
  for (int list = 0; list < 3 * directions; ++list) out_.integer(0);
}

// Binary data holds a transform as its text.
void GeometryWriter::write(const SPAtransf& transform) {
  if (!out_.file().binary_target()) return writeTransformValues(out_, transform);
  MemoryTextFile text;
  // The inner writer needs the same version as the outer one, so that both follow the same rules
  // for the values.
  ValueWriter textOut(text, out_.version());
  writeTransformValues(textOut, transform);
  out_.file().write_literal_string(text.bytes());
}

}  // namespace kernel
