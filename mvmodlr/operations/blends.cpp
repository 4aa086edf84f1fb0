/*
 * Turns sub-entity ids into kernel edges, sorts the edges into groups, and has the kernel chamfer
 * or fillet them group by group. Chamfers with a base face are grouped into connected chains, so
 * that the two distances can be put on the right sides of a chain; fillets are grouped by radius.
 * Ids are resolved before the index is reset, and the body is changed only after that.
 */
#include "operations/blends.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "geometry/comparisons.h"
#include "kernel/blending.h"
#include "kernel/edges.h"
#include "kernel/query.h"
#include "runtime/messages.h"

namespace {

// A chain of connected edges.
struct ChamferGroup {
  SPAposition start;
  SPAposition end;
  ENTITY_LIST edges;
  bool reversed = false;  // the base face lies to the right of the first edge
};

// Null for an id of another type, without asking the index.
ENTITY* edgeOf(const SubentIndex& index, const MvDbSubentId& id) {
  return id.type() == MvDb::kEdgeSubentType ? index.entityOf(id) : nullptr;
}

// Adds the edge if it touches an end of the chain.
bool join(ChamferGroup& group, EDGE* edge) {
  SPAposition start, end;
  api_get_curve_ends(edge, start, end);
  // Tries the edge in both directions against both tips, and moves the tip that matches to the
  // edge's far end. With a chain from A to B and an edge from C to B, the second direction matches
  // B, and the chain then runs from A to C.
  for (const auto& [near, far] : {std::pair(start, end), std::pair(end, start)}) {
    for (SPAposition* tip : {&group.start, &group.end}) {
      if (!samePointAtResabs(near, *tip)) continue;
      *tip = far;
      group.edges.add(edge);
      return true;
    }
  }
  return false;
}

std::vector<ChamferGroup> chainsOf(std::vector<EDGE*> edges) {
  std::vector<ChamferGroup> groups;
  while (!edges.empty()) {
    ChamferGroup& group = groups.emplace_back(ChamferGroup{.edges = {edges.front()}});
    api_get_curve_ends(edges.front(), group.start, group.end);
    edges.erase(edges.begin());
    // Passes repeat until one adds nothing, since an edge passed over earlier may touch the chain
    // once it has grown. Starting from 1-2 with 3-4 and 2-3 left, the first pass takes 2-3, the
    // second 3-4.
    for (bool grew = true; grew;) grew = std::erase_if(edges, [&](EDGE* edge) { return join(group, edge); }) > 0;
  }
  return groups;
}

void markReversedChamferGroups(std::vector<ChamferGroup>& groups, const FACE* baseFace) {
  const std::vector<COEDGE*> boundary = entities_of<COEDGE>(baseFace);
  for (ChamferGroup& group : groups) {
    // Only the first edge of a chain is looked up, and its sense decides for the whole chain. If
    // that edge doesn't bound the base face, the chain counts as not reversed.
    const auto onBase = std::ranges::find(boundary, group.edges.first(), &COEDGE::edge);
    group.reversed = onBase != boundary.end() && (*onBase)->sense() == REVERSED;
  }
}

bool chamferEdgeGroup(const ChamferGroup& group, double baseDistance, double otherDistance) {
  // The kernel takes the left distance first. For base 2 and other 5, a reversed chain is passed 5
  // and 2.
  return succeededOrReported(group.reversed ? api_chamfer_edges(group.edges, otherDistance, baseDistance)
                                            : api_chamfer_edges(group.edges, baseDistance, otherDistance));
}

// An earlier fillet may have consumed some of the edges.
bool filletRemainingEdges(BODY* body, const ENTITY_LIST& edges, double radius) {
  ENTITY_LIST present, remaining;
  api_get_edges(body, present);
  for (ENTITY* edge : edges) {
    // The lookup gives a negative index for an edge that is no longer in the body.
    if (present.lookup(edge) >= 0) remaining.add(edge);
  }
  // With no edges left there is nothing to do, which counts as success.
  return remaining.empty() || succeededOrReported(api_blend_edges(remaining, radius));
}

}  // namespace

Mvad::ErrorStatus chamferBodyEdges(SubentIndex& index, const MvDbSubentIdArray& edgeIds, const MvDbSubentId& baseFaceId,
                                   double baseDistance, double otherDistance) {
  if (baseDistance < 0 || otherDistance < 0) return Mvad::eInvalidInput;
  ENTITY_LIST edges;
  for (const MvDbSubentId& id : edgeIds) edges.add(edgeOf(index, id));
  if (edges.empty()) return Mvad::eInvalidInput;

  // The face has to be found before the reset, as the index is needed to resolve its id.
  const FACE* baseFace = entity_cast<FACE>(index.entityOf(baseFaceId));
  index.reset();
  return chamferEdgeGroups(edges, baseFace, baseDistance, otherDistance) ? Mvad::eOk : Mvad::eModelingFailure;
}

bool chamferEdgeGroups(const ENTITY_LIST& edges, const FACE* baseFace, double baseDistance, double otherDistance) {
  // Without a base face the distances serve as left and right for all edges in one call, and a
  // failure isn't reported to the user.
  if (!baseFace) return chamferEdgesPlain(edges, baseDistance, otherDistance);
  std::vector<ChamferGroup> groups = chainsOf(edges.array<EDGE>());
  markReversedChamferGroups(groups, baseFace);
  bool succeeded = true;
  // The &= still makes the call after a failure, where && would skip the remaining chains.
  for (const ChamferGroup& group : groups) succeeded &= chamferEdgeGroup(group, baseDistance, otherDistance);
  return succeeded;
}

bool chamferEdgesPlain(const ENTITY_LIST& edges, double leftDistance, double rightDistance) {
  return api_chamfer_edges(edges, leftDistance, rightDistance).ok();
}

Mvad::ErrorStatus filletBodyEdges(BODY* body, SubentIndex& index, const MvDbSubentIdArray& edgeIds,
                                  const MvDoubleArray& radii) {
  // Surplus radii are ignored.
  if (radii.size() < edgeIds.size()) return Mvad::eInvalidInput;
  std::map<double, ENTITY_LIST> groups;
  auto radius = radii.begin();
  for (const MvDbSubentId& id : edgeIds) {
    // Such a radius has no place in the order of the groups.
    if (std::isnan(*radius)) return Mvad::eInvalidInput;
    // The radius advances with each id, edge or not, which keeps the pairs aligned. Radii 3, 1, 1
    // give one group of radius 1 with the second and third edges, then one of radius 3.
    groups[*radius++].add(edgeOf(index, id));
  }
  index.reset();

  bool succeeded = true;
  for (const auto& [groupRadius, edges] : groups) succeeded &= filletRemainingEdges(body, edges, groupRadius);
  return succeeded ? Mvad::eOk : Mvad::eModelingFailure;
}
