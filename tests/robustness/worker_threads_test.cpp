/*
 * Runs the same modelling steps on eight copies of one body at once, then on the original alone,
 * and expects the same findings from each run.
 */
#include <array>

#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/uses.h"
#include "support/workers.h"

namespace {

// The comparison has no tolerance, so even the volumes must agree exactly.
struct Findings {
  double volume = 0;
  std::array<size_t, 4> counts{};

  bool operator==(const Findings&) const = default;
};

Findings workOn(const Geometry& body) {
  const Geometry drilled = differenceOf(body, newCylinder(1, 9, {1.5, 0.5, 0}));
  EXPECT_EQ(drilled->fillet({edgeAt(drilled, {-3, -2, 0})}, {0.5}), Mvad::eOk);
  const Geometry restored = savedAndRestored(drilled);
  return {volumeOf(restored),
          {drawShaded(drilled), exportMesh(restored), projectAlong(drilled, {1, 2, 3}), walkBrep(restored)}};
}

// Copies of one body share the shape that Open CASCADE works on.
TEST(ModellingThreads, EightGetWhatOneGetsFromCopiesOfOneBody) {
  constexpr int kWorkers = 8;
  const Geometry original = unionOf(newBox(6, 4, 2), newSphere(1.5, {-1, 0, 1}));
  std::vector<Geometry> copies;
  for (int i = 0; i < kWorkers; ++i) copies.push_back(copyOf(original));

  std::array<Findings, kWorkers> found;
  // The exchange takes the copy out of the vector, so the worker also drops that reference in its
  // own thread. Each worker touches only its own places in both containers, which is why no lock
  // is needed.
  runOnWorkers(kWorkers, [&](int index) { found[index] = workOn(std::exchange(copies[index], nullptr)); });
  const Findings alone = workOn(original);
  for (const Findings& each : found) EXPECT_TRUE(each == alone);
}

}  // namespace
