#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

// One value of a stored record together with its type.
class TaggedData {
 public:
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

  TaggedData(Type tag) : type(tag) {}
  TaggedData(Type tag, int64_t integer) : type(tag), integer_(integer) {}
  TaggedData(Type tag, double real) : type(tag), reals_{real} {}
  TaggedData(Type tag, const Triple& triple) : type(tag), reals_(triple) {}
  TaggedData(Type tag, std::string text) : type(tag), text_(std::move(text)) {}

  // Each is zero or empty unless the type has such a value.
  int64_t integer() const { return integer_; }
  double real() const { return reals_[0]; }
  const Triple& triple() const { return reals_; }
  const std::string& text() const { return text_; }

  void set_integer(int64_t integer) { integer_ = integer; }
  bool is_string() const { return type >= short_string_type && type <= long_string_type; }

  bool operator==(const TaggedData&) const = default;

  Type type;

 private:
  int64_t integer_ = 0;
  Triple reals_{};
  std::string text_;
};
