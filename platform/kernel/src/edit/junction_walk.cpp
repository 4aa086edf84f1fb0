#include "edit/junction_walk.h"

namespace kernel::edit {
namespace {

// The most that the walk may turn in one step, in radians.
constexpr double kMostTurn = 0.2;

class Walker {
 public:
  Walker(const Junction& junction, const Walk& walk) : junction_(junction), walk_(walk) {}

  std::optional<std::vector<SPAposition>> run() {
    std::vector<SPAposition> points{walk_.from};
    double length = 0, step = walk_.longestStep;
    while (length < walk_.farthest && step > walk_.longestStep / 1000) {
      const SPAposition here = points.back();
      const SPAvector ahead = aheadAt(here);
      if (ahead.len() < kLeastCrossing) return {};
      if (endsNear(here, ahead, step, length)) {
        points.push_back(walk_.to);
        return points;
      }
      const std::optional<SPAposition> next = stepFrom(here, ahead, step);
      if (!next) {
        step /= 2;
        continue;
      }
      length += distance_to_point(here, *next);
      points.push_back(*next);
      if (angle_between(ahead, aheadAt(*next)) < kMostTurn / 4) step = std::min(2 * step, walk_.longestStep);
    }
    return {};
  }

 private:
  SPAvector aheadAt(const SPAposition& point) const { return junction_.crossingAt(point) * walk_.sense; }

  // Whether the end lies a step or so ahead. A closed walk must first have got away from it.
  bool endsNear(const SPAposition& here, const SPAvector& ahead, double step, double length) const {
    const SPAvector toEnd = walk_.to - here;
    if (walk_.closed && length < 2 * step) return false;
    return toEnd.len() < 1.5 * step && toEnd % ahead > 0.8 * toEnd.len() * ahead.len();
  }

  // Nothing when the step is too long to follow the junction, or it goes back.
  std::optional<SPAposition> stepFrom(const SPAposition& here, const SPAvector& ahead, double step) const {
    const SPAposition next = junction_.settle(here + normalise(ahead) * step);
    const SPAvector nextAhead = aheadAt(next);
    if (!junction_.holds(next) || nextAhead.len() < kLeastCrossing) return {};
    if (angle_between(ahead, nextAhead) > kMostTurn || (next - here) % ahead <= 0) return {};
    return next;
  }

  const Junction& junction_;
  const Walk& walk_;
};

}  // namespace

std::optional<std::vector<SPAposition>> walked(const Junction& junction, const Walk& walk) {
  return Walker(junction, walk).run();
}

}  // namespace kernel::edit
