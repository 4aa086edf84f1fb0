/*
 * Draws random test shapes from one seeded engine. Each draw advances the engine, so adding,
 * dropping or reordering draws changes every later result for the same seed. primitive draws a
 * kind and its sizes, then a turn, then an offset.
 */
#pragma once

#include <array>
#include <cmath>
#include <random>

#include "support/solid_checks.h"
#include "support/solids.h"

// Random primitives, placements, faces and edges, the same for a seed. Half of the seeds keep to whole numbers and
// right angles, so that faces coincide and touch.
class Dice {
 public:
  // Odd seeds keep to the grid. Comparing with zero covers negative odd seeds too, whose remainder
  // is -1.
  explicit Dice(int seed) : engine_(seed), onGrid_(seed % 2 != 0) {}

  // From 0 to count - 1; count must be above zero.
  int below(int count) { return static_cast<int>(engine_() % count); }
  double between(double low, double high) { return std::lerp(low, high, engine_() / double(engine_.max())); }
  // Both ends can occur: size(2, 4) on the grid is 2 + below(3), so 2, 3 or 4.
  double size(int low, int high) { return onGrid_ ? low + below(high - low + 1) : between(low, high); }
  double smallStep() { return between(0.1, 0.4) * (below(2) ? 1 : -1); }
  MvGeVector3d offset() { return {size(-2, 2), size(-2, 2), size(-2, 2)}; }

  MvGeVector3d direction() {
    if (onGrid_) return std::array{MvGeVector3d::kXAxis, MvGeVector3d::kYAxis, MvGeVector3d::kZAxis}[below(3)];
    // The last component is at least 0.1, so the vector is never zero and can be normalised.
    return MvGeVector3d{between(-1, 1), between(-1, 1), between(0.1, 1)}.normal();
  }

  Geometry primitive() {
    const Geometry upright = uprightPrimitive();
    const double angle = onGrid_ ? kHalfPi : between(0, kTwoPi);
    const Geometry turned = rotated(upright, angle, direction());
    return moved(turned, offset());
  }

  // Ids start at 1, and the body must have a face.
  MvDbSubentId face(const Geometry& body) { return {MvDb::kFaceSubentType, 1 + below(countsOf(body).faces)}; }
  MvDbSubentId edge(const Geometry& body) { return {MvDb::kEdgeSubentType, 1 + below(countsOf(body).edges + 1)}; }

 private:
  Geometry uprightPrimitive() {
    const double a = size(2, 4), b = size(2, 4), height = 2 * size(2, 4);
    const int top = below(2), sides = 3 + below(4);
    // Of ten equal draws, cylinders take two and boxes three. The torus has a major radius of at
    // least 3 and a minor one of at most 2, so it never meets itself.
    switch (below(10)) {
      case 0: return newSphere(a);
      case 1: return newTorus(a + 1, b / 2);
      case 2: return newCone(a, top, height);
      case 3: return newPyramid(sides, a, top, height);
      case 4: return newWedge(2 * a, 2 * b, height);
      case 5:
      case 6: return newCylinder(a, height);
      default: return newBox(2 * a, 2 * b, height);
    }
  }

  std::mt19937 engine_;
  bool onGrid_;
};
