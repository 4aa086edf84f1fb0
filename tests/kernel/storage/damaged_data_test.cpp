/*
 * Feeds damaged copies of the sample data files to the reader and checks that it refuses them
 * without handing back entities. The damage comes in three kinds: cutting a file at each length
 * short of its last record's end, replacing one chosen run of text, and overwriting one byte of a
 * binary form at random. The first two must be refused. The random kind may also be accepted, and
 * then the restored entity must pass the checker and survive being saved and read again.
 */
#include <gtest/gtest.h>

#include <random>

#include "kernel/check.h"
#include "kernel/options.h"
#include "support/data_file.h"
#include "support/stored_text.h"

namespace {

// Both halves count: a reader that reports an error but leaves entities in the list fails the
// check as well.
testing::AssertionResult isRefused(std::string bytes) {
  const Restored restored(std::move(bytes));
  if (!restored.result.ok() && restored.entities.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "restored " << restored.entities.count() << " entities";
}

TEST(DamagedData, EveryTruncationThatLosesDataIsRefused) {
  for (const char* name : {"cone.sat", "notched_sphere.sat", "moved_box.21800.sab"}) {
    const std::string whole = dataFile(name);
    // The last '#' of a text file, or the last byte 0x11 of a binary one, is taken as the end of
    // the final record. The loop runs up to and including that index, so its last round drops just
    // the terminator, and its first round tests empty input.
    const size_t lastTerminator = whole.rfind(std::string_view(name).ends_with(".sat") ? '#' : '\x11');
    for (size_t length = 0; length <= lastTerminator; ++length) {
      ASSERT_TRUE(isRefused(whole.substr(0, length))) << name << " cut to " << length;
    }
    // Drawings embed the data without its end marker.
    EXPECT_EQ(Restored(whole.substr(0, lastTerminator + 1)).entities.count(), 1) << name;
  }
}

TEST(DamagedData, CorruptionsAreRefused) {
  struct Corruption {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
  };
  // Each entry spoils one rule while the rest of the file stays sound. Some values are picked to
  // slip past a careless check: 4294967314 is 2^32 + 18, so an index narrowed to 32 bits would
  // turn back into the correct $18.
  const Corruption corruptions[] = {
      {"index past the end", "cylinder.sat", "$2 $-1 $18", "$2 $-1 $25"},
      {"negative index", "cylinder.sat", "$2 $-1 $18", "$2 $-1 $-2"},
      {"index beyond 32 bits", "cylinder.sat", "$2 $-1 $18", "$2 $-1 $4294967314"},
      {"a point for a surface", "cylinder.sat", "$2 $-1 $18", "$2 $-1 $10"},
      {"no surface", "cylinder.sat", "$2 $-1 $18", "$2 $-1 $-1"},
      {"a surface of an unknown kind", "cylinder.sat", "cone-surface", "mesh-surface"},
      {"a face for an attribute", "cylinder.sat", "body $-1", "body $3"},
      {"faces in a circle", "cylinder.sat", "$-1 $22 $2", "$3 $22 $2"},
      {"a face cut from its chain", "cylinder.sat", "$5 $19 $2", "$-1 $19 $2"},
      {"a loop of two faces", "cylinder.sat", "$5 $19 $2", "$5 $6 $2"},
      {"the wrong owner", "cylinder.sat", "$-1 $20 $4", "$-1 $20 $5"},
      {"a ring that runs into itself", "notched_sphere.sat", "$8 $9 $38", "$9 $9 $38"},
      {"a ring that breaks", "notched_sphere.sat", "$8 $9 $38", "$-1 $9 $38"},
      {"a ring that differs backwards", "notched_sphere.sat", "$8 $9 $38", "$8 $8 $38"},
      {"a coedge turned round", "notched_sphere.sat", "$11 forward $7", "$11 reversed $7"},
      {"a partner on another edge", "cylinder.sat", "$8 $8 $20 $9", "$8 $8 $23 $9"},
      {"partners that do not close", "cylinder.sat", "$20 $20 $8 $9", "$20 $20 $-1 $9"},
      {"a vertex of another edge", "cylinder.sat", "$9 $10 #", "$14 $10 #"},
      {"a huge count of records", "cylinder.sat", "700 0 1", "700 2000000000 1"},
      {"a huge count of entities", "cylinder.sat", "700 0 1", "700 0 2000000000"},
      {"a huge string", "cylinder.sat", "@7 unknown", "@2000000000 unknown"},
      {"NaN", "cylinder.sat", "0 0 5 0 0 1 2", "0 nan 5 0 0 1 2"},
      {"infinity", "sphere.sat", " 5 ", " inf "},
      {"an astronomical number", "cylinder.sat", "0 0 5 0 0 1 2", "0 1e200 5 0 0 1 2"},
      {"a circle without an axis", "cylinder.sat", "0 0 5 0 0 1 2", "0 0 5 0 0 0 2"},
      {"an edge of a million turns", "cylinder.sat", "$11 6.2831853071795862", "$11 6283185.3"},
      {"an impossible cone", "cylinder.sat", "I I 0 1 2", "I I 3 1 2"},
      {"a singular transform", "moved_box.sat", "-1 1 0 0 0 1 0", "-1 0 0 0 0 1 0"},
      {"a transform that stretches", "moved_box.sat", "-1 1 0 0 0 1 0", "-1 2 0 0 0 1 0"},
      {"a transform that shears", "moved_box.sat", "0 1 0 0 0 1 10", "0 1 0 0.5 0 1 10"},
      {"a missing field", "cylinder.sat", "forward single", "forward"},
      {"a stray brace", "cylinder.sat", "forward single", "forward single {"},
      {"a wrong sequence number", "cylinder.sat", "lump", "-7 lump"},
      {"attributes in a circle", "plate_with_attributes.sat", "-1 $-1 $34 $3", "-1 $34 $34 $3"},
      {"an attribute cut from its chain", "plate_with_attributes.sat", "$35 $-1 $3 1", "$-1 $-1 $3 1"},
  };
  for (const auto& [what, file, from, to] : corruptions)
    EXPECT_TRUE(isRefused(edited(dataFile(file), from, to))) << what;
}

// Whatever is restored from mangled data must have sound links and must survive being saved.
TEST(DamagedData, RandomDamageNeverYieldsABrokenGraph) {
  // The fixed seed makes each run repeat the same damage, so the file name and trial number in a
  // failure message are enough to reproduce it.
  std::mt19937 random(1);
  find_option("check_level")->push(0);
  for (const char* name : {"notched_sphere.sat", "plate_with_attributes.sat", "cone.sat"}) {
    const std::string binary = converted(dataFile(name), kSab700);
    for (int trial = 0; trial < 400; ++trial) {
      std::string bytes = binary;
      // Odd trials hit the byte right after a 0x0c, even ones a byte anywhere. If no 0x0c follows
      // the random start, place is npos and place + 1 wraps to 0, so an odd trial then changes the
      // first byte.
      const size_t place = bytes.find('\x0c', random() % bytes.size());  // a pointer, most of the time
      bytes[trial % 2 && place + 1 < bytes.size() ? place + 1 : random() % bytes.size()] =
          static_cast<char>(random() % 48);

      const Restored restored(bytes);
      if (!restored.result.ok()) continue;
      insanity_list insanities;
      ASSERT_TRUE(api_check_entity(restored.entities.first(), insanities).ok());
      // The message is built only when the expectation fails, so found[0] is read only when there
      // is something in the list.
      EXPECT_EQ(insanities.count(ERROR_TYPE), 0) << name << " trial " << trial << ": " << insanities.found[0].text();
      EXPECT_TRUE(Restored(savedAs(restored.entities, kSat700)).result.ok()) << name << " trial " << trial;
    }
  }
  find_option("check_level")->pop();
}

}  // namespace
