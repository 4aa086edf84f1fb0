#pragma once

#include <utility>
#include <vector>

#include "kernel/surface.h"

namespace kernel::edit {

// Surfaces whose normals differ by less than this angle touch rather than cut each other.
inline constexpr double kSmoothAngle = 1e-3;

// The points at which some surfaces meet. The surfaces must outlive it.
class Contact {
 public:
  // `size` is that of the body.
  explicit Contact(double size) : size_(size) {}

  // The points lie at `height` above the surface.
  void add(const surface& sheet, double height = 0);
  // Two of the surfaces touch. That pins the points down, where their distances alone hardly would.
  void addTangency(const surface& one, const surface& other);

  // The point of contact next to the guess. Where there is none, a point at which `gapAt` is large.
  SPAposition settle(SPAposition guess) const;
  // How far the point is from the farthest surface.
  double gapAt(const SPAposition& point) const;
  bool hasSplines() const;

 private:
  struct Member {
    const surface* sheet;
    double height;
    mutable std::optional<SPApar_pos> lastFoot;
  };

  // A step s mends it when gradient % s == miss.
  struct Condition {
    SPAvector gradient;
    double miss;
  };

  static surface_foot footOn(const Member& member, const SPAposition& point);
  std::vector<Condition> conditionsAt(const SPAposition& point) const;
  void addTangencyConditions(const surface& one, const surface& other, const SPAposition& point,
                             std::vector<Condition>& conditions) const;
  static SPAvector shortestStep(const std::vector<Condition>& conditions);

  double size_;
  std::vector<Member> members_;
  std::vector<std::pair<const surface*, const surface*>> tangencies_;
};

}  // namespace kernel::edit
