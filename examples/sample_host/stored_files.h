#pragma once

#include <filesystem>

#include "mv/db/modeler_creator.h"

// Both throw an error whose text names the file.

// The bodies of a SAT or SAB file; there is at least one.
MvModelerGeometryArray readBodies(const std::filesystem::path& path);
void writeBodies(const MvModelerGeometryArray& bodies, const std::filesystem::path& path, SatVersionWord form);
