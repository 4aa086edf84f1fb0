#include "edit/rehearsal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using kernel::edit::survivesRehearsal;

constexpr std::chrono::seconds kAllowed{1};

// Each answer as the work would have it, on the main thread and on one beside it.
void expectVerdicts(bool rehearsed) {
  EXPECT_TRUE(survivesRehearsal([] {}, kAllowed));
  EXPECT_TRUE(survivesRehearsal([] { throw std::runtime_error("refused"); }, kAllowed));
  EXPECT_EQ(survivesRehearsal([] { std::raise(SIGSEGV); }, kAllowed), !rehearsed) << "a crash";
  EXPECT_EQ(survivesRehearsal([] { std::this_thread::sleep_for(3 * kAllowed); }, kAllowed), !rehearsed) << "runs on";
}

TEST(Rehearsal, TellsWorkThatCrashesOrRunsOnFromWorkThatEnds) {
  expectVerdicts(true);
  int touched = 0;
  survivesRehearsal([&] { touched = 1; }, kAllowed);
  EXPECT_EQ(touched, 0) << "the work ran here";
}

TEST(Rehearsal, WorksBesideBusyThreads) {
  std::atomic<bool> done = false;
  std::thread busy([&] {
    std::vector<std::vector<int>> pieces(64);
    for (size_t i = 0; !done; ++i) pieces[i % 64].assign(i % 512, 0);
  });
  std::thread worker([] { expectVerdicts(kernel::edit::kRehearsesOffTheMainThread); });
  worker.join();
  done = true;
  busy.join();
}

}  // namespace
