// libFuzzer's entry points. `./dev fuzz` builds and runs them.

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>

#include "mv/rx/module.h"
#include "robustness/stored_data_use.h"

extern "C" MvCreateModuleObject mvrxCreateModuleObject;
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// The start and length of a word near a random place.
std::pair<size_t, size_t> wordIn(const std::string& text, std::minstd_rand& random) {
  const size_t start = text.find_last_of(" \n", random() % text.size()) + 1;
  return {start, std::min(text.find_first_of(" \n", start), text.size()) - start};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MvLoadedModule module(mvrxCreateModuleObject);
  useStoredData(std::string(data, data + size));
  return 0;
}

// Changing bytes seldom gets past the reader, so half of the mutations exchange a whole word of the text.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  static constexpr std::array kWords{"0",     "1",    "-1",    "0.5",     "1e-7",     "1e-12",  "1e-300", "1e6",
                                     "-1e14", "1e99", "1e308", "forward", "reversed", "double", "$-1"};
  std::minstd_rand random(seed);
  if (size == 0 || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);

  std::string text(data, data + size);
  const auto [start, length] = wordIn(text, random);
  const auto [otherStart, otherLength] = wordIn(text, random);
  text.replace(start, length, random() % 2 ? kWords[random() % kWords.size()] : text.substr(otherStart, otherLength));
  text.resize(std::min(text.size(), maxSize));
  std::memcpy(data, text.data(), text.size());
  return text.size();
}
