// Random chains of operations on random primitives. Each operation must leave a valid solid, which is still that solid
// when it has been stored, or fail and leave the body as it was.
//
// MVMODLR_CHAINS="FIRST COUNT" runs other seeds than the suite's few.

#include <functional>
#include <map>
#include <random>

#include "mv/ge/plane.h"
#include "mv/rx/stream.h"
#include "support/random_bodies.h"
#include "support/running_module.h"
#include "support/seeds.h"
#include "support/shown_messages.h"
#include "support/solid_checks.h"
#include "support/uses.h"

namespace {

using Status = Mvad::ErrorStatus;

constexpr int kChainLength = 8;
// Curved faces meet in fitted splines, which are good to their tolerance only.
constexpr double kVolumeAccuracy = 1e-4;
// The shares of the booleans, and of all operations, that may be refused. Blends and face edits are often refused.
constexpr double kMostBooleansRefused = 0.1;
constexpr double kMostRefused = 0.4;

// Also checks the result against the intersection, where that can be had.
Status combineWithPrimitive(const Geometry& body, BooleanOperation operation, Dice& dice) {
  const Geometry tool = dice.primitive(), common = copyOf(body);
  const double before = volumeOf(body);
  const Status status = combine(body, operation, tool, true);
  const bool unites = operation == BooleanOperation::kUnite;
  const bool intersects = operation == BooleanOperation::kIntersect;
  if (status != Mvad::eOk) return status == Mvad::eEmptyResult ? Mvad::eNoIntersection : status;
  if (combine(common, intersects ? BooleanOperation::kSubtract : BooleanOperation::kIntersect, tool) !=
      Mvad::eModelingFailure) {
    EXPECT_TRUE(isClose(volumeOf(body) + volumeOf(common), before + (unites ? volumeOf(tool) : 0), kVolumeAccuracy));
  }
  return status;
}

Status slice(const Geometry& body, Dice& dice) {
  const double before = volumeOf(body);
  const MvGePoint3d point = MvGePoint3d() + dice.offset();
  MvDb3dSolidPtr other;
  const Status status = body->sliceByPlane(MvGePlane(point, dice.direction()), true, other);
  EXPECT_TRUE(isClose(volumeOf(body) + (other ? volumeOf(geometryOf(other)) : 0), before, kVolumeAccuracy));
  return status;
}

// An offset outwards never loses material, and one inwards never gains any.
Status offsetBy(const Geometry& body, double distance, const std::function<Status(double)>& offset) {
  const double before = volumeOf(body);
  const Status status = offset(distance);
  EXPECT_GE((volumeOf(body) - before) * distance, -kVolumeAccuracy * before);
  return status;
}

const std::pair<const char*, Status (*)(const Geometry&, Dice&)> kOperations[] = {
    {"unite", [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kUnite, dice); }},
    {"subtract", [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kSubtract, dice); }},
    {"intersect",
     [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kIntersect, dice); }},
    {"slice", slice},
    {"fillet", [](auto& body, Dice& dice) { return body->fillet({dice.edge(body)}, {0.25}); }},
    {"chamfer", [](auto& body, Dice& dice) { return body->chamfer({dice.edge(body)}, {}, 0.2, 0.3); }},
    {"offset face",
     [](auto& body, Dice& dice) {
       return offsetBy(body, dice.smallStep(), [&](double by) { return body->offsetFaces({dice.face(body)}, by); });
     }},
    {"offset body",
     [](auto& body, Dice& dice) {
       return offsetBy(body, dice.smallStep() / 2, [&](double by) { return body->offset(by); });
     }},
    {"move face",
     [](auto& body, Dice& dice) {
       const MvGeVector3d shift = dice.direction() * 0.3;
       return body->transformFaces({dice.face(body)}, MvGeMatrix3d::translation(shift));
     }},
    {"taper face",
     [](auto& body, Dice& dice) {
       const MvGeVector3d pull = dice.direction();
       return body->taperFaces({dice.face(body)}, centroidOf(body), pull, 0.05);
     }},
    {"press or pull",
     [](auto& body, Dice& dice) {
       return offsetBy(body, 3 * dice.smallStep(),
                       [&](double by) { return body->extrudeFacesByDistance({dice.face(body)}, by, 0); });
     }},
    {"delete face", [](auto& body, Dice& dice) { return body->deleteFaces({dice.face(body)}); }},
    {"shell", [](auto& body, Dice& dice) { return body->shellBody({dice.face(body)}, -0.2); }},
    {"clean", [](auto& body, Dice&) { return body->cleanBody(); }},
};

// With a script, the operations at those places in the table are run, in place of those that the dice choose.
void runChain(int seed, std::map<std::string, Tally>& tallies, const std::vector<int>& script = {}) {
  Dice dice(seed);
  Geometry body = dice.primitive();
  for (int step = 0; step < (script.empty() ? kChainLength : std::ssize(script)); ++step) {
    const int chosen = dice.below(dice.below(3) == 0 ? 3 : std::size(kOperations));
    const auto& [name, operation] = kOperations[script.empty() ? chosen : script[step]];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + name);
    const std::string before = storedFormOf(body);
    const Status status = operation(body, dice);
    ++tallies[name].tried;
    tallies[name].refused += status != Mvad::eOk && status != Mvad::eNoIntersection;
    if (status != Mvad::eOk) {
      ASSERT_TRUE(storedFormOf(body) == before) << "the body has changed";
      continue;
    }
    ASSERT_TRUE(isValid(body));
    const Geometry stored = savedAndRestored(body);
    ASSERT_TRUE(isValid(stored));
    ASSERT_TRUE(isClose(volumeOf(stored), volumeOf(body), kVolumeAccuracy));
    if (dice.below(4) == 0) body = stored;
  }
}

TEST(RandomChains, EveryOperationLeavesAValidSolidOrTheOldOne) {
  const Seeds seeds = seedsFrom("MVMODLR_CHAINS", 12);
  const ShownMessages quiet;
  std::map<std::string, Tally> tallies;
  for (int seed = seeds.first; seed < seeds.end(); ++seed) runChain(seed, tallies);
  const Tally all = printedAndSummed(tallies);
  Tally booleans;
  for (const char* name : {"unite", "subtract", "intersect"}) booleans += tallies[name];
  EXPECT_LE(booleans.refused, kMostBooleansRefused * booleans.tried);
  EXPECT_LE(all.refused, kMostRefused * all.tried);
}

TEST(RandomChains, ThatOnceWentWrong) {
  constexpr int kUnite = 0, kSubtract = 1, kIntersect = 2, kSlice = 3, kFillet = 4, kChamfer = 5, kMoveFace = 8,
                kTaper = 9, kPressOrPull = 10, kDeleteFace = 11, kShell = 12;
  std::map<std::string, Tally> tallies;
  runChain(332, tallies, {kSubtract, kUnite});  // overlapping solids had an empty intersection
  runChain(378, tallies, {kIntersect});         // an edge turns back across a sphere's seam just after its vertex
  // A torus cavity touches a face along an arc of its top circle, and a cut touches that circle elsewhere.
  runChain(367, tallies, {kSubtract, kTaper, kIntersect, kSubtract, kUnite, kUnite, kSubtract});
  // A fillet ends in a three-sided patch whose tolerant edges meet at a narrow angle.
  runChain(494, tallies, {kUnite, kIntersect, kIntersect, kShell, kFillet});
  // A cone meets a tilted cylinder along a curve that the boolean traces only to 1e-2.
  runChain(950, tallies, {kIntersect, kSlice, kUnite, kIntersect, kSubtract});
  // A torus face meets itself along a circle of its tube, at which other edges end.
  runChain(983, tallies, {kSubtract, kChamfer, kUnite, kSubtract, kIntersect, kDeleteFace, kIntersect});
  // A cylinder face meets itself along a generator, which intersection curves reach.
  runChain(989, tallies, {kIntersect, kSubtract, kUnite, kSlice, kUnite, kSubtract, kUnite});
  // A cylinder cuts a pointed cone along an edge whose curve and parameter curves stray from the faces by a hundredth.
  runChain(1732, tallies, {kSubtract});
  // A cut leaves a slit in a disc that ends at the vertex of the disc's rim.
  runChain(1959, tallies, {kIntersect, kUnite, kTaper, kTaper, kSlice, kSubtract});
  // A cylinder's wall and top cross a piece of a ball along lines that the boolean misses.
  runChain(2179, tallies, {kUnite, kSubtract, kSlice, kUnite, kSubtract, kIntersect, kSubtract, kSubtract});
  // A cylinder cuts a thin ring, and on the ring's wide wall an edge of the cut stops just short of its vertex.
  runChain(1706, tallies, {kShell, kChamfer, kChamfer, kMoveFace, kPressOrPull, kPressOrPull, kIntersect});
}

}  // namespace
