#pragma once

#include <filesystem>

#include "mv/db/modeler_creator.h"

// An SVG drawing of the bodies: front, top and side in third-angle projection, and an isometric view.
// Hidden lines are dashed.
void writeViews(const MvModelerGeometryArray& bodies, const std::filesystem::path& file);
