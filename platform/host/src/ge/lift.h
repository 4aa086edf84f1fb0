#pragma once

#include <type_traits>

#include "mv/ge/point2d.h"
#include "mv/ge/point3d.h"

namespace ge {

// The plane is the xy plane of space, so that one algorithm serves both.
inline MvGePoint3d lift(const MvGePoint2d& point) { return {point.x, point.y, 0}; }
inline MvGeVector3d lift(const MvGeVector2d& vector) { return {vector.x, vector.y, 0}; }
inline MvGePoint3d lift(const MvGePoint3d& point) { return point; }
inline MvGeVector3d lift(const MvGeVector3d& vector) { return vector; }

template <class Result, class Triple>
Result lower(const Triple& triple) {
  if constexpr (std::is_constructible_v<Result, double, double, double>) {
    return {triple.x, triple.y, triple.z};
  } else {
    return {triple.x, triple.y};
  }
}

}  // namespace ge
