#pragma once

// What the spline handles share, and the rules for knots and control points that curves and surfaces have in common.

#include <mutex>
#include <span>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>

#include "kernel/bs3_surface.h"
#include "kernel/bs_curve.h"

// Each evaluator is the data's twin: clamped, never periodic, and never changed or handed to an algorithm.
struct bs3_curve::definition {
  bs_curve_data data;
  Handle(Geom_BSplineCurve) evaluator;
};

struct bs3_surface::definition {
  bs_surface_data data;
  Handle(Geom_BSplineSurface) evaluator;

  // Points from which searches start, made when the first one does.
  struct Grid {
    std::vector<double> u, v;
    std::vector<SPAposition> points;
  };
  mutable std::once_flag gridMade;
  mutable Grid grid;
};

namespace kernel {

// How far apart the ends of a spline may be for it to be closed, and how far once its data says that it is.
inline constexpr double kClosureFound = 1e-7;
inline constexpr double kClosureClaimed = 1e-6;

// How far a periodic spline may move when a knot is taken out of its seam.
inline constexpr double kSeamSmoothness = 1e-9;

// These raise GEOMETRY_BAD_SPLINE_DATA.
void requireSplineData(bool holds, const char* text);
void checkControlPoints(std::span<const SPAposition> points, std::span<const double> weights);
// Also makes knots within the tolerance equal.
void checkKnotOrder(std::vector<double>& knots, double tolerance);
void checkBasis(int degree, size_t count, std::span<const double> knots);

bool isClamped(int degree, std::span<const double> knots);
bool sameWeight(double a, double b);
std::vector<double> distinctKnots(std::span<const double> knots);

// Knots as Open CASCADE takes them.
struct KnotArrays {
  explicit KnotArrays(std::span<const double> knots);

  TColStd_Array1OfReal values;
  TColStd_Array1OfInteger multiplicities;
};

// `param` itself when it is in the range, else moved into it by whole lengths.
double wrapInto(const SPAinterval& range, double param);

// Rising breaks, with each gap cut into equal pieces.
std::vector<double> subdivide(std::span<const double> breaks, int pieces);

// An arc of the unit circle as a rational quadratic spline whose knots are the angles.
struct UnitArc {
  struct Node {
    double x, y, weight;
  };

  // No span is wider than `widestSpan`, which is at most a quarter turn.
  explicit UnitArc(const SPAinterval& angles, double widestSpan = SPA_PI / 2);

  bs_basis basis;
  std::vector<Node> nodes;
};

}  // namespace kernel
