#pragma once

#include <filesystem>

#include "mv/db/modeler_creator.h"

// An SVG drawing of the cut through the middle of the bodies, seen from the front: the cut faces hatched, and what
// shows of the half behind them. The bodies stay whole.
void writeSection(const MvModelerGeometryArray& bodies, const std::filesystem::path& file);
