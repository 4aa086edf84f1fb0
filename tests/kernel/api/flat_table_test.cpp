/*
 * Applies the same random changes to a FlatTable and to a standard map and expects the same
 * answers throughout. At the end every possible key is looked up, including those that are absent,
 * and then the table is cleared.
 */
#include "kernel/flat_table.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace {

// Keys as the tables meet them: addresses a few bytes apart, and pairs of node numbers.
uint64_t keyOf(int kind, int number) {
  // These keys are all multiples of 16, so their low four bits are the same.
  if (kind == 0) return 0x7f0000001000 + 48 * static_cast<uint64_t>(number);
  // Number 100 becomes the pair (3, 1). Number 0 becomes key 0, so the table has to accept zero as
  // an ordinary key.
  return static_cast<uint64_t>(number % 97) << 32 | static_cast<uint32_t>(number / 97);
}

TEST(FlatTable, HoldsWhatAMapOfTheSameChangesHolds) {
  for (const int kind : {0, 1}) {
    // A fixed seed repeats the same steps in each run.
    std::mt19937 engine(kind);
    std::uniform_int_distribution<int> numbers(0, 3000), actions(0, 9);
    kernel::FlatTable<int> table;
    std::unordered_map<uint64_t, int> expected;
    for (int step = 0; step < 40000; ++step) {
      const uint64_t key = keyOf(kind, numbers(engine));
      const int action = actions(engine);
      if (action < 4) {
        // For a key already present both sides must keep the old value and return false, unlike
        // set below.
        EXPECT_EQ(table.add(key, step), expected.emplace(key, step).second);
      } else if (action < 6) {
        table.set(key, step);
        expected[key] = step;
      } else if (expected.contains(key)) {
        EXPECT_EQ(table.take(key), expected[key]);
        expected.erase(key);
      }
      ASSERT_EQ(table.size(), expected.size());
    }
    for (int number = 0; number <= 3000; ++number) {
      const uint64_t key = keyOf(kind, number);
      const int* found = table.find(key);
      ASSERT_EQ(found != nullptr, expected.contains(key)) << number;
      if (found) {
        EXPECT_EQ(*found, expected[key]);
      }
    }
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.contains(keyOf(kind, 0)));
  }
}

}  // namespace
