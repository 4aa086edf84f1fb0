#pragma once

// Gives exported data the colours that it has in the drawing, which other programs cannot look up.

#include "mv/rx/status.h"

class MvCmColor;
class MvDbEntity;

namespace ACIS {
class File;
}

// Colours whatever has no colour of its own.
Mvad::ErrorStatus setFileColor(ACIS::File* file, const MvCmColor& color);

// Adds red, green and blue to each true colour, palette colour and by-layer colour. The layer is the entity's.
Mvad::ErrorStatus resolveFileColors(ACIS::File* file, const MvDbEntity* entity);
