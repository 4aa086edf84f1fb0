#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "kernel/law.h"
#include "kernel/math.h"
#include "kernel/outcome.h"

class ENTITY;

// How a sweep turns a corner of its path. The first three cut both legs off where they meet. A bend rounds the corner
// between straight legs with an arc just wide enough for the profile. A crimp is refused at a corner.
enum miter_type : int { default_miter = 0, old_miter = 1, new_miter = 2, crimp_miter = 3, bend_miter = 4 };

enum sweep_portion : int {
  SWEEP_ENTIRE_PATH = 0,
  SWEEP_TO_POINT = 4,  // from the profile to the place on the path that is nearest to a point
};

// Drafts move the outline of a planar profile outward in its plane, holes inward. Path lengths count from the profile
// and are negative before it, so a positive draft narrows a sweep that runs back from the end of its path.
class sweep_options {
 public:
  // Caps a closed planar profile. An open one gives a sheet either way.
  void set_solid(bool solid) { solid_ = solid; }
  bool get_solid() const { return solid_; }

  // Refuses a sweep that runs into itself further along. One that folds over is always refused.
  void set_self_int_test(bool test) { selfIntersectionTest_ = test; }
  bool get_self_int_test() const { return selfIntersectionTest_; }

  // A positive angle widens the sweep.
  void set_draft_angle(double angle) { draftAngle_ = angle; }
  double get_draft_angle() const { return draftAngle_; }

  // The outward offsets at the two ends of the path.
  void set_start_draft_dist(double distance) { startDraft_ = distance; }
  double get_start_draft_dist() const { return startDraft_; }
  void set_end_draft_dist(double distance) { endDraft_ = distance; }
  double get_end_draft_dist() const { return endDraft_; }

  // The outward offset at path length x. The three kinds of draft add up.
  void set_draft_law(law_ptr offset) { draftLaw_ = std::move(offset); }
  const law_ptr& get_draft_law() const { return draftLaw_; }

  // The turn about the path from one end of the sweep to the other, right-handed.
  void set_twist_angle(double angle) { twistAngle_ = angle; }
  double get_twist_angle() const { return twistAngle_; }

  void set_miter(miter_type miter) { miter_ = miter; }
  miter_type get_miter() const { return miter_; }

  // Ends the sweep square to the path, however the profile leans.
  void set_cut_end_off(bool cut) { cutEndOff_ = cut; }
  bool get_cut_end_off() const { return cutEndOff_; }

  // As `api_make_rails` gives them. Without rails the profile turns as little as it can.
  void set_rail_laws(std::vector<law_ptr> rails) { rails_ = std::move(rails); }
  const std::vector<law_ptr>& get_rail_laws() const { return rails_; }

  void set_sweep_portion(sweep_portion portion, const SPAposition& point) {
    toPoint_ = portion == SWEEP_TO_POINT ? std::optional(point) : std::nullopt;
  }
  const std::optional<SPAposition>& get_sweep_to_point() const { return toPoint_; }

  // About an axis only. More than a turn is one turn.
  void set_sweep_angle(double angle) { sweepAngle_ = angle; }
  double get_sweep_angle() const { return sweepAngle_; }

  // About an axis only: joins the ends of an open profile to the axis.
  void set_close_to_axis(bool close) { closeToAxis_ = close; }
  bool get_close_to_axis() const { return closeToAxis_; }

 private:
  bool solid_ = true;
  bool selfIntersectionTest_ = true;
  double draftAngle_ = 0;
  double startDraft_ = 0;
  double endDraft_ = 0;
  law_ptr draftLaw_;
  double twistAngle_ = 0;
  miter_type miter_ = default_miter;
  bool cutEndOff_ = false;
  std::vector<law_ptr> rails_;
  std::optional<SPAposition> toPoint_;
  double sweepAngle_ = SPA_2PI;
  bool closeToAxis_ = false;
};

// Each form works in place and makes no new body. The profile is a wire body, a body of planar faces, or the only face
// of such a body. Closed wires inside one another are outlines and holes.

// Along the normal of the profile's plane; against it for a negative distance.
outcome api_sweep_with_options(ENTITY* profile, double distance, const sweep_options& options);

outcome api_sweep_with_options(ENTITY* profile, const SPAvector& vector, const sweep_options& options);

// About an axis, right-handed.
outcome api_sweep_with_options(ENTITY* profile, const SPAposition& root, const SPAvector& axis,
                               const sweep_options& options);

// Along an edge or a body of one wire, which is left as it is. The sweep passes through the profile, wherever along
// the path that lies.
outcome api_sweep_with_options(ENTITY* profile, ENTITY* path, const sweep_options& options);
