/*
 * Lets tests compare points and vectors by the distance between them, and reports the actual value
 * and how far off it is.
 */
#pragma once

#include <gtest/gtest.h>

#include "mv/ge/point3d.h"

inline testing::AssertionResult isNear(const MvGeVector3d& actual, const MvGeVector3d& expected, double gap = 1e-10) {
  if ((actual - expected).length() <= gap) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << actual.x << ", " << actual.y << ", " << actual.z << ", which is "
                                     << (actual - expected).length() << " off";
}

/* Goes through the vector overload, so both share one measure and one message. */
inline testing::AssertionResult isNear(const MvGePoint3d& actual, const MvGePoint3d& expected, double gap = 1e-10) {
  return isNear(actual.asVector(), expected.asVector(), gap);
}
