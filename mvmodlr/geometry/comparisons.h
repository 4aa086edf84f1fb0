#pragma once

#include "kernel/math.h"
#include "mv/ge/bound_block.h"
#include "mv/ge/point3d.h"
#include "mv/ge/tolerance.h"
#include "mv/ge/vector3d.h"

// A value that is not a number counts as zero and as equal to anything, but is neither less nor greater.
constexpr bool isPositiveWithTol(double value, double tol) { return value > tol; }
constexpr bool isNegativeWithTol(double value, double tol) { return value < -tol; }
constexpr bool exceedsTol(double value, double tol) { return value > tol || value < -tol; }
constexpr bool isZeroWithTol(double value, double tol) { return !exceedsTol(value, tol); }
constexpr bool isLessWithTol(double a, double b, double tol) { return a < b - tol; }
constexpr bool isGreaterWithTol(double a, double b, double tol) { return a > b + tol; }
constexpr bool isGreaterOrEqualWithTol(double a, double b, double tol) { return a >= b - tol; }
constexpr bool isLessOrEqualWithTolerance(double a, double b, double tol) { return b + tol >= a; }

// A tolerance below 1e-7 is relative as well as absolute: large numbers do not have the digits for it.
bool isEqualWithTol(double a, double b, double tol);
// 0 when isEqualWithTol holds, else -1 or 1 as a is less or greater than b.
int compareWithTolerance(double a, double b, double tol);

inline bool samePointAtResabs(const SPAposition& p, const SPAposition& q) { return same_point(p, q, SPAresabs); }
inline bool sameVectorAtResabs(const SPAvector& u, const SPAvector& v) { return same_vector(u, v, SPAresabs); }

SPAunit_vector toUnitVector(const MvGeVector3d& vector);

// A host tolerance with one value for points and vectors.
constexpr MvGeTol uniformGeTol(double tol) { return {tol, tol}; }

inline MvGePoint3d boxMinCorner(const MvGeBoundBlock3d& box) { return box.minPoint(); }
inline MvGePoint3d boxMaxCorner(const MvGeBoundBlock3d& box) { return box.maxPoint(); }
