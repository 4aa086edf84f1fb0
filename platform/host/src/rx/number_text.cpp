#include "mv/rx/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

std::chars_format notation(char format) {
  switch (format) {
    case 'e': return std::chars_format::scientific;
    case 'f': return std::chars_format::fixed;
    default: return std::chars_format::general;
  }
}

// The nearest value to a number too small or too large for a double.
double saturated(std::string_view number) {
  const bool tiny = number.find("e-") != number.npos || number.find("E-") != number.npos;
  const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  return number.starts_with('-') ? -magnitude : magnitude;
}

}  // namespace

std::string mvDToStr(double value, char format, int precision) {
  constexpr int kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 10;
  std::string text(kLongestWholePart + std::max(precision, 0), '\0');
  text.resize(mvDToStr(text, value, format, precision).size());
  return text;
}

std::string_view mvDToStr(std::span<char> buffer, double value, char format, int precision) {
  char* const start = buffer.data();
  const auto [end, error] = std::to_chars(start, start + buffer.size(), value, notation(format), precision);
  return {start, error == std::errc() ? end : start};
}

double mvStrToD(std::string_view text, std::size_t* used) {
  std::string_view number = text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  if (number.starts_with('+') && !number.starts_with("+-")) number.remove_prefix(1);

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (used) *used = error == std::errc::invalid_argument ? 0 : end - text.data();
  return error == std::errc::result_out_of_range ? saturated({number.data(), end}) : value;
}
