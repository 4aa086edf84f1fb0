#pragma once

// Cones, spheres and tori are all a profile turned about an axis.

#include "kernel/surface.h"
#include "runtime/errors.h"

namespace kernel {

// A point of a profile, or a derivative of one.
struct Meridian {
  double radius = 0;
  double height = 0;
};

// The frame in which a profile turns: v goes from x towards y, which on an elliptic cone is not of length one.
struct Revolution {
  explicit Revolution(const cone& c)
      : centre(c.base.centre),
        axis(c.base.normal),
        x(normalise(c.base.major_axis)),
        y(axis * x * c.base.radius_ratio) {}
  explicit Revolution(const sphere& s)
      : centre(s.centre), axis(s.pole_dir), x(s.uv_oridir), y(s.reverse_v ? x * axis : axis * x) {}
  explicit Revolution(const torus& t)
      : centre(t.centre), axis(t.normal), x(t.uv_oridir), y(t.reverse_v ? x * axis : axis * x) {}

  SPAvector spoke(double v) const { return x * std::cos(v) + y * std::sin(v); }
  SPAvector offset(const Meridian& m, const SPAvector& spoke) const { return spoke * m.radius + axis * m.height; }

  SPAposition centre;
  SPAunit_vector axis;
  SPAunit_vector x;
  SPAvector y;
};

// The circular profile of a sphere or torus; u is the angle on it.
struct Tube {
  explicit Tube(const sphere& s) : frame(s), radius(std::abs(s.radius)), hollow(s.hollow()) {}
  explicit Tube(const torus& t)
      : frame(t), reach(t.major_radius), radius(std::abs(t.minor_radius)), hollow(t.hollow()) {}

  // The point (x, y) of the unit circle, on the profile.
  Meridian at(double x, double y) const { return {reach + radius * x, radius * y}; }

  Revolution frame;
  double reach = 0;  // of its centre from the axis
  double radius;
  bool hollow;
};

inline void requireSimilarity(const SPAtransf& transform) {
  require(!transform.shear(), API_UNSUPPORTED, "analytic geometry cannot be sheared or scaled unevenly");
}

}  // namespace kernel
