/*
 * Writes and reads single values through the text and the binary file over memory streams. One
 * pair of helpers puts the same sequence through both, so the two formats must keep the same
 * values. The remaining tests pin down the spelling of text, the limits of lengths and counts, and
 * how malformed or damaged data is refused.
 */
#include "storage/stream_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "kernel/outcome.h"

namespace {

constexpr std::string_view kSides[] = {"left", "right"};

struct Text {
  // The file is built on the stream's pointer, so the stream must stay declared first.
  explicit Text(std::string_view bytes = "") : stream(MvMemoryStream::createFrom(bytes)), file(stream.get()) {}
  std::string rest() const { return stream->bytes().substr(stream->tell()); }

  MvMemoryStreamPtr stream;
  KvStreamToSATFile file;
};

// The order must match expectOneOfEach exactly, since neither side can skip a value.
void writeOneOfEach(FileInterface& file) {
  file.write_header({700, 0, 1, 0});
  // The number counts down the parts still to come, and 1 ends the name. The three calls thus make
  // one id, which reads back as color-adesk-attrib.
  file.write_id("color", 3);
  file.write_id("adesk", 2);
  file.write_id("attrib", 1);
  file.write_pointer(-1);
  file.write_logical(true, "out", "in");
  file.write_enum(1, kSides);
  file.write_short(-7);
  file.write_long(INT32_MIN);
  file.write_float(0.5F);
  file.write_double(-0.0);
  file.write_double(0.1);
  file.write_subtype_start();
  file.write_string("a #b");
  file.write_string("");
  file.write_subtype_end();
  file.write_char('x');
  file.write_terminator();
}

void expectOneOfEach(FileInterface& file) {
  EXPECT_EQ(file.read_header()->version, 700);
  // There is no sequence number here, which gives -1 and must leave the id unread.
  EXPECT_EQ(file.read_sequence(), -1);
  EXPECT_EQ(file.read_id(), "color-adesk-attrib");
  const FilePosition mark = file.set_mark();
  EXPECT_EQ(file.read_pointer(), -1);
  // Going back to the mark must give the same pointer a second time, so that a reader can look
  // ahead.
  file.goto_mark(mark);
  EXPECT_EQ(file.read_pointer(), -1);
  EXPECT_TRUE(file.read_logical("out", "in"));
  EXPECT_EQ(file.read_enum(kSides), 1);
  EXPECT_EQ(file.read_short(), -7);
  EXPECT_EQ(file.read_long(), INT32_MIN);
  EXPECT_EQ(file.read_float(), 0.5F);
  EXPECT_EQ(file.read_double(), 0);
  EXPECT_EQ(file.read_double(), 0.1);
  EXPECT_TRUE(file.read_subtype_start());
  char buffer[3];
  // The buffer has room for two characters and the closing zero. The rest of the string is dropped
  // but still consumed, or the empty string after it would not be read correctly.
  EXPECT_EQ(file.read_string(buffer), 2U);
  EXPECT_STREQ(buffer, "a ");
  EXPECT_EQ(file.read_string(), "");
  EXPECT_TRUE(file.read_subtype_end());
  EXPECT_EQ(file.read_char(), 'x');
  // The terminator ends the record, so there is no further item.
  EXPECT_FALSE(file.read_data());
}

TEST(SatTextFile, WritesEachValueInItsSpellingAndReadsItBack) {
  Text text;
  writeOneOfEach(text.file);
  // Negative zero is written as 0, and 0.1 with enough digits to read back exactly. The count of 4
  // covers the space and the '#' in the string, and an empty string still gets its count. No space
  // follows the single character.
  EXPECT_EQ(
      text.stream->bytes(),
      "700 0 1 0 \r\ncolor-adesk-attrib $-1 in right -7 -2147483648 0.5 0 0.10000000000000001 {@4 a #b @0  }x#\r\n");
  text.stream->rewind();
  expectOneOfEach(text.file);
}

TEST(SatTextFile, StringsHaveNoMarkBeforeVersionSeven) {
  Text text;
  text.file.write_header({400, 0, 1, 0});
  text.file.write_string("abc");
  EXPECT_TRUE(text.stream->bytes().ends_with("\n3 abc "));
  // A line break between the count and the characters is skipped and not counted.
  EXPECT_EQ(Text("3 \r\nabc ").file.read_string(), "abc");
}

TEST(SatTextFile, LeavesWhatIsNotThereUnread) {
  Text numbered("-12 body");
  EXPECT_EQ(numbered.file.read_sequence(), 12);
  // The first call has consumed the number, so a second finds none and must not touch the text
  // behind it.
  EXPECT_EQ(numbered.file.read_sequence(), -1);
  EXPECT_EQ(numbered.rest(), "body");

  Text headerOnly("700 0 1 0\n");
  // A header with nothing after it does not count as one, and the position goes back to the start.
  EXPECT_FALSE(headerOnly.file.read_header());
  EXPECT_EQ(headerOnly.stream->tell(), 0U);
}

TEST(SatTextFile, CountedStringsNeverEndFreeText) {
  Text text("$7 @4 a#b$ 0 @2 }# 1 $5 { } #");
  // Loose text is gathered into one literal until a pointer, a brace or the terminator. The
  // counted strings inside are taken whole, so the '#', '$' and '}' that they contain do not split
  // it.
  const TaggedData expected[] = {{TaggedData::pointer_type, int64_t{7}},   {TaggedData::literal_type, "@4 a#b$ "},
                                 {TaggedData::literal_type, "0 @2 }# 1 "}, {TaggedData::pointer_type, int64_t{5}},
                                 {TaggedData::subtype_start_type},         {TaggedData::subtype_end_type}};
  for (const TaggedData& item : expected) EXPECT_EQ(text.file.read_data(), item);
  EXPECT_FALSE(text.file.read_data());
}

TEST(SatTextFile, MalformedValuesAreInvalidInput) {
  // An id of 255 characters is the longest accepted; the first case below has one more.
  EXPECT_EQ(Text(std::string(255, 'a') + ' ').file.read_id().size(), 255U);

  using Read = std::function<void(FileInterface&)>;
  const Read string = [](FileInterface& file) { file.read_string(); };
  // Besides broken numbers and missing terminators, these hold counts that are negative or far
  // beyond the data that follows, and an enum value of 2 where kSides ends at 1.
  const std::pair<std::string, Read> cases[] = {
      {std::string(256, 'a') + ' ', &FileInterface::read_id},
      {"  ", &FileInterface::read_id},
      {"maybe ", [](FileInterface& file) { file.read_logical("out", "in"); }},
      {"", [](FileInterface& file) { file.write_enum(2, kSides); }},
      {"7 ", &FileInterface::read_pointer},
      {"# ", &FileInterface::read_long},
      {"# ", &FileInterface::read_double},
      {"@-1 abc ", string},
      {"@2000000000 abc ", string},
      {"@2000000000 abc #", &FileInterface::read_data},
      {"1 @2000000000 abc #", &FileInterface::read_data},
      {"1 2 3", &FileInterface::read_data},
  };
  for (const auto& [bytes, read] : cases) {
    Text text(bytes);
    try {
      read(text.file);
      // Reached only if the read did not throw. An exception of another type is not caught here
      // and fails the whole test.
      ADD_FAILURE() << "accepted: " << bytes;
    } catch (const MvError& error) {
      EXPECT_EQ(error.code(), Mvad::eInvalidInput) << bytes;
    }
  }
}

TEST(SabFile, ReadsBackEachValueAndRefusesShortData) {
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  KvStreamToBinaryFile file(stream.get());
  writeOneOfEach(file);
  stream->rewind();
  expectOneOfEach(file);

  // The reads above stopped at the end of the stream, so the next value is appended and the growth
  // in length is its size.
  const uint64_t before = stream->length();
  file.write_long(1);
  EXPECT_EQ(stream->length() - before, 5U);

  for (const std::string_view bytes : {"\x09\xff\xff\xff\x7f.", "\x09\xff\xff\xff\xff.", "\x06\x01\x02", "\x63"}) {
    const MvMemoryStreamPtr damaged = MvMemoryStream::createFrom(bytes);
    // Damaged binary data raises the kernel's own exception, unlike malformed text, which gives an
    // MvError.
    EXPECT_THROW(KvStreamToBinaryFile(damaged.get()).read_data(), acis_exception);
  }
}

}  // namespace
