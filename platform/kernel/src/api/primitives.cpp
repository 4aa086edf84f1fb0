/*
 * Builds simple bodies directly from vertices, edges, loops and faces. Flat-sided solids go
 * through taperedPrism to polyhedron, round ones through frustum, spheres and tori become a single
 * face, and wires come from polyline. The solids are centred on the origin, with their height
 * along z. The functions that return a body run their builder through make, which hands the body
 * over only after its geometry has been checked.
 */
#include "kernel/primitives.h"

#include <algorithm>
#include <map>

#include "api/plane_argument.h"
#include "runtime/errors.h"
#include "topology/graph.h"
#include "topology/links.h"

using namespace kernel;

namespace {

constexpr int kMostSides = 10000;

template <class... Sizes>
void requireSizes(Sizes... sizes) {
  requireUsable(sizes...);
  require(((sizes >= kLeastSize) && ...), API_BAD_ARGUMENT, "a size is not positive");
}

// Whether the solid ends in a point.
bool requireTop(double top) {
  // A top from 0 up to the least size counts as a point. A negative one does not, and is then
  // refused by requireSizes.
  const bool pointed = top >= 0 && top < kLeastSize;
  if (!pointed) requireSizes(top);
  return pointed;
}

// Nothing is made where a transform could not take it either.
template <class Make>
outcome make(BODY*& body, Make build) {
  // Cleared before anything can fail, so the caller is never left with a stale pointer.
  body = nullptr;
  return apiCall([&] {
    // Held owns the new body until the check has passed; release then gives it to the caller.
    Held<BODY> made = build();
    requireUsableGeometry(made.get());
    body = made.release();
  });
}

// The direction has unit length, so the parameter is the distance from the start: an edge from (0,
// 0, 0) to (3, 4, 0) has the range 0 to 5. The two vertices must lie apart, or there is no
// direction.
EDGE* lineBetween(VERTEX* start, VERTEX* end) {
  const SPAvector chord = end->position() - start->position();
  auto* line = new CURVE(straight(start->position(), normalise(chord)));
  return new EDGE(start, end, line, FORWARD, EDGE_cvty_unknown, {0, chord.len()});
}

// Each polygon lists its corners anticlockwise, seen from outside.
Held<BODY> polyhedron(const std::vector<SPAposition>& corners, const std::vector<std::vector<int>>& polygons) {
  std::vector<VERTEX*> vertices;
  for (const SPAposition& corner : corners) vertices.push_back(makeVertex(corner));
  std::map<std::pair<int, int>, EDGE*> edges;
  std::vector<FACE*> faces;
  for (const std::vector<int>& polygon : polygons) {
    const SPAposition& root = corners[polygon[0]];
    std::vector<std::pair<EDGE*, REVBIT>> uses;
    SPAvector normal;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const int from = polygon[i], to = polygon[(i + 1) % polygon.size()];
      // The key is the sorted pair, so going from 2 to 5 and from 5 to 2 finds the same edge. The
      // reference lets the new edge be stored in the map below.
      EDGE*& edge = edges[std::minmax(from, to)];
      // Two neighbouring polygons, both anticlockwise from outside, run along their common edge in
      // opposite directions. The first one creates the edge in its own direction, the second uses
      // it reversed.
      uses.emplace_back(edge ? edge : lineBetween(vertices[from], vertices[to]), edge ? REVERSED : FORWARD);
      edge = uses.back().first;
      // The cross products add up to twice the area along the outward normal; a unit square in the
      // xy plane gives (0, 0, 2). Corners in line with the root add nothing, so they do no harm.
      normal += (corners[from] - root) * (corners[to] - root);
    }
    const plane flat(root, normalise(normal), normalise(corners[polygon[1]] - root));
    faces.push_back(new FACE(makeLoop(uses), nullptr, new SURFACE(flat)));
  }
  return makeBody(faces);
}

// The top is the base scaled about the axis, or a point for a scale of 0. The faces are top, base, sides.
Held<BODY> taperedPrism(const std::vector<SPAvector>& base, double height, double topScale) {
  const int count = static_cast<int>(base.size());
  std::vector<SPAposition> corners;
  for (const SPAvector& corner : base) corners.push_back(SPAposition(0, 0, -height / 2) + corner);
  // The base has the corners 0 to count - 1 and the top those from count on. A point needs just
  // the one corner, number count.
  for (int i = 0; i < (topScale > 0 ? count : 1); ++i)
    corners.push_back(SPAposition(0, 0, height / 2) + base[i] * topScale);
  std::vector<std::vector<int>> polygons(2);
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1) % count;
    polygons[0].push_back(count + i);
    // The base is seen from below, so its corners run backwards: 0, 3, 2, 1 for four sides.
    polygons[1].push_back((count - i) % count);
    // With four sides, the first side is 0, 1, 5, 4, or the triangle 0, 1, 4 under a point.
    polygons.push_back(topScale > 0 ? std::vector{i, next, count + next, count + i} : std::vector{i, next, count});
  }
  // For a point, the top polygon names corners that were not made, so it must go before polyhedron
  // looks them up.
  if (topScale == 0) polygons.erase(polygons.begin());
  return polyhedron(corners, polygons);
}

// The edge closes on itself, with one vertex as both start and end, and covers the full range of
// the ellipse.
EDGE* wholeEdge(const ellipse& path) {
  VERTEX* vertex = makeVertex(path.eval_position(0));
  return new EDGE(vertex, vertex, new CURVE(path), FORWARD, EDGE_cvty_unknown, path.natural_range());
}

LOOP* loopOf(EDGE* edge, REVBIT sense) { return makeLoop(std::array{std::pair(edge, sense)}); }

// The base lies on the side that `up` points away from; a pointed frustum's apex on the other.
Held<BODY> frustum(double height, double xRadius, double yRadius, double topScale, const SPAunit_vector& up) {
  // An ellipse is described by its major axis and a ratio of at most 1, so the larger radius must
  // come first. Radii of 2 in x and 5 in y give the axis (0, 5, 0) and the ratio 0.4.
  const double major = std::max(xRadius, yRadius);
  const SPAvector majorAxis = xRadius >= yRadius ? SPAvector(major, 0, 0) : SPAvector(0, major, 0);
  const ellipse base(SPAposition() - up * (height / 2), up, majorAxis, std::min(xRadius, yRadius) / major);
  // These give the sine and cosine of the cone's half angle. A height of 4 and a radius shrinking
  // from 3 to 0 give a growth of -3 and a slant of 5, so -0.6 and 0.8.
  const double growth = major * (topScale - 1), slant = std::hypot(height, growth);

  EDGE* foot = wholeEdge(base);
  // The side face uses each rim in the opposite direction to the flat face that shares it.
  std::vector<LOOP*> rims{loopOf(foot, FORWARD)};
  std::vector<FACE*> faces{new FACE(loopOf(foot, REVERSED), nullptr, new SURFACE(plane(base.centre, -up)))};
  if (topScale > 0) {
    const ellipse top(SPAposition() + up * (height / 2), up, majorAxis * topScale, base.radius_ratio);
    EDGE* head = wholeEdge(top);
    rims.push_back(loopOf(head, REVERSED));
    faces.push_back(new FACE(loopOf(head, FORWARD), nullptr, new SURFACE(plane(top.centre, up))));
  }
  faces.insert(faces.begin(),
               new FACE(chainUp(rims), nullptr, new SURFACE(cone(base, growth / slant, height / slant))));
  return makeBody(faces);
}

Held<BODY> wholeSurface(const surface& closed) {
  // The surface closes on itself, so the face has no loop to bound it.
  return makeBody(std::array{new FACE(nullptr, nullptr, new SURFACE(closed))});
}

Held<BODY> polyline(std::span<const SPAposition> points) {
  require(!points.empty(), API_BAD_ARGUMENT, "a wire needs a point");
  for (size_t i = 0; i < points.size(); ++i) {
    requireUsable(points[i].x(), points[i].y(), points[i].z());
    // Points that follow each other must lie apart, since lineBetween needs a direction.
    if (i > 0) requireSizes(distance_to_point(points[i - 1], points[i]));
  }
  VERTEX* const first = makeVertex(points.front());
  std::vector<COEDGE*> coedges;
  // A single point becomes an edge without a curve, from the vertex to itself.
  if (points.size() == 1) coedges.push_back(new COEDGE(new EDGE(first, first, nullptr), FORWARD));
  for (size_t i = 1; i < points.size(); ++i) {
    // A last point on top of the first reuses its vertex, which closes the wire: A, B, C, A gives
    // three edges and three vertices.
    const bool closes = i + 1 == points.size() && same_point(points[i], points.front());
    EDGE* edge = lineBetween(i == 1 ? first : coedges.back()->end(), closes ? first : makeVertex(points[i]));
    coedges.push_back(new COEDGE(edge, FORWARD));
  }
  linkAsWire(coedges);
  return makeBody({}, std::array{new WIRE(coedges.front())});
}

}  // namespace

outcome api_body(BODY*& body) {
  return make(body, [] { return Held<BODY>(new BODY); });
}

outcome api_make_cuboid(double x, double y, double z, BODY*& body) {
  return make(body, [&] {
    requireSizes(x, y, z);
    return taperedPrism({{-x / 2, -y / 2, 0}, {x / 2, -y / 2, 0}, {x / 2, y / 2, 0}, {-x / 2, y / 2, 0}}, z, 1);
  });
}

outcome api_make_frustum(double height, double x_radius, double y_radius, double top, BODY*& body) {
  return make(body, [&] {
    requireUsable(x_radius, y_radius, top);
    // A cone standing on its apex is the cone of the top's radius upside down.
    if (x_radius == 0 && y_radius == 0 && !requireTop(top)) {
      requireSizes(height);
      return frustum(height, top, top, 0, {0, 0, -1});
    }
    requireSizes(height, x_radius, y_radius);
    // The top is given as its radius in x, and y shrinks in proportion: radii of 2 and 4 with a
    // top of 1 give a scale of 0.5 and a top radius of 2 in y.
    return frustum(height, x_radius, y_radius, requireTop(top) ? 0 : top / x_radius, {0, 0, 1});
  });
}

outcome api_make_pyramid(double height, double x_radius, double y_radius, double top, int sides, BODY*& body) {
  return make(body, [&] {
    requireSizes(height, x_radius, y_radius);
    require(sides >= 3 && sides <= kMostSides, API_BAD_ARGUMENT, "a pyramid has too few or too many sides");
    const double topScale = requireTop(top) ? 0 : top / x_radius;
    // Many sides can make an edge too short even when the radii are not. The chord is 2 r sin(pi /
    // sides), taken with the smaller radius at the smaller end; a radius of 1 with 6 sides gives
    // 1.
    requireSizes(std::min(x_radius, y_radius) * (topScale > 0 ? std::min(topScale, 1.0) : 1) * 2 *
                 std::sin(SPA_PI / sides));
    std::vector<SPAvector> base;
    for (int i = 0; i < sides; ++i) {
      base.emplace_back(x_radius * std::cos(SPA_2PI * i / sides), y_radius * std::sin(SPA_2PI * i / sides), 0);
    }
    return taperedPrism(base, height, topScale);
  });
}

outcome api_make_sphere(double radius, BODY*& body) {
  return make(body, [&] {
    requireSizes(radius);
    return wholeSurface(sphere({}, radius));
  });
}

outcome api_make_torus(double major, double minor, BODY*& body) {
  return make(body, [&] {
    requireSizes(major, minor);
    return wholeSurface(torus({}, {0, 0, 1}, major, minor));
  });
}

outcome api_make_planar_disk(const SPAposition& centre, const SPAunit_vector& normal, double radius, FACE*& disk) {
  // The result is a lone face rather than a body, so it does not go through make.
  disk = nullptr;
  return apiCall([&] {
    requirePlane(centre, normal);
    requireSizes(radius);
    EDGE* rim = wholeEdge(ellipse(centre, normal, make_ortho(normal) * radius));
    disk = new FACE(loopOf(rim, FORWARD), nullptr, new SURFACE(plane(centre, normal)));
  });
}

outcome api_make_wire(std::span<const SPAposition> points, BODY*& body) {
  return make(body, [&] { return polyline(points); });
}
