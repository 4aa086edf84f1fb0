/*
 * Checks swept bodies against volumes, areas and centroids worked out by hand, for straight, bent,
 * closed and helical paths. The fixture's helper places a profile and a path with put(), sweeps
 * them with the shared options and leaves the body in result, which the tests then measure.
 * Options stay set between calls within a test, so the order of the blocks matters. The two plain
 * tests at the end work without a placement and cover the user's axes and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/query.h"
#include "mv/db/database.h"
#include "mv/db/sweep_options.h"
#include "support/placed_test.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

// Stands a path of the xy plane up in the xz plane.
MvDbEntityPtr upright(const MvDbEntityPtr& path) { return placed(path, MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0})); }

// Works on a clone, so the caller can go on using the path in its first direction.
MvDbEntityPtr reversed(const MvDbEntityPtr& path) {
  const MvDbCurvePtr copy = MvDbCurve::cast(path->clone());
  copy->reverseCurve();
  return copy;
}

// The distance at the end parameter is measured from the start of the curve, which makes it the
// whole length.
double lengthOf(const MvDbEntityPtr& path) {
  double end = 0, length = 0;
  MvDbCurve::cast(path)->getEndParam(end);
  MvDbCurve::cast(path)->getDistAtParam(end, length);
  return length;
}

// From the origin upwards.
MvDbEntityPtr lineArcLine() {
  // A bulge is the tangent of a quarter of the arc's angle, so this one is a clockwise quarter
  // circle about (5, 4) with radius 5. It meets both lines without a corner. The length is 4 + 2.5
  // * pi + 4.
  return upright(newPolyline({{0, 0}, {0, 4, -std::tan(kPi / 8)}, {5, 9}, {9, 9}}, false));
}

class Sweep : public PlacedTest {
 protected:
  // The final false keeps the sweep from moving the profile and the path; only the alignment test
  // passes true.
  Mvad::ErrorStatus sweep(const MvDbEntityPtr& profile, const MvDbEntityPtr& path, bool solid = true) {
    return result->createSweptObject(put(profile).get(), put(path).get(), options, solid, false);
  }

  MvDbSweepOptions options;
};

TEST_P(Sweep, HasTheVolumeOfItsSectionTimesItsLength) {
  const MvDbEntityPtr paths[] = {
      newLine({}, {0, 0, 5}),
      upright(newArc(5, 0, 2, {-5, 0, 0})),
      upright(newCircle(5, {-5, 0, 0})),
      new3dPolyline({{}, {0, 0, 5}, {5, 0, 6}, {5, 6, 6}}, false),
      new3dPolyline({{0, 0, -4}, {0, 0, 4}, {8, 0, 4}, {8, 0, -4}}, true),
      lineArcLine(),
      newSpline({{}, {0, 0, 5}, {5, 2, 9}, {6, 8, 15}}),
  };
  const MvDbEntityPtr tube = newRegion({newRectangle(-1, -1, 1, 1), newCircle(0.5)});
  for (const MvDbEntityPtr& path : paths) {
    SCOPED_TRACE(lengthOf(path));
    ASSERT_EQ(sweep(newCircle(1), path), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, kPi * lengthOf(path)));
    // With the path reversed, a profile that sat at its start sits at its end; the volume must not
    // change. The section is 4 - pi / 4, a square of side 2 less a hole of radius 0.5.
    ASSERT_EQ(sweep(tube, reversed(path)), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, (4 - kPi / 4) * lengthOf(path)));
    ASSERT_EQ(sweep(newRectangle(-1, -0.5, 1, 0.5), path, false), Mvad::eOk);
    EXPECT_TRUE(isValid(result));
    // The perimeter is 6. End faces would add 4, so the surface has to be open at its ends.
    EXPECT_TRUE(isClose(areaOf(result), 6 * lengthOf(path), 1e-4));
  }
}

TEST_P(Sweep, OfAHoleAsASurfaceLeavesAVoidAlongAClosedPath) {
  // Both outlines sweep a wall: circumferences 4 * pi and 2 * pi times the path length 10 * pi
  // give 60 * pi^2.
  ASSERT_EQ(sweep(newRegion({newCircle(2), newCircle(1)}), upright(newCircle(5, {-5, 0, 0})), false), Mvad::eOk);
  EXPECT_TRUE(isValid(result));
  EXPECT_TRUE(isClose(areaOf(result), 60 * kPi * kPi));
}

TEST_P(Sweep, AlongAHelixKeepsTheProfilesAttitudeToTheAxis) {
  const MvDbEntityPtr helix = newHelix(5, 6, 2);
  // A thread's section lies in a plane through the axis.
  ASSERT_EQ(sweep(upright(newRectangle(4, -0.5, 6, 0.5)), helix), Mvad::eOk);
  // The section stays in a plane through the axis, so its area 2 counts along the turn about the
  // axis, 5 * 2 * 2 * pi, and not along the longer helix.
  EXPECT_TRUE(isSolidOfVolume(result, 2 * 5 * 2 * kTwoPi, 1e-4));
  EXPECT_NEAR(extentsOf(unplaced()).maxPoint().z, 6.5, 1e-3);

  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  ASSERT_EQ(sweep(newCircle(1, {20, 0, 0}), helix), Mvad::eOk);
  // Aligned, the section stands square to the helix, so here the true length counts: two turns of
  // 10 * pi unrolled against a rise of 6.
  EXPECT_TRUE(isSolidOfVolume(result, kPi * std::hypot(20 * kPi, 6), 1e-4));
}

// The slanted path is 5 long and rises 4. A profile left in its plane gives 4 * pi, the area times
// the rise, while one turned square to the path gives 5 * pi. When the path goes to the profile
// the body is the same for both paths, but only the path that starts on the rim ends up moved.
TEST_P(Sweep, AlignsAsTheOptionsSay) {
  const MvDbEntityPtr slant = newLine({10, 0, 0}, {13, 0, 4}), fromRim = newLine({1, 0, 0}, {4, 0, 4});
  const struct {
    MvDbSweepOptions::AlignOption align;
    bool atStart;
    MvDbEntityPtr path;
    double volume;
    MvGePoint3d centroid, profileCentre, pathStart;
  } cases[] = {
      {MvDbSweepOptions::kNoAlignment, true, slant, 4 * kPi, {1.5, 0, 2}, {}, {10, 0, 0}},
      {MvDbSweepOptions::kAlignSweepEntityToPath, true, slant, 5 * kPi, {11.5, 0, 2}, {10, 0, 0}, {10, 0, 0}},
      {MvDbSweepOptions::kAlignSweepEntityToPath, false, slant, 5 * kPi, {11.5, 0, 2}, {13, 0, 4}, {10, 0, 0}},
      {MvDbSweepOptions::kTranslateSweepEntityToPath, true, slant, 4 * kPi, {11.5, 0, 2}, {10, 0, 0}, {10, 0, 0}},
      {MvDbSweepOptions::kTranslateSweepEntityToPath, false, slant, 4 * kPi, {11.5, 0, 2}, {13, 0, 4}, {10, 0, 0}},
      {MvDbSweepOptions::kTranslatePathToSweepEntity, true, slant, 4 * kPi, {1.5, 0, 2}, {}, {10, 0, 0}},
      {MvDbSweepOptions::kTranslatePathToSweepEntity, true, fromRim, 4 * kPi, {1.5, 0, 2}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    MvDbSweepOptions aligned;
    aligned.setAlign(c.align);
    aligned.setAlignStart(c.atStart);
    aligned.setBasePoint(at(0, 0, 0));
    const MvDbEntityPtr profile = put(newCircle(1)), path = put(c.path);
    // The final true moves the profile and the path themselves, which the checks of their
    // positions below depend on.
    ASSERT_EQ(result->createSweptObject(profile.get(), path.get(), aligned, true, true), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, c.volume));
    EXPECT_TRUE(isAt(centroidOf(result), placement() * c.centroid));
    EXPECT_TRUE(isAt(MvDbCircle::cast(profile)->center(), placement() * c.profileCentre));
    EXPECT_TRUE(isAt(MvDbLine::cast(path)->startPoint(), placement() * c.pathStart));
    MvGeMatrix3d system;
    // The transforms are read from the same options object after the sweep. The first has its
    // origin at the base point, and the second has its z axis along the path: (3, 0, 4) / 5 =
    // (0.6, 0, 0.8).
    ASSERT_TRUE(aligned.getSweepEntityTransform(system));
    EXPECT_TRUE(isAt(system * MvGePoint3d(), at(0, 0, 0)));
    ASSERT_TRUE(aligned.getPathEntityTransform(system));
    EXPECT_TRUE(isAt(MvGePoint3d() + system * MvGeVector3d::kZAxis, MvGePoint3d() + along(0.6, 0, 0.8)));
  }
}

TEST_P(Sweep, TurnsAnAlignedProfileAboutItsBasePoint) {
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  options.setAlignAngle(kHalfPi);
  options.setBasePoint(at(0, 0, 0));
  ASSERT_EQ(sweep(newRectangle(0, 0, 4, 2), newLine({10, 0, 0}, {10, 0, 6})), Mvad::eOk);
  // The centre of the rectangle is (2, 1) from the base point. A quarter turn makes that (-1, 2),
  // and the path start at x = 10 brings it to (9, 2), halfway up at z = 3.
  EXPECT_TRUE(isAt(centroidOf(result), at(9, 2, 3)));
}

// A mitre keeps the volume of a section swept along its centre: the inside loses what the outside gains.
TEST_P(Sweep, TurnsTheCornerAtTheSeamOfAClosedSpline) {
  // The first and last points coincide without a shared tangent being asked for, which puts the
  // corner at the origin, where the tube stands.
  const MvDbEntityPtr path = newSpline({{}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {}});
  const MvDbEntityPtr tube = placed(newCircle(0.2), MvGeMatrix3d::rotation(kHalfPi, {0, 1, 0}));
  for (const bool bank : {false, true}) {
    SCOPED_TRACE(bank);
    // The section is round, so banking must not change the volume.
    options.setBank(bank);
    ASSERT_EQ(sweep(tube, path), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, 0.04 * kPi * lengthOf(path), 1e-5));
  }
}

TEST_P(Sweep, TwistsOverTheWholePath) {
  options.setTwistAngle(kHalfPi);
  ASSERT_EQ(sweep(newRectangle(-2, -1, 3, 1), newLine({}, {0, 0, 10})), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 100, 1e-5));
  // The centre of the section is 0.5 off the path. Over a quarter turn the mean of 0.5 * cos is
  // 0.5 * 2 / pi = 1 / pi, and the same holds for the sine.
  EXPECT_TRUE(isAt(centroidOf(result), at(1 / kPi, 1 / kPi, 5), 1e-4));
  // The circle starts at (10, 0, 0), so the profile at the origin sits halfway round. A square
  // fits onto itself after a quarter turn, which lets the twisted ring close.
  for (const MvDbEntityPtr& path : {lineArcLine(), reversed(lineArcLine()), upright(newCircle(5, {5, 0, 0}))}) {
    ASSERT_EQ(sweep(newRectangle(-1, -1, 1, 1), path), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, 4 * lengthOf(path), 1e-5));
  }
  // The twist is still set, and the path runs 9 away from the centre of this profile, outside it.
  EXPECT_EQ(sweep(newCircle(1, {9, 0, 0}), newLine({}, {0, 0, 10})), Mvad::eInvalidInput);
}

TEST_P(Sweep, ScalesAwayFromTheProfile) {
  options.setScaleFactor(2);
  const MvDbEntityPtr line = newLine({}, {0, 0, 6});
  for (const MvDbEntityPtr& path : {line, reversed(line), lineArcLine(), reversed(lineArcLine())}) {
    ASSERT_EQ(sweep(newCircle(1), path), Mvad::eOk);
    // The radius grows from 1 to 2, so the mean section is pi * (1 + 2 + 4) / 3. Reversed paths
    // give the same, because the scale is 1 at the profile whichever end it is at.
    EXPECT_TRUE(isSolidOfVolume(result, 7 * kPi / 3 * lengthOf(path)));
  }
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  options.setAlignStart(false);
  ASSERT_EQ(sweep(newCircle(1, {9, 9, 9}), line), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 14 * kPi));
  // The profile now sits at z = 6 and the body widens towards z = 0. The centroid of that frustum
  // is 6 * 17 / 28 from the small end, hence 6 * 11 / 28 from the origin.
  EXPECT_TRUE(isAt(centroidOf(result), at(0, 0, 6 * 11.0 / 28)));
  EXPECT_EQ(std::ranges::count_if(entities_of<FACE>(result->body()), is_conical_face), 1);
}

// A disc whose radius changes at a steady rate along a path through its centre has the volume of a frustum.
double frustum(double radius, double rate, double length) {
  // A negative rate narrows the body. For example, radius 2 at rate -0.25 over length 4 ends at 1
  // and gives 28 * pi / 3.
  const double far = radius + rate * length;
  return kPi * length / 3 * (radius * radius + radius * far + far * far);
}

TEST_P(Sweep, DraftsAwayFromTheProfileHoweverThePathRuns) {
  // The section loses 0.05 of radius per unit of length. Even the bent path, about 15.85 long,
  // leaves a radius of about 0.21, so the body never closes to a point.
  options.setDraftAngle(std::atan(0.05));
  const MvDbEntityPtr line = newLine({}, {0, 0, 6});
  for (const MvDbEntityPtr& path : {line, lineArcLine()}) {
    SCOPED_TRACE(lengthOf(path));
    const double volume = frustum(1, -0.05, lengthOf(path));
    ASSERT_EQ(sweep(newCircle(1), path), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, volume));
    const MvGePoint3d centroid = centroidOf(result);
    ASSERT_EQ(sweep(newCircle(1), reversed(path)), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(result, volume));
    // Reversing the path must give the same body, not one that narrows the other way; the volume
    // alone could not tell these apart.
    EXPECT_TRUE(isAt(centroidOf(result), centroid, 1e-5));
  }
  // Moved to the end of the path, the profile is swept back along it.
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  options.setAlignStart(false);
  ASSERT_EQ(sweep(newCircle(1, {9, 9, 9}), line), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, frustum(1, -0.05, 6)));
  // The radius is 1 at z = 6 and 0.7 at z = 0. The centroid's distance from the wide end is 6 / 4
  // * (1 + 1.4 + 1.47) / (1 + 0.7 + 0.49) = 6 * 3.87 / 8.76.
  EXPECT_TRUE(isAt(centroidOf(result), at(0, 0, 6 - 6 * 3.87 / 8.76), 1e-5));
}

TEST_P(Sweep, TakesDraftDistancesBeforeADraftAngle) {
  options.setDraftAngle(std::atan(0.25));
  ASSERT_EQ(sweep(newCircle(2), newLine({}, {0, 0, 4})), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 28 * kPi / 3));
  // The angle stays set, but the distance wins. The angle alone narrows the radius from 2 to 1,
  // while a distance of 1 widens it to 3: 4 * pi / 3 * (4 + 6 + 9) = 76 * pi / 3.
  options.setEndDraftDist(1);
  ASSERT_EQ(sweep(newCircle(2), newLine({}, {0, 0, 4})), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 76 * kPi / 3));
}

// GoogleTest runs a TEST_P only for an instantiated suite, so the tests above depend on this line.
INSTANTIATE_PLACED(Sweep);

TEST(Sweeps, AlignAProfileWithTheUsersAxes) {
  const MvDbDatabasePtr database = MvDbDatabase::createObject();
  const MvDbEntityPtr path = newLine({}, {0, 10, 0}), profile = newRectangle(-2, -1, 2, 1);
  MvDbSweepOptions options;
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  options.setBasePoint({});
  const Geometry result = emptyGeometry();
  ASSERT_EQ(result->createSweptObject(profile.get(), path.get(), options, true, false), Mvad::eOk);
  EXPECT_TRUE(isAt(extentsOf(result).maxPoint(), {2, 10, 1}));

  const MvDbEntityPtr sideways = newLine({}, {10, 0, 0});
  // Only the path joins the database whose axes are changed; the profile stays outside it. The
  // half width 2 then ends up along z and the half height 1 along y.
  database->addObject(sideways);
  database->setUcs({1, 0, 0}, {0, 0, 1});
  ASSERT_EQ(result->createSweptObject(profile.get(), sideways.get(), options, true, false), Mvad::eOk);
  EXPECT_TRUE(isAt(extentsOf(result).maxPoint(), {10, 1, 2}));
}

TEST(Sweeps, RefuseBadInputAndKeepTheBody) {
  // Declared ahead of the sweeps so that the messages they show can be checked below.
  const ShownMessages shown;
  const Geometry held = newBox(1, 2, 3);
  const std::string before = snapshotOf(held);
  MvDbSweepOptions options;
  const auto sweep = [&](const MvDbEntityPtr& profile, const MvDbEntityPtr& path) {
    return held->createSweptObject(profile.get(), path.get(), options, true, false);
  };
  EXPECT_EQ(sweep(nullptr, lineArcLine()), Mvad::eInvalidInput);
  EXPECT_EQ(sweep(newCircle(1), nullptr), Mvad::eInvalidInput);
  // The last segment runs along y = 5 from x = 5 to x = -5 and crosses the first one, so the path
  // cuts itself.
  EXPECT_EQ(sweep(newCircle(1), upright(newPolyline({{0, 0}, {0, 9}, {5, 5}, {-5, 5}}, false))), Mvad::eInvalidInput);
  EXPECT_TRUE(shown.texts.empty());
  // The radius 6 exceeds the bend's radius of 5, so the section would reach past the centre of the
  // bend. Unlike the refusals above, this failure also shows a message.
  EXPECT_EQ(sweep(newCircle(6), lineArcLine()), Mvad::eModelingFailure);
  EXPECT_EQ(shown.texts, std::vector{shown.textOf(MvMessage::kModelingError, "Error Code Number is 21033")});
  // Set only now, because the earlier calls are meant to fail for their input and not for the
  // options.
  options.setScaleFactor(2);
  options.setTwistAngle(0.3);
  EXPECT_EQ(sweep(newCircle(1), newHelix(5, 9, 1)), Mvad::eNotProvided);
  EXPECT_EQ(snapshotOf(held), before);
}

}  // namespace
