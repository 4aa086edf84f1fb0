#include "mv/rx/number_text.h"

#include <charconv>

#include "mv/rx/error.h"

std::string_view mvDToStr(std::span<char> buffer, double value, char format, int precision) {
  using enum std::chars_format;
  const std::chars_format style = format == 'e' ? scientific : format == 'f' ? fixed : general;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, precision);
  if (result.ec != std::errc()) throw MvError(Mvad::eInvalidInput);
  return {buffer.data(), result.ptr};
}

double mvStrToD(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
