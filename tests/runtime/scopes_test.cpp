/*
 * Tests the wrappers and scopes around kernel calls: how errors turn into outcomes or statuses,
 * which blocks add to the history, how tolerance and options are put back, who deletes owned
 * entities and which texts a message shows. History, tolerance and options outlive a single test,
 * so the tests compare with counts and levels noted beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "counted_entity.h"
#include "kernel/history.h"
#include "kernel/tolerance.h"
#include "runtime/api_block.h"
#include "runtime/catch_status.h"
#include "runtime/messages.h"
#include "runtime/option_scope.h"
#include "runtime/owned.h"
#include "runtime/resabs_scope.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

// A kernel error ends up in the outcome whether it is thrown, as by sys_error, or returned, as for
// the unknown option. An MvError is not the kernel's and passes through.
TEST(ApiBlock, AKernelErrorBecomesItsOutcomeAndAnyOtherTravelsOn) {
  EXPECT_EQ(apiBlock([] { sys_error(BOOLEAN_FAILED, "thrown"); }).error_number(), BOOLEAN_FAILED);
  EXPECT_EQ(readOnlyApiBlock([] { return api_set_int_option("unknown", 1); }).error_number(), API_BAD_ARGUMENT);
  EXPECT_THROW(apiBlock([] { throw MvError(Mvad::eInvalidInput); }), MvError);
}

TEST(ApiBlock, OnlyAnOutermostFullBlockThatSucceedsIsRecorded) {
  // Clearing the history here lets the same call at the end bring the count back to this value.
  api_bb_delete();
  const int64_t before = get_default_stream()->bulletin_boards();
  // None of these three adds a board: the first full block lies inside a read-only one, the second
  // fails with a kernel error, and the third is left by an exception.
  readOnlyApiBlock([] { apiBlock([] {}); });
  apiBlock([] { sys_error(API_FAILED, "failed"); });
  catchStatus([] { apiBlock([] { throw std::bad_alloc(); }); });
  EXPECT_EQ(get_default_stream()->bulletin_boards(), before);

  // Two nested full blocks add one board between them, not two.
  apiBlock([] { apiBlock([] {}); });
  EXPECT_EQ(get_default_stream()->bulletin_boards(), before + 1);
  api_bb_delete();
  EXPECT_EQ(get_default_stream()->bulletin_boards(), before);
}

TEST(CatchStatus, NoExceptionGetsOut) {
  EXPECT_EQ(catchStatus([] {}), Mvad::eOk);
  EXPECT_EQ(catchStatus([] { return Mvad::eNoIntersection; }), Mvad::eNoIntersection);
  EXPECT_EQ(catchStatus([] { throw MvError_InvalidIndex(); }), Mvad::eInvalidIndex);
  EXPECT_EQ(catchStatus([] { sys_error(API_FAILED, "failed"); }), Mvad::eModelingFailure);
}

TEST(Scopes, NestRestoreAndActOnTheirOwnThreadAlone) {
  const int usualLevel = find_option("check_level")->count();
  {
    const ResabsScope coarse(1e-3);
    const OptionScope thorough("check_level", 70);
    // The inner scopes are left by an exception, so the checks after this call show that unwinding
    // puts back 1e-3 and 70. The option with an unknown name must not throw.
    catchStatus([] {
      const ResabsScope undefined(NAN);
      const OptionScope quick("check_level", 0);
      const OptionScope ignored("unknown", 0);
      EXPECT_TRUE(std::isnan(SPAresabs));
      throw std::runtime_error("leaves early");
    });
    EXPECT_EQ(SPAresabs, 1e-3);
    EXPECT_EQ(find_option("check_level")->count(), 70);
    // The unnamed thread is joined at the end of this statement, so it looks at its own values
    // while the outer scopes are still open.
    std::jthread([&] {
      EXPECT_EQ(SPAresabs, 1e-8);
      EXPECT_EQ(find_option("check_level")->count(), usualLevel);
    });
  }
  EXPECT_EQ(SPAresabs, 1e-8);
  EXPECT_EQ(find_option("check_level")->count(), usualLevel);
}

TEST(Owned, DeletesWhatItStillHolds) {
  std::atomic<int> living = 0;
  {
    Owned<CountedEntity> first(new CountedEntity(living));
    // The entity held so far is deleted when its place is given out, so one is living afterwards,
    // not two.
    first.out() = new CountedEntity(living);
    EXPECT_EQ(living, 1);
    Owned<ENTITY> moved = std::move(first);
    Owned<ENTITY> kept(new CountedEntity(living));

    OwnedEntityList list({moved.release(), new CountedEntity(living)});
    OwnedEntityList other({new CountedEntity(living)});
    other = std::move(list);
    // Four have been living since the second list was made. The assignment deletes the one that
    // list held, which leaves the two taken over and the one in kept.
    EXPECT_EQ(living, 3);
  }
  EXPECT_EQ(living, 0);
}

TEST(Messages, AreShownPlainOrFramed) {
  ShownMessages shown;
  reportMessage(MvMessage::kTooFewSections);
  reportWrappedMessage(MvMessage::kTooFewSections);
  // The percent sign must come out unchanged, so the text cannot serve as a format.
  reportText("100%s");
  // A successful outcome shows nothing, which is why five calls give four texts.
  reportErrorCode(outcome());
  reportErrorCode(outcome({BOOLEAN_FAILED, "failed"}));
  const std::vector<std::string> expected = {"A loft needs at least two cross sections.",
                                             "Modeling operation error: A loft needs at least two cross sections.",
                                             "100%s", "Modeling operation error: Error Code Number is 300"};
  EXPECT_EQ(shown.texts, expected);

  mvdbSetHostApplicationServices(MvRxObject::desc());
  reportWrappedMessage(MvMessage::kTooFewSections);
  EXPECT_EQ(shown.texts, expected) << "services of another class show nothing";
}

}  // namespace
