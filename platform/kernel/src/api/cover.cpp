/*
 * Turns loose edges or wires into a sheet body of planar faces. The curves are taken in world
 * space as stretches, repeats are dropped, and the rest become the links of a network from which
 * the patches are found. A builder makes the faces and shares edges and vertices between them. The
 * links it used tell which inputs were covered, and each public function deals with the others in
 * its own way. The last function stands apart and tells a face's outer loop from its holes.
 */
#include "kernel/cover.h"

#include <algorithm>
#include <map>

#include "geometry/box_pairs.h"
#include "geometry/contacts.h"
#include "geometry/patches.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/edge_stretches.h"

using namespace kernel;

namespace {

// Tests five sample points, and one way only. A line from 0 to 4 lies on a line from 0 to 10 but
// not the reverse, so equality needs both calls.
bool liesOn(const bounded_curve& a, const bounded_curve& b, double tolerance) {
  return std::ranges::all_of(std::array{0.0, 1.0, 0.5, 0.2, 0.7},
                             [&](double fraction) { return b.test_point(pointAlong(a, fraction), tolerance); });
}

// The positions of the stretches that repeat no earlier one.
std::vector<int> distinctOf(const Stretches& stretches, double tolerance) {
  const std::vector<SPAbox> boxes = boxesOf(stretches);
  std::vector<bool> repeats(stretches.size());
  for (const auto& [a, b] : overlappingPairs(boxes, tolerance)) {
    // Equal stretches have equal boxes, so comparing the middles spares most pairs the costlier
    // curve tests.
    if (!same_point(boxes[a].mid(), boxes[b].mid(), 2 * tolerance)) continue;
    if (liesOn(stretches[a], stretches[b], tolerance) && liesOn(stretches[b], stretches[a], tolerance))
      repeats[b] = true;
  }
  std::vector<int> distinct;
  for (int i = 0; i < std::ssize(stretches); ++i) {
    if (!repeats[i]) distinct.push_back(i);
  }
  return distinct;
}

// Makes faces that share the edge of each link and the vertex of each joint.
class SheetBuilder {
 public:
  // Keeps a reference, so the network must outlive the builder. The slots for vertices and edges
  // stay null until a ring needs them.
  explicit SheetBuilder(const Network& network)
      : network_(network), vertices_(network.jointCount()), edges_(network.links().size()) {}

  Held<BODY> build(const std::vector<Patch>& patches) {
    std::vector<FACE*> faces;
    for (const Patch& patch : patches) {
      std::vector<LOOP*> loops;
      for (const Network::Walk& ring : patch.rings) loops.push_back(loopAlong(ring));
      faces.push_back(new FACE(chainUp(loops), nullptr, new SURFACE(patch.flat)));
      faces.back()->set_sides(DOUBLE_SIDED);
    }
    // With no patches there is no body, and the callers pass the null on as their sheet.
    return faces.empty() ? nullptr : makeBody(faces);
  }

  // An edge is made only when a ring runs along its link, so this means something only after
  // build().
  bool uses(int link) const { return edges_[link] != nullptr; }

 private:
  VERTEX* vertexAt(int joint) {
    if (!vertices_[joint]) vertices_[joint] = makeVertex(network_.position(joint));
    return vertices_[joint];
  }

  LOOP* loopAlong(const Network::Walk& ring) {
    std::vector<std::pair<EDGE*, REVBIT>> uses;
    for (const auto& [link, backwards] : ring) {
      // The edge runs the link's own way whichever ring asks first. A second face along the link
      // finds the edge here and differs only in its sense.
      if (!edges_[link])
        edges_[link] = makeEdge(network_.links()[link], vertexAt(network_.from({link})), vertexAt(network_.to({link})));
      uses.emplace_back(edges_[link], backwards ? REVERSED : FORWARD);
    }
    return makeLoop(uses);
  }

  const Network& network_;
  std::vector<VERTEX*> vertices_;
  std::vector<EDGE*> edges_;
};

// For each link, the parameters at which its block meets another that it meets nowhere else. A touch that would close
// a ring of blocks is left out: the space between them is no outline's inside.
std::vector<std::vector<double>> loneTouches(const Network& network) {
  const Stretches& links = network.links();
  // Each block goes by its first link, and -1 marks links that belong to no block.
  std::vector<int> blockOf(links.size(), -1);
  for (const std::vector<int>& block : network.blocks()) {
    for (const int link : block) blockOf[link] = block.front();
  }
  struct Touch {
    int a, b;
    curve_curve_int place;
  };
  std::map<std::pair<int, int>, std::vector<Touch>> touches;
  for (const auto& [a, b] : overlappingPairs(boxesOf(links), network.tolerance())) {
    if (blockOf[a] < 0 || blockOf[b] < 0 || blockOf[a] == blockOf[b]) continue;
    // The sorted key gathers the touches of two blocks in one entry, whichever way round their
    // links came.
    for (const curve_curve_int& place : contactsOf(links[a], links[b], network.tolerance()))
      touches[std::minmax(blockOf[a], blockOf[b])].push_back({a, b, place});
  }
  std::vector<std::vector<double>> params(links.size());
  DisjointSets joined = network.connections();
  for (const auto& [blocks, all] : touches) {
    const Touch& first = all.front();
    const auto isElsewhere = [&](const Touch& touch) {
      return !same_point(touch.place.int_point, first.place.int_point, network.tolerance());
    };
    // Two blocks that meet at more than one place are skipped, and so are two that are already
    // connected. Of three circles that touch each other, two touches are taken and the third,
    // which would close the ring, is not.
    if (std::ranges::any_of(all, isElsewhere) || joined.find(first.a) == joined.find(first.b)) continue;
    joined.join(first.a, first.b);
    params[first.a].push_back(first.place.param1);
    params[first.b].push_back(first.place.param2);
  }
  return params;
}

struct Covering {
  Held<BODY> sheet;
  std::vector<bool> used;    // for each stretch
  bool lostOutline = false;  // some ring of links bounds no face: it is not flat, too thin, or crosses
};

bool leavesARingOut(const Network& network, const SheetBuilder& builder) {
  const std::vector<std::vector<int>> rings = network.blocks();
  return std::ranges::any_of(rings, [&](const std::vector<int>& block) {
    // One link without an edge is enough for its block to count as left out. Links outside all
    // blocks, such as loose ends, do not matter here.
    return !std::ranges::all_of(block, [&](int link) { return builder.uses(link); });
  });
}

// The used flags go by the given stretches, not by links. A stretch counts as used once any piece
// of it bounds a face, and one dropped as a repeat stays unused.
Covering cover(const Stretches& stretches, double tolerance, const PatchOptions& options) {
  // Holds the stretch behind each link and must stay in step with links.
  std::vector<int> sources = distinctOf(stretches, tolerance);
  Stretches links;
  for (const int source : sources) links.push_back(stretches[source]);
  if (options.nest) {
    // A hole that touches its rim, or another hole, needs a vertex there.
    const std::vector<std::vector<double>> cuts = loneTouches({links, tolerance});
    for (size_t link = 0; link < cuts.size(); ++link) {
      const Stretches pieces = cutAt(links[link], cuts[link], tolerance);
      // The first piece takes the link's place and the others go to the end, so the remaining cuts
      // keep their indices. If the sources are 0, 2, 3 and link 1 is cut in two, the new link 3
      // gets source 2.
      links[link] = pieces.front();
      links.insert(links.end(), pieces.begin() + 1, pieces.end());
      sources.resize(links.size(), int{sources[link]});
    }
  }
  const Network network(std::move(links), tolerance);
  SheetBuilder builder(network);
  Covering covering{builder.build(patchesOf(network, options)), std::vector<bool>(stretches.size())};
  for (int link = 0; link < std::ssize(sources); ++link) {
    if (builder.uses(link)) covering.used[sources[link]] = true;
  }
  covering.lostOutline = leavesARingOut(network, builder);
  return covering;
}

// Cuts each stretch where another ends on it.
Stretches cutAtJunctions(const Stretches& stretches, double gap) {
  std::vector<std::vector<double>> cuts(stretches.size());
  // Notes the parameter on the passing stretch nearest to each end of the other. If one ends at
  // (4, 0.001) beside a line along x and the gap is 0.01, the line is cut at (4, 0).
  const auto noteEnds = [&](int ending, int passing) {
    for (const SPAposition& end : {stretches[ending].start_point(), stretches[ending].end_point()}) {
      const curve_foot foot = stretches[passing].closest_point(end);
      if (same_point(foot.position, end, gap)) cuts[passing].push_back(foot.param);
    }
  };
  for (const auto& [a, b] : overlappingPairs(boxesOf(stretches), gap)) {
    noteEnds(a, b);
    noteEnds(b, a);
  }
  Stretches pieces;
  for (size_t i = 0; i < stretches.size(); ++i)
    std::ranges::copy(cutAt(stretches[i], cuts[i], gap), std::back_inserter(pieces));
  return pieces;
}

Stretches worldStretchesOf(const ENTITY_LIST& entities) {
  Stretches stretches;
  for (const ENTITY* entity : entities)
    std::ranges::copy(kernel::worldStretchesOf(entity), std::back_inserter(stretches));
  return stretches;
}

}  // namespace

outcome api_cover_planar_edges(const ENTITY_LIST& edges, BODY*& sheet, ENTITY_LIST& uncovered, bool nest) {
  sheet = nullptr;
  return apiCall([&] {
    const std::vector<EDGE*> all = requireFreeEdges(edges);
    Covering covering = cover(worldStretchesOf(edges), SPAresabs, {.nest = nest});
    // Relies on one stretch for each edge, in the same order. The sheet has edges of its own, so
    // the covered originals are deleted, while the others live on in the uncovered list.
    for (size_t i = 0; i < all.size(); ++i)
      covering.used[i] ? void(api_del_entity(all[i])) : void(uncovered.add(all[i]));
    // The sheet is handed over last, so a failure before this leaves the caller a null and the
    // holder frees the body.
    sheet = covering.sheet.release();
  });
}

outcome api_cover_planar_wires(const ENTITY_LIST& wires, BODY*& sheet, ENTITY_LIST& uncovered, bool nest) {
  // The edges of a slice meet only as closely as the surfaces were intersected.
  constexpr double kSliceTolerance = 1e-6;
  sheet = nullptr;
  return apiCall([&] {
    const auto isWireBody = [](const ENTITY* entity) { return is_BODY(entity) && is_wire_body(entity); };
    require(std::ranges::all_of(wires, isWireBody), API_BAD_ARGUMENT, "only wire bodies can be covered");
    const Stretches stretches = worldStretchesOf(wires);
    // Edges that the wires join at a vertex are joined however far their curves end from it.
    double tolerance = std::max(SPAresabs, kSliceTolerance);
    // Twice the gap, because two curves may miss their common vertex on opposite sides: with 0.01
    // each, their ends are 0.02 apart.
    for (const ENTITY* wire : wires) tolerance = std::max(tolerance, 2 * widestEndGapOf(wire));
    Covering covering = cover(stretches, tolerance, {.nest = nest, .followLinks = true});
    for (size_t i = 0; i < stretches.size(); ++i) {
      // The wires are all deleted below, so what was not covered is given back as new edges made
      // from the world stretches.
      if (!covering.used[i]) uncovered.add(makeEdge(stretches[i]).release());
    }
    api_del_entity_list(wires);
    sheet = covering.sheet.release();
  });
}

outcome api_heal_edges_to_regions(const ENTITY_LIST& edges, double gap, double shortest, BODY*& sheet, bool nest) {
  sheet = nullptr;
  return apiCall([&] {
    requireUsable(gap, shortest);
    gap = std::max(gap, SPAresabs);
    Stretches stretches = worldStretchesOf(edges);
    // Short stretches go before the cutting, so short pieces that the cutting itself makes are
    // kept.
    std::erase_if(stretches, [&](const bounded_curve& stretch) { return stretch.length() <= shortest; });
    Covering covering = cover(cutAtJunctions(stretches, gap), gap, {.nest = nest});
    // Here a ring that bounds no face fails the whole call. The given edges are left in place
    // either way.
    require(!covering.lostOutline, API_FAILED, "an outline cannot be covered");
    sheet = covering.sheet.release();
  });
}

outcome api_loop_external(const LOOP* loop, bool& external) {
  return apiCall([&] {
    requireAlive(loop);
    const plane* flat = equation_of<plane>(loop->face());
    require(flat, API_UNSUPPORTED, "the loop's face is not planar");
    SPAvector area;
    for (const COEDGE* coedge : loop->coedges()) {
      // The areas swept from one fixed point add up to the area vector of the closed loop. Edges
      // without a curve sweep nothing.
      if (coedge->edge()->geometry()) area += sweptArea(stretchOf(coedge), loop->start()->start_pos());
    }
    // On a forward face an outer loop runs counterclockwise about the plane's normal, giving a
    // positive product, and a hole gives a negative one. On a reversed face both signs flip, and
    // so does the comparison.
    external = (area % flat->normal > 0) == (loop->face()->sense() == FORWARD);
  });
}
