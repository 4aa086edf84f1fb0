#pragma once

#include "shape/adopt.h"

namespace kernel {

// What lies behind an open sheet's normal, or in front of it, of solids, sheets or wires. Solids are closed with
// pieces of the sheet, which must cut right through them.
Modelled trimmedBySheet(const TopoDS_Shape& shape, const TopoDS_Shape& sheet, bool keepBehind);

}  // namespace kernel
