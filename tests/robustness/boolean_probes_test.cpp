// Booleans of random pairs of primitives, judged point by point: a point well inside or well outside both operands must
// be inside the result exactly when the operation says so. This catches results that are valid, and consistent with the
// other operations, but wrong. Each result's exported mesh must also be closed and face outward. A second loop judges
// the volumes of every kind of primitive, at three sizes, against a count of random points.
//
// MVMODLR_PAIRS="FIRST COUNT" and MVMODLR_VOLUMES="FIRST COUNT" run other seeds than the suite's few.

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "mv/br/topology.h"
#include "support/running_module.h"
#include "support/seeds.h"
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
// The share of operations that may be refused.
constexpr double kMostRefused = 0.1;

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

// The top is the base scaled by `top / xRadius`; a top of 0 makes a cone.
Primitive ellipticFrustumOf(double xRadius, double yRadius, double top, double height) {
  return {newFrustum(xRadius, yRadius, top, height), [=](const MvGePoint3d& p) {
            const double along = (p.z + height / 2) / height, scale = std::lerp(1, top / xRadius, along);
            return along >= 0 && along <= 1 && std::hypot(p.x / xRadius, p.y / yRadius) <= scale;
          }};
}

// A triangle in the plane y = -y / 2 with its right angle at the low corner, swept along y.
Primitive wedgeOf(double x, double y, double z) {
  return {newWedge(x, y, z), [=](const MvGePoint3d& p) {
            const double across = p.x / x + 0.5, up = p.z / z + 0.5;
            return std::abs(p.y) <= y / 2 && across >= 0 && up >= 0 && across + up <= 1;
          }};
}

// A regular polygon about the axis, with a corner on x, narrowing or widening to the top.
Primitive pyramidOf(int sides, double radius, double top, double height) {
  return {newPyramid(sides, radius, top, height), [=](const MvGePoint3d& p) {
            const double along = (p.z + height / 2) / height, scale = std::lerp(radius, top, along);
            // The sides face the directions half a step from the corners.
            const double half = kPi / sides, turn = std::atan2(p.y, p.x) - half;
            const double sector = turn - 2 * half * std::round(turn / (2 * half));
            const double apothem = scale * std::cos(half);
            return along >= 0 && along <= 1 && std::hypot(p.x, p.y) * std::cos(sector) <= apothem;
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
  const Seeds seeds = seedsFrom("MVMODLR_PAIRS", 16);
  const ShownMessages quiet;
  int refused = 0;
  for (int seed = seeds.first; seed < seeds.end(); ++seed) refused += combinePair(seed);
  std::cout << refused << " of " << 3 * seeds.count << " refused\n";
  EXPECT_LE(refused, kMostRefused * 3 * seeds.count);
}

// A primitive of a named kind, placed, with the box that holds it.
struct Placed {
  std::string kind;
  Primitive primitive;
  MvDbExtents extents;
};

// Every kind of primitive, turned any way, at a size of 1e-3, 1 or 1e3 by the seed. In half of the pairs the tool is
// moved along an axis until it touches the blank, so that faces lie on one another or meet at a point or along a curve.
class PairDice {
 public:
  explicit PairDice(int seed)
      : engine_(seed),
        size_(std::array{1e-3, 1.0, 1e3}[seed % 3]),
        touching_(seed % 2 != 0),
        firstKind_(seed % kKinds) {}

  std::pair<Placed, Placed> pair() {
    Placed blank = placed(firstKind_), tool = placed(below(kKinds + 1));
    if (!touching_) return {blank, tool};
    const int axis = below(3);
    MvGeVector3d shift;
    shift[axis] = blank.extents.maxPoint()[axis] - tool.extents.minPoint()[axis];
    return {blank, moved(tool, shift)};
  }

  double size() const { return size_; }

 private:
  int below(int count) { return static_cast<int>(engine_() % count); }
  double between(double low, double high) { return std::lerp(low, high, engine_() / double(engine_.max())); }

  Placed placed(int kindIndex) {
    auto [kind, upright] = uprightPrimitive(kindIndex);
    const bool square = touching_ && below(2) == 0;
    const MvGeVector3d axis =
        square ? std::array{MvGeVector3d::kXAxis, MvGeVector3d::kYAxis, MvGeVector3d::kZAxis}[below(3)]
               : MvGeVector3d{between(-1, 1), between(-1, 1), between(-1, 1)}.normal();
    const MvGeMatrix3d placement =
        MvGeMatrix3d::translation(MvGeVector3d{between(-2, 2), between(-2, 2), between(-2, 2)} * size_) *
        MvGeMatrix3d::rotation(square ? kHalfPi * below(4) : between(0, kTwoPi), axis);
    const Geometry geometry = transformed(upright.geometry, placement);
    const MvGeMatrix3d toOwnFrame = placement.inverse();
    return {kind,
            {geometry, [inside = upright.inside, toOwnFrame](const MvGePoint3d& p) { return inside(toOwnFrame * p); }},
            extentsOf(geometry)};
  }

  static Placed moved(const Placed& placed, const MvGeVector3d& shift) {
    const Geometry geometry = ::moved(placed.primitive.geometry, shift);
    return {placed.kind,
            {geometry, [inside = placed.primitive.inside, shift](const MvGePoint3d& p) { return inside(p - shift); }},
            extentsOf(geometry)};
  }

  // Elliptic cones come twice as often as the other kinds, by the index past the last.
  std::pair<std::string, Primitive> uprightPrimitive(int kindIndex) {
    const double a = between(1, 2) * size_, b = between(1, 2) * size_, height = between(2, 4) * size_;
    switch (kindIndex) {
      case 0: return {"box", boxOf(2 * a, 2 * b, height)};
      case 1: return {"wedge", wedgeOf(2 * a, 2 * b, height)};
      case 2: return {"pyramid", pyramidOf(3 + below(4), a, below(2) * b / 2, height)};
      case 3: return {"sphere", sphereOf(a)};
      case 4: return {"torus", torusOf(a + b / 2, b / 2)};
      case 5: return {"cylinder", frustumOf(a, a, height)};
      case 6: return {"cone", frustumOf(a, 0, height)};
      case 7: return {"frustum", frustumOf(a, b, height)};
      case 8: return {"elliptic cylinder", ellipticFrustumOf(a, b, a, height)};
      case 9: return {"elliptic frustum", ellipticFrustumOf(a, b, a * between(0.3, 1.5), height)};
      default: return {"elliptic cone", ellipticFrustumOf(a, b, 0, height)};
    }
  }

  static constexpr int kKinds = 11;

  std::mt19937 engine_;
  double size_;
  bool touching_;
  int firstKind_;
};

// The volume of each operation, from the share of random points in the box around both operands that it holds, with an
// error that a right result exceeds about once in a million.
struct Estimate {
  double volume = 0;
  double error = 0;
};

constexpr int kCountedPoints = 200000;

std::map<BooleanOperation, Estimate> estimatedVolumes(const Placed& blank, const Placed& tool, std::mt19937& engine) {
  MvGePoint3d low, high;
  for (int axis = 0; axis < 3; ++axis) {
    low[axis] = std::min(blank.extents.minPoint()[axis], tool.extents.minPoint()[axis]);
    high[axis] = std::max(blank.extents.maxPoint()[axis], tool.extents.maxPoint()[axis]);
  }
  std::uniform_real_distribution<double> fraction(0, 1);
  std::map<BooleanOperation, int> counts;
  for (int i = 0; i < kCountedPoints; ++i) {
    MvGePoint3d point;
    for (int axis = 0; axis < 3; ++axis) point[axis] = std::lerp(low[axis], high[axis], fraction(engine));
    const bool inBlank = blank.primitive.inside(point), inTool = tool.primitive.inside(point);
    for (const BooleanOperation operation :
         {BooleanOperation::kUnite, BooleanOperation::kIntersect, BooleanOperation::kSubtract}) {
      counts[operation] += expectedInside(operation, inBlank, inTool);
    }
  }
  const MvGeVector3d diagonal = high - low;
  const double box = diagonal.x * diagonal.y * diagonal.z;
  std::map<BooleanOperation, Estimate> estimates;
  for (const auto& [operation, count] : counts) {
    const double share = double(count) / kCountedPoints;
    const double spread = std::max(std::sqrt(share * (1 - share) / kCountedPoints), 1.0 / kCountedPoints);
    estimates[operation] = {share * box, 5 * spread * box};
  }
  return estimates;
}

// Each operation either is refused, leaving the blank as it was, or has the volume that the points give. So has an
// interference that the points show.
void judgeVolumes(int seed, std::map<std::string, Tally>& tallies) {
  PairDice dice(seed);
  const auto [blank, tool] = dice.pair();
  std::mt19937 engine(seed);
  const std::map<BooleanOperation, Estimate> estimates = estimatedVolumes(blank, tool, engine);
  const std::string pair = blank.kind + " and " + tool.kind + " at size " + std::to_string(dice.size());
  for (const auto& [operation, estimate] : estimates) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + pair + ", operation " +
                 std::to_string(static_cast<int>(operation)));
    const Geometry result = copyOf(blank.primitive.geometry);
    const std::string before = storedFormOf(result);
    const Mvad::ErrorStatus status = combine(result, operation, tool.primitive.geometry);
    const bool refused = status != Mvad::eOk && status != Mvad::eNoIntersection;
    for (const std::string& kind : {blank.kind, tool.kind}) {
      ++tallies[kind].tried;
      tallies[kind].refused += refused;
    }
    if (refused) {
      EXPECT_TRUE(storedFormOf(result) == before) << "the blank has changed";
      continue;
    }
    EXPECT_NEAR(volumeOf(result), estimate.volume, estimate.error);
  }
  bool interferes = false;
  MvSmartPtr<MvDb3dSolid> common;
  if (blank.primitive.geometry->checkInterference(entityOf<MvDb3dSolid>(tool.primitive.geometry).get(), false,
                                                  interferes, common) == Mvad::eOk) {
    const Estimate& overlap = estimates.at(BooleanOperation::kIntersect);
    EXPECT_TRUE(interferes || overlap.volume <= overlap.error) << "seed " << seed << ", " << pair;
  }
}

TEST(BooleanProbes, EveryKindHasTheVolumeThatPointsGive) {
  const Seeds seeds = seedsFrom("MVMODLR_VOLUMES", 11);
  const ShownMessages quiet;
  std::map<std::string, Tally> tallies;
  for (int seed = seeds.first; seed < seeds.end(); ++seed) judgeVolumes(seed, tallies);
  const Tally all = printedAndSummed(tallies);
  EXPECT_LE(all.refused, kMostRefused * all.tried);
}

// Pairs whose results have a face where one edge leaves a vertex along another, as where a ring passes through a drum's
// top just where it touches the wall: a long chord of one cut across the other's polygon, and the face was not meshed.
TEST(BooleanProbes, MeshWhereAHoleTouchesTheOuterLoop) {
  const ShownMessages quiet;
  for (const int seed : {219, 322, 607, 1047}) combinePair(seed);
}

}  // namespace
