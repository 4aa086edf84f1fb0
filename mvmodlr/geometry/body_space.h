#pragma once

// A body keeps its geometry in a space of its own, which its transform places in the world. An entity that is null,
// no body, or a body without a transform is in world space already.

#include "mv/ge/matrix3d.h"

class BODY;
class ENTITY;

// False, and `matrix` untouched, for a body without a transform.
bool getBodyTransform(const BODY* body, MvGeMatrix3d& matrix);

MvGeMatrix3d bodyToWorld(const ENTITY* body);
inline MvGeMatrix3d worldToBody(const ENTITY* body) { return bodyToWorld(body).inverse(); }

inline MvGePoint3d pointBodyToWorld(const MvGePoint3d& p, const ENTITY* body) { return bodyToWorld(body) * p; }
inline MvGePoint3d pointWorldToBody(const MvGePoint3d& p, const ENTITY* body) { return worldToBody(body) * p; }
inline MvGeVector3d vectorBodyToWorld(const MvGeVector3d& v, const ENTITY* body) { return bodyToWorld(body) * v; }
inline MvGeVector3d vectorWorldToBody(const MvGeVector3d& v, const ENTITY* body) { return worldToBody(body) * v; }

// For host arrays and standard vectors, of points or of vectors.
template <class Array>
[[nodiscard]] Array transformArray(Array items, const MvGeMatrix3d& matrix) {
  for (auto& item : items) item.transformBy(matrix);
  return items;
}

template <class Array>
[[nodiscard]] Array arrayBodyToWorld(const Array& items, const ENTITY* body) {
  return transformArray(items, bodyToWorld(body));
}

template <class Array>
[[nodiscard]] Array arrayWorldToBody(const Array& items, const ENTITY* body) {
  return transformArray(items, worldToBody(body));
}
