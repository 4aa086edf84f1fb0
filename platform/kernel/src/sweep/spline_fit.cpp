/*
 * Fits B-splines to functions over 0 to 1 and keeps their parameters. `knotsFollowing` picks a
 * degree and knots by fitting, probing and halving the spans that stray; `interpolate` solves for
 * the poles. Curves travel in bundles over one set of knots. A surface is treated as bundles of
 * isolines, first to find the knots of each direction and then to solve for its grid of poles in
 * two passes.
 */
#include "sweep/spline_fit.h"

#include <algorithm>

#include <BSplCLib.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

constexpr int kDegree = 5;
constexpr int kStrictRounds = 6;
constexpr int kMaxRounds = 13;

// Several curves that are fitted over the same knots, one point of each.
using Bundle = std::vector<gp_XYZ>;
using BundleFunction = std::function<Bundle(double)>;

// Wraps the vector's memory without copying it. The vector must not be empty and must outlive the
// array; a temporary lasts to the end of the call that it is passed to, which is enough here.
template <class T>
NCollection_Array1<T> borrowed(const std::vector<T>& values) {
  return {values.front(), 1, int(values.size())};
}

class Knots {
 public:
  explicit Knots(int degree) : degree_(degree), multiplicities_{{0.0, degree + 1}, {1.0, degree + 1}} {}

  int degree() const { return degree_; }
  // A knot that is already there keeps its multiplicity, because `emplace` does not overwrite.
  void insert(double knot, int multiplicity) { multiplicities_.emplace(knot, multiplicity); }

  std::vector<double> values() const {
    std::vector<double> values;
    for (const auto& [knot, count] : multiplicities_) values.push_back(knot);
    return values;
  }

  std::vector<int> multiplicities() const {
    std::vector<int> counts;
    for (const auto& [knot, count] : multiplicities_) counts.push_back(count);
    return counts;
  }

  std::vector<double> flat() const {
    std::vector<double> flat;
    for (const auto& [knot, count] : multiplicities_) flat.insert(flat.end(), count, knot);
    return flat;
  }

  // The Greville abscissae: one for each pole, and interpolation at them is always well conditioned.
  std::vector<double> sites() const {
    const std::vector<double> knots = flat();
    // Each site is the mean of `degree` successive knots, the first of the flat list left out.
    // Degree 3 with knots 0, 0.5, 1 has 9 flat knots and so 5 sites: 0, 1/6, 1/2, 5/6, 1.
    std::vector<double> sites(knots.size() - degree_ - 1);
    for (size_t i = 0; i < sites.size(); ++i) {
      for (int j = 1; j <= degree_; ++j) sites[i] += knots[i + j];
      sites[i] /= degree_;
    }
    return sites;
  }

 private:
  int degree_;
  std::map<double, int> multiplicities_;
};

// The poles of each curve of a bundle, pole by pole.
std::vector<Bundle> interpolate(const Knots& knots, const std::vector<Bundle>& atSites) {
  const size_t width = atSites.front().size();
  std::vector<double> data;
  for (const Bundle& bundle : atSites) {
    for (const gp_XYZ& point : bundle) data.insert(data.end(), {point.X(), point.Y(), point.Z()});
  }
  require(std::ranges::all_of(data, isUsable), GEOMETRY_DEGENERATE, "the geometry is not finite");

  int failed = 0;
  // The solver overwrites `data`, points going in and poles coming out. The zeros are contact
  // orders: values are matched, not derivatives.
  BSplCLib::Interpolate(knots.degree(), borrowed(knots.flat()), borrowed(knots.sites()),
                        borrowed(std::vector<int>(atSites.size())), int(3 * width), data.front(), failed);
  require(failed == 0, GEOMETRY_DEGENERATE, "no spline passes through the points");

  std::vector<Bundle> poles(atSites.size());
  // Six curves take 18 numbers a pole, so i = 39 falls to pole 2 (39 / 18) and there to curve 1.
  for (size_t i = 0; i < data.size(); i += 3) poles[i / (3 * width)].emplace_back(data[i], data[i + 1], data[i + 2]);
  return poles;
}

std::vector<Bundle> polesFollowing(const BundleFunction& curves, const Knots& knots) {
  std::vector<Bundle> atSites;
  for (double site : knots.sites()) atSites.push_back(curves(site));
  return interpolate(knots, atSites);
}

Handle(Geom_BSplineCurve) splineOf(const Knots& knots, const std::vector<Bundle>& poles, size_t member) {
  std::vector<gp_Pnt> points;
  for (const Bundle& bundle : poles) points.emplace_back(bundle[member]);
  return new Geom_BSplineCurve(borrowed(points), borrowed(knots.values()), borrowed(knots.multiplicities()),
                               knots.degree());
}

// The middles of the spans in which the splines over these knots stray from the curves.
std::vector<double> straySpans(const BundleFunction& curves, const Knots& knots, double tolerance) {
  const std::vector<Bundle> poles = polesFollowing(curves, knots);
  std::vector<Handle(Geom_BSplineCurve)> splines;
  for (size_t i = 0; i < poles.front().size(); ++i) splines.push_back(splineOf(knots, poles, i));

  const auto strays = [&](double t) {
    const Bundle wanted = curves(t);
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (distance(splines[i]->Value(t).XYZ(), wanted[i]) > tolerance) return true;
    }
    return false;
  };
  const std::vector<double> ends = knots.values();
  std::vector<double> middles;
  for (size_t i = 1; i < ends.size(); ++i) {
    // A spline matches the curves at its sites, so a probe there shows nothing. One span of degree
    // 5 has its sites at 0, 0.2, 0.4, 0.6, 0.8 and 1, and these uneven fractions fall between
    // them.
    const auto at = [&](double fraction) { return std::lerp(ends[i - 1], ends[i], fraction); };
    if (strays(at(0.11)) || strays(at(0.47)) || strays(at(0.87))) middles.push_back(at(0.5));
  }
  return middles;
}

// How many derivatives of the curves, up to two, are continuous at a break. A jump in a derivative shows in the central
// difference of the next order: it falls more slowly than it should as the step shrinks.
int smoothnessAt(const BundleFunction& curves, double t, double step, double tolerance) {
  const Bundle far0 = curves(t - 2 * step), near0 = curves(t - step), middle = curves(t);
  const Bundle near1 = curves(t + step), far1 = curves(t + 2 * step);
  int smoothness = 2;
  for (size_t i = 0; i < middle.size(); ++i) {
    // A fourth difference. A jump J in the first derivative leaves 2 * J * step in it, while a
    // smooth curve leaves a term in the fourth power of the step.
    const gp_XYZ kink = (near0[i] + near1[i]) * 4 - middle[i] * 6 - far0[i] - far1[i];
    // A third difference. A jump J in the second derivative leaves J * step * step, but a jump in
    // the first cancels out, so both tests are needed. The least smooth curve decides for the
    // bundle.
    const gp_XYZ bend = far1[i] - far0[i] - (near1[i] - near0[i]) * 2;
    if (kink.Modulus() > tolerance) return 0;
    if (bend.Modulus() > tolerance / 100) smoothness = 1;
  }
  return smoothness;
}

Knots knotsFollowing(const BundleFunction& curves, const Breaks& breaks, double tolerance) {
  for (int degree : {1, 3}) {
    // Straight lines and simple cubics get by with a single span. The test is ten times stricter
    // and ignores the breaks, since a curve that passes it needs no knots there.
    if (straySpans(curves, Knots(degree), tolerance / 10).empty()) return Knots(degree);
  }
  Knots knots(kDegree);
  for (size_t i = 0; i < breaks.size(); ++i) {
    // Breaks must rise and lie strictly inside 0 to 1. For breaks 0.2 and 0.5 the second has 0.3
    // before it and 0.5 after it, so the step is 0.0003 and the samples stay clear of the
    // neighbours.
    const double before = breaks[i] - (i > 0 ? breaks[i - 1] : 0);
    const double after = (i + 1 < breaks.size() ? breaks[i + 1] : 1) - breaks[i];
    // A knot of multiplicity m leaves degree - m continuous derivatives: smoothness 2 gives
    // multiplicity 3, and a kink gives 5, where the spline can turn sharply.
    knots.insert(breaks[i], kDegree - smoothnessAt(curves, breaks[i], std::min(before, after) / 1000, tolerance));
  }
  for (int round = 0; round < kMaxRounds; ++round) {
    // A slight crease that lies askew to the knots is followed only slowly, so the later rounds ask for less.
    if (round >= kStrictRounds) tolerance *= 3;
    // Rounds 0 to 5 use the given tolerance, round 6 allows three times as much and round 7 nine
    // times. Only spans that stray are halved, so knots gather where the shape is hard.
    const std::vector<double> middles = straySpans(curves, knots, tolerance);
    if (middles.empty()) return knots;
    for (double middle : middles) knots.insert(middle, 1);
  }
  sys_error(API_INVALID_RESULT, "no spline follows the shape closely enough");
}

// One point for each of the given values of the surface's second parameter.
BundleFunction isolines(SurfaceFunction surface, std::vector<double> levels) {
  // The memo spares the surface, as successive rounds ask for many of the same parameters again.
  // Surface and levels are held by value, so the function may outlive its arguments.
  return memoized([surface = std::move(surface), levels = std::move(levels)](double t) {
    Bundle bundle;
    for (double level : levels) bundle.push_back(surface(t, level));
    return bundle;
  });
}

std::vector<Bundle> transposed(const std::vector<Bundle>& grid) {
  std::vector<Bundle> result(grid.front().size());
  for (const Bundle& row : grid) {
    for (size_t i = 0; i < row.size(); ++i) result[i].push_back(row[i]);
  }
  return result;
}

}  // namespace

Handle(Geom_BSplineCurve) fitCurve(const CurveFunction& curve, const Breaks& breaks, double tolerance) {
  // Holds `curve` by reference and must stay within this call.
  const BundleFunction alone = memoized([&](double t) { return Bundle{curve(t)}; });
  const Knots knots = knotsFollowing(alone, breaks, tolerance);
  return splineOf(knots, polesFollowing(alone, knots), 0);
}

Handle(Geom_BSplineSurface) fitSurface(const Patch& patch, double tolerance) {
  // Six isolines in each direction, both borders among them, stand for the whole surface when the
  // knots are chosen.
  const std::vector<double> probes = {0, 0.19, 0.43, 0.59, 0.83, 1};
  const SurfaceFunction swapped = [&](double v, double u) { return patch.point(u, v); };
  const Knots u = knotsFollowing(isolines(patch.point, probes), patch.uBreaks, tolerance);
  const Knots v = knotsFollowing(isolines(swapped, probes), patch.vBreaks, tolerance);

  // Read from the inside: the curves along v, one at each site of u, give rows by v pole;
  // transposed, they are rows by u site; solving along u leaves grid[u pole][v pole].
  const std::vector<Bundle> grid = interpolate(u, transposed(polesFollowing(isolines(swapped, u.sites()), v)));
  TColgp_Array2OfPnt poles(1, int(grid.size()), 1, int(grid.front().size()));
  for (int i = 1; i <= poles.UpperRow(); ++i) {
    for (int j = 1; j <= poles.UpperCol(); ++j) poles(i, j) = grid[i - 1][j - 1];
  }
  return new Geom_BSplineSurface(poles, borrowed(u.values()), borrowed(v.values()), borrowed(u.multiplicities()),
                                 borrowed(v.multiplicities()), u.degree(), v.degree());
}

}  // namespace kernel::sweep
