#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/tagged_data.h"

namespace kernel {

// Spaces and control characters part the values of a text file.
constexpr bool isBlank(int byte) { return (byte >= 0 && byte <= ' ') || byte == 127; }

// The number that the whole word spells.
std::optional<int64_t> parseInteger(std::string_view word);
std::optional<double> parseReal(std::string_view word);

// Gives the values in a run of text the types that their spelling suggests: long, double, string or id.
void appendTypedValues(std::string_view text, std::vector<TaggedData>& values);

}  // namespace kernel
