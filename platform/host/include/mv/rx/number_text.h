#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// As printf writes the value in the format 'e', 'f' or 'g', but always with a decimal point, whatever the locale.
std::string mvDToStr(double value, char format, int precision);
// The same, written into the buffer; empty when it does not fit.
std::string_view mvDToStr(std::span<char> buffer, double value, char format, int precision);

// The number at the start of the text, whatever the locale; 0 when there is none. `used` gets the characters it takes.
double mvStrToD(std::string_view text, std::size_t* used = nullptr);
