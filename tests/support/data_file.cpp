/*
 * Reads a whole test file into a string, in binary mode so that line endings arrive unchanged.
 */
#include "support/data_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/paths.h"

std::string dataFile(const std::string& name) {
  std::ifstream file(dataPath(name), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + name);
  return {std::istreambuf_iterator<char>(file), {}};
}
