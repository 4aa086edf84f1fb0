#pragma once

#include <memory>

#include "mv/ge/arc.h"
#include "mv/ge/nurb_surface.h"
#include "mv/ge/revolved_surface.h"

namespace ACIS {

// A cone or cylinder as stored data describes it. What is made of it has the stored (u, v) and the stored normal.
class ConeDef {
 public:
  virtual ~ConeDef() = default;

  virtual const char* factoryName() const = 0;

  MvGe::EntityId getSurfaceType() const;
  // Once round, and without an end along the axis. Null when the data describe no surface.
  std::unique_ptr<MvGeConicSurface> GetBaseSurface() const;
  // False, and `nurb` untouched, for a patch that is empty or has no end.
  bool GetSurfaceAsNurb(MvGeNurbSurface& nurb, const MvGeInterval& u, const MvGeInterval& v) const;

 protected:
  MvGeEllipArc3d base;
  double sineAngle = 0;
  double cosineAngle = 1;
  double uParamScale = 1;  // the length of a generator for each unit of u
  bool reverseU = false;
};

}  // namespace ACIS
