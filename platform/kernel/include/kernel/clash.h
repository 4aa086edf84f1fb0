#pragma once

#include <vector>

#include "kernel/topology.h"

// How one body lies to another, or one face to another.
enum clash_type {
  CLASH_NONE = 0,
  CLASH_BODY_INSIDE = 3,           // and clear of the other's faces
  CLASH_BODY_INSIDE_TOUCHING = 4,  // and reaching them
  CLASH_TOUCHING = 5,              // in edges or vertices; bodies also in faces
  CLASH_FACES_COINCIDE = 6,        // over some area
  CLASH_BODIES_OVERLAP = 7,
  CLASH_FACES_CROSS = 8,
};

struct face_clash {
  FACE* first = nullptr;
  FACE* second = nullptr;
  clash_type type = CLASH_NONE;
};

struct body_clash {
  clash_type type = CLASH_NONE;
  std::vector<face_clash> face_pairs;  // those that meet, in the order of the bodies' faces
};

// For solids and sheets. "Inside" is said of the first body.
outcome api_clash_bodies(BODY* first, BODY* second, body_clash& clash);
