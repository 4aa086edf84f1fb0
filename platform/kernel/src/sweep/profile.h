#pragma once

#include <optional>
#include <vector>

#include "sweep/chain.h"

namespace kernel::sweep {

// One open or closed chain, or a planar outline with its holes. An outline runs counter-clockwise about the normal
// of its plane and the holes clockwise.
struct Region {
  std::vector<Chain> loops;
  std::optional<Plane> plane;

  bool isClosed() const { return loops.front().closed; }

  // The centroid of its area, or of its length if it has no area.
  gp_XYZ centre() const;

  // Turns the region to face the way that it is about to move. Fails where it would slide along itself.
  void face(const gp_XYZ& travel);
  void reverse();

  // Whether its sweep is a solid. Fails for a closed loop that cannot be capped. A ring needs no caps: the walls of its
  // holes close up by themselves, and are voids in it whatever is wanted.
  bool sweepsSolid(bool solidWanted, bool ring) const;
};

using Profile = std::vector<Region>;

// Sorts chains into outlines and the holes in them, the largest first.
Profile nested(std::vector<Chain> chains);

Region regionOf(Chain chain);

}  // namespace kernel::sweep
