#pragma once

// The workpiece: a plate 5 thick, with a square grid of holes of radius 3 and pitch 10.

#include <vector>

#include <TopoDS_Shape.hxx>

#include "support/solids.h"

inline constexpr int kFewHoles = 100;
inline constexpr int kManyHoles = 400;

// One boolean for each hole.
Geometry drilledPlate(int holes);
TopoDS_Shape drilledPlainPlate(int holes);

// The plate, made once; each call gives a copy that has never been drawn or walked.
Geometry freshPlate(int holes);
TopoDS_Shape freshPlainPlate();

// The walls of the plate's holes, in the order of their ids.
MvDbSubentIdArray holeWallsOf(const Geometry& plate);

// In and around the plate of many holes; the same on every call.
std::vector<MvGePoint3d> scatteredPoints(int count);
