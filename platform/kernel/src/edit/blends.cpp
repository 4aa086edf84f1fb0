#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "edit/apart.h"
#include "edit/carving.h"
#include "edit/edits.h"
#include "edit/heirs.h"
#include "edit/result_checks.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

using Clock = std::chrono::steady_clock;

// All the tries at a blend share this time, since the algorithm cannot be cancelled.
constexpr std::chrono::seconds kLongestBlend = std::chrono::minutes(1);

// Open CASCADE crashes at the ends of some blends, even at plain corners of three faces, so each is made apart.
void finish(BODY* body, const Twin& twin, const Order& order, Clock::time_point end) {
  const Made made = carriedOutApart(order, end);
  requireSound(made.shape);
  require(solidsOf(made.shape).size() == solidsOf(twin.shape()).size(), BLEND_FAILED, "the blend opens the solid");
  requireUncrossed(made.shape);
  adopt({{body, &twin}}, made.shape, completedFromFaces(twin, made.shape, faceHistoryOf(order, made)));
}

// For each edge the coedge on its left, as its chain runs: the way of the chain's first edge in the list.
std::vector<const COEDGE*> leftCoedges(std::span<EDGE* const> edges) {
  std::vector<const COEDGE*> left, open;
  for (const EDGE* edge : edges)
    open.push_back(edge->coedge()->sense() == FORWARD ? edge->coedge() : edge->coedge()->partner());
  for (size_t reached = 0; !open.empty(); ++reached) {
    if (reached == left.size()) {
      left.push_back(open.front());
      open.erase(open.begin());
    }
    const COEDGE* link = left[reached];
    std::erase_if(open, [&](const COEDGE* other) {
      const bool follows = other->start() == link->end() || other->end() == link->start();
      const bool opposes = other->start() == link->start() || other->end() == link->end();
      if (follows || opposes) left.push_back(follows ? other : other->partner());
      return follows || opposes;
    });
  }
  return left;
}

TopoDS_Face pieceBeside(const Twin& twin, const FACE* face, const TopoDS_Shape& edge) {
  for (const TopoDS_Shape& piece : twin.piecesOf(face)) {
    const auto isTheEdge = [&](const TopoDS_Edge& own) { return own.IsSame(edge); };
    if (std::ranges::any_of(edgesOf(piece), isTheEdge)) return TopoDS::Face(piece);
  }
  sys_error(TOPOLOGY_BROKEN, "an edge does not bound its face");
}

// One way to give the algorithm the blend, on a twin of the body.
using Roll = std::function<void(const Twin&)>;

// The tidy twin, then fresh ones whose seams lie elsewhere: the algorithm can trim a curved face wrongly where its seam
// runs near the blend.
std::shared_ptr<const Twin> twinToTry(BODY* body, size_t index) {
  if (index == 0) return std::make_shared<const Twin>(tidyTwinOf(body));
  return twistedTwinOf(body, kTwists[index - 1]);
}

// Tries each way on each twin until one works. When none does, the first error is raised.
void rollOnSomeTwin(BODY* body, std::span<const Roll> ways) {
  std::optional<outcome> first;
  for (size_t index = 0; index <= kTwists.size(); ++index) {
    std::shared_ptr<const Twin> twin;
    for (const Roll& roll : ways) {
      const outcome tried = apiCall([&] {
        if (!twin) twin = twinToTry(body, index);
        roll(twin->alterableCopy());
      });
      if (tried.ok()) return;
      if (!first) first = tried;
      if (tried.error_number() == API_TIMED_OUT) check_outcome(*first);
    }
  }
  check_outcome(*first);
}

void rollFillets(BODY* body, const Twin& twin, std::span<EDGE* const> edges, double radius, Clock::time_point end) {
  Order order{Task::kFillet, twin.shape(), {}, {}, {radius}};
  for (const EDGE* edge : edges) {
    const std::vector<TopoDS_Shape>& pieces = twin.piecesOf(edge);
    order.edges.insert(order.edges.end(), pieces.begin(), pieces.end());
  }
  finish(body, twin, order, end);
}

// The chamfer is the same when each range is given on the other face, yet the algorithm makes some only one way round.
void rollChamfers(BODY* body, const Twin& twin, std::span<EDGE* const> edges, double leftRange, double rightRange,
                  bool fromTheRight, Clock::time_point end) {
  Order order{Task::kChamfer, twin.shape()};
  for (const COEDGE* left : leftCoedges(edges)) {
    const FACE* given = fromTheRight ? left->partner()->face() : left->face();
    require(!fromTheRight || given != left->face(), BLEND_FAILED, "an edge has one face on both sides");
    for (const TopoDS_Shape& piece : twin.piecesOf(left->edge())) {
      order.edges.push_back(piece);
      order.faces.push_back(pieceBeside(twin, given, piece));
      order.values.insert(order.values.end(),
                          {fromTheRight ? rightRange : leftRange, fromTheRight ? leftRange : rightRange});
    }
  }
  finish(body, twin, order, end);
}

}  // namespace

void blendEdges(BODY* body, std::span<EDGE* const> edges, double radius) {
  const Clock::time_point end = Clock::now() + kLongestBlend;
  const Roll fillets = [&](const Twin& twin) { rollFillets(body, twin, edges, radius, end); };
  if (apiCall([&] { rollOnSomeTwin(body, {&fillets, 1}); }).ok()) return;
  std::vector<BlendSection> sections;
  for (const EDGE* edge : edges) sections.push_back(filletSection(edge, radius));
  carveBlends(body, sections);
}

void chamferEdges(BODY* body, std::span<EDGE* const> edges, double leftRange, double rightRange) {
  const Clock::time_point end = Clock::now() + kLongestBlend;
  const auto givenFrom = [&](bool theRight) -> Roll {
    return [&, theRight](const Twin& twin) { rollChamfers(body, twin, edges, leftRange, rightRange, theRight, end); };
  };
  // With equal ranges both ways round are one.
  std::vector<Roll> ways = {givenFrom(false)};
  if (leftRange != rightRange) ways.push_back(givenFrom(true));
  if (apiCall([&] { rollOnSomeTwin(body, ways); }).ok()) return;
  std::vector<BlendSection> sections;
  for (const COEDGE* left : leftCoedges(edges)) sections.push_back({left, leftRange, rightRange, false});
  carveBlends(body, sections);
}

}  // namespace kernel::edit
