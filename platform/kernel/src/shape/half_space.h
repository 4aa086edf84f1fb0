#pragma once

#include <TopoDS_Face.hxx>

#include "shape/adopt.h"

namespace kernel {

// A piece of the plane that reaches past the box on all sides, however far away the plane's own point is.
TopoDS_Face bladeFor(const SPAbox& box, const SPAposition& point, const SPAunit_vector& normal);

// What lies behind an open sheet's normal, or in front of it, of solids, sheets or wires. Solids are closed with
// pieces of the sheet, which must cut right through them.
Modelled trimmedBySheet(const TopoDS_Shape& shape, const TopoDS_Shape& sheet, bool keepBehind);

}  // namespace kernel
