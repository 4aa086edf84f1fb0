// Booleans of random pairs of primitives, judged point by point: a point well inside or well outside both operands must
// be inside the result exactly when the operation says so. This catches results that are valid, and consistent with the
// other operations, but wrong. Each result's exported mesh must also be closed and face outward.
//
// MVMODLR_PAIRS="FIRST COUNT" runs other seeds than the suite's few.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "mv/br/topology.h"
#include "support/running_module.h"
#include "support/shown_messages.h"
#include "support/solid_checks.h"

namespace {

using Inside = std::function<bool(const MvGePoint3d&)>;

// A primitive, and whether a point in its own frame lies inside it.
struct Primitive {
  Geometry geometry;
  Inside inside;
};

constexpr double kMargin = 1e-3;
constexpr double kReach = 7;
constexpr int kProbes = 1000;

Primitive boxOf(double x, double y, double z) {
  return {newBox(x, y, z), [=](const MvGePoint3d& p) {
            return std::abs(p.x) <= x / 2 && std::abs(p.y) <= y / 2 && std::abs(p.z) <= z / 2;
          }};
}

Primitive frustumOf(double radius, double top, double height) {
  return {newCone(radius, top, height), [=](const MvGePoint3d& p) {
            const double along = (p.z + height / 2) / height;
            return along >= 0 && along <= 1 && std::hypot(p.x, p.y) <= std::lerp(radius, top, along);
          }};
}

Primitive sphereOf(double radius) {
  return {newSphere(radius), [=](const MvGePoint3d& p) { return p.asVector().length() <= radius; }};
}

Primitive torusOf(double major, double minor) {
  return {newTorus(major, minor),
          [=](const MvGePoint3d& p) { return std::hypot(std::hypot(p.x, p.y) - major, p.z) <= minor; }};
}

// Whole numbers and right angles in half of the seeds, so that faces coincide and touch.
class Dice {
 public:
  explicit Dice(int seed) : engine_(seed), onGrid_(seed % 2 != 0) {}

  Primitive primitive() {
    const Primitive upright = uprightPrimitive();
    const MvGeMatrix3d placement = MvGeMatrix3d::translation({size(-2, 2), size(-2, 2), size(-2, 2)}) *
                                   MvGeMatrix3d::rotation(onGrid_ ? kHalfPi * below(4) : between(0, kTwoPi), axis());
    Geometry placed = copyOf(upright.geometry);
    placed->transformBy(placement);
    const MvGeMatrix3d toOwnFrame = placement.inverse();
    return {placed, [inside = upright.inside, toOwnFrame](const MvGePoint3d& p) { return inside(toOwnFrame * p); }};
  }

  MvGePoint3d probe() { return {between(-kReach, kReach), between(-kReach, kReach), between(-kReach, kReach)}; }

 private:
  int below(int count) { return static_cast<int>(engine_() % count); }
  double between(double low, double high) { return std::lerp(low, high, engine_() / double(engine_.max())); }
  double size(int low, int high) { return onGrid_ ? low + below(high - low + 1) : between(low, high); }

  MvGeVector3d axis() {
    if (onGrid_) return std::array{MvGeVector3d::kXAxis, MvGeVector3d::kYAxis, MvGeVector3d::kZAxis}[below(3)];
    return MvGeVector3d{between(-1, 1), between(-1, 1), between(0.1, 1)}.normal();
  }

  Primitive uprightPrimitive() {
    const double a = size(2, 4), b = size(2, 4), height = 2 * size(2, 4);
    switch (below(6)) {
      case 0: return sphereOf(a);
      case 1: return torusOf(a + 1, b / 2);
      case 2: return frustumOf(a, below(2) * b / 2, height);
      case 3: return frustumOf(a, a, height);
      default: return boxOf(2 * a, 2 * b, height);
    }
  }

  std::mt19937 engine_;
  bool onGrid_;
};

// True or false where a point is as clearly so at every point within the margin; empty near a boundary.
std::optional<bool> clearly(const Inside& inside, const MvGePoint3d& p) {
  const bool here = inside(p);
  for (const MvGeVector3d& axis : {MvGeVector3d::kXAxis, MvGeVector3d::kYAxis, MvGeVector3d::kZAxis}) {
    if (inside(p + axis * kMargin) != here || inside(p - axis * kMargin) != here) return std::nullopt;
  }
  return here;
}

bool expectedInside(BooleanOperation operation, bool inBlank, bool inTool) {
  switch (operation) {
    case BooleanOperation::kUnite: return inBlank || inTool;
    case BooleanOperation::kIntersect: return inBlank && inTool;
    default: return inBlank && !inTool;
  }
}

// The number of probes that the result puts on the wrong side.
int misplacedProbes(const Geometry& result, BooleanOperation operation, const Primitive& blank, const Primitive& tool,
                    Dice& dice) {
  MvBrBrep brep;
  if (!result->isNull()) result->attachBrep(brep);
  int misplaced = 0;
  for (int probe = 0; probe < kProbes; ++probe) {
    const MvGePoint3d point = dice.probe();
    const std::optional<bool> inBlank = clearly(blank.inside, point), inTool = clearly(tool.inside, point);
    if (!inBlank || !inTool) continue;
    MvBr::PointContainment containment = MvBr::kOutside;
    std::unique_ptr<MvBrEntity> container;
    if (!result->isNull()) brep.getPointContainment(point, containment, container);
    misplaced += (containment == MvBr::kInside) != expectedInside(operation, *inBlank, *inTool);
  }
  return misplaced;
}

// Answers the number of operations refused.
int combinePair(int seed) {
  Dice dice(seed);
  int refused = 0;
  const Primitive blank = dice.primitive(), tool = dice.primitive();
  for (const BooleanOperation operation :
       {BooleanOperation::kUnite, BooleanOperation::kIntersect, BooleanOperation::kSubtract}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", operation " + std::to_string(static_cast<int>(operation)));
    const Geometry result = copyOf(blank.geometry);
    const std::string before = storedFormOf(result);
    const Mvad::ErrorStatus status = combine(result, operation, tool.geometry);
    // An empty intersection clears the blank and says so.
    if (status != Mvad::eOk && status != Mvad::eNoIntersection) {
      EXPECT_TRUE(storedFormOf(result) == before) << "the blank has changed";
      ++refused;
      continue;
    }
    if (!result->isNull()) {
      EXPECT_TRUE(isValid(result));
      EXPECT_TRUE(hasClosedMesh(result));
    }
    EXPECT_EQ(misplacedProbes(result, operation, blank, tool, dice), 0);
  }
  return refused;
}

TEST(BooleanProbes, EveryPointLiesWhereTheOperationPutsIt) {
  int first = 0, count = 16;
  if (const char* seeds = std::getenv("MVMODLR_PAIRS")) std::istringstream(seeds) >> first >> count;
  const ShownMessages quiet;
  int refused = 0;
  for (int seed = first; seed < first + count; ++seed) refused += combinePair(seed);
  std::cout << refused << " of " << 3 * count << " refused\n";
}

// Pairs whose results have a face where one edge leaves a vertex along another, as where a ring passes through a drum's
// top just where it touches the wall: a long chord of one cut across the other's polygon, and the face was not meshed.
TEST(BooleanProbes, MeshWhereAHoleTouchesTheOuterLoop) {
  const ShownMessages quiet;
  for (const int seed : {219, 322, 607, 1047}) combinePair(seed);
}

}  // namespace
