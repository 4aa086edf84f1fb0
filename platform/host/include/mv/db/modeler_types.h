#pragma once

// The small values that pass through MvModelerGeometry. The numbers of the enumerations never change.

#include <array>
#include <cstdint>

#include "mv/ge/extents.h"
#include "mv/ge/point2d.h"
#include "mv/ge/point3d.h"

enum class BodyKind : int32_t {
  kNone = 0,
  kWire = 1,    // no faces
  kSolid = 2,   // closed
  kRegion = 3,  // one planar face
  kSheet = 4,   // open or not manifold
};

enum class BooleanOperation : uint32_t { kUnite = 0, kIntersect = 1, kSubtract = 2 };

enum class DrawMode : uint32_t { kIsolines = 1, kEdges = 2, kShaded = 4, kLoopEdges = 8, kOrderedIsolines = 16 };

// Which side's curves are taken beyond their ends.
enum class IntersectionKind : uint32_t { kBounded = 0, kExtendThis = 1, kExtendOther = 2, kExtendBoth = 3 };

enum class OsnapMode : uint32_t { kEnd = 1, kCenter = 3, kNear = 10 };

// A planar profile's direction is its normal; a linear one's is its own.
enum class ProfileKind : uint32_t { kNone = 0, kPlanar = 1, kLinear = 2 };

enum class SelectionMode : uint32_t { kPoint = 0, kWindow = 3, kFence = 4, kPolygon = 6 };

enum class SurfaceDirection : int32_t { kU = 0, kV = 1 };

struct IsolineCounts {
  uint32_t u = 0;
  uint32_t v = 0;
};

// How finely to mesh. A tolerance of zero keeps the current one.
struct MeshParameters {
  double surfaceTol = 0;
  double normalTol = 0;  // degrees
  double gridAspectRatio = 0;
  double maxEdgeLength = 0;
  uint16_t maxGridLines = 0;
  uint16_t minUGridLines = 0;
  uint16_t minVGridLines = 0;
};

// Of a solid of density one. Moments, products and radii are about the world's axes; the principal values are about
// the centroid.
struct MvMassProperties {
  double volume = 0;
  MvGePoint3d centroid;
  std::array<double, 3> moments{};
  std::array<double, 3> products{};  // the integrals of xy, yz and zx
  std::array<double, 3> principalMoments{};
  std::array<MvGeVector3d, 3> principalAxes{};
  std::array<double, 3> radiiOfGyration{};
  MvDbExtents extents;
};

// The same for a planar region, in a coordinate system of its plane.
struct MvAreaProperties {
  double perimeter = 0;
  double area = 0;
  MvGePoint2d centroid;
  std::array<double, 2> moments{};
  double product = 0;
  std::array<double, 2> principalMoments{};
  std::array<MvGeVector2d, 2> principalAxes{};
  std::array<double, 2> radiiOfGyration{};
  MvGePoint2d extentsLow;
  MvGePoint2d extentsHigh;
};
