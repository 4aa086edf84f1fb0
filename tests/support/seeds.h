#pragma once

// Random tests run a few seeds in the suite; an environment variable that holds "FIRST COUNT" runs others.

#include <map>
#include <string>

struct Seeds {
  int first;
  int count;

  int end() const { return first + count; }
};

// The seeds that the variable names, or the first `count` when it is not set.
Seeds seedsFrom(const char* variable, int count);

// What a random test refused of what it tried.
struct Tally {
  int tried = 0;
  int refused = 0;

  Tally& operator+=(const Tally& other);
};

// Prints each kind's share refused, and gives their sum.
Tally printedAndSummed(const std::map<std::string, Tally>& tallies);
