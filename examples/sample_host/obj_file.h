#pragma once

#include <filesystem>

#include "mv/db/modeler_creator.h"

// The bodies' meshes as an OBJ file, with one object for each. Throws std::runtime_error when a body gives no mesh or
// the file cannot be written.
void writeMeshes(const MvModelerGeometryArray& bodies, const std::filesystem::path& file);
