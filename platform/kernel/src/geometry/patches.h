#pragma once

// The spaces that a network of curves encloses.

#include <vector>

#include "geometry/network.h"

namespace kernel {

// A piece of a plane. It lies to the left of its rings, of which the first is the outline.
struct Patch {
  plane flat;
  std::vector<Network::Walk> rings;
};

struct PatchOptions {
  // Outlines inside one another are holes and islands in turn. When some cross, there is no patch at all.
  bool nest = true;
  // The links of the largest outline of a plane run counter-clockwise. Otherwise only a lone ellipse decides the
  // normal, and any other outline looks upwards.
  bool followLinks = false;
};

// In the order of their first links. A block that is not flat, or crosses itself, encloses nothing.
std::vector<Patch> patchesOf(const Network& network, const PatchOptions& options);

}  // namespace kernel
