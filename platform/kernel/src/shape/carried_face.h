#pragma once

#include <TopoDS_Face.hxx>

#include "kernel/bs3_surface.h"
#include "shape/adopt.h"

namespace kernel {

// The face on `target` whose boundary has the same (u, v) as that of `face`. Its seams and poles are those of `target`.
Modelled carriedOnto(const TopoDS_Face& face, const bs3_surface& target);

}  // namespace kernel
