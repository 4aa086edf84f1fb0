/*
 * Builds the curves that tests sweep, turns them into wire bodies and measures the bodies that
 * result. Curves are lists of bounded pieces that can be joined and transformed before wireBody
 * makes the topology, one wire for each list. The pieces of a list must follow one another end to
 * end, since neighbours are given a common vertex without a check. The measures either integrate
 * the curves directly or ask the kernel about a finished body.
 */
#include "wires.h"

#include "kernel/check.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/query.h"

namespace {

// Needs at least one piece, as the start is read from the first.
WIRE* wireOf(const Curves& curves) {
  const SPAposition start = curves.front().equation->eval_position(curves.front().range.start_pt());
  VERTEX* first = new VERTEX(new APOINT(start));
  std::vector<COEDGE*> coedges;
  for (const auto& [equation, range] : curves) {
    const SPAposition end = equation->eval_position(range.end_pt());
    VERTEX* from = coedges.empty() ? first : coedges.back()->end();
    // A piece that ends where the wire began reuses the first vertex, and this is what closes the
    // wire. A full circle thus gets one edge with the same vertex at both ends.
    VERTEX* to = same_point(start, end) ? first : new VERTEX(new APOINT(end));
    coedges.push_back(new COEDGE(new EDGE(from, to, new CURVE(*equation), FORWARD, EDGE_cvty_unknown, range), FORWARD));
  }
  const bool closed = coedges.back()->end() == first;
  for (size_t i = 0; i < coedges.size(); ++i) {
    // A closed wire links its coedges in a ring. In an open one the first and last coedges point
    // to themselves at the free ends.
    coedges[i]->set_next(i + 1 < coedges.size() ? coedges[i + 1] : closed ? coedges.front() : coedges[i]);
    coedges[i]->set_previous(i > 0 ? coedges[i - 1] : closed ? coedges.back() : coedges[i]);
  }
  return new WIRE(coedges.front());
}

}  // namespace

Curves operator+(Curves first, const Curves& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Curves operator*(Curves curves, const SPAtransf& transform) {
  // Each equation is copied before it is transformed, because copies of a list share their
  // equations. In half + half * rotation the left operand would otherwise turn as well.
  for (Bounded& piece : curves) *(piece.equation = piece.equation->copy()) *= transform;
  return curves;
}

Curves polyline(const std::vector<SPAposition>& points) {
  Curves curves;
  for (size_t i = 1; i < points.size(); ++i) {
    const SPAvector step = points[i] - points[i - 1];
    // The direction has unit length, so the parameter is the distance from the piece's first point
    // and the range ends at the step's length.
    curves.push_back({std::make_shared<straight>(points[i - 1], normalise(step)), {0, step.len()}});
  }
  return curves;
}

Curves polygon(std::vector<SPAposition> corners) {
  corners.push_back(corners.front());
  return polyline(corners);
}

Curves arc(const SPAposition& centre, const SPAvector& normal, const SPAvector& radial, double angle) {
  // The length of radial is the radius; only the normal is normalised.
  return {{std::make_shared<ellipse>(centre, normalise(normal), radial), {0, angle}}};
}

Curves splineThrough(const std::function<SPAposition(double)>& point, double range, int spans, bool closed) {
  std::vector<SPAposition> points;
  std::vector<double> parameters;
  for (int i = 0; i <= spans; ++i) points.push_back(point(parameters.emplace_back(range * i / spans)));
  // The last point repeats the first on a closed curve and is dropped, but its parameter stays to
  // mark the end of the period: 12 spans leave 12 points and 13 parameters.
  if (closed) points.pop_back();
  // The end slopes of an open curve come from central differences, so point must also be defined
  // 1e-5 beyond both ends of the range.
  const auto slope = [&](double t) { return closed ? SPAvector() : (point(t + 1e-5) - point(t - 1e-5)) / 2e-5; };
  return {
      {std::make_shared<intcurve>(bs3_curve_interp(points, parameters, slope(0), slope(range), closed)), {0, range}}};
}

Curves rectangle(double width, double height, double z) {
  const double x = width / 2, y = height / 2;
  return polygon({{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});
}

Curves circle(double radius, double z) { return arc({0, 0, z}, kZ, kX * radius, SPA_2PI); }

Curves oval(double major, double minor) {
  return {{std::make_shared<ellipse>(SPAposition(), normalise(kZ), kX * major, minor / major), {0, SPA_2PI}}};
}

Curves roundedRectangle(double width, double height, double radius) {
  const double x = width / 2 - radius, y = height / 2 - radius;
  Curves half = polyline({{-x, -y - radius, 0}, {x, -y - radius, 0}});
  // With a radius of half the height there is no straight upright side, as in roundedRectangle(10,
  // 4, 2). One half turn then replaces two quarters and a line of no length.
  if (y == 0) {
    half = half + arc({x, 0, 0}, kZ, kY * -radius, SPA_PI);
  } else {
    half = half + arc({x, -y, 0}, kZ, kY * -radius, SPA_PI / 2) + polyline({{x + radius, -y, 0}, {x + radius, y, 0}}) +
           arc({x, y, 0}, kZ, kX * radius, SPA_PI / 2);
  }
  // The half ends at the top right, where its image under a half turn begins, so the two join into
  // a closed outline.
  return half + half * rotate_transf(SPA_PI, kZ);
}

Curves blob() {
  // Twelve control points at radii between 4.4 and 5.6 make a closed cubic with three lobes. The
  // threefold symmetry keeps its centroid on the z axis, which the revolved case relies on when it
  // multiplies the area by 9.
  bs_curve_data data{.degree = 3, .form = bs_periodic, .knots = {0}};
  for (int i = 1; i <= 12; ++i) {
    const double t = data.knots.emplace_back(i * SPA_PI / 6);
    data.points.push_back(SPAposition() + SPAvector(cos(t), sin(t), 0) * (5 + 0.6 * cos(3 * t)));
  }
  const auto spline = std::make_shared<intcurve>(bs3_curve_from_ctrlpts(data));
  return {{spline, spline->param_range()}};
}

double lengthOf(const Curves& curves) {
  double sum = 0;
  for (const auto& [equation, range] : curves) sum += equation->length(range.start_pt(), range.end_pt());
  return sum;
}

double areaInside(const Curves& curves) {
  constexpr int kSteps = 6000;
  double sum = 0;
  for (const auto& [equation, range] : curves) {
    for (int i = 0; i < kSteps; ++i) {
      const curve_point at = equation->eval(range.interpolate((i + 0.5) / kSteps));
      // Half the cross product of position and derivative, integrated by the midpoint rule, is the
      // area swept out from the origin. Summed round a closed curve this is the enclosed area,
      // positive when it runs counter-clockwise.
      sum += ((at.position - SPAposition()) * at.first).z() / 2 * range.length() / kSteps;
    }
  }
  return sum;
}

Body wireBody(const std::vector<Curves>& wires) {
  LUMP* lumps = nullptr;
  // Goes backwards because each new lump is put in front of the chain, which leaves the lumps in
  // the order of the wires.
  for (auto wire = wires.rbegin(); wire != wires.rend(); ++wire)
    lumps = new LUMP(new SHELL(nullptr, wireOf(*wire)), lumps);
  return Body(new BODY(lumps));
}

Body pointBody(const SPAposition& point) {
  BODY* body = nullptr;
  check_outcome(api_make_wire({&point, 1}, body));
  return Body(body);
}

double areaOf(BODY* body) {
  double area = 0, accuracy = 0;
  check_outcome(api_ent_area(body, 1e-8, area, accuracy));
  return area;
}

std::string facesOf(const BODY* body) {
  std::string text;
  // The order of this list fixes the order in the text, so expected strings must follow it. Kinds
  // without a face are left out, and a body with no faces gives an empty string.
  for (const auto& [test, letter] : {std::pair(&is_planar_face, 'p'),
                                     {&is_conical_face, 'c'},
                                     {&is_toroidal_face, 't'},
                                     {&is_spherical_face, 'o'},
                                     {&is_spline_face, 's'}}) {
    const auto count = std::ranges::count_if(entities_of<FACE>(body), test);
    if (count > 0) text += (text.empty() ? "" : " ") + std::to_string(count) + letter;
  }
  return text;
}

double distanceToSurfaces(const BODY* body, const SPAposition& point) {
  // Remains the result for a body without faces.
  double least = SPA_INFINITY;
  for (const FACE* face : entities_of<FACE>(body)) {
    least = std::min(least, distance_to_point(face->geometry()->equation().point_perp(point).position, point));
  }
  return least;
}

testing::AssertionResult isValid(BODY* body) {
  insanity_list insanities;
  // A check that could not be carried out is a failure of its own, told apart from a body in which
  // it found something.
  if (const outcome checked = api_check_entity(body, insanities); !checked.ok()) return succeeded(checked);
  if (insanities.found.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << insanities.found.front().text();
}

testing::AssertionResult succeeded(const outcome& result) {
  if (result.ok()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << result.error_number() << ": " << result.get_error_info()->error_message();
}

SPAtransf PlacedTest::place() {
  // GetParam ties this to a running parameterised test. It returns the same transform throughout
  // one run, so separately placed wires, axes and points still fit together.
  return GetParam() ? rotate_transf(2.2, {1, -2, 0.7}) * translate_transf({1200, -750, 310}) : SPAtransf();
}

Body PlacedTest::placed(std::vector<Curves> wires) {
  for (Curves& wire : wires) wire = wire * place();
  return wireBody(wires);
}
