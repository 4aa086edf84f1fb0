#pragma once

#include <TopoDS_Face.hxx>

#include "kernel/math.h"

namespace kernel {

// Widens a box that holds the transformed edges of a free-form face by the summits of what bulges beyond them.
void addSummits(const TopoDS_Face& face, const SPAtransf& transform, SPAbox& box);

}  // namespace kernel
