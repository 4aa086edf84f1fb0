#include "storage/text_values.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace kernel {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  Number value{};
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::string_view takeWord(std::string_view& text) {
  size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  size_t end = begin;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(begin, end - begin);
  text.remove_prefix(std::min(end + 1, text.size()));
  return word;
}

TaggedData typedWord(std::string_view word) {
  if (const auto integer = parseInteger(word)) {
    if (std::in_range<int32_t>(*integer)) return {TaggedData::long_type, *integer};
    // Too long for a double to hold every digit, so it stays an integer.
    constexpr int64_t kExactInDouble = int64_t{1} << 53;
    if (*integer > kExactInDouble || *integer < -kExactInDouble) return {TaggedData::int64_type, *integer};
  }
  if (const auto real = parseReal(word)) return {TaggedData::double_type, *real};
  return {TaggedData::id_type, std::string(word)};
}

}  // namespace

std::optional<int64_t> parseInteger(std::string_view word) { return parse<int64_t>(word); }
std::optional<double> parseReal(std::string_view word) { return parse<double>(word); }

void appendTypedValues(std::string_view text, std::vector<TaggedData>& values) {
  for (std::string_view word = takeWord(text); !word.empty(); word = takeWord(text)) {
    const auto length = word.starts_with('@') ? parse<size_t>(word.substr(1)) : std::nullopt;
    if (length && *length <= text.size()) {
      values.push_back({TaggedData::short_string_type, std::string(text.substr(0, *length))});
      text.remove_prefix(*length);
    } else {
      values.push_back(typedWord(word));
    }
  }
}

}  // namespace kernel
