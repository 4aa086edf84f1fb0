#pragma once

#include "mv/rx/string.h"

// What fills a hatch.
struct MvDbHatchPattern {
  enum Type { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };

  static constexpr const char* kSolidName = "SOLID";

  Type type = kPreDefined;
  MvString name = kSolidName;
  double angle = 0;
  double scale = 1;    // of a named pattern
  double spacing = 1;  // between the lines of a user-defined one
};
