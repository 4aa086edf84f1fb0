/*
 * Cuts text into words at blanks and gives each the type that its spelling suggests, by trying a
 * 32-bit integer first, then a real number, then an id. A word such as @5 takes the bytes after it
 * as one string, blanks included, which is why words are taken from the front one by one instead
 * of splitting the text beforehand.
 */
#include "storage/text_values.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace kernel {
namespace {

std::string_view takeWord(std::string_view& text) {
  size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  size_t end = begin;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(begin, end - begin);
  // One blank goes with the word, so that a counted string begins at the very next byte.
  text.remove_prefix(std::min(end + 1, text.size()));
  return word;
}

TaggedData typedWord(std::string_view word) {
  const auto integer = parseInteger(word);
  if (integer && std::in_range<int32_t>(*integer)) return {TaggedData::long_type, *integer};
  // A whole number of more digits than a double holds is some identifier, and stays as it is spelt.
  const bool identifier = word.size() > std::numeric_limits<double>::digits10 + size_t{word.starts_with('-')} &&
                          word.find_first_not_of("-0123456789") == std::string_view::npos;
  if (const auto real = identifier ? std::nullopt : parseReal(word)) return {TaggedData::double_type, *real};
  return {TaggedData::id_type, std::string(word)};
}

}  // namespace

std::optional<double> parseReal(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  double value = 0;
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

void appendTypedValues(std::string_view text, std::vector<TaggedData>& values) {
  for (std::string_view word = takeWord(text); !word.empty(); word = takeWord(text)) {
    const auto length = word.starts_with('@') ? parseInteger(word.substr(1)) : std::nullopt;
    // Of "@5 ab cd x" this makes the string "ab cd"; a length beyond the text leaves the word an
    // id.
    if (length && *length >= 0 && *length <= std::ssize(text)) {
      values.push_back({TaggedData::short_string_type, std::string(text.substr(0, static_cast<size_t>(*length)))});
      text.remove_prefix(values.back().text().size());
    } else {
      values.push_back(typedWord(word));
    }
  }
}

}  // namespace kernel
