/*
 * Takes values from the front of a span that shrinks, with a check of type or range before a value
 * is handed out. The cursor only views the values, which must outlive it, so a copy can look ahead
 * without moving the original.
 */
#include "storage/value_cursor.h"

#include <algorithm>

#include "runtime/errors.h"

using enum TaggedData::Type;

namespace kernel {

void expect(bool holds, const char* otherwise) { require(holds, STORAGE_BAD_DATA, otherwise); }

const TaggedData& ValueCursor::take() {
  expect(!values_.empty(), "a record ends too early");
  const TaggedData& value = values_.front();
  values_ = values_.subspan(1);
  return value;
}

const TaggedData& ValueCursor::take(TaggedData::Type type, const char* otherwise) {
  expect(at(type), otherwise);
  return take();
}

void ValueCursor::skip() {
  if (at(subtype_start_type)) {
    subtype();
  } else {
    take();
  }
}

void ValueCursor::skipCounters() {
  while (at(long_type)) take();
}

bool ValueCursor::takeWord(std::string_view word) {
  if (!atWord(word)) return false;
  take();
  return true;
}

int ValueCursor::integer() { return static_cast<int>(take(long_type, "an integer was expected").integer()); }
int ValueCursor::pointer() { return static_cast<int>(take(pointer_type, "a pointer was expected").integer()); }

size_t ValueCursor::count(size_t valuesEach) {
  const int value = integer();
  // Dividing avoids the overflow that multiplying could bring, so valuesEach must not be 0. With
  // 10 values left and 3 for each item, a count of 3 passes and 4 does not.
  expect(value >= 0 && static_cast<size_t>(value) <= remaining() / valuesEach, "a count exceeds the data");
  return static_cast<size_t>(value);
}

double ValueCursor::real() {
  // Text gives a whole number such as 1 the type long, so that type is accepted as a real number
  // too.
  if (at(long_type)) return integer();
  const double value = at(float_type) ? take().real() : take(double_type, "a number was expected").real();
  expect(isUsable(value), "a number is not finite or is too large");
  return value;
}

bool ValueCursor::logical(const Logical& spelling) {
  if (at(true_type) || at(false_type)) return take().type == true_type;
  if (takeWord(spelling.whenTrue)) return true;
  if (takeWord(spelling.whenFalse)) return false;
  // Other writers spell this one so.
  if (&spelling == &kVSense && takeWord("reversed_v")) return true;
  const int64_t value = take(long_type, "a logical value was expected").integer();
  expect(value == 0 || value == 1, "a logical value was expected");
  return value == 1;
}

int ValueCursor::enumerated(enum_table names) {
  // A word that is not in the table gives the table's size, which the range check then refuses.
  const int64_t value =
      at(enum_type) || at(long_type) ? take().integer() : std::ranges::find(names, word()) - names.begin();
  expect(value >= 0 && value < std::ssize(names), "an enumeration value is not known");
  return static_cast<int>(value);
}

std::string_view ValueCursor::word() {
  const TaggedData& value = take();
  expect(value.type == id_type || value.is_string(), "a name was expected");
  return value.text();
}

SPAvector ValueCursor::vector() { return {real(), real(), real()}; }

SPAinterval ValueCursor::interval() {
  // An end that is not finite has no number after its flag.
  const double start = logical(kFinite) ? real() : -SPA_INFINITY;
  const double end = logical(kFinite) ? real() : SPA_INFINITY;
  // Other writers mean "no limits" by an empty interval.
  return start <= end ? SPAinterval(start, end) : SPAinterval::whole_line();
}

ValueCursor ValueCursor::subtype() {
  const auto length = static_cast<size_t>(take(subtype_start_type, "a subtype was expected").integer());
  // The length counts the end mark too: for 4, the inner cursor gets 3 values and this one moves
  // past all 4.
  const ValueCursor inside(values_.first(length - 1));
  values_ = values_.subspan(length);
  return inside;
}

}  // namespace kernel
