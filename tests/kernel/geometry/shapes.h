#pragma once

// Curves and surfaces of every kind, in no special position.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/curve.h"
#include "kernel/outcome.h"
#include "kernel/surface.h"

inline testing::AssertionResult near(const SPAvector& a, const SPAvector& b, double tolerance = 1e-9) {
  if (same_vector(a, b, tolerance)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x() << ", " << a.y() << ", " << a.z() << ") is " << (a - b).len()
                                     << " from (" << b.x() << ", " << b.y() << ", " << b.z() << ")";
}

inline testing::AssertionResult near(const SPAposition& a, const SPAposition& b, double tolerance = 1e-9) {
  return near(a - SPAposition(), b - SPAposition(), tolerance);
}

// The number of the kernel error that the work raises.
template <class Work>
err_mess_type errorOf(const Work& work) {
  try {
    work();
    return API_SUCCESS;
  } catch (const acis_exception& exception) {
    return exception.error().error_number();
  }
}

inline SPAtransf tilt() { return rotate_transf(0.7, {1, 2, 3}) * translate_transf({4, -5, 6}); }
inline SPAtransf scaledMirror() { return scale_transf(2.5) * reflect_transf({1, -1, 2}) * tilt(); }

template <class Geometry>
struct Sample {
  std::string name;
  std::unique_ptr<Geometry> shape;
};

bs3_curve periodicCubic();
bs3_surface wavySheet();
// Periodic in u.
bs3_surface lumpyTube();

std::vector<Sample<curve>> sampleCurves();
// Each also negated, and mirrored.
std::vector<Sample<surface>> sampleSurfaces();

// Finite ranges, clear of any apex.
SPAinterval pieceOf(const curve& c);
SPApar_box patchOf(const surface& s);
// Points inside the patch, none on a knot or a seam.
std::vector<SPApar_pos> pointsIn(const SPApar_box& patch);
SPAbox boxOf(const surface& s, const SPApar_box& patch);
