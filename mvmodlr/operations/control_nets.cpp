/*
 * Reads and edits a surface's control net one line at a time, where a line is a row or a column
 * according to the direction. Edits leave the source as it is: a copy takes the new knot, or a
 * copied basis loses one, and `dataOf` packs the changed lines, degree and knots together with the
 * untouched other direction into host data. Each edit keeps the number of knots at lines plus
 * degree plus one, so lines and knots have to change together.
 */
#include "operations/control_nets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "geometry/conversions.h"
#include "mv/rx/error.h"

namespace {

const bs_basis& basisOf(const bs3_surface& source, SurfaceDirection direction) {
  const bs_surface_data& net = bs3_surface_to_array(source);
  return direction == SurfaceDirection::kU ? net.u : net.v;
}

int lineLength(const bs3_surface& source, SurfaceDirection direction) {
  return direction == SurfaceDirection::kU ? bs3_surface_ncv(source) : bs3_surface_ncu(source);
}

std::vector<NetLine> linesOf(const bs3_surface& source, SurfaceDirection direction) {
  std::vector<NetLine> lines;
  for (int index = 0; index < basisOf(source, direction).count; ++index) {
    lines.push_back(netLineOf(source, direction, index));
  }
  return lines;
}

// The source's data with other lines, degree and knots in one direction.
MvNurbSurfaceData dataOf(const bs3_surface& source, SurfaceDirection direction, const std::vector<NetLine>& lines,
                         int degree, const std::vector<double>& knots) {
  const bool rows = direction == SurfaceDirection::kU;
  const bs_basis edited{degree, bs_open, static_cast<int>(lines.size()), knots};
  const bs_basis& u = rows ? edited : bs3_surface_to_array(source).u;
  const bs_basis& v = rows ? bs3_surface_to_array(source).v : edited;
  MvNurbSurfaceData data{u.degree, v.degree, bs3_surface_rational(source), u.count, v.count};
  data.uKnots.set(u.knots);
  data.vKnots.set(v.knots);
  for (int i = 0; i < u.count; ++i) {
    for (int j = 0; j < v.count; ++j) {
      const NetLine& line = lines[rows ? i : j];
      data.controlPoints.append(line.points[rows ? j : i]);
      data.weights.append(data.rational ? line.weights[rows ? j : i] : 1);
    }
  }
  return data;
}

// A control line has no parameter of its own, so the inverted position of its first point stands
// for it. Both comparisons are strict: with lines at 0, 0.4 and 1, parameter 0.5 gives the place
// before the third line, while exactly 0.4 lies in no gap and throws.
std::vector<NetLine>::const_iterator placeFor(double param, const std::vector<NetLine>& lines,
                                              const bs3_surface& source, SurfaceDirection direction) {
  const auto paramOf = [&](const NetLine& line) {
    const SPApar_pos uv = bs3_surface_invert(toKernel(line.points.front()), source);
    return direction == SurfaceDirection::kU ? uv.u : uv.v;
  };
  const auto before = std::ranges::adjacent_find(
      lines, [&](const NetLine& a, const NetLine& b) { return paramOf(a) < param && param < paramOf(b); });
  if (before == lines.end()) throw MvError(Mvad::eModelingFailure);
  return before + 1;
}

// An inner knot under the line's support.
int knotToDrop(const bs_basis& basis, int index) {
  const int spans = basis.count - basis.degree;
  if (index < 2) return basis.degree + 1;
  if (index >= spans) return basis.count - 1;
  return basis.degree + index - (index < basis.degree ? 1 : 0);
}

}  // namespace

NetLine netLineOf(const bs3_surface& source, SurfaceDirection direction, int index) {
  NetLine line;
  for (int along = 0; along < lineLength(source, direction); ++along) {
    const bs_control_point point = direction == SurfaceDirection::kU ? bs3_surface_ij_ctrlpt(source, index, along)
                                                                     : bs3_surface_ij_ctrlpt(source, along, index);
    line.points.append(toHost(point.position));
    line.weights.append(point.weight);
  }
  return line;
}

NetLine isoLineOf(const bs3_surface& source, SurfaceDirection direction, double param) {
  constexpr double kSameKnot = 1e-9;
  bs3_surface refined = source;
  // As many knots as the degree pull a control line onto the surface, so the line can be read from
  // the refined net. The search below uses the same tolerance as the insertion, so that a knot
  // matched within it is found again.
  if (bs3_surface_add_knot(param, basisOf(source, direction).degree, refined, toKernel(direction), kSameKnot) < 1) {
    return {};
  }
  // Of the lines that are tied to the knot, the last lies on the surface.
  for (int index = basisOf(refined, direction).count - 1; index >= 0; --index) {
    const double knot = direction == SurfaceDirection::kU ? bs3_surface_ij_knu(refined, index, 0)
                                                          : bs3_surface_ij_knv(refined, 0, index);
    if (std::abs(knot - param) <= kSameKnot) return netLineOf(refined, direction, index);
  }
  return {};
}

std::optional<MvNurbSurfaceData> withLineInserted(const bs3_surface& source, SurfaceDirection direction, double param,
                                                  const NetLine& line) {
  const size_t length = lineLength(source, direction);
  // A longer line is accepted, and its surplus is ignored. Weights matter only when the surface is
  // rational.
  if (line.points.size() < length || (bs3_surface_rational(source) && line.weights.size() < length)) {
    throw MvError(Mvad::eInvalidInput);
  }
  bs3_surface refined = source;
  // The refined copy supplies only the degree and the knots. The points come from the source and
  // the given line, so the shape follows that line and is not kept as by a plain knot insertion.
  if (bs3_surface_add_knot(param, 1, refined, toKernel(direction), 0) < 1) return {};

  std::vector<NetLine> lines = linesOf(source, direction);
  lines.insert(placeFor(param, lines, source, direction), line);
  const bs_basis& basis = basisOf(refined, direction);
  return dataOf(source, direction, lines, basis.degree, basis.knots);
}

std::optional<MvNurbSurfaceData> withLineRemoved(const bs3_surface& source, SurfaceDirection direction, int index) {
  bs_basis basis = basisOf(source, direction);
  if (index < 0 || index >= basis.count) return {};

  std::vector<NetLine> lines = linesOf(source, direction);
  lines.erase(lines.begin() + index);
  if (basis.count > basis.degree + 1) {
    // `basis.count` is still the old number here, as `knotToDrop` expects; `dataOf` takes the new
    // one from the lines.
    basis.knots.erase(basis.knots.begin() + knotToDrop(basis, index));
  } else {
    // A single span has no inner knot to give up, so one goes from each end. Degree 3 with 4 lines
    // and knots 0 0 0 0 1 1 1 1 becomes degree 2 with 3 lines and knots 0 0 0 1 1 1.
    basis.knots = {basis.knots.begin() + 1, basis.knots.end() - 1};
    --basis.degree;
  }
  return dataOf(source, direction, lines, basis.degree, basis.knots);
}
