/*
 * Builds a face that covers a spline's whole rectangle of parameters, and fits splines to other
 * surfaces. The four sides of the rectangle become borders, the borders get edges, and the edges
 * get coedges with straight pcurves, linked as a ring into one loop. A side at a pole has no curve
 * and drops out of the ring, while sides that coincide share an edge.
 */
#include "kernel/spline_faces.h"

#include <algorithm>
#include <array>

#include "geometry/occt_geometry.h"
#include "geometry/parameter_curve_fit.h"
#include "runtime/errors.h"
#include "topology/graph.h"

using namespace kernel;

namespace {

// A side of a spline's rectangle of parameters.
struct Border {
  std::unique_ptr<curve> path;  // null at a pole
  SPApar_pos from;
  SPApar_pos to;
  REVBIT sense;  // counter-clockwise round the rectangle
  // Stays null at a pole; two opposite borders hold the same edge where the spline closes on
  // itself.
  EDGE* edge = nullptr;
};

// Opposite borders are two apart.
std::array<Border, 4> bordersOf(const spline& source) {
  const SPApar_pos low = source.natural_range().low();
  const SPApar_pos high = source.natural_range().high();
  // Each path runs towards rising parameters, and so do from and to. Going round, the sides at
  // high v and low u are walked against that, hence REVERSED.
  return {{{source.u_param_line(low.v), low, {high.u, low.v}, FORWARD},
           {source.v_param_line(high.u), {high.u, low.v}, high, FORWARD},
           {source.u_param_line(high.v), {low.u, high.v}, high, REVERSED},
           {source.v_param_line(low.u), low, {low.u, high.v}, REVERSED}}};
}

// Both curves are evaluated at the same parameter, so curves of one shape that run opposite ways
// do not coincide.
bool coincide(const curve& a, const curve& b) {
  return std::ranges::all_of(a.sample_params(a.natural_range()),
                             [&](double t) { return same_point(a.eval_position(t), b.eval_position(t)); });
}

void makeEdges(std::array<Border, 4>& borders) {
  std::vector<VERTEX*> vertices;
  const auto vertexAt = [&](const SPAposition& point) {
    const auto known = std::ranges::find_if(vertices, [&](VERTEX* v) { return same_point(v->position(), point); });
    return known != vertices.end() ? *known : vertices.emplace_back(makeVertex(point));
  };
  for (size_t i = 0; i < borders.size(); ++i) {
    const curve* path = borders[i].path.get();
    if (!path) continue;
    // On a tube closed in u, border 3 (low u) matches border 1 (high u) and takes its edge. The
    // ring then uses that edge twice, once FORWARD and once REVERSED, which makes it a seam.
    if (i >= 2 && borders[i - 2].path && coincide(*path, *borders[i - 2].path)) {
      borders[i].edge = borders[i - 2].edge;
      continue;
    }
    const SPAinterval range = path->natural_range();
    VERTEX* start = vertexAt(path->eval_position(range.start_pt()));
    VERTEX* end = vertexAt(path->eval_position(range.end_pt()));
    borders[i].edge = new EDGE(start, end, new CURVE(*path), FORWARD, EDGE_cvty_unknown, range);
  }
}

COEDGE* coedgeAlong(const Border& border) {
  pcurve side(
      fromOcct(*straightParameterCurve(toOcct(border.from).XY(), toOcct(border.to).XY(), border.edge->curve_range())));
  if (border.sense == REVERSED) side.negate();
  auto* coedge = new COEDGE(border.edge, border.sense);
  coedge->set_geometry(new PCURVE(std::move(side)));
  return coedge;
}

// A net whose points lie on one line, or at one place, has no normal anywhere.
bool hasArea(const spline& source) {
  const bs_surface_data& data = bs3_surface_to_array(source.sur());
  const SPAposition& root = data.points.front();
  const auto distance = [&](const SPAposition& point) { return (point - root).len(); };
  // The point farthest from the first sets the line. With points at (0,0,0), (1,1,0) and (4,0,0)
  // the line runs along x, and (1,1,0) lies off it, so the net has area.
  const SPAunit_vector along = normalise(std::ranges::max(data.points, {}, distance) - root);
  return std::ranges::any_of(data.points,
                             [&](const SPAposition& point) { return !((point - root) * along).is_zero(); });
}

}  // namespace

outcome api_make_face_from_surface(const spline& source, FACE*& face) {
  face = nullptr;
  return apiCall([&] {
    std::array<Border, 4> borders = bordersOf(source);
    require(
        hasArea(source) && std::ranges::any_of(borders, [](const Border& border) { return border.path != nullptr; }),
        GEOMETRY_DEGENERATE, "the surface has no area or no border");
    makeEdges(borders);
    std::vector<COEDGE*> ring;
    for (const Border& border : borders) {
      if (border.edge) ring.push_back(coedgeAlong(border));
    }
    // The ring cannot be empty: at least one border has a path, and makeEdges gives each such
    // border an edge.
    linkAsRing(ring);
    face = new FACE(new LOOP(ring.front()), nullptr, new SURFACE(source));
    // The ring was built counter-clockwise in the parameters, which is the wrong way round when u
    // and v are left-handed.
    if (source.left_handed_uv()) face->loop()->reverse();
  });
}

outcome api_make_approx_surface(const surface& source, double tolerance, const SPApar_box& range,
                                std::unique_ptr<spline>& approximation) {
  approximation = nullptr;
  return apiCall([&] {
    approximation = std::make_unique<spline>(bs3_surface_make_approx(source, range, tolerance));
    approximation->reversed = source.left_handed_uv();
  });
}
