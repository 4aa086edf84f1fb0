#pragma once

#include <vector>

#include "sweep/outline.h"

// Which points of the sections of a skin belong together.
namespace kernel::sweep {

// One coordinate on each section; that on a point section means nothing.
using Track = std::vector<double>;

// Takes a vector from one section to another as the skin would, without twist.
using Carry = std::function<gp_XYZ(const gp_XYZ& vector, size_t from, size_t to)>;

// Turns closed sections to run counter-clockwise about the way ahead, which is given for each, and open ones to run
// like the one before. Unless `each` is set, all are turned as the first is.
void alignSections(std::vector<Outline>& sections, const std::vector<gp_XYZ>& ahead, const Carry& carry, bool each);

// The tracks along which the faces of a skin meet, in order. On closed sections the last is the first, one lap on.
// `contacts` are where the guides meet the sections. Without `leastTwist` each section starts at its own start.
std::vector<Track> matchSections(const std::vector<Outline>& sections, const std::vector<Track>& contacts,
                                 const Carry& leastTwist);

}  // namespace kernel::sweep
