#pragma once

#include <optional>
#include <vector>

#include "sweep/cubic_spline.h"
#include "sweep/section_match.h"

namespace kernel::sweep {

// Where a guide meets, or else passes, each section of a skin.
struct GuideContacts {
  Track onSections;
  // Steadily rising or falling. For a ring there is one more, a lap after the first.
  std::vector<double> onGuide;
  bool touches = true;
};

GuideContacts contactsOf(const Outline& guide, const std::vector<Outline>& sections, bool ring);

// How a guide departs from the smooth curve through its points at the sections. A skin that moves with it, by the
// skin's v, passes through the guide and still through the sections.
class Detour {
 public:
  // `levels` holds the v of each contact.
  Detour(const Outline& guide, const GuideContacts& contacts, const std::vector<double>& levels, bool ring);

  gp_XYZ at(double v) const { return guide_.point(progress_(v).X()) - direct_(v); }
  const Breaks& breaks() const { return breaks_; }

 private:
  const Outline& guide_;
  CubicSpline progress_;
  CubicSpline direct_;
  Breaks breaks_;
};

}  // namespace kernel::sweep
