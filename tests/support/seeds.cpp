/*
 * Chooses the seeds for random tests, and reports and sums their refusals.
 */
#include "support/seeds.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

Seeds seedsFrom(const char* variable, int count) {
  Seeds seeds{0, count};
  // "100 50" runs seeds 100 to 149. With "100" alone the second read finds nothing, and the
  // default count stays.
  if (const char* given = std::getenv(variable)) std::istringstream(given) >> seeds.first >> seeds.count;
  return seeds;
}

Tally& Tally::operator+=(const Tally& other) {
  tried += other.tried;
  refused += other.refused;
  return *this;
}

Tally printedAndSummed(const std::map<std::string, Tally>& tallies) {
  Tally all;
  for (const auto& [kind, tally] : tallies) {
    std::cout << kind << ": " << tally.refused << " of " << tally.tried << " refused\n";
    all += tally;
  }
  return all;
}
