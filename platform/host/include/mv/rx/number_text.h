#pragma once

#include <span>
#include <string_view>

// Numbers as text with a decimal point, whatever the locale.

// The format is 'e', 'f' or 'g', as for printf. The text lies in the buffer; one that is too short throws.
std::string_view mvDToStr(std::span<char> buffer, double value, char format, int precision);

// The number with which the text begins; 0 when there is none.
double mvStrToD(std::string_view text);
