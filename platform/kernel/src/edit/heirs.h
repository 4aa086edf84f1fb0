#pragma once

#include "shape/adopt.h"

namespace kernel::edit {

// A full history from one that is good for faces only: an edge or vertex of the result descends from the nearest one
// of the twin at which the same faces met.
History completedFromFaces(const Twin& twin, const TopoDS_Shape& result, const History& faceHistory);

}  // namespace kernel::edit
