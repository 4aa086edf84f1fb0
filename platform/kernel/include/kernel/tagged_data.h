#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

// One value of a stored record together with its type.
struct TaggedData {
  // The numbers are the tags of the binary form.
  enum Type : uint8_t {
    byte_type = 1,
    char_type = 2,
    short_type = 3,
    long_type = 4,
    float_type = 5,
    double_type = 6,
    short_string_type = 7,
    medium_string_type = 8,
    long_string_type = 9,
    true_type = 10,
    false_type = 11,
    pointer_type = 12,
    id_type = 13,
    id_prefix_type = 14,  // a level of a name that further levels follow
    subtype_start_type = 15,
    subtype_end_type = 16,
    terminator_type = 17,
    literal_type = 18,  // text that stands in a text file as it is
    position_type = 19,
    vector_type = 20,
    enum_type = 21,
    uv_type = 22,
    int64_type = 23,
  };
  using Triple = std::array<double, 3>;

  Type type = terminator_type;
  std::variant<int64_t, double, Triple, std::string> value = int64_t{0};

  int64_t integer() const { return std::get<int64_t>(value); }
  double real() const { return std::get<double>(value); }
  const Triple& triple() const { return std::get<Triple>(value); }
  const std::string& text() const { return std::get<std::string>(value); }

  bool operator==(const TaggedData&) const = default;
};
