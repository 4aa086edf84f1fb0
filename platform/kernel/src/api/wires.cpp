/*
 * Makes wire bodies from loose edges or from points with bulges, and answers questions about
 * wires: closure, length, self-intersection and plane. Loose edges are first turned into a network
 * of links and joints, found by position; edges that meet are then made to share a vertex, and
 * each connected group is walked into a wire. Closure is judged by shared vertices, whereas
 * self-intersection is judged by positions in the world.
 */
#include "kernel/wires.h"

#include <algorithm>
#include <numeric>

#include "geometry/network.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/edge_stretches.h"

using namespace kernel;

namespace {

Network networkOf(std::span<EDGE* const> edges) {
  ENTITY_LIST distinct;
  for (EDGE* edge : edges) distinct.add(edge);
  require(!edges.empty() && distinct.count() == std::ssize(edges), API_BAD_ARGUMENT, "a wire needs distinct edges");
  // Link numbers serve as indices into the caller's edges later on, so links must keep the order
  // of the edges.
  Stretches links;
  for (const EDGE* edge : requireFreeEdges(distinct)) links.push_back(stretchOf(edge));
  return {std::move(links), SPAresabs};
}

// Edges that meet come to share the first of their vertices.
void shareVertices(std::span<EDGE* const> edges, const Network& network) {
  ENTITY_LIST before;
  ENTITY_LIST kept;
  for (const EDGE* edge : edges) before.add({edge->start(), edge->end()});
  for (int joint = 0; joint < network.jointCount(); ++joint) {
    const Network::Step first = network.leaving(joint).front();
    VERTEX* vertex = first.backwards ? edges[first.link]->end() : edges[first.link]->start();
    kept.add(vertex);
    for (const auto& [link, atEnd] : network.leaving(joint))
      atEnd ? edges[link]->set_end(vertex) : edges[link]->set_start(vertex);
  }
  // Vertices go only after all joints are done and no edge refers to them. If one edge ends at Q
  // and the next starts at a separate vertex there, the first one's Q is kept and the other
  // deleted.
  for (ENTITY* vertex : before) {
    if (kept.lookup(vertex) < 0) delete vertex;
  }
}

Held<BODY> wireAlong(const Network::Walk& walk, std::span<EDGE* const> edges) {
  std::vector<COEDGE*> coedges;
  for (const auto& [link, backwards] : walk) coedges.push_back(new COEDGE(edges[link], backwards ? REVERSED : FORWARD));
  linkAsWire(coedges);
  return makeBody({}, std::array{new WIRE(coedges.front())});
}

bounded_curve bulgedStretch(const SPAposition& from, const SPAposition& to, double bulge,
                            const SPAunit_vector& normal) {
  // A flatter arc has a centre too far away to be worked with.
  constexpr double kSlightestBulge = 1e-8;
  const SPAvector chord = to - from;
  requireUsable(bulge);
  // Half the chord times the bulge is the height of the arc. With SPAresabs at 1e-6, a chord of 2
  // and a bulge of 1e-7 rise by 1e-7 and give a straight line.
  if (std::abs(bulge) <= kSlightestBulge || std::abs(bulge) * chord.len() / 2 <= SPAresabs)
    return {straight(from, normalise(chord)), {0, chord.len()}};
  // Straight stretches have returned by now, so only arcs are held to the plane.
  require(std::abs(chord % normal) <= toleranceAt(from, SPAresabs), API_BAD_ARGUMENT, "an arc leaves the wire's plane");
  // The bulge is the tangent of a quarter of the arc's angle. For a chord of 2, a bulge of 1 puts
  // the centre at mid-chord and gives a half turn of radius 1; a bulge of 0.5 puts it 0.75 to the
  // side, with radius 1.25. A negative bulge moves the centre across the chord and flips the axis.
  const SPAvector toCentre = chord / 2 + normal * chord * ((1 - bulge * bulge) / (4 * bulge));
  return {ellipse(from + toCentre, bulge > 0 ? normal : -normal, -toCentre), {0, 4 * std::atan(std::abs(bulge))}};
}

bool isWire(const ENTITY* entity) { return entity_cast<WIRE>(entity) || is_wire_body(entity); }

void requireWire(const ENTITY* entity) { require(isWire(entity), API_BAD_ARGUMENT, "the entity is not a wire"); }

// Edges that an operation has fitted lie a little off their plane.
double flatnessTolerance() { return std::max(SPAresabs, 1e-6); }

// The normal, in the world, of a face whose edges lie in the plane; nothing when the face is not flat.
std::optional<SPAunit_vector> normalWithin(const FACE* face, const plane& flat) {
  if (!face->geometry()) return {};
  const std::unique_ptr<surface> carrier = face->geometry()->equation().copy();
  *carrier *= get_owner_transf(face);
  const auto* net = dynamic_cast<const spline*>(carrier.get());
  if (net ? !net->planar(flatnessTolerance()) : carrier->type() != plane_type) return {};
  const bool along = carrier->point_normal(flat.root_point) % flat.normal > 0;
  // Two reversals cancel: a carrier facing against the plane under a REVERSED face gives
  // flat.normal.
  return along == (face->sense() == FORWARD) ? flat.normal : -flat.normal;
}

}  // namespace

outcome api_make_ewires(std::span<EDGE* const> edges, std::vector<BODY*>& bodies) {
  bodies.clear();
  return apiCall([&] {
    const Network network = networkOf(edges);
    shareVertices(edges, network);
    for (const std::vector<int>& group : network.connections().groups())
      bodies.push_back(wireAlong(network.walkThrough(group), edges).release());
  });
}

outcome api_make_ewire(std::span<EDGE* const> edges, BODY*& body) {
  body = nullptr;
  return apiCall([&] {
    const Network network = networkOf(edges);
    const std::vector<std::vector<int>> groups = network.connections().groups();
    // Checked before shareVertices, so that a refusal here leaves the edges with their own
    // vertices.
    require(groups.size() == 1, WIRE_NOT_CONNECTED, "the edges do not make one wire");
    shareVertices(edges, network);
    body = wireAlong(network.walkThrough(groups.front()), edges).release();
  });
}

outcome api_make_kwire(const SPAunit_vector& normal, std::span<const SPAposition> points,
                       std::span<const double> bulges, BODY*& body) {
  body = nullptr;
  return apiCall([&] {
    // Four points use bulges 0 to 2; further ones are ignored.
    require(points.size() >= 2 && bulges.size() + 1 >= points.size(), API_BAD_ARGUMENT,
            "a wire needs two points, and a bulge for each but the last");
    Stretches stretches;
    for (size_t i = 0; i < points.size(); ++i) {
      requireUsable(points[i].x(), points[i].y(), points[i].z());
      // A repeated point adds no stretch, and the bulge leading to it is dropped.
      if (i > 0 && !same_point(points[i - 1], points[i]))
        stretches.push_back(bulgedStretch(points[i - 1], points[i], bulges[i - 1], normal));
    }
    require(!stretches.empty(), GEOMETRY_DEGENERATE, "the wire has no length");

    VERTEX* const first = makeVertex(points.front());
    std::vector<COEDGE*> coedges;
    for (const bounded_curve& stretch : stretches) {
      // Only the last stretch may return to the first vertex; a wire that passes its starting
      // point midway gets another vertex there.
      const bool closes = &stretch == &stretches.back() && same_point(points.back(), points.front());
      VERTEX* start = coedges.empty() ? first : coedges.back()->end();
      coedges.push_back(
          new COEDGE(makeEdge(stretch, start, closes ? first : makeVertex(stretch.end_point())), FORWARD));
    }
    linkAsWire(coedges);
    body = makeBody({}, std::array{new WIRE(coedges.front())}).release();
  });
}

outcome api_closed_wire(const ENTITY* wire) {
  return apiCall([&] {
    requireWire(wire);
    // Vertices are counted by identity, so ends that merely lie at the same place count as free. A
    // ring of one edge with one vertex counts 2 there and is closed; an open chain has a count of
    // 1 at both its ends. Branches do not matter here.
    std::unordered_map<const VERTEX*, int> endsAt;
    for (const EDGE* edge : entities_of<EDGE>(wire)) {
      if (!edge->geometry()) continue;
      ++endsAt[edge->start()];
      ++endsAt[edge->end()];
    }
    const bool hasFreeEnd = std::ranges::any_of(endsAt, [](const auto& entry) { return entry.second == 1; });
    require(!endsAt.empty() && !hasFreeEnd, WIRE_NOT_CLOSED, "the wire is not closed");
  });
}

outcome api_wire_len(const ENTITY* wire, double& length) {
  length = 0;
  return apiCall([&] {
    requireWire(wire);
    for (const EDGE* edge : entities_of<EDGE>(wire)) length += edge->length();
  });
}

outcome api_check_wire_self_inters(const ENTITY* wire) {
  return apiCall([&] {
    requireWire(wire);
    const Network network(worldStretchesOf(wire), SPAresabs);
    std::vector<int> all(network.links().size());
    std::iota(all.begin(), all.end(), 0);
    bool branches = false;
    // A plain joint has two links leaving it, a free end one; a third means a branch.
    for (int joint = 0; joint < network.jointCount(); ++joint) branches |= network.leaving(joint).size() > 2;
    require(!branches && !network.crossesItself(all), WIRE_SELF_INTERSECTS, "the wire intersects itself");
  });
}

bool is_planar_wire(const ENTITY* wire) {
  // This accepts every fit but kTwisted, while get_plane_from_entity insists on kFlat, so a wire
  // may pass here and still yield no plane there.
  return isWire(wire) && fitPlane(worldStretchesOf(wire), flatnessTolerance()).kind != PlaneFit::kTwisted;
}

std::optional<plane> get_plane_from_entity(const ENTITY* entity) {
  if (!entity) return {};
  const PlaneFit fit = fitPlane(worldStretchesOf(entity), flatnessTolerance());
  if (fit.kind != PlaneFit::kFlat) return {};
  const std::vector<FACE*> faces = is_EDGE(entity) ? std::vector<FACE*>() : entities_of<FACE>(entity);
  // Flat edges do not prove a flat face: a hemisphere is bounded by a flat circle.
  if (!std::ranges::all_of(faces, [&](const FACE* face) { return normalWithin(face, fit.flat).has_value(); }))
    return {};
  // The first face alone decides which way the normal points.
  return faces.empty() ? fit.flat : plane(fit.flat.root_point, *normalWithin(faces.front(), fit.flat));
}
