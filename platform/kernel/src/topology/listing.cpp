#include <algorithm>
#include <bit>
#include <span>
#include <unordered_map>

#include "kernel/flat_table.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/graph.h"

namespace kernel {
namespace {

// Walks down from an entity, no further than the types asked for need.
class Listing {
 public:
  explicit Listing(int types) : types_(types) {}

  std::vector<TOPOLOGY*> below(const ENTITY* top) && {
    top_ = top;
    auto* entity = const_cast<ENTITY*>(top);
    visitAs<BODY, LUMP, SHELL, WIRE, FACE, LOOP, COEDGE, EDGE, VERTEX>(entity);
    return std::move(found_);
  }

 private:
  template <class... Types>
  void visitAs(ENTITY* entity) {
    (visit(entity_cast<Types>(entity)), ...);
  }

  template <class T>
  void visit(T* entity) {
    if (!entity) return;
    constexpr bool kShared = T::kType == EDGE_TYPE || T::kType == VERTEX_TYPE;
    // Nothing below the top is the top, so it need not be remembered: a vertex's listing then allocates nothing.
    if (kShared && entity != top_ && !seen_.add(addressKey(entity), true)) return;
    if (types_ & T::kType) found_.push_back(entity);
    // The type bits fall from the top of the graph down.
    if (types_ & (T::kType - 1)) descend(entity);
  }

  template <class T>
  void visitChain(T* first) {
    for (T* link = first; link; link = link->next()) visit(link);
  }

  void descend(BODY* body) {
    visitChain(body->lump());
    visitChain(body->wire());
  }

  void descend(LUMP* lump) { visitChain(lump->shell()); }

  void descend(SHELL* shell) {
    visitChain(shell->face());
    visitChain(shell->wire());
  }

  void descend(FACE* face) { visitChain(face->loop()); }

  // The walk goes the way that the first edge runs, so reversing the ring, as mirroring does, keeps the order.
  void descend(LOOP* loop) {
    std::vector<COEDGE*> ring = loop->coedges();
    if (!ring.empty() && ring.front()->sense() == REVERSED) std::reverse(ring.begin() + 1, ring.end());
    for (COEDGE* coedge : ring) visit(coedge);
  }

  void descend(WIRE* wire) {
    for (COEDGE* coedge : wire->coedges()) visit(coedge);
  }

  void descend(COEDGE* coedge) { visit(coedge->edge()); }

  void descend(EDGE* edge) {
    visit(edge->start());
    visit(edge->end());
  }

  void descend(VERTEX*) {}

  int types_;
  const ENTITY* top_ = nullptr;
  std::vector<TOPOLOGY*> found_;
  FlatTable<bool> seen_;  // the edges and vertices met
};

void addOwners(ENTITY* entity, ENTITY_LIST& found, int types) {
  for (; entity; entity = entity->owner()) {
    if (entity->identity(1) & types) found.add(entity);
  }
}

constexpr int kCoedgeOwners = COEDGE_TYPE | WIRE_TYPE | LOOP_TYPE | FACE_TYPE | SHELL_TYPE | LUMP_TYPE | BODY_TYPE;

// The owners of a coedge rise through the type bits, up to the body, so the climb ends above the highest type asked
// for: listing a vertex's edges then touches none of their coedges.
void addCoedgeOwners(COEDGE* coedge, ENTITY_LIST& found, int types) {
  const int highest = static_cast<int>(std::bit_floor(static_cast<unsigned>(types & kCoedgeOwners)));
  for (ENTITY* entity = coedge; entity && entity->identity(1) <= highest; entity = entity->owner()) {
    if (entity->identity(1) & types) found.add(entity);
  }
}

void addUsers(EDGE* edge, ENTITY_LIST& found, int types) {
  if (types & EDGE_TYPE) found.add(edge);
  if (!(types & kCoedgeOwners)) return;
  for (COEDGE* coedge : coedgesOf(edge)) addCoedgeOwners(coedge, found, types);
}

}  // namespace

// Found in one walk of the graph, so that visiting every vertex costs no more than the graph's size. The edges of
// each vertex lie side by side in one array, since a table of a list for each vertex costs an allocation for each.
class EdgesAtVertices {
 public:
  explicit EdgesAtVertices(const ENTITY* root) {
    std::vector<std::pair<int, EDGE*>> uses;  // by the number of the vertex, in the order of the listing
    std::vector<int> counts;
    for (EDGE* edge : entities_of<EDGE>(root)) {
      // A closed edge meets its vertex once.
      for (VERTEX* vertex : {edge->start(), edge->end() == edge->start() ? nullptr : edge->end()}) {
        if (!vertex) continue;
        const int number = numberOf(vertex);
        if (number == std::ssize(counts)) counts.push_back(0);
        ++counts[number];
        uses.emplace_back(number, edge);
      }
    }
    firsts_.assign(counts.size() + 1, 0);
    for (size_t number = 0; number < counts.size(); ++number) firsts_[number + 1] = firsts_[number] + counts[number];
    edges_.resize(uses.size());
    std::vector<int> filled(firsts_.begin(), firsts_.end() - 1);
    for (const auto& [number, edge] : uses) edges_[filled[number]++] = edge;
  }

  // In the order of the graph's listing.
  std::span<EDGE* const> at(const VERTEX* vertex) const {
    const int* number = numbers_.find(addressKey(vertex));
    if (!number) return {};
    return std::span<EDGE* const>(edges_).subspan(firsts_[*number], firsts_[*number + 1] - firsts_[*number]);
  }

 private:
  // The vertex's number, a new one for a vertex not met before.
  int numberOf(const VERTEX* vertex) {
    numbers_.add(addressKey(vertex), static_cast<int>(numbers_.size()));
    return *numbers_.find(addressKey(vertex));
  }

  FlatTable<int> numbers_;   // of each vertex, from 0 in the order met
  std::vector<int> firsts_;  // where the edges of each vertex begin, and one past the last
  std::vector<EDGE*> edges_;
};

namespace {

const EdgesAtVertices& edgesAtVertices(const ENTITY* root) {
  const auto* top = static_cast<const TOPOLOGY*>(root);
  std::shared_ptr<const EdgesAtVertices>& edges = top->edges_at_vertices();
  if (!edges) edges = std::make_shared<const EdgesAtVertices>(root);
  return *edges;
}

void addUsers(VERTEX* vertex, ENTITY_LIST& found, int types) {
  for (EDGE* edge : edgesAtVertices(rootOf(vertex)).at(vertex)) addUsers(edge, found, types);
}

}  // namespace

void requireAlive(const ENTITY* entity) {
  require(entity != nullptr, API_BAD_ARGUMENT, "an entity is missing or of the wrong kind");
  const auto* topology = dynamic_cast<const TOPOLOGY*>(entity);
  require(!topology || !topology->is_lost(), API_LOST_ENTITY, "an earlier operation has removed the entity");
}

ENTITY* rootOf(const ENTITY* entity) {
  while (entity->owner()) entity = entity->owner();
  return const_cast<ENTITY*>(entity);
}

BODY* bodyOf(const ENTITY* entity) {
  requireAlive(entity);
  BODY* body = entity_cast<BODY>(rootOf(entity));
  require(body != nullptr, API_BAD_ARGUMENT, "the entity belongs to no body");
  return body;
}

std::vector<TOPOLOGY*> topologyOf(const ENTITY* entity) { return Listing(~0).below(entity); }

std::vector<COEDGE*> coedgesOf(const EDGE* edge) {
  std::vector<COEDGE*> ring;
  for (COEDGE* coedge = edge->coedge(); coedge && std::ranges::count(ring, coedge) == 0; coedge = coedge->partner()) {
    ring.push_back(coedge);
  }
  return ring;
}

bool isClosed(const SHELL* shell) {
  // Round an edge of a volume, as many single-sided faces run one way as the other.
  std::unordered_map<const EDGE*, int> balance;
  bool hasFace = false;
  for (FACE* face : chain_from(shell->face())) {
    if (face->sides() == DOUBLE_SIDED) continue;
    hasFace = true;
    for (LOOP* loop : chain_from(face->loop())) {
      for (COEDGE* coedge : loop->coedges()) {
        if (coedge->edge()->geometry()) balance[coedge->edge()] += coedge->sense() == FORWARD ? 1 : -1;
      }
    }
  }
  return hasFace && std::ranges::all_of(balance, [](const auto& entry) { return entry.second == 0; });
}

}  // namespace kernel

outcome api_get_entities(ENTITY* entity, ENTITY_LIST& found, int types) {
  return kernel::apiCall([&] {
    kernel::requireAlive(entity);
    for (TOPOLOGY* each : kernel::Listing(types).below(entity)) found.add(each);
    if (auto* edge = entity_cast<EDGE>(entity)) return kernel::addUsers(edge, found, types);
    auto* vertex = entity_cast<VERTEX>(entity);
    if (vertex && types != VERTEX_TYPE) return kernel::addUsers(vertex, found, types);
    kernel::addOwners(entity, found, types);
  });
}

SPAtransf get_owner_transf(const ENTITY* entity) {
  const BODY* body = entity ? entity_cast<BODY>(kernel::rootOf(entity)) : nullptr;
  return body && body->transform() ? body->transform()->transform() : SPAtransf();
}
