/*
 * Builds the sample curves and surfaces that the geometry tests share, and picks finite pieces and
 * points on them. Each sample owns a copy of its shape, already moved or flipped, so tests can
 * loop over them without caring about the kind. The splines are fixed, so results repeat from run
 * to run.
 */
#include "shapes.h"

namespace {

// The ratio is that of the second half axis to the first, so 1 gives a circle and 1.5 makes the
// second one the longer.
ellipse flatEllipse(double ratio) { return {{0, 0, 0}, {0, 0, 1}, {3, 0, 0}, ratio}; }

// Uneven weights and knots, and a range from 1 to 5, so that code which assumes a plain spline
// starting at 0 fails.
bs3_curve twistedCubic() {
  return bs3_curve_from_ctrlpts({.degree = 3,
                                 .points = {{0, 0, 0}, {1, 3, 0}, {3, 4, 1}, {5, 0, 3}, {7, -2, 1}, {9, 1, 0}},
                                 .weights = {1, 2, 1, 0.5, 1, 1},
                                 .knots = {1, 1, 1, 1, 2, 4, 5, 5, 5, 5}});
}

}  // namespace

// The knots cover one period, 0 to 6, without repeated ends: six points go with six spans.
bs3_curve periodicCubic() {
  return bs3_curve_from_ctrlpts({.degree = 3,
                                 .form = bs_periodic,
                                 .points = {{4, 0, 0}, {3, 3, 1}, {0, 5, 0}, {-4, 1, 0}, {-3, -3, 1}, {1, -4, 0}},
                                 .knots = {0, 1, 2.5, 3, 4, 5.5, 6}});
}

bs3_surface wavySheet() {
  bs_surface_data data{{3, bs_open, 5, {0, 0, 0, 0, 1, 2, 2, 2, 2}}, {2, bs_open, 4, {-1, -1, -1, 1, 4, 4, 4}}};
  for (int i = 0; i < 5; ++i) {
    // The v index runs fastest, and the counts 5 and 4 must match those in the data above.
    for (int j = 0; j < 4; ++j) {
      data.points.emplace_back(2 * i + j, 3 * j, std::sin(i + 2 * j));
      data.weights.push_back(1 + 0.2 * ((i + j) % 3));
    }
  }
  return bs3_surface_from_ctrlpts(data);
}

bs3_surface lumpyTube() {
  const bs_curve_data ring = bs3_curve_to_array(periodicCubic());
  bs_surface_data data{{3, bs_periodic, static_cast<int>(ring.points.size()), ring.knots},
                       {2, bs_open, 3, {0, 0, 0, 1, 1, 1}}};
  for (const SPAposition& p : ring.points) {
    // Three rows of the ring at rising heights, the middle one widened: (4, 0, 0) gives (4, 0, 0),
    // (5.2, 0, 5) and (4, 0, 10).
    for (int j = 0; j < 3; ++j) data.points.push_back(p * scale_transf(j == 1 ? 1.3 : 1) + SPAvector(0, 0, 5 * j));
  }
  return bs3_surface_from_ctrlpts(data);
}

std::vector<Sample<curve>> sampleCurves() {
  std::vector<Sample<curve>> samples;
  const auto add = [&](const char* name, const curve& c) {
    samples.push_back({name, c.copy()});
    *samples.back().shape *= tilt();
  };
  add("line", straight({1, 2, 3}, {1, 1, 0}, 2));
  add("circle", flatEllipse(1));
  add("ellipse", flatEllipse(0.4));
  add("ellipse that starts on its short axis", flatEllipse(1.5));
  add("spline", intcurve(twistedCubic()));
  add("periodic spline", intcurve(periodicCubic()));
  add("curve on a surface",
      intcurve(par_int_cur{wavySheet(), bs2_curve_interp(std::vector<SPApar_pos>{{0.1, 0}, {0.9, 3}, {1.8, 2}})}));
  return samples;
}

std::vector<Sample<surface>> sampleSurfaces() {
  std::vector<Sample<surface>> samples;
  // Each surface enters three times: tilted, negated and mirrored. The latter two start from the
  // untilted shape.
  const auto add = [&](const std::string& name, const surface& s) {
    *samples.emplace_back(Sample<surface>{name, s.copy()}).shape *= tilt();
    samples.emplace_back(Sample<surface>{"negated " + name, s.copy()}).shape->negate();
    *samples.emplace_back(Sample<surface>{"mirrored " + name, s.copy()}).shape *= scaledMirror();
  };
  add("plane", plane({1, 2, 3}, {0, 1, 1}));
  add("cylinder", cone(flatEllipse(1)));
  add("elliptic cylinder", cone(flatEllipse(0.5)));
  add("cone", cone(flatEllipse(1), -0.6, 0.8));
  add("elliptic cone", cone(flatEllipse(0.5), 0.6, 0.8));
  add("sphere", sphere({1, 2, 3}, 4));
  add("torus", torus({1, 2, 3}, {0, 0, 1}, 5, 2));
  // The tube is wider than its distance from the axis, so the torus crosses itself; this and the
  // next sample differ in the sign of the major radius.
  add("apple", torus({1, 2, 3}, {0, 0, 1}, 2, 3));
  add("lemon", torus({1, 2, 3}, {0, 0, 1}, -2, 5));
  add("spline", spline(wavySheet()));
  add("periodic spline", spline(lumpyTube()));
  return samples;
}

SPAinterval pieceOf(const curve& c) { return c.param_range().finite() ? c.param_range() : SPAinterval(-3, 4); }

// Each direction is treated by itself, so a cylinder can keep its full turn while its endless
// length is cut to -1 to 1.
SPApar_box patchOf(const surface& s) {
  const auto finite = [](const SPAinterval& range) { return range.finite() ? range : SPAinterval(-1, 1); };
  return {finite(s.param_range_u()), finite(s.param_range_v())};
}

std::vector<SPApar_pos> pointsIn(const SPApar_box& patch) {
  std::vector<SPApar_pos> points;
  // The fractions stay inside the patch, away from seams and poles on its edges, and differ
  // between u and v so that swapped parameters show up.
  for (double u : {0.03, 0.31, 0.62, 0.96}) {
    for (double v : {0.02, 0.37, 0.71, 0.97}) {
      points.push_back({patch.u_range().interpolate(u), patch.v_range().interpolate(v)});
    }
  }
  return points;
}

// Grown from the sixteen inner points, so the patch can reach beyond it; a caller that needs to
// cover the patch has to enlarge it.
SPAbox boxOf(const surface& s, const SPApar_box& patch) {
  SPAbox box;
  for (const SPApar_pos& uv : pointsIn(patch)) box |= s.eval_position(uv);
  return box;
}
