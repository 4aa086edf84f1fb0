// Eight registered workers and the main thread model random bodies at once, as a host does. Blends and face edits
// that Open CASCADE crashes or runs on in must fail alone: every operation leaves a valid solid, or fails and leaves
// the body as it was, and none waits past the longest time that the module allows an operation. Done in the calling
// thread, the fillet at step 23 of seed 4 crashes inside Open CASCADE, and the removal of a face at step 82 of seed 0
// runs for minutes.

#include <atomic>
#include <chrono>

#include "support/random_bodies.h"
#include "support/running_module.h"
#include "support/shown_messages.h"
#include "support/workers.h"

namespace {

using Status = Mvad::ErrorStatus;
using Clock = std::chrono::steady_clock;

constexpr int kWorkers = 8;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
// The sanitizers slow the work down many times over.
constexpr int kStepsEach = 48;
#else
constexpr int kStepsEach = 225;
#endif
// A fresh primitive after so many steps keeps the bodies small.
constexpr int kChainLength = 6;
// A blend's tries share a minute, and a search for crossing faces is given 75 s.
constexpr auto kLongestOperation = std::chrono::minutes(3);

// An empty result is refused, so that each step has a solid to work on.
Status combineWithPrimitive(const Geometry& body, BooleanOperation operation, Dice& dice) {
  return combine(body, operation, dice.primitive(), true);
}

Status fillet(const Geometry& body, Dice& dice) { return body->fillet({dice.edge(body)}, {0.25}); }
Status chamfer(const Geometry& body, Dice& dice) { return body->chamfer({dice.edge(body)}, {}, 0.2, 0.3); }

// Blends come up most often, since they are what crashed.
const std::pair<const char*, Status (*)(const Geometry&, Dice&)> kOperations[] = {
    {"unite", [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kUnite, dice); }},
    {"subtract", [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kSubtract, dice); }},
    {"intersect",
     [](auto& body, Dice& dice) { return combineWithPrimitive(body, BooleanOperation::kIntersect, dice); }},
    {"fillet", fillet},
    {"fillet", fillet},
    {"chamfer", chamfer},
    {"chamfer", chamfer},
    {"delete face", [](auto& body, Dice& dice) { return body->deleteFaces({dice.face(body)}); }},
    {"offset face", [](auto& body, Dice& dice) { return body->offsetFaces({dice.face(body)}, dice.smallStep()); }},
    {"move face",
     [](auto& body, Dice& dice) {
       return body->transformFaces({dice.face(body)}, MvGeMatrix3d::translation(dice.direction() * 0.3));
     }},
};

// Blends tried and blends made, by all threads. Blends that could not be had at all would pass for refusals.
std::atomic<int> blendsTried = 0, blendsMade = 0;

void step(const Geometry& body, Dice& dice) {
  const auto& [name, operation] = kOperations[dice.below(std::size(kOperations))];
  SCOPED_TRACE(name);
  const bool blends = operation == fillet || operation == chamfer;
  const std::string before = storedFormOf(body);
  const Clock::time_point start = Clock::now();
  const Status status = operation(body, dice);
  EXPECT_LT(Clock::now() - start, kLongestOperation);
  blendsTried += blends;
  blendsMade += blends && status == Mvad::eOk;
  if (status == Mvad::eOk) {
    EXPECT_TRUE(isValid(body));
  } else {
    EXPECT_TRUE(storedFormOf(body) == before) << "the body has changed";
  }
}

// Steps on bodies of one seed. A measure that throws fails the step, and the modeller goes on.
class Modeller {
 public:
  explicit Modeller(int seed) : seed_(seed), dice_(seed) {}

  // Whether there are steps left.
  bool step() {
    SCOPED_TRACE("seed " + std::to_string(seed_) + ", step " + std::to_string(done_));
    try {
      if (done_ % kChainLength == 0) body_ = dice_.primitive();
      ::step(body_, dice_);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    return ++done_ < kStepsEach;
  }

 private:
  int seed_;
  Dice dice_;
  Geometry body_;
  int done_ = 0;
};

TEST(ModellingThreads, NineModelAtOnceAndEachResultIsValidOrRefusedWithTheBodyUnchanged) {
  const ShownMessages quiet;
  Modeller onTheMainThread(kWorkers);
  runOnWorkersAndMain(
      kWorkers,
      [](int index) {
        for (Modeller modeller(index); modeller.step();) continue;
      },
      [&] { return onTheMainThread.step(); });
  EXPECT_GT(2 * blendsMade, blendsTried);
}

}  // namespace
