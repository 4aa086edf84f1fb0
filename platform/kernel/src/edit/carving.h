#pragma once

#include <span>

#include "kernel/topology.h"

namespace kernel::edit {

// A blend of the coedge's edge, by its section.
struct BlendSection {
  const COEDGE* left;
  // How far it reaches over the coedge's face and over the other one.
  double leftRange;
  double rightRange;
  // An arc that touches both faces, rather than a straight line.
  bool round;
};

BlendSection filletSection(const EDGE* edge, double radius);

// Blends edges by cutting away or adding their swept sections. Unlike a rolling ball, that may use up a face or run
// across a hole. The edges must not meet, and each must be a straight one among planes or a rim of planes and cones.
void carveBlends(BODY* body, std::span<const BlendSection> sections);

}  // namespace kernel::edit
