#pragma once

#include <array>

#include "kernel/topology.h"

// All measures are in world coordinates, for a density of 1.

enum mass_props_level { VOLUME_ONLY = 0, VOLUME_AND_CENTROID = 1, VOLUME_CENTROID_AND_INERTIA = 2 };

// How the single-sided faces of an open shell count: like double-sided ones, or as if they bounded a solid.
enum one_sided_sheet_opt { AS_2SIDED = 0, AS_SOLID = 1 };

class mass_props_options {
 public:
  void set_level(mass_props_level level) { level_ = level; }
  void set_one_sided_sheet_opt(one_sided_sheet_opt option) { one_sided_sheets_ = option; }
  void set_req_rel_accy(double accuracy) { accuracy_ = accuracy; }
  // Sheets count as their area times this thickness.
  void set_sheet_thickness(double thickness) { sheet_thickness_ = thickness; }

  mass_props_level get_level() const { return level_; }
  one_sided_sheet_opt get_one_sided_sheet_opt() const { return one_sided_sheets_; }
  double get_sheet_thickness() const { return sheet_thickness_; }

 private:
  mass_props_level level_ = VOLUME_CENTROID_AND_INERTIA;
  one_sided_sheet_opt one_sided_sheets_ = AS_2SIDED;
  double accuracy_ = 0.01;
  double sheet_thickness_ = 0;
};

struct mass_props {
  // Negative for a body that is inside out.
  double get_volume() const { return volume; }
  const SPAposition& get_centroid() const { return centroid; }
  // About the world's origin; the elements off the diagonal are the negated products.
  const SPAmatrix& get_inertia() const { return inertia; }
  // About the centroid. The axes are right-handed and ordered to lie as near as they can to x, y and z.
  const std::array<double, 3>& get_p_moments() const { return p_moments; }
  const std::array<SPAunit_vector, 3>& get_p_axes() const { return p_axes; }
  double get_rel_accy_vol_achieved() const { return accuracy; }

  double volume = 0;
  SPAposition centroid;
  SPAmatrix inertia{{}, {}, {}};
  std::array<double, 3> p_moments{};
  std::array<SPAunit_vector, 3> p_axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  double accuracy = 0;
};

// The measures are as a rule far more accurate than asked for.
outcome api_body_mass_props(BODY* body, mass_props& props, const mass_props_options& options = {});

// Of the faces that the entity is or owns, each counted once.
outcome api_ent_area(ENTITY* entity, double requested_accuracy, double& area, double& achieved_accuracy);

outcome api_planar_face_pr(FACE* face, double requested_accuracy, double& area, SPAposition& centroid);
