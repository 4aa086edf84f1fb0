#pragma once

// What tests measure of a shape. A measure that fails throws, which fails the test.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/solids.h"

// An empty geometry has a volume and an area of zero.
double volumeOf(const Geometry& geometry);
double areaOf(const Geometry& geometry);
MvGePoint3d centroidOf(const Geometry& geometry);
MvMassProperties massPropertiesOf(const Geometry& geometry);
MvDbExtents extentsOf(const Geometry& geometry);

struct Counts {
  int faces = 0;
  int edges = 0;
  int vertices = 0;

  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& counts);

Counts countsOf(const Geometry& geometry);
int lumpCountOf(const Geometry& geometry);
int shellCountOf(const Geometry& geometry);

// One world point for each face, edge or vertex, in the order of their ids: the centre of its box.
MvGePoint3dArray subentCentres(const Geometry& geometry, MvDb::SubentType type);
// The id of the face, edge or vertex whose centre, in that sense, is at the point.
MvDbSubentId faceAt(const Geometry& geometry, const MvGePoint3d& centre);
MvDbSubentId edgeAt(const Geometry& geometry, const MvGePoint3d& centre);
MvDbSubentId vertexAt(const Geometry& geometry, const MvGePoint3d& centre);

// The kernel's check finds no error.
testing::AssertionResult isValid(const Geometry& geometry);
// Valid, closed, and of that volume within a relative tolerance.
testing::AssertionResult isSolidOfVolume(const Geometry& geometry, double volume, double tolerance = 1e-6);
// Its exported mesh uses every side once in each direction, and faces outward.
testing::AssertionResult hasClosedMesh(const Geometry& geometry);
// Within `tolerance` times the expected value.
testing::AssertionResult isClose(double actual, double expected, double tolerance = 1e-6);
// Within a distance.
testing::AssertionResult isAt(const MvGePoint3d& actual, const MvGePoint3d& expected, double distance = 1e-6);

// The order and exact place of every face, edge and vertex, with the area, and the body's stored records with its
// attributes and transform. Two are equal while a body is unchanged.
std::string snapshotOf(const Geometry& geometry);
