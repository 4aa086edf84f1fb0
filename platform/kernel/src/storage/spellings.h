/*
 * Constant tables for code that reads or writes the text form: a two-valued field uses a pair of
 * words and an enumerated one an array, and in both the order of the words carries the meaning.
 */
#pragma once

#include <string_view>

// The words that the text form has for logical and enumerated values.
namespace kernel {

struct Logical {
  std::string_view whenFalse;
  std::string_view whenTrue;
};

inline constexpr Logical kSense{"forward", "reversed"};
inline constexpr Logical kVSense{"forward_v", "reverse_v"};
inline constexpr Logical kSides{"single", "double"};
inline constexpr Logical kContainment{"out", "in"};
// F is the word for true here, unlike the flag after a text header, where F means not set.
inline constexpr Logical kFinite{"I", "F"};
inline constexpr Logical kRotates{"no_rotate", "rotate"};
inline constexpr Logical kReflects{"no_reflect", "reflect"};
inline constexpr Logical kShears{"no_shear", "shear"};
inline constexpr Logical kFirstSupport{"surf2", "surf1"};

// The position found for a word is cast to bs_form, so the words must stay in the order of that
// enumeration.
inline constexpr std::string_view kSplineForms[] = {"open", "closed", "periodic"};
inline constexpr std::string_view kSplinePoles[] = {"none", "lower", "upper", "both"};
inline constexpr std::string_view kApproximationLevels[] = {"full", "summary", "none"};
inline constexpr std::string_view kConvexities[] = {"unknown", "convex", "concave", "tangent"};

}  // namespace kernel
