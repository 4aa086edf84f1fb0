/*
 * Copies a kernel cone into the host's cone definition, all of it in the constructor, so the
 * source is not needed afterwards.
 */
#pragma once

#include "geometry/conversions.h"
#include "kernel/surface.h"
#include "mv/acis/cone_def.h"

// A kernel cone as the host's cone definition.
class SPAConeDef final : public ACIS::ConeDef {
 public:
  explicit SPAConeDef(const cone& source) {
    const ellipse& section = source.base;
    const double radius = section.GetMajorAxisLength();
    // The kernel holds a ratio instead of a minor radius: 10 with ratio 0.5 gives 5.
    base = MvGeEllipArc3d(toHost(section.centre), toHost(section.major_axis), toHost(section.minor_axis()), radius,
                          radius * section.radius_ratio);
    sineAngle = source.sine_angle;
    cosineAngle = source.cosine_angle;
    uParamScale = source.u_param_scale;
    reverseU = source.reverse_u;
  }

  const char* factoryName() const override { return "cone"; }
};
