#pragma once

// Stored data in tests: restoring and saving with the kernel alone, and editing SAT text.

#include <string>
#include <string_view>

#include "kernel/entity.h"
#include "mv/acis/sat_version.h"

// The entities of SAT or SAB data, for as long as it lives.
class Restored {
 public:
  explicit Restored(std::string bytes);
  Restored(const Restored&) = delete;
  Restored& operator=(const Restored&) = delete;
  ~Restored() { api_del_entity_list(entities); }

  ENTITY_LIST entities;
  outcome result;
};

// Both throw when the kernel fails.
std::string savedAs(const ENTITY_LIST& entities, SatVersionWord word);
std::string converted(std::string bytes, SatVersionWord word);

// SAT 7.0 text of the records, the first `topCount` of which are top-level entities.
std::string satOf(std::string_view records, int topCount = 1);

// With the first `from` replaced; throws when there is none.
std::string edited(std::string text, std::string_view from, std::string_view to);

// What follows the three lines of the header of SAT text.
std::string recordsOf(const std::string& text);

// SAT text with every real number of its records written to that many significant digits, as some other programs
// write it: vertices then lie off their curves and surfaces by about the last digit.
std::string withDigits(const std::string& text, int digits);

int occurrences(std::string_view text, std::string_view part);
