#pragma once

#include <string>

// The bytes of a file in tests/data.
std::string dataFile(const std::string& name);
