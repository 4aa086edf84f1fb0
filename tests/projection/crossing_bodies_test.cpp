// Bodies that pass through one another, drawn with hidden lines and judged by rays cast at the bodies' equations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "mv/db/curve.h"
#include "mv/db/modeler_creator.h"
#include "mv/ge/curve.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// A solid cylinder: the centre of its axis, the axis, its radius and half its height.
struct Cylinder {
  MvGePoint3d centre;
  MvGeVector3d axis;
  double radius;
  double halfHeight;

  Geometry geometry() const {
    const MvGeVector3d z(0, 0, 1);
    const MvGeVector3d turn = z.crossProduct(axis);
    const double angle = std::atan2(turn.length(), z.dotProduct(axis));
    const Geometry upright = newCylinder(radius, 2 * halfHeight);
    return transformed(upright, MvGeMatrix3d::translation(centre - MvGePoint3d()) *
                                    (turn.length() > 1e-12 ? MvGeMatrix3d::rotation(angle, turn) : MvGeMatrix3d()));
  }

  // How far the point lies from the cylinder's faces.
  double gapTo(const MvGePoint3d& point) const {
    const MvGeVector3d offset = point - centre;
    const double height = std::abs(offset.dotProduct(axis));
    const double distance = (offset - axis * offset.dotProduct(axis)).length();
    if (height <= halfHeight && distance <= radius) return std::min(halfHeight - height, radius - distance);
    return std::hypot(std::max(0.0, distance - radius), std::max(0.0, height - halfHeight));
  }

  // How long the ray from the point runs inside the cylinder grown by `margin` all round.
  double depthAlong(const MvGePoint3d& from, const MvGeVector3d& direction, double margin = 0) const {
    const double radius = this->radius + margin, halfHeight = this->halfHeight + margin;
    const MvGeVector3d offset = from - centre;
    const double height = offset.dotProduct(axis), rise = direction.dotProduct(axis);
    const MvGeVector3d across = offset - axis * height, drift = direction - axis * rise;
    double enter = 0, leave = 1e300;
    // Between the two ends.
    if (std::abs(rise) < 1e-15) {
      if (std::abs(height) >= halfHeight) return 0;
    } else {
      const double a = (-halfHeight - height) / rise, b = (halfHeight - height) / rise;
      enter = std::max(enter, std::min(a, b));
      leave = std::min(leave, std::max(a, b));
    }
    // Within the radius.
    const double a = drift.dotProduct(drift), b = across.dotProduct(drift),
                 c = across.dotProduct(across) - radius * radius;
    if (a < 1e-15) {
      if (c >= 0) return 0;
    } else {
      const double discriminant = b * b - a * c;
      if (discriminant <= 0) return 0;
      const double root = std::sqrt(discriminant);
      enter = std::max(enter, (-b - root) / a);
      leave = std::min(leave, (-b + root) / a);
    }
    return std::max(0.0, leave - enter);
  }
};

// Five cylinders about 15 across, crowded so that most of them cross others.
std::vector<Cylinder> randomScene(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1, 1), share(0, 1);
  std::vector<Cylinder> scene;
  for (int i = 0; i < 5; ++i) {
    MvGeVector3d axis(unit(random), unit(random), unit(random));
    while (axis.length() < 0.1) axis = {unit(random), unit(random), unit(random)};
    scene.push_back({{4 * unit(random), 4 * unit(random), 4 * unit(random)},
                     axis.normal(),
                     1 + 2 * share(random),
                     2 + 3 * share(random)});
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
constexpr double kSpacing = 1e-2;

enum class Sight { kSeen, kHidden, kDoubtful };

Sight sightOf(const MvGePoint3d& point, const std::vector<Cylinder>& scene, const MvGeVector3d& toEye) {
  const auto own = std::ranges::min_element(scene, {}, [&](const Cylinder& cylinder) { return cylinder.gapTo(point); });
  bool hidden = own->depthAlong(point, toEye) > kHidingDepth, seen = own->depthAlong(point, toEye) < kGraze;
  for (auto other = scene.begin(); other != scene.end(); ++other) {
    if (other == own) continue;
    hidden = hidden || other->depthAlong(point, toEye, -kHair) > kHidingDepth;
    seen = seen && other->depthAlong(point, toEye, kHair) == 0;
  }
  return hidden ? Sight::kHidden : seen ? Sight::kSeen : Sight::kDoubtful;
}

struct Judged {
  double wrongLength = 0;
  double longestWrong = 0;
};

// Samples the curves and measures the stretches whose rays disagree with the side that they were put on.
void judge(const MvDbEntityArray& curves, bool visible, const std::vector<Cylinder>& scene, const MvGeVector3d& toEye,
           Judged& judged) {
  for (const MvDbEntityPtr& entity : curves) {
    const std::unique_ptr<MvGeCurve3d> curve = dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve();
    const double length = curve->length();
    const int steps = std::max(2, static_cast<int>(length / kSpacing));
    double run = 0;
    for (int i = 0; i <= steps; ++i) {
      const double along = length * i / steps;
      if (along < kEndMargin || along > length - kEndMargin) continue;
      const MvGePoint3d point = curve->evalPoint(curve->paramAtLength(curve->startParam(), along));
      const bool wrong = sightOf(point, scene, toEye) == (visible ? Sight::kHidden : Sight::kSeen);
      run = wrong ? run + length / steps : 0;
      judged.wrongLength += wrong ? length / steps : 0;
      judged.longestWrong = std::max(judged.longestWrong, run);
    }
  }
}

}  // namespace

TEST(CrossingBodies, EachPieceOfRandomCrossingCylindersIsSeenOrHiddenAsRaysFindIt) {
  std::mt19937 random(20261229);
  std::uniform_real_distribution<double> unit(-1, 1);
  int wrongScenes = 0;
  for (int scene = 0; scene < 60; ++scene) {
    const std::vector<Cylinder> cylinders = randomScene(random);
    MvGeVector3d toEye(unit(random), unit(random), unit(random));
    while (toEye.length() < 0.1) toEye = {unit(random), unit(random), unit(random)};
    toEye.normalize();

    MvDbEntityArray solids, visible, hidden;
    for (const Cylinder& cylinder : cylinders) solids.append(entityOf<MvDb3dSolid>(cylinder.geometry()));
    ASSERT_EQ(geometryCreator()->computeHiddenLines(solids, MvGePoint3d() + toEye * 100, {}, {}, toEye, visible, hidden,
                                                    /*project=*/false, false, true, 0, nullptr),
              Mvad::eOk);
    Judged judged;
    judge(visible, true, cylinders, toEye, judged);
    judge(hidden, false, cylinders, toEye, judged);
    if (judged.longestWrong > 0) {
      ++wrongScenes;
      ADD_FAILURE() << "scene " << scene << ": " << judged.wrongLength << " wrong, at most " << judged.longestWrong
                    << " in one stretch";
    }
  }
  EXPECT_EQ(wrongScenes, 0);
}
