#pragma once

#include <vector>

#include "shape/track.h"

namespace kernel {

// Where to cut a face's chart open along a closed axis: clear of the face if it can be, otherwise so that the fewest
// edges are split and none is grazed. `tracks` are those of the whole boundary. A `twist` other than 0, as a share of a
// turn, gives another choice.
double chooseSeam(const Chart& chart, const std::vector<Track>& tracks, int axis, double twist);

}  // namespace kernel
