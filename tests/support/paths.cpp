/*
 * Joins names to directories that the build defines as string literals.
 */
#include "support/paths.h"

std::string dataPath(const std::string& name) { return TEST_DATA_DIR "/" + name; }

std::string buildPath(const std::string& name) { return BUILD_DIR "/" + name; }
