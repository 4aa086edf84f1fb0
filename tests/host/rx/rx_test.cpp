/*
 * Exercises the runtime layer: reference-counted objects and casts, arrays, strings, number text,
 * streams and the hand-over of work to the main thread. Besides the results, the tests pin down
 * what a failed call leaves behind, such as an unchanged count or stream position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "mv/rx/array.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/number_text.h"
#include "mv/rx/stream.h"
#include "mv/rx/string.h"
#include "mv/rx/system_services.h"
#include "mv/rx/threads.h"

namespace {

TEST(Objects, CastsFollowTheRuntimeClassAndKeepTheCount) {
  const MvRxObjectPtr object = mvrxFindMvRxClass("MvMemoryStream")->create();
  {
    // The inner block ends the life of this second pointer, so the count must drop from 2 back to
    // 1 before the checks below.
    const MvStreamBufPtr stream = MvStreamBuf::cast(object);
    EXPECT_EQ(stream.get(), object.get());
    EXPECT_EQ(object->numRefs(), 2);
  }
  EXPECT_FALSE(MvRxDictionary::cast(object));
  EXPECT_THROW(mvrxCheckedCast<MvRxDictionary>(object.get()), MvError_NotThatKindOfClass);
  // Null passes through the checked cast as null; only an object of another class makes it throw.
  EXPECT_FALSE(mvrxCheckedCast<MvRxDictionary>(nullptr));
  EXPECT_EQ(object->numRefs(), 1);
  EXPECT_THROW(MvStreamBuf::desc()->create(), MvError) << "the class is abstract";
}

TEST(Arrays, CheckEveryIndex) {
  MvIntArray numbers = {1, 2};
  // An index equal to the size is allowed and adds at the end.
  numbers.insertAt(2, 3);
  // Source and target are the same array, so its growth must not disturb the elements being
  // copied. The result is 1, 2, 3, 1, 2, 3, before the first is removed.
  numbers.append(numbers);
  numbers.removeAt(0);
  EXPECT_EQ(numbers, (MvIntArray{2, 3, 1, 2, 3}));
  EXPECT_THROW(numbers[5], MvError_InvalidIndex);
  EXPECT_THROW(numbers.insertAt(6, 0), MvError_InvalidIndex);
  EXPECT_THROW(MvIntArray().back(), MvError_InvalidIndex);
}

TEST(Strings, NarrowTextIsUtf8WithStrayBytesAsLatin1) {
  const std::string text = "a\u00e9\u20ac\U0001F600";
  EXPECT_EQ(MvString(text).wide(), L"a\u00e9\u20ac\U0001F600");
  EXPECT_EQ(MvString(text).utf8(), text);
  // In UTF-8 the byte e9 opens a sequence of three, but no continuation bytes follow, so each one
  // is read as a single Latin-1 character.
  EXPECT_EQ(MvString("\xe9t\xe9").wide(), L"\u00e9t\u00e9");
}

TEST(Numbers, SurviveTheirText) {
  for (const double value : {0.1, -1.0 / 3, 1e-310, 1.7976931348623157e308}) {
    // Seventeen significant digits are enough to tell any double from its neighbours, including
    // the subnormal 1e-310 and the largest finite value.
    EXPECT_EQ(mvStrToD(mvDToStr(value, 'g', 17)), value);
  }
  EXPECT_EQ(mvDToStr(100, 'g', 17), "100");
  EXPECT_EQ(mvDToStr(2.5, 'f', 6), "2.500000");

  // The third value counts the characters read, leading space included: in the first text the
  // reading stops at the comma after 10. A count of 0 tells text without a number from a real
  // zero.
  const std::tuple<const char*, double, std::size_t> cases[] = {
      {" +1.5e+002,", 150, 10}, {"x", 0, 0}, {"", 0, 0}, {"1e-999", 0, 6}, {"-1e999", -INFINITY, 6}};
  for (const auto& [text, value, length] : cases) {
    // Starts at a value no case expects, so a call that leaves the count unset fails.
    std::size_t used = 99;
    EXPECT_EQ(mvStrToD(text, &used), value) << text;
    EXPECT_EQ(used, length) << text;
  }
}

TEST(Streams, OverwriteGrowAndRefuseToLeaveTheirBytes) {
  const MvMemoryStreamPtr stream = MvMemoryStream::createFrom("abcd");
  stream->seek(2, MvStreamBuf::kSeekFromStart);
  // Replaces c and d and adds one byte, which leaves the position at the end.
  stream->putBytes("XYZ", 3);
  EXPECT_EQ(stream->bytes(), "abXYZ");
  EXPECT_THROW(stream->getByte(), MvError);

  stream->seek(-1, MvStreamBuf::kSeekFromCurrent);
  char two[2];
  EXPECT_THROW(stream->getBytes(two, 2), MvError);
  EXPECT_THROW(stream->seek(-5, MvStreamBuf::kSeekFromCurrent), MvError);
  // The position is still 4: neither the read of two bytes with one left nor the seek to -1 moved
  // it.
  EXPECT_EQ(stream->getByte(), 'Z');
  EXPECT_TRUE(stream->isEof());
}

TEST(Streams, AFileHoldsWhatWasWrittenToIt) {
  using System = MvRxSystemServices;
  const std::string path = testing::TempDir() + "mvhost_stream_test.bin";
  const auto open = [&](System::FileAccess access, System::FileCreation creation) {
    return mvrxSystemServices()->createFile(path, access, System::kShareDenyNone, creation);
  };
  const MvStreamBufPtr written = open(System::kFileWrite, System::kCreateAlways);
  written->putBytes("a long text", 11);
  written->rewind();
  // Cuts the file at the current position, so without the rewind the old text would remain.
  written->truncate();
  written->putByte('!');

  // The writing stream is still open, so the byte must have reached the file without a close.
  const MvStreamBufPtr read = open(System::kFileRead, System::kOpenExisting);
  EXPECT_EQ(read->length(), 1u);
  EXPECT_EQ(read->getByte(), '!');
  EXPECT_THROW(read->putByte('?'), MvError);

  std::filesystem::remove(path);
  // A missing file gives a null stream, not an exception.
  EXPECT_FALSE(open(System::kFileRead, System::kOpenExisting));
}

TEST(MainThread, RunsWhatWorkersHandItAndPassesFailuresBack) {
  MvRxThreadPoolService pool;
  std::vector<uint32_t> ranOn;
  // Appends without a lock: the actions are expected to run on the main thread, one at a time,
  // while the workers wait in the pool's run.
  const MvMainThreadAction note = [](void* ids) {
    static_cast<std::vector<uint32_t>*>(ids)->push_back(mvGetCurrentThreadId());
  };
  pool.run(4, [&](int) {
    EXPECT_TRUE(mvThreadsCounter() && !pool.isMainThread());
    // The action throws on the main thread, and the worker that asked for it must receive the
    // error.
    EXPECT_THROW(mvExecuteMainThreadAction([](void*) { throw MvError_InvalidIndex(); }, nullptr, true), MvError);
    mvThreadsCounter().getMainThreadFunc()(note, &ranOn);
  });
  EXPECT_EQ(ranOn, std::vector(4, mvGetCurrentThreadId()));
  // The counter is set only while the pool runs.
  EXPECT_FALSE(mvThreadsCounter());
  EXPECT_THROW(pool.run(2, [](int) { throw MvError_InvalidIndex(); }), MvError);
}

}  // namespace
