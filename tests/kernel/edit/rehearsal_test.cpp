/*
 * Runs work that ends, throws, crashes or overstays its time through survivesRehearsal and
 * askChild, and checks how each outcome is reported. The work runs outside the test's own process,
 * so it can crash or hang without ending the test.
 */
#include "edit/rehearsal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using kernel::edit::survivesRehearsal;

constexpr std::chrono::seconds kAllowed{1};

TEST(Rehearsal, TellsWorkThatCrashesOrRunsOnFromWorkThatEnds) {
  EXPECT_TRUE(survivesRehearsal([] {}, kAllowed));
  // An exception counts as survival: the work has still come to an end.
  EXPECT_TRUE(survivesRehearsal([] { throw std::runtime_error("refused"); }, kAllowed));
  EXPECT_FALSE(survivesRehearsal([] { std::raise(SIGSEGV); }, kAllowed)) << "a crash";
  EXPECT_FALSE(survivesRehearsal([] { std::this_thread::sleep_for(3 * kAllowed); }, kAllowed)) << "runs on";
  int touched = 0;
  survivesRehearsal([&] { touched = 1; }, kAllowed);
  // What the work writes through its captures is lost to the caller, so a result has to come back
  // as askChild's answer.
  EXPECT_EQ(touched, 0) << "the work ran here";
}

TEST(Rehearsal, AChildAnswersOrSaysThatItCouldNot) {
  using kernel::edit::askChild, kernel::edit::ChildAnswer;
  EXPECT_EQ(askChild([] { return true; }, kAllowed), ChildAnswer::kYes);
  EXPECT_EQ(askChild([] { return false; }, kAllowed), ChildAnswer::kNo);
  EXPECT_EQ(askChild([]() -> bool { throw std::runtime_error("refused"); }, kAllowed), ChildAnswer::kThrew);
  EXPECT_EQ(askChild([] { return std::raise(SIGSEGV) == 0; }, kAllowed), ChildAnswer::kNone);
  EXPECT_EQ(askChild(
                [] {
                  std::this_thread::sleep_for(3 * kAllowed);
                  return true;
                },
                kAllowed),
            ChildAnswer::kNone);
}

TEST(Rehearsal, NothingIsRehearsedOffTheMainThread) {
  std::thread worker([] {
    // This holds because the crashing work is not run off the main thread; askChild then has no
    // answer at all, which differs from kNone.
    EXPECT_TRUE(survivesRehearsal([] { std::raise(SIGSEGV); }, kAllowed));
    EXPECT_EQ(kernel::edit::askChild([] { return true; }, kAllowed), std::nullopt);
  });
  worker.join();
}

}  // namespace
