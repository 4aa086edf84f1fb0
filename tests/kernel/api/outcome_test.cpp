/*
 * Checks that check_outcome passes a success through and turns a failure into an exception with
 * its number and text.
 */
#include "kernel/outcome.h"

#include <gtest/gtest.h>

TEST(Outcome, AFailureIsRaisedWithItsNumberAndText) {
  check_outcome(outcome());
  try {
    check_outcome(outcome({API_BAD_ARGUMENT, "no radius"}));
    FAIL();
  } catch (const acis_exception& exception) {
    EXPECT_EQ(exception.error().error_number(), API_BAD_ARGUMENT);
    EXPECT_STREQ(exception.what(), "no radius");
  }
}
