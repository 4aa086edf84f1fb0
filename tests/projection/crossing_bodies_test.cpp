// Bodies that pass through one another, drawn with hidden lines and judged by rays cast at the bodies' equations.
// MVMODLR_SCENES="FIRST COUNT" draws other scenes than the suite's few.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "mv/db/modeler_creator.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/seeds.h"
#include "support/solid_checks.h"

namespace {

// A solid whose equation the test knows.
class Solid {
 public:
  virtual ~Solid() = default;
  virtual Geometry geometry() const = 0;
  // How far the point lies from the solid's faces.
  virtual double gapTo(const MvGePoint3d& point) const = 0;
  // How long the ray from the point runs inside the solid grown by `margin` all round.
  virtual double depthAlong(const MvGePoint3d& from, const MvGeVector3d& direction, double margin = 0) const = 0;
};

// Where the ray from `start`, running at `rate`, lies within `half` of zero: enters and leaves narrow to it.
bool narrowToSlab(double start, double rate, double half, double& enters, double& leaves) {
  if (std::abs(rate) < 1e-15) return std::abs(start) < half;
  const double a = (-half - start) / rate, b = (half - start) / rate;
  enters = std::max(enters, std::min(a, b));
  leaves = std::min(leaves, std::max(a, b));
  return enters < leaves;
}

// Where the ray from `start`, running at `rate`, lies within `radius` of the origin.
bool narrowToBall(const MvGeVector3d& start, const MvGeVector3d& rate, double radius, double& enters, double& leaves) {
  const double a = rate.dotProduct(rate), b = start.dotProduct(rate), c = start.dotProduct(start) - radius * radius;
  if (a < 1e-15) return c < 0;
  const double discriminant = b * b - a * c;
  if (discriminant <= 0) return false;
  const double root = std::sqrt(discriminant);
  enters = std::max(enters, (-b - root) / a);
  leaves = std::min(leaves, (-b + root) / a);
  return enters < leaves;
}

// Turned so that z becomes `axis`, and moved to `centre`.
MvGeMatrix3d placementOf(const MvGePoint3d& centre, const MvGeVector3d& axis) {
  const MvGeVector3d z(0, 0, 1), turn = z.crossProduct(axis);
  const MvGeMatrix3d rotation = turn.length() > 1e-12
                                    ? MvGeMatrix3d::rotation(std::atan2(turn.length(), z.dotProduct(axis)), turn)
                                    : MvGeMatrix3d();
  return MvGeMatrix3d::translation(centre - MvGePoint3d()) * rotation;
}

class Cylinder : public Solid {
 public:
  Cylinder(const MvGePoint3d& centre, const MvGeVector3d& axis, double radius, double halfHeight)
      : centre_(centre), axis_(axis.normal()), radius_(radius), halfHeight_(halfHeight) {}

  Geometry geometry() const override {
    return transformed(newCylinder(radius_, 2 * halfHeight_), placementOf(centre_, axis_));
  }

  double gapTo(const MvGePoint3d& point) const override {
    const MvGeVector3d offset = point - centre_;
    const double height = std::abs(offset.dotProduct(axis_));
    const double distance = (offset - axis_ * offset.dotProduct(axis_)).length();
    if (height <= halfHeight_ && distance <= radius_) return std::min(halfHeight_ - height, radius_ - distance);
    return std::hypot(std::max(0.0, distance - radius_), std::max(0.0, height - halfHeight_));
  }

  double depthAlong(const MvGePoint3d& from, const MvGeVector3d& direction, double margin) const override {
    const MvGeVector3d offset = from - centre_;
    const double height = offset.dotProduct(axis_), rise = direction.dotProduct(axis_);
    double enters = 0, leaves = 1e300;
    const bool crosses =
        narrowToSlab(height, rise, halfHeight_ + margin, enters, leaves) &&
        narrowToBall(offset - axis_ * height, direction - axis_ * rise, radius_ + margin, enters, leaves);
    return crosses ? leaves - enters : 0;
  }

 private:
  MvGePoint3d centre_;
  MvGeVector3d axis_;
  double radius_;
  double halfHeight_;
};

class Block : public Solid {
 public:
  Block(const MvGePoint3d& centre, const MvGeVector3d& axis, const MvGeVector3d& halves)
      : placement_(placementOf(centre, axis)), centre_(centre), halves_(halves) {}

  Geometry geometry() const override {
    return transformed(newBox(2 * halves_.x, 2 * halves_.y, 2 * halves_.z), placement_);
  }

  double gapTo(const MvGePoint3d& point) const override {
    const MvGeVector3d offset = point - centre_;
    double inside = 1e300, outside = 0;
    for (int i = 0; i < 3; ++i) {
      const double excess = std::abs(offset.dotProduct(side(i))) - halves_[i];
      inside = std::min(inside, -excess);
      outside += std::pow(std::max(0.0, excess), 2);
    }
    return inside >= 0 ? inside : std::sqrt(outside);
  }

  double depthAlong(const MvGePoint3d& from, const MvGeVector3d& direction, double margin) const override {
    const MvGeVector3d offset = from - centre_;
    double enters = 0, leaves = 1e300;
    for (int i = 0; i < 3; ++i) {
      if (!narrowToSlab(offset.dotProduct(side(i)), direction.dotProduct(side(i)), halves_[i] + margin, enters, leaves))
        return 0;
    }
    return leaves - enters;
  }

 private:
  MvGeVector3d side(int i) const { return (placement_ * MvGeVector3d(i == 0, i == 1, i == 2)).normal(); }

  MvGeMatrix3d placement_;
  MvGePoint3d centre_;
  MvGeVector3d halves_;
};

class Ball : public Solid {
 public:
  Ball(const MvGePoint3d& centre, double radius) : centre_(centre), radius_(radius) {}

  Geometry geometry() const override { return newSphere(radius_, centre_); }
  double gapTo(const MvGePoint3d& point) const override { return std::abs(point.distanceTo(centre_) - radius_); }

  double depthAlong(const MvGePoint3d& from, const MvGeVector3d& direction, double margin) const override {
    double enters = 0, leaves = 1e300;
    return narrowToBall(from - centre_, direction, radius_ + margin, enters, leaves) ? leaves - enters : 0;
  }

 private:
  MvGePoint3d centre_;
  double radius_;
};

using Scene = std::vector<std::unique_ptr<Solid>>;

// Five solids about 15 across, crowded so that most of them cross others: cylinders only, or any of the kinds.
Scene randomScene(std::mt19937& random, bool onlyCylinders) {
  std::uniform_real_distribution<double> unit(-1, 1), share(0, 1);
  const auto direction = [&] {
    MvGeVector3d axis(unit(random), unit(random), unit(random));
    while (axis.length() < 0.1) axis = {unit(random), unit(random), unit(random)};
    return axis.normal();
  };
  Scene scene;
  for (int i = 0; i < 5; ++i) {
    const MvGePoint3d centre(4 * unit(random), 4 * unit(random), 4 * unit(random));
    const MvGeVector3d axis = direction();
    const double width = 1 + 2 * share(random), length = 2 + 3 * share(random);
    switch (onlyCylinders ? 0 : i % 3) {
      case 0: scene.push_back(std::make_unique<Cylinder>(centre, axis, width, length)); break;
      case 1:
        scene.push_back(std::make_unique<Block>(centre, axis, MvGeVector3d(width, length, 1 + share(random))));
        break;
      default: scene.push_back(std::make_unique<Ball>(centre, width + 1)); break;
    }
  }
  return scene;
}

// A point is hidden when its line of sight crosses a body for at least this long, and seen when it crosses none but
// its own, and that only for a graze. Nor is it judged where it lies so close to another body, or its line of sight
// passes so close to one, that a hair would change the answer.
constexpr double kHidingDepth = 1e-2;
constexpr double kGraze = 1e-4;
constexpr double kHair = 2e-3;
// Points this close to where a curve ends are left to the rays' resolution at its neighbour.
constexpr double kEndMargin = 2e-2;
// Where a line turns out of view along its own body's outline, its line of sight sinks into the body with the square of
// the distance, so a graze lasts a few hundredths. Only a longer wrong stretch is a fault.
constexpr double kLongestGraze = 4e-2;
constexpr double kSpacing = 1e-2;

enum class Sight { kSeen, kHidden, kDoubtful };

Sight sightOf(const MvGePoint3d& point, const Scene& scene, const MvGeVector3d& toEye) {
  const auto own = std::ranges::min_element(scene, {}, [&](const auto& solid) { return solid->gapTo(point); });
  const double ownDepth = (*own)->depthAlong(point, toEye);
  bool hidden = ownDepth > kHidingDepth, seen = ownDepth < kGraze;
  for (auto other = scene.begin(); other != scene.end(); ++other) {
    if (other == own) continue;
    hidden = hidden || (*other)->depthAlong(point, toEye, -kHair) > kHidingDepth;
    seen = seen && (*other)->depthAlong(point, toEye, kHair) == 0;
  }
  return hidden ? Sight::kHidden : seen ? Sight::kSeen : Sight::kDoubtful;
}

// The stretches of the curves whose rays disagree with the side that they were put on.
SampledRuns misjudged(const MvDbEntityArray& curves, bool visible, const Scene& scene, const MvGeVector3d& toEye) {
  return runsWhere(curves, kSpacing, kEndMargin, [&](const MvGePoint3d& point) {
    return sightOf(point, scene, toEye) == (visible ? Sight::kHidden : Sight::kSeen);
  });
}

// Draws the solids as seen from `toEye` and judges every piece; a failure names the scene.
bool isDrawnRight(const Scene& solids, const MvGeVector3d& toEye, const std::string& name) {
  MvDbEntityArray bodies, visible, hidden;
  for (const auto& solid : solids) bodies.append(entityOf<MvDb3dSolid>(solid->geometry()));
  const Mvad::ErrorStatus status = geometryCreator()->computeHiddenLines(
      bodies, MvGePoint3d() + toEye * 100, {}, {}, toEye, visible, hidden, /*project=*/false, false, true, 0, nullptr);
  EXPECT_EQ(status, Mvad::eOk) << name;
  const SampledRuns wrongSeen = misjudged(visible, true, solids, toEye);
  const SampledRuns wrongHidden = misjudged(hidden, false, solids, toEye);
  const double longestWrong = std::max(wrongSeen.longest, wrongHidden.longest);
  if (longestWrong <= kLongestGraze) return status == Mvad::eOk;
  ADD_FAILURE() << name << ": " << wrongSeen.total + wrongHidden.total << " wrong, at most " << longestWrong
                << " in one stretch";
  return false;
}

// The random scene of that number, seen from a random side.
bool isDrawnRight(int scene, bool onlyCylinders) {
  std::mt19937 random(scene);
  std::uniform_real_distribution<double> unit(-1, 1);
  const Scene solids = randomScene(random, onlyCylinders);
  MvGeVector3d toEye(unit(random), unit(random), unit(random));
  while (toEye.length() < 0.1) toEye = {unit(random), unit(random), unit(random)};
  return isDrawnRight(solids, toEye.normal(), "scene " + std::to_string(scene));
}

}  // namespace

TEST(CrossingBodies, EachPieceOfRandomCrossingSolidsIsSeenOrHiddenAsRaysFindIt) {
  // Five cylinders as in the first report of wrong pieces, then boxes, balls and cylinders.
  for (const bool onlyCylinders : {true, false}) {
    SCOPED_TRACE(onlyCylinders ? "cylinders" : "boxes, balls and cylinders");
    const Seeds scenes = seedsFrom("MVMODLR_SCENES", 20);
    int wrongScenes = 0;
    for (int scene = scenes.first; scene < scenes.end(); ++scene) wrongScenes += !isDrawnRight(scene, onlyCylinders);
    EXPECT_EQ(wrongScenes, 0);
  }
}

// In each of these scenes a line passes through faces of other bodies, and is seen between two of them for a stretch
// shorter than the space between the rays along it.
TEST(CrossingBodies, ALineSeenBetweenLeavingOneBodyAndEnteringTheNext) {
  for (const int scene : {39, 223, 235}) EXPECT_TRUE(isDrawnRight(scene, true));
  for (const int scene : {108, 220}) EXPECT_TRUE(isDrawnRight(scene, false));
}

// In this scene a cylinder's rim is seen through a gap of 0.06 beside another cylinder, narrower than the space of
// 0.11 between the rays along it. Its visibility changes where it passes behind outlines in the picture.
TEST(CrossingBodies, ALineSeenThroughAGapNarrowerThanTheSpaceBetweenRays) { EXPECT_TRUE(isDrawnRight(684, true)); }

// A box whose side is seen within a hair of edge-on, so that two of its edges lie on its outline and the others on
// that side show just beyond, with a ball crossing it. Rays cast beside those edges start inside the box.
TEST(CrossingBodies, EdgesOfABoxSideSeenNearlyEdgeOn) {
  for (const double lean : {3e-5, -3e-5, 1e-4, -1e-4, 1e-3}) {
    Scene solids;
    solids.push_back(std::make_unique<Block>(MvGePoint3d(), MvGeVector3d(0, 0, 1), MvGeVector3d(3, 4.5, 1)));
    solids.push_back(std::make_unique<Ball>(MvGePoint3d(-3, 0, 0), 2));
    EXPECT_TRUE(isDrawnRight(solids, MvGeVector3d(lean, 0.3, 1).normal(), "leaning " + std::to_string(lean)));
  }
  // In scene 468 a box's side is seen so, and in 512 an edge of a box, hidden by the box, points nearly at the eye.
  for (const int scene : {468, 512}) EXPECT_TRUE(isDrawnRight(scene, false));
}
