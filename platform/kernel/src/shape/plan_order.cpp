/*
 * Sorts a plan's faces, loops and wires by keys made from the operands and the geometry, not from
 * addresses in memory. A key holds the lowest rank among an item's origins, then its rounded box.
 * Edges stay where they are, since coedges refer to them by index. Coedges get their origins here,
 * before the loops and wires that hold them are compared.
 */
#include <algorithm>

#include "shape/plan.h"

namespace kernel {
namespace {

class Order {
 public:
  Order(Plan& plan, const std::vector<Operand>& operands) : plan_(plan) {
    for (const Operand& operand : operands) {
      // An entity met again keeps its first rank and adds none, so ranks run without gaps.
      for (const TOPOLOGY* entity : topologyOf(operand.body)) ranks_.emplace(entity, ranks_.size());
    }
    SPAbox whole;
    for (const Plan::Edge& edge : plan.edges) whole |= edge.place;
    origin_ = whole.empty() ? SPAposition() : whole.low();
    grid_ = std::max(1.1e-6 * whole.diagonal(), 1e-12);
  }

  void apply() {
    // Origins are sorted first because keyOf reads only the front one.
    for (Plan::Vertex& vertex : plan_.vertices) sortOrigins(vertex.origins);
    for (Plan::Edge& edge : plan_.edges) sortOrigins(edge.origins);
    for (Plan::Face& face : plan_.faces) {
      sortOrigins(face.origins);
      orderLoops(face);
    }
    sortBy(plan_.faces, [&](const Plan::Face& face) { return keyOf(face.origins, face.place); });
    for (Plan::Path& wire : plan_.wires) {
      for (Plan::Coedge& coedge : wire) traceCoedge(coedge, nullptr);
    }
    sortBy(plan_.wires, [&](const Plan::Path& wire) { return keyOf(wire.front()); });
  }

 private:
  using Key = std::pair<size_t, std::array<double, 6>>;

  template <class Item, class KeyOf>
  static void sortBy(std::vector<Item>& items, KeyOf keyOf) {
    if (items.size() < 2) return;
    std::vector<std::pair<decltype(keyOf(items[0])), size_t>> keys;
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(keyOf(items[i]), i);
    // The index settles equal keys, so such items keep their order.
    std::ranges::sort(keys);
    std::vector<Item> sorted;
    for (const auto& [key, i] : keys) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
  }

  void sortOrigins(std::vector<TOPOLOGY*>& origins) const {
    sortBy(origins, [&](const TOPOLOGY* origin) { return ranks_.at(origin); });
  }

  // Positions are rounded so that noise does not decide between items that lie level.
  Key keyOf(const std::vector<TOPOLOGY*>& origins, const SPAbox& place) const {
    // With 40 ranked entities, an item without origins gets 40, after the survivors' 0 to 39.
    Key key{origins.empty() ? ranks_.size() : ranks_.at(origins.front()), {}};
    for (int axis = 0; axis < 3 && !place.empty(); ++axis) {
      // On a grid of 1.1e-4, offsets of 2.5 and 2.50001 both round to 22727 and count as level.
      key.second[axis] = std::round((place.range(axis).start_pt() - origin_.coordinate(axis)) / grid_);
      key.second[axis + 3] = std::round((place.range(axis).end_pt() - origin_.coordinate(axis)) / grid_);
    }
    return key;
  }

  Key keyOf(const Plan::Coedge& coedge) const { return keyOf(coedge.origins, plan_.edges[coedge.edge].place); }

  // A coedge descends from the coedges that its edge's origins had in its face's origins, or in a wire.
  void traceCoedge(Plan::Coedge& coedge, const Plan::Face* face) const {
    for (const TOPOLOGY* edge : plan_.edges[coedge.edge].origins) {
      for (COEDGE* old : coedgesOf(static_cast<const EDGE*>(edge))) {
        // Where a face has both coedges of an edge, as at a seam, only the one of the same sense
        // is an origin.
        const bool otherSide = old->sense() != coedge.sense && old->partner() && old->partner()->face() == old->face();
        const bool related = face ? std::ranges::count(face->origins, old->face()) > 0 : old->wire() != nullptr;
        if (related && !otherSide) coedge.origins.push_back(old);
      }
    }
    sortOrigins(coedge.origins);
  }

  void orderLoops(Plan::Face& face) const {
    for (Plan::Path& loop : face.loops) {
      for (Plan::Coedge& coedge : loop) traceCoedge(coedge, &face);
      const auto first = std::ranges::min_element(loop, {}, [&](const auto& coedge) { return keyOf(coedge); });
      // Rotating changes where the loop starts but not its cyclic order.
      std::rotate(loop.begin(), first, loop.end());
    }
    // A loop that spans the whole face, as an outer boundary does, comes first.
    sortBy(face.loops, [&](const Plan::Path& loop) {
      SPAbox place;
      for (const Plan::Coedge& coedge : loop) place |= plan_.edges[coedge.edge].place;
      // False sorts first; loops alike in this are ordered by their first coedge, so they must be
      // rotated before.
      return std::pair(place.diagonal() < face.place.diagonal() - grid_, keyOf(loop.front()));
    });
  }

  Plan& plan_;
  // Its size also serves as the rank of items without origins.
  std::unordered_map<const TOPOLOGY*, size_t> ranks_;
  SPAposition origin_;
  double grid_;
};

}  // namespace

void putInOrder(Plan& plan, const std::vector<Operand>& operands) { Order(plan, operands).apply(); }

}  // namespace kernel
