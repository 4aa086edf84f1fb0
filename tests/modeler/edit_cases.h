#pragma once

// Shapes and checks that the tests of face and edge edits share.

#include <functional>
#include <string>

#include "support/solid_checks.h"

// A block from the origin to (40, 30, 20), and variations of it.
Geometry block();
// With a hole of radius 5 along z through (20, 15).
Geometry drilledBlock();
// With a boss of radius 5 and height 10 on the middle of its top.
Geometry bossedBlock();
// Less the quarter beyond (20, 15).
Geometry lPrism();
// With all edges filleted to radius 3.
Geometry roundedBlock();
// Of radius 10, on the z axis from 0 to 20.
Geometry drum();

inline constexpr double kBlockVolume = 24000;
// The centres of some faces of the block.
inline constexpr MvGePoint3d kTop{20, 15, 20}, kBottom{20, 15, 0}, kRight{40, 15, 10}, kLeft{0, 15, 10};
inline constexpr MvGePoint3d kFront{20, 0, 10}, kBack{20, 30, 10}, kHoleWall{20, 15, 10}, kBossWall{20, 15, 25};

// From a text file in tests/data.
Geometry storedShape(const std::string& name);

// Of a box with all edges filleted.
double roundedBoxVolume(double x, double y, double z, double radius);

MvDbSubentIdArray facesAt(const Geometry& geometry, const MvGePoint3dArray& centres);
MvDbSubentIdArray edgesAt(const Geometry& geometry, const MvGePoint3dArray& centres);

using Edit = std::function<Mvad::ErrorStatus(const Geometry&)>;

Edit filleting(const MvGePoint3dArray& edges, const MvDoubleArray& radii);
Edit filletingAll(double radius);
Edit chamfering(const MvGePoint3dArray& edges, const MvGePoint3d& baseFace, double baseDistance, double otherDistance);

// A copy with the edit made.
Geometry after(const Geometry& shape, const Edit& edit);

struct EditCase {
  std::string name;
  Geometry shape;
  Edit edit;
  double volume;
  int faces;
  bool analytic = true;
};

// Makes each edit on the shape as it is, restored from its stored form, and held in a mirrored and scaled space.
void expectResults(const std::vector<EditCase>& cases);

struct Refusal {
  std::string name;
  Geometry shape;
  Edit edit;
  Mvad::ErrorStatus status = Mvad::eModelingFailure;
};

// Each must also leave the body as it was.
void expectRefusals(const std::vector<Refusal>& refusals);

// The shape in the three forms that `expectResults` tries, by name.
std::vector<std::pair<std::string, Geometry>> formsOf(const Geometry& shape);
