#include <algorithm>
#include <array>
#include <optional>

#include <Bnd_B3d.hxx>
#include <gp_XY.hxx>

#include "sweep/walls.h"

// Coarse meshes of the patches suggest crossings, and each is then sought on the true surfaces. So thin walls, whose
// meshes cross although they don't, are not refused.
namespace kernel::sweep {
namespace {

struct Cell {
  const Patch* patch;
  std::array<gp_XY, 4> places;
  std::array<gp_XYZ, 4> corners;
  Bnd_B3d box;
  double low;  // the least x
  double high;
};

// Enough steps for the chords of a curve to run nearly as it does.
int stepsFor(const CurveFunction& curve) {
  constexpr int kMost = 1000;
  for (int steps = 3;; steps = 2 * steps + 1) {
    const std::vector<gp_XYZ> points = sample(curve, steps);
    double widest = 0;
    for (int i = 0; i < steps; ++i) {
      const gp_XYZ tangent = direction(derivative(curve, (i + 0.1) / steps));
      widest = std::max(widest, angleBetween(tangent, direction(points[i + 1] - points[i])));
    }
    if (widest < 0.18 || steps > kMost) return steps;
  }
}

void addCells(const Patch& patch, std::vector<Cell>& cells) {
  const int columns = std::min(63, stepsFor([&](double u) { return patch.point(u, 0.43); }));
  const int rows = stepsFor([&](double v) { return patch.point(0.43, v); });
  std::vector<std::vector<gp_XYZ>> grid;
  for (int j = 0; j <= rows; ++j)
    grid.push_back(sample([&](double u) { return patch.point(u, 1.0 * j / rows); }, columns));

  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      Cell cell{&patch};
      int corner = 0;
      for (const auto& [column, row] : {std::pair(i, j), {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}) {
        cell.places[corner] = gp_XY(1.0 * column / columns, 1.0 * row / rows);
        cell.box.Add(cell.corners[corner++] = grid[row][column]);
      }
      cell.low = cell.box.CornerMin().X();
      cell.high = cell.box.CornerMax().X();
      cells.push_back(cell);
    }
  }
}

// The multiples of three vectors that add up to `sum`, unless the three lie in a plane.
std::optional<gp_XYZ> solve(const gp_XYZ& a, const gp_XYZ& b, const gp_XYZ& c, const gp_XYZ& sum) {
  const double volume = a.DotCross(b, c);
  if (std::abs(volume) <= 1e-4 * a.Modulus() * b.Modulus() * c.Modulus()) return std::nullopt;
  return gp_XYZ(sum.DotCross(b, c), a.DotCross(sum, c), a.DotCross(b, sum)) / volume;
}

bool isInside(const gp_XY& place) { return std::abs(place.X() - 0.5) < 0.4999 && std::abs(place.Y() - 0.5) < 0.4999; }

// Whether the track across one patch from `from` to `to`, followed from the fraction `t`, truly pierces another patch
// near the place `at`.
bool pierces(const Patch& moving, const gp_XY& from, const gp_XY& to, double t, const Patch& fixed, gp_XY at) {
  const auto place = [&](double fraction) { return from + (to - from) * fraction; };
  const CurveFunction track = [&](double s) { return moving.point(place(s).X(), place(s).Y()); };
  for (int step = 0; step < 10 && isInside(at) && isInside(place(t)); ++step) {
    if (&moving == &fixed && (place(t) - at).Modulus() < 1e-4) return false;
    const std::optional<gp_XYZ> change = solve(derivative([&](double u) { return fixed.point(u, at.Y()); }, at.X()),
                                               derivative([&](double v) { return fixed.point(at.X(), v); }, at.Y()),
                                               derivative(track, t).Reversed(), track(t) - fixed.point(at.X(), at.Y()));
    if (!change) return false;
    if (change->Modulus() < 1e-9) return true;
    at += gp_XY(change->X(), change->Y());
    t += change->Z();
  }
  return false;
}

// Tries the diagonals of one cell against the two triangles of another.
bool pierces(const Cell& moving, const Cell& fixed) {
  for (int diagonal : {0, 1}) {
    const gp_XYZ &from = moving.corners[diagonal], &to = moving.corners[diagonal + 2];
    for (int apex : {0, 2}) {
      const int next = apex + 1, last = (apex + 3) % 4;
      const std::optional<gp_XYZ> hit =
          solve(fixed.corners[next] - fixed.corners[apex], fixed.corners[last] - fixed.corners[apex], from - to,
                from - fixed.corners[apex]);
      if (!hit || std::min({hit->X(), hit->Y(), hit->Z(), 1 - hit->X() - hit->Y(), 1 - hit->Z()}) < -1e-9) continue;
      const gp_XY at = fixed.places[apex] + (fixed.places[next] - fixed.places[apex]) * hit->X() +
                       (fixed.places[last] - fixed.places[apex]) * hit->Y();
      if (pierces(*moving.patch, moving.places[diagonal], moving.places[diagonal + 2], hit->Z(), *fixed.patch, at)) {
        return true;
      }
    }
  }
  return false;
}

bool areNeighbours(const Cell& a, const Cell& b) {
  const gp_XY apart = a.places[0] - b.places[0], size = a.places[2] - a.places[0];
  return a.patch == b.patch && std::abs(apart.X()) < 1.5 * size.X() && std::abs(apart.Y()) < 1.5 * size.Y();
}

}  // namespace

bool anyCross(const std::vector<const Patch*>& patches) {
  std::vector<Cell> cells;
  for (const Patch* patch : patches) addCells(*patch, cells);
  std::ranges::sort(cells, {}, &Cell::low);
  for (auto a = cells.begin(); a != cells.end(); ++a) {
    for (auto b = a + 1; b != cells.end() && b->low <= a->high; ++b) {
      if (!a->box.IsOut(b->box) && !areNeighbours(*a, *b) && (pierces(*a, *b) || pierces(*b, *a))) return true;
    }
  }
  return false;
}

}  // namespace kernel::sweep
