#pragma once

#include <string>

// The path of a file in tests/data.
std::string dataPath(const std::string& name);

// The path of a build product, such as "lib/mvmodlr.mvx".
std::string buildPath(const std::string& name);
