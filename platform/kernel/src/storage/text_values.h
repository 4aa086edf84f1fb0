#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/tagged_data.h"

namespace kernel {

// Spaces and control characters part the values of a text file.
constexpr bool isBlank(int byte) { return (byte >= 0 && byte <= ' ') || byte == 127; }

// The number that the whole word spells.
constexpr std::optional<int64_t> parseInteger(std::string_view word) {
  const bool negative = word.starts_with('-');
  if (negative || word.starts_with('+')) word.remove_prefix(1);
  if (word.empty() || word.size() > std::numeric_limits<int64_t>::digits10) return std::nullopt;
  int64_t value = 0;
  for (const char digit : word) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return negative ? -value : value;
}
std::optional<double> parseReal(std::string_view word);

// Gives the values in a run of text the types that their spelling suggests: long, double, string or id.
void appendTypedValues(std::string_view text, std::vector<TaggedData>& values);

}  // namespace kernel
