#pragma once

#include <span>

#include "kernel/outcome.h"

class BODY;

enum skin_closure : int {
  SKIN_OPEN = 0,
  SKIN_CLOSED = 1,    // returns to the first section without a kink
  SKIN_PERIODIC = 2,  // the same: a closed skin is always smooth
};

class skin_options {
 public:
  // Caps the ends of a skin through closed sections. Open sections give a sheet either way.
  void set_solid(bool solid) { solid_ = solid; }
  bool get_solid() const { return solid_; }

  // Pairs the points of matching edges by length instead of by parameter.
  void set_arc_length(bool byLength) { arcLength_ = byLength; }
  bool get_arc_length() const { return arcLength_; }

  // Starts each closed section where the skin twists least, instead of at its first vertex.
  void set_no_twist(bool noTwist) { noTwist_ = noTwist; }
  bool get_no_twist() const { return noTwist_; }

  // Reverses the sections that run against the first.
  void set_align(bool align) { align_ = align; }
  bool get_align() const { return align_; }

  // Gives planes, cones, spheres and tori where they fit, instead of splines throughout.
  void set_simplify(bool simplify) { simplify_ = simplify; }
  bool get_simplify() const { return simplify_; }

  void set_closed(skin_closure closure) { closure_ = closure; }
  skin_closure get_closed() const { return closure_; }

  // Lets the guides shape the whole skin, not just the faces they touch; they may then pass the sections by.
  void set_virtualGuides(bool spread) { virtualGuides_ = spread; }
  bool get_virtualGuides() const { return virtualGuides_; }

  // Accepts a face that leaves a section along that section, and so has no normal at a corner.
  void set_allow_same_uv(bool allow) { allowSameUv_ = allow; }
  bool get_allow_same_uv() const { return allowSameUv_; }

 private:
  bool solid_ = true;
  bool arcLength_ = false;
  bool noTwist_ = true;
  bool align_ = true;
  bool simplify_ = true;
  skin_closure closure_ = SKIN_OPEN;
  bool virtualGuides_ = false;
  bool allowSameUv_ = false;
};

// The sections that a skin passes at right angles.
enum skinning_normals : int { FIRST_NORMAL = 0, LAST_NORMAL = 1, ENDS_NORMAL = 2, ALL_NORMAL = 3 };

enum skinning_ruled : int { RULED = 0 };

// The sections are bodies of one wire each, all open or all closed; the first and the last may be a lone vertex. Every
// form makes a new body and leaves its arguments as they are.

// Smoothly through the sections.
outcome api_skin_wires(std::span<BODY* const> sections, BODY*& result, const skin_options& options);

// Straight from each section to the next.
outcome api_skin_wires(std::span<BODY* const> sections, skinning_ruled, BODY*& result, const skin_options& options);

// Through guides, each a wire that meets every section.
outcome api_skin_wires(std::span<BODY* const> sections, std::span<BODY* const> guides, BODY*& result,
                       const skin_options& options);

// Bending with a path that has no corner between the sections.
outcome api_skin_wires(std::span<BODY* const> sections, BODY* path, BODY*& result, const skin_options& options);

outcome api_skin_wires(std::span<BODY* const> sections, skinning_normals normals, BODY*& result,
                       const skin_options& options);

// Leaving the end sections at angles to their planes: 0 is straight outward, a right angle is along the normal. A
// magnitude is the length of that take-off vector; 0 stands for the distance to the next section.
outcome api_skin_wires(std::span<BODY* const> sections, double start_angle, double end_angle, double start_magnitude,
                       double end_magnitude, BODY*& result, const skin_options& options);
