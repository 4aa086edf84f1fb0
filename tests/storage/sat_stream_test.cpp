/*
 * Saves entity lists to memory streams in many forms and versions, restores them and checks that
 * nothing is lost. To compare two lists, both are written as 7.0 text and the bytes are compared,
 * since the lists themselves hold separate entities. Other tests check what the header reader
 * makes of various beginnings, that refused or failed saves leave the stream alone, and that saves
 * in two threads do not mix their settings.
 */
#include "storage/sat_stream.h"

#include <gtest/gtest.h>

#include <future>

#include "kernel/query.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/data_file.h"
#include "support/stored_text.h"

namespace {

// Returns the bytes of a save to a new stream. The save must leave the stream at its start, ready
// for reading.
std::string written(const ENTITY_LIST& entities, SatVersionWord word, bool kernelWrites = true, double units = 0) {
  FileInfo info;
  info.set_units(units);
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  EXPECT_TRUE(saveEntitiesToStream(entities, stream.get(), word, info, kernelWrites));
  EXPECT_EQ(stream->tell(), 0U);
  return stream->bytes();
}

SatVersionWord headerOf(const std::string& bytes) { return readSatHeader(MvMemoryStream::createFrom(bytes).get()); }

TEST(SatStream, TheHeaderTellsFormAndVersion) {
  // The length is given with the third string because it holds zero bytes, where a plain
  // conversion would stop. Text without a leading number gets all version bits set, a binary mark
  // without a version gives version 0, and data that is too short gives 0 altogether.
  const std::pair<std::string, SatVersionWord> cases[] = {
      {dataFile("moved_box.sat"), kSat700},
      {dataFile("moved_box.sab"), kSab700},
      {std::string("ASM BinaryFile4\x28\x55\0\0", 19), kSatBinary | 21800},
      {"  21800 0 1 0 and more", kSatText | 21800},
      {"no number comes first", kSatText | kSatVersionMask},
      {"ACIS BinaryFile", kSatBinary},
      {"700 0 1 0", 0},
  };
  for (const auto& [bytes, word] : cases) EXPECT_EQ(headerOf(bytes), word) << bytes.substr(0, 15);

  const MvMemoryStreamPtr stream = MvMemoryStream::createFrom("..." + dataFile("moved_box.sat"));
  stream->seek(3, MvStreamBuf::kSeekFromStart);
  EXPECT_EQ(readSatHeader(stream.get()), kSat700);
  // Reading the header starts at the current position, not at the start of the stream, and puts
  // the position back afterwards.
  EXPECT_EQ(stream->tell(), 3U);
}

TEST(SatStream, EveryFormIsWrittenAsAskedAndReadsBackTheSame) {
  // Pairs of the word asked for and the word found in the header. A missing version falls back to
  // 700, and binary wins when both forms are asked for. Sequence numbers never show in the header
  // word.
  std::vector<std::pair<SatVersionWord, SatVersionWord>> forms = {{0, kSab700},
                                                                  {kSatText, kSat700},
                                                                  {kSatText | kSatSequenceNumbers, kSab700},
                                                                  {kSat700 | kSatBinary, kSab700},
                                                                  {kSat700 | kSatSequenceNumbers, kSat700}};
  for (const SatVersionWord version : {20800, 21200, 21500, 21600, 21700, 21800, 22300}) {
    for (const SatVersionWord form : {kSatText, kSatBinary}) forms.emplace_back(form | version, form | version);
  }
  const Restored plate(dataFile("plate_with_attributes.sat"));
  const std::string expected = written(plate.entities, kSat700);
  // Makes sure that the attribute is in the reference to begin with; otherwise losing it
  // everywhere would go unnoticed.
  EXPECT_EQ(occurrences(expected, " @12 keep # me $1 42 2.5 #"), 1);

  for (const auto& [asked, given] : forms) {
    for (const bool kernelWrites : {true, false}) {
      const std::string bytes = written(plate.entities, asked, kernelWrites, 25.4);
      EXPECT_EQ(headerOf(bytes), given) << asked;
      // Sequence numbers appear only if they are asked for together with version 700 text.
      EXPECT_EQ(occurrences(bytes, "\n-0 body"), asked == (kSat700 | kSatSequenceNumbers));

      OwnedEntityList entities;
      FileInfo info;
      ASSERT_TRUE(restoreEntitiesFromStream(entities, MvMemoryStream::createFrom(bytes).get(), 0, info)) << asked;
      // Written again without units, as the reference was, so the 25.4 in the saved header does
      // not disturb the comparison.
      EXPECT_EQ(written(entities, kSat700), expected) << asked;
      EXPECT_EQ(info.units(), 25.4);
      EXPECT_EQ(info.product_id(), "Morvalen ACIS Component");
    }
  }
}

// Text before 7.0 gives a string no mark, so the reader of a record that it does not know could not tell where one
// that holds '#' ends. Whatever the source and the writer, such strings are counted as in later versions.
TEST(SatStream, AnUnknownAttributeSurvivesEveryVersionFromEitherSource) {
  const Restored text(dataFile("plate_with_attributes.sat"));
  const std::string expected = written(text.entities, kSat700);
  // The same entities after a trip through the binary form, so that the attribute is also tested
  // as a binary reader keeps it.
  const Restored binary(written(text.entities, kSab700));
  for (const ENTITY_LIST* source : {&text.entities, &binary.entities}) {
    for (const SatVersionWord version : {400, 500, 600, 700}) {
      for (const bool kernelWrites : {true, false}) {
        SCOPED_TRACE(testing::Message() << (source == &text.entities ? "text " : "binary ") << version
                                        << (kernelWrites ? " by the kernel" : " converted"));
        const std::string bytes = written(*source, kSatText | version, kernelWrites);
        EXPECT_EQ(headerOf(bytes), kSatText | version);
        OwnedEntityList entities;
        FileInfo info;
        ASSERT_TRUE(restoreEntitiesFromStream(entities, MvMemoryStream::createFrom(bytes).get(), 0, info));
        EXPECT_EQ(written(entities, kSat700), expected);
      }
    }
  }
}

// The layout between 7.0 and 208.0 is not ours to write, and an older one cannot be written at all.
TEST(SatStream, VersionsThatCannotBeWrittenAreRefused) {
  const Restored plate(dataFile("plate_with_attributes.sat"));
  // The values hug the limits: 400, 700 and 20800 are written in the tests above, while 399, 701
  // and 20799 must be refused.
  for (const SatVersionWord version : {399, 701, 1500, 20799}) {
    for (const SatVersionWord form : {kSatText, kSatBinary}) {
      for (const bool kernelWrites : {true, false}) {
        const MvMemoryStreamPtr stream = MvMemoryStream::createFrom("the only copy");
        EXPECT_NE(writeEntitiesToStream(plate.entities, stream.get(), form | version, {}, kernelWrites), Mvad::eOk)
            << (form | version) << kernelWrites;
        // A refusal must come before the first byte is written, whichever writer is chosen.
        EXPECT_TRUE(stream->bytes() == "the only copy");
      }
    }
  }
}

TEST(SatStream, DataThatCannotBeRestoredIsAFailure) {
  for (const std::string& bytes :
       {std::string("short"), dataFile("cone.sat").substr(0, 500), dataFile("moved_box.sab").substr(0, 500),
        dataFile("moved_box.21800.sab").substr(0, 500)}) {
    // A plain list suffices here, because a failed restore must hand over no entities that would
    // need an owner.
    ENTITY_LIST entities;
    FileInfo info;
    info.set_units(7);
    EXPECT_FALSE(restoreEntitiesFromStream(entities, MvMemoryStream::createFrom(bytes).get(), 0, info));
    EXPECT_TRUE(entities.empty());
    // The caller's file information must survive the failure too, even where the header itself was
    // readable.
    EXPECT_EQ(info.units(), 7);
  }
}

TEST(SatStream, AFailedSaveLeavesTheStreamAsItWas) {
  const Restored cone(dataFile("cone.sat"));
  // A vertex that is not a number makes the save fail on its data, while the call with version 106
  // fails on its version before any entity matters.
  entities_of<VERTEX>(cone.entities.first()).at(0)->geometry()->set_coords({std::nan(""), 0, 0});
  const MvMemoryStreamPtr stream = MvMemoryStream::createFrom("the only copy");
  EXPECT_EQ(writeEntitiesToStream(cone.entities, stream.get(), kSat700, {}, true), Mvad::eModelingFailure);
  EXPECT_EQ(writeEntitiesToStream({}, stream.get(), kSatText | 106, {}, false), Mvad::eInvalidStoredData);
  EXPECT_EQ(stream->bytes(), "the only copy");
}

TEST(SatStream, ThreadsThatSaveAtOnceKeepTheirOwnSettings) {
  // Each thread restores its own cone, so the threads share no entities, only whatever settings
  // the writer uses. A single save that picks up the other's version or units differs from the
  // first and is reported.
  const auto savesAlike = [](SatVersionWord word, double units) {
    const Restored cone(dataFile("cone.sat"));
    const std::string first = written(cone.entities, word, true, units);
    for (int i = 0; i < 200; ++i) {
      if (written(cone.entities, word, true, units) != first) return false;
    }
    return true;
  };
  // The launch policy forces a real thread. Without it the call could be put off until get and
  // would then not overlap with the save below.
  auto other = std::async(std::launch::async, savesAlike, kSatText | kSatSequenceNumbers | 500, 25.4);
  EXPECT_TRUE(savesAlike(kSat700, -1));
  EXPECT_TRUE(other.get());
}

}  // namespace
