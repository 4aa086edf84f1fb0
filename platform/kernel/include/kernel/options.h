#pragma once

#include <string_view>
#include <vector>

#include "kernel/outcome.h"

// A named setting of the calling thread:
//   "check_level"             how thoroughly api_check_entity checks; 0 checks links only
//   "sequence_save_files"     whether saved text numbers its records
//   "split_periodic_splines"  whether a face on a periodic spline surface is split at the seam
//   "run_apart"               whether blends, the removal of faces and the search for crossing faces run in a
//                             runner process, which a crash or a deadline ends instead of the host; on at first
class option_header {
 public:
  explicit option_header(int value) : values_{value} {}

  int count() const { return values_.back(); }
  bool on() const { return count() != 0; }

  void set(int value) { values_.back() = value; }
  // Sets a value until the matching pop.
  void push(int value) { values_.push_back(value); }
  void pop() {
    if (values_.size() > 1) values_.pop_back();
  }

 private:
  std::vector<int> values_;
};

// Null for a name that is no option.
option_header* find_option(std::string_view name);

outcome api_set_int_option(std::string_view name, int value);
