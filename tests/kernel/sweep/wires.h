#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kernel/topology.h"
#include "support/kernel_bodies.h"

// Wires to sweep and skin, and measures of what comes out.

struct Bounded {
  std::shared_ptr<curve> equation;
  SPAinterval range;
};
// Curves end to end.
using Curves = std::vector<Bounded>;

inline const SPAvector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

Curves operator+(Curves first, const Curves& second);
Curves operator*(Curves curves, const SPAtransf& transform);

Curves polyline(const std::vector<SPAposition>& points);
Curves polygon(std::vector<SPAposition> corners);
// Right-handed about the normal, from `centre + radial`.
Curves arc(const SPAposition& centre, const SPAvector& normal, const SPAvector& radial, double angle);
Curves splineThrough(const std::function<SPAposition(double)>& point, double range, int spans, bool closed = false);

// These are centred on the z axis and run counter-clockwise about it.
Curves rectangle(double width, double height, double z = 0);
Curves circle(double radius, double z = 0);
Curves oval(double major, double minor);
Curves roundedRectangle(double width, double height, double radius);
Curves blob();

double lengthOf(const Curves& curves);
// Of a closed curve that is parallel to the xy plane.
double areaInside(const Curves& curves);

Body wireBody(const std::vector<Curves>& wires);
Body pointBody(const SPAposition& point);

double areaOf(BODY* body);
// The numbers of planes, cones, tori, spheres and splines, as "6p 1c 2t 1o 4s".
std::string facesOf(const BODY* body);
// To the nearest of the surfaces of its faces.
double distanceToSurfaces(const BODY* body, const SPAposition& point);
testing::AssertionResult isValid(BODY* body);
testing::AssertionResult succeeded(const outcome& result);

// Runs each test as drawn, and again tilted and far from the origin.
class PlacedTest : public testing::TestWithParam<bool> {
 protected:
  static SPAtransf place();
  static Body placed(std::vector<Curves> wires);
};
