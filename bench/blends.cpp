#include <stdexcept>

#include "kernel/options.h"
#include "support/solid_checks.h"
#include "support/uses.h"
#include "support/workers.h"
#include "timing.h"

namespace {

// A drilled block, rounded along its upright edges and the rim of its hole.
Geometry drilledBlock() { return differenceOf(newBox(6, 4, 2), newCylinder(1, 3, {1.5, 0.5, 0})); }

// A blend that fails would be timed for nothing.
bool rounded(const Geometry& block) {
  const MvDbSubentIdArray edges = {edgeAt(block, {-3, -2, 0}), edgeAt(block, {3, -2, 0}), edgeAt(block, {-3, 2, 0}),
                                   edgeAt(block, {3, 2, 0}), edgeAt(block, {1.5, 0.5, 1})};
  if (block->fillet(edges, {0.3, 0.3, 0.3, 0.3, 0.3}) != Mvad::eOk) throw std::runtime_error("rounding failed");
  return true;
}

bool roundedUnprotected(const Geometry& block) {
  api_set_int_option("run_apart", 0);
  const bool done = rounded(block);
  api_set_int_option("run_apart", 1);
  return done;
}

bool roundedOnAWorker(const Geometry& block) {
  bool done = false;
  runOnWorkers(1, [&](int) { done = rounded(block); });
  return done;
}

}  // namespace

// A blend done apart, on the main thread and on a worker, against the same blend done here without protection.
void registerBlends() {
  registerTiming("blend/main", drilledBlock, rounded);
  registerTiming("blend/worker", drilledBlock, roundedOnAWorker);
  registerTiming("blend/plain", drilledBlock, roundedUnprotected);
}
