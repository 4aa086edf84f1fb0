#include "mv/rx/string.h"

#include <bit>
#include <string_view>

static_assert(sizeof(wchar_t) == 4, "one wide character holds one code point");

namespace {

constexpr char32_t kLargestCodePoint = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Takes one code point off the front. A byte that starts no valid sequence stands for itself, as in Latin-1.
char32_t takeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length < 2 || length > 4 || std::ssize(text) < length - 1) return lead;

  char32_t code = lead & (0x7F >> length);
  for (const char byte : text.substr(0, length - 1)) {
    if ((byte & 0xC0) != 0x80) return lead;
    code = code << 6 | (byte & 0x3F);
  }
  text.remove_prefix(length - 1);
  return code;
}

void appendCodePoint(std::string& text, char32_t code) {
  if (code > kLargestCodePoint) code = kReplacementCharacter;
  const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
  constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLeadBits[following] | code >> 6 * following);
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

}  // namespace

MvString::MvString(const std::string& utf8) {
  for (std::string_view rest = utf8; !rest.empty();) text_ += static_cast<wchar_t>(takeCodePoint(rest));
}

std::string MvString::utf8() const {
  std::string text;
  for (const wchar_t character : text_) appendCodePoint(text, static_cast<char32_t>(character));
  return text;
}
