#pragma once

#include <string>
#include <vector>

#include "kernel/entity.h"

enum insanity_type { ERROR_TYPE = 0, WARNING_TYPE = 1 };

enum insanity_number {
  INSANE_LINKS = 47104,
  INSANE_GEOMETRY = 47105,
};

class insanity_data {
 public:
  insanity_data(insanity_number number, insanity_type type, std::string text)
      : number_(number), type_(type), text_(std::move(text)) {}

  insanity_number error_number() const { return number_; }
  insanity_type type() const { return type_; }
  const std::string& text() const { return text_; }

 private:
  insanity_number number_;
  insanity_type type_;
  std::string text_;
};

struct insanity_list {
  int count(insanity_type type) const;

  std::vector<insanity_data> found;
};

// The outcome says whether the check ran; the list says what it found. With the option "check_level" at 0 only the
// links are checked, otherwise the geometry as well.
outcome api_check_entity(ENTITY* entity, insanity_list& insanities);
