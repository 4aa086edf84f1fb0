/*
 * Moves entities between memory and stored bytes, and edits SAT text as plain strings. Restoring
 * picks the text or binary reader from the bytes themselves, while saving picks the writer from
 * flags in the version word; `converted` joins the two. The text helpers rely on a header of
 * exactly three lines, which `satOf` writes and `recordsOf` skips.
 */
#include "support/stored_text.h"

#include <cstdio>
#include <regex>
#include <stdexcept>
#include <utility>

#include "kernel/memory_file.h"
#include "kernel/options.h"
#include "kernel/save_restore.h"

namespace {

template <class File>
outcome restoreAs(std::string bytes, ENTITY_LIST& entities) {
  File file(std::move(bytes));
  return api_restore_entity_list_file(file, entities);
}

template <class File>
std::string saveAs(const ENTITY_LIST& entities) {
  File file;
  check_outcome(api_save_entity_list_file(file, entities));
  return file.bytes();
}

}  // namespace

// A failed restore does not throw here but is kept in `result`, which callers check before they
// use the entities, as `converted` does.
Restored::Restored(std::string bytes) {
  const auto restore = BinaryFile::has_signature(bytes) ? restoreAs<MemoryBinaryFile> : restoreAs<MemoryTextFile>;
  result = restore(std::move(bytes), entities);
}

std::string savedAs(const ENTITY_LIST& entities, SatVersionWord word) {
  // The word carries a version number together with flag bits. A masked value of 700 splits into
  // major 7 and minor 0.
  const int version = static_cast<int>(word & kSatVersionMask);
  // The version and the sequence option are kernel settings, not arguments of the save, so they
  // must be set before it. Setting both on every call keeps an earlier call's choice from leaking
  // in.
  set_save_file_version(version / 100, version % 100);
  api_set_int_option("sequence_save_files", (word & kSatSequenceNumbers) != 0);
  return word & kSatBinary ? saveAs<MemoryBinaryFile>(entities) : saveAs<MemoryTextFile>(entities);
}

std::string converted(std::string bytes, SatVersionWord word) {
  const Restored restored(std::move(bytes));
  check_outcome(restored.result);
  return savedAs(restored.entities, word);
}

std::string satOf(std::string_view records, int topCount) {
  // Each @ number is the length of the string after it, as in @8 for "ACIS 7.0", so the two must
  // change together.
  return "700 0 " + std::to_string(topCount) + " 0\n@4 test @8 ACIS 7.0 @3 now\n1 1e-06 1e-10\n" +
         std::string(records) + "\nEnd-of-ACIS-data\n";
}

std::string edited(std::string text, std::string_view from, std::string_view to) {
  const size_t place = text.find(from);
  if (place == std::string::npos) throw std::invalid_argument("the text has no " + std::string(from));
  return text.replace(place, from.size(), to);
}

std::string recordsOf(const std::string& text) {
  size_t start = 0;
  // Each pass moves just beyond the next line end, so the text needs at least three of them.
  for (int line = 0; line < 3; ++line) start = text.find('\n', start) + 1;
  return text.substr(start);
}

std::string withDigits(const std::string& text, int digits) {
  // A real needs a decimal point or an exponent, which leaves integers alone. The space after it
  // is merely looked at, not consumed, so it can begin the next match. With three digits,
  // "0.123456 12 2.0" becomes "0.123 12 2".
  static const std::regex kReal(R"((^|\s)(-?\d+\.\d*(e[-+]?\d+)?|-?\d+e[-+]?\d+)(?=\s))", std::regex::icase);
  const std::string records = recordsOf(text);
  std::string rounded = text.substr(0, text.size() - records.size());
  auto last = records.cbegin();
  for (std::sregex_iterator match(records.begin(), records.end(), kReal), end; match != end; ++match) {
    char number[32];
    std::snprintf(number, sizeof number, "%.*g", digits, std::stod((*match)[2].str()));
    // Group 2 is the number without its leading space, so the text between numbers is copied
    // unchanged.
    rounded.append(last, (*match)[2].first).append(number);
    last = (*match)[2].second;
  }
  return rounded.append(last, records.cend());
}

int occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  // Advancing by one character counts overlapping matches: "aa" occurs three times in "aaaa".
  for (size_t place = text.find(part); place != text.npos; place = text.find(part, place + 1)) ++count;
  return count;
}
