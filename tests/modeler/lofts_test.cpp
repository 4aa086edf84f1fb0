/*
 * Builds lofts through sections, with guides or a path, and compares their volume, area or
 * distance to given points with values worked out by hand. The fixture places copies of the
 * inputs, runs the loft with its shared options and leaves the body in result; options set in a
 * test stay in force for its later lofts. The last tests run the checks of sections and guides on
 * their own, with the messages they show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/conversions.h"
#include "kernel/distance.h"
#include "kernel/query.h"
#include "mv/db/loft_options.h"
#include "mv/db/quadrilaterals.h"
#include "support/placed_test.h"
#include "support/running_module.h"
#include "support/shown_messages.h"

namespace {

// The pointers own nothing, so the entities must outlive the call that uses them. Null entries are
// passed on as null.
MvArray<MvDbEntity*> borrowed(const MvDbEntityArray& entities) {
  MvArray<MvDbEntity*> pointers;
  for (const MvDbEntityPtr& entity : entities) pointers.append(entity.get());
  return pointers;
}

MvDbEntityPtr ring(double radius, double z) { return newCircle(radius, {0, 0, z}); }
MvDbEntityPtr tip(double z) { return MvDbPoint::createObject(MvGePoint3d(0, 0, z)); }
MvDbEntityPtr square(double half, double z) {
  return placed(newRectangle(-half, -half, half, half), MvGeMatrix3d::translation({0, 0, z}));
}
// Turned about the y axis, 5 units from it.
MvDbEntityPtr aroundY(double radius, double angle) {
  // The negative angle turns the centre from the x axis towards z: a quarter turn takes (5, 0, 0)
  // to (0, 0, 5).
  return placed(newCircle(radius, {5, 0, 0}), MvGeMatrix3d::rotation(-angle, {0, 1, 0}));
}

class Loft : public PlacedTest {
 protected:
  // The lists are taken by value so that placed copies can replace their entries and live until
  // the loft is done. The caller's entities stay where they were and can be used again.
  Mvad::ErrorStatus loft(MvDbEntityArray sections, MvDbEntityArray guides = {}, MvDbEntityPtr path = {},
                         bool solid = true) {
    for (MvDbEntityPtr& section : sections) section = put(section);
    for (MvDbEntityPtr& guide : guides) guide = put(guide);
    return result->createLoftedObject(borrowed(sections), borrowed(guides), path ? put(path).get() : nullptr, options,
                                      solid);
  }

  double distanceToFaces(const MvGePoint3d& point) const {
    double least = INFINITY;
    for (FACE* face : entities_of<FACE>(result->body())) {
      // Starting from infinity keeps a query that sets no distance from counting as the nearest. A
      // body without faces gives infinity.
      double distance = INFINITY;
      api_entity_point_distance(face, toKernel(point), distance);
      least = std::min(least, distance);
    }
    return least;
  }

  MvDbLoftOptions options;
};

TEST_P(Loft, RuledGivesFrustaAndPyramids) {
  options.setRuled(true);
  options.setNormal(MvDbLoftOptions::kAllNormal);
  const MvDbEntityPtr surface = entityOf<MvDbPlaneSurface>(regionOf({square(1, 3)}));
  // A frustum holds h/3 (A + B + sqrt(AB)). From radius 1 to 2 over 3 units that is 7 pi, and
  // twice that is 14 pi; the squares of area 16 and 4 give 16 + 4 + 8 = 28. Volume 0 marks the
  // case that must fail, because both of its sections lie in the plane z = 0.
  const struct {
    MvDbEntityArray sections;
    double volume;
  } cases[] = {
      {{ring(1, 0), ring(2, 3), ring(1, 6)}, 14 * kPi},
      {{newRegion({square(2, 0)}), surface}, 28},
      {{square(2, 0), newPolyline({{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}, true)}, 0},
      {{square(2, 0), tip(3)}, 16},
      {{tip(-3), ring(2, 0), tip(3)}, 8 * kPi},
  };
  for (const auto& [sections, volume] : cases) {
    SCOPED_TRACE(volume);
    ASSERT_EQ(loft(sections), volume > 0 ? Mvad::eOk : Mvad::eModelingFailure);
    if (volume == 0) continue;
    EXPECT_TRUE(isSolidOfVolume(result, volume));
    EXPECT_EQ(result->getBodyKind(), BodyKind::kSolid);
    EXPECT_FALSE(std::ranges::any_of(entities_of<FACE>(result->body()), is_spline_face));
  }
}

TEST_P(Loft, SmoothFollowsTheNaturalCubic) {
  // On each half the radius is 1 + 3t/2 - t^3/2.
  ASSERT_EQ(loft({ring(1, 0), ring(2, 3), ring(1, 6)}), Mvad::eOk);
  // The square of that radius has the mean 1 + 5/4 + 17/35 on each half, and the two halves are 6
  // high together.
  EXPECT_TRUE(isSolidOfVolume(result, 6 * kPi * (1 + 1.25 + 17.0 / 35), 1e-5));
  // One wall runs through all three sections, and two caps close it.
  EXPECT_EQ(countsOf(result).faces, 3);
}

TEST_P(Loft, FromACircleToASquare) {
  // Halfway the section is the mean of the two, point by point; their mixed area follows from that pairing.
  ASSERT_EQ(loft({ring(1, 0), square(1, 3)}), Mvad::eOk);
  // Each side of the square, paired with its quarter circle, gives 4 sqrt(2) / pi, and half the
  // sum of the four is this mixed area. At t the section measures (1 - t)^2 pi + 2t(1 - t) mixed +
  // 4t^2, which over a height of 3 adds up to pi + mixed + 4.
  const double mixed = 8 * std::sqrt(2) / kPi;
  EXPECT_TRUE(isSolidOfVolume(result, kPi + mixed + 4, 1e-4));
}

TEST_P(Loft, OfOpenSectionsOrWithoutCapsIsADoubleSidedSheet) {
  // The two lines run in opposite directions. An area of 4 x 5 = 20 shows that the sheet is the
  // flat rectangle between them and not a twisted one.
  ASSERT_EQ(loft({newLine({}, {4, 0, 0}), newLine({4, 3, 4}, {0, 3, 4})}, {}, {}, false), Mvad::eOk);
  EXPECT_TRUE(isClose(areaOf(result), 20));
  ASSERT_EQ(loft({ring(1, 0), ring(4, 4)}, {}, {}, false), Mvad::eOk);
  EXPECT_TRUE(isValid(result));
  // The wall of the cone is pi (1 + 4) x 5, with a slant height of 5 from 3 across and 4 up. Caps
  // would add to it.
  EXPECT_TRUE(isClose(areaOf(result), 25 * kPi));
  EXPECT_EQ(entities_of<FACE>(result->body()).front()->sides(), DOUBLE_SIDED);
}

TEST_P(Loft, ClosedHasNoKink) {
  options.setClosed(true);
  ASSERT_EQ(loft({aroundY(1, 0), aroundY(1, kHalfPi), aroundY(1, kPi), aroundY(1, 3 * kHalfPi)}), Mvad::eOk);
  // The periodic cubic through four points of the unit circle encloses 61/20. A kink would spoil the symmetry too.
  EXPECT_TRUE(isSolidOfVolume(result, 2 * 3.05 * 5 * kPi, 1e-5));
  EXPECT_TRUE(isAt(centroidOf(result), at(0, 0, 0), 1e-4));
}

TEST_P(Loft, BendsWithItsPath) {
  // The arc is turned into the xz plane, where it runs through the centres of both sections.
  const MvDbEntityPtr path = placed(newArc(5, 0, kHalfPi), MvGeMatrix3d::rotation(kHalfPi, {1, 0, 0}));
  ASSERT_EQ(loft({aroundY(1, 0), aroundY(2, kHalfPi)}, {}, path), Mvad::eOk);
  // The radius grows evenly from 1 to 2, so the mean area is 7 pi / 3. It is multiplied by the
  // length of the path, a quarter circle of radius 5.
  EXPECT_TRUE(isSolidOfVolume(result, 7 * kPi / 3 * 5 * kHalfPi, 1e-5));
}

TEST_P(Loft, LeavesItsEndsAsTheNormalsAndDraftAnglesSay) {
  // With take-off vectors as long as the loft is high, the radius is 1 + 3t^2 - 2t^3.
  options.setNormal(MvDbLoftOptions::kUseDraftAngles);
  options.setDraftStartMag(4);
  options.setDraftEndMag(4);
  ASSERT_EQ(loft({ring(1, 0), ring(2, 4)}), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 4 * kPi * (2 + 13.0 / 35), 1e-5));

  // Leaving outwards by 3 in 4 adds 3t(1 - t)^2 to that.
  options.setDraftStart(std::atan2(4, 3));
  // A vector 5 long at this angle goes 3 outwards and 4 up, so its rise still equals the height.
  // The radius becomes 2 - (1 - t)^3, whose square has the mean 4 - 1 + 1/7.
  options.setDraftStartMag(5);
  ASSERT_EQ(loft({ring(1, 0), ring(2, 4)}), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(result, 4 * kPi * (4 - 1 + 1.0 / 7), 1e-5));

  // A wall that leaves an end along the normal passes right above or below its rim.
  for (const auto normal :
       {MvDbLoftOptions::kFirstNormal, MvDbLoftOptions::kLastNormal, MvDbLoftOptions::kEndsNormal}) {
    options.setNormal(normal);
    ASSERT_EQ(loft({ring(1, 0), ring(2, 4)}, {}, {}, false), Mvad::eOk);
    // A straight cone would already be about 0.0025 away from this point, far beyond the
    // tolerance.
    EXPECT_EQ(distanceToFaces(at(0, 1, 0.01)) < 1e-4, normal != MvDbLoftOptions::kLastNormal);
    EXPECT_EQ(distanceToFaces(at(0, 2, 3.99)) < 1e-4, normal != MvDbLoftOptions::kFirstNormal);
  }
}

TEST_P(Loft, PassesThroughItsGuides) {
  // The guides touch both rings at their ends. The line runs from top to bottom, so the direction
  // of a guide must not matter.
  const MvDbEntityArray guides = {newSpline({{1, 0, 0}, {3, 0, 2}, {1, 0, 4}}, 2), newLine({-1, 0, 4}, {-1, 0, 0}),
                                  newSpline({{0, 1, 0}, {0, 2, 1}, {0, 0.5, 3}, {0, 1, 4}})};
  ASSERT_EQ(loft({ring(1, 0), ring(1, 4)}, guides), Mvad::eOk);
  EXPECT_TRUE(isValid(result));
  EXPECT_EQ(result->getBodyKind(), BodyKind::kSolid);
  for (const MvDbEntityPtr& guide : guides) {
    for (const double t : {0.2, 0.5, 0.9}) {
      MvGePoint3d point;
      ASSERT_EQ(MvDbCurve::cast(guide)->getPointAtParam(t, point), Mvad::eOk);
      // The guide itself was not moved, so its point has to be placed before it is compared with
      // the loft.
      EXPECT_LT(distanceToFaces(placement() * point), 1e-5);
    }
  }
}

TEST_P(Loft, ThatFailsKeepsTheBody) {
  const ShownMessages shown;
  // The body already in result must come through each failure below unchanged.
  result = newBox(1, 2, 3);
  const std::string before = snapshotOf(result);
  const MvDbEntityArray sections = {ring(1, 0), ring(1, 4)};
  const MvDbEntityPtr guide = newLine({1, 0, 0}, {1, 0, 4});
  EXPECT_EQ(loft({}), Mvad::eInvalidInput);
  EXPECT_EQ(loft({ring(1, 0), newArc(1, 0, 2, {0, 0, 4})}), Mvad::eModelingFailure);
  EXPECT_EQ(loft(sections, {guide}, newLine({}, {0, 0, 4})), Mvad::eModelingFailure);
  // A guide that gives no wire, a null one included, raises its status.
  EXPECT_THROW(loft(sections, {MvDbPolyline::createObject()}), MvError);
  EXPECT_THROW(loft(sections, {MvDbRay::createObject(MvGePoint3d(1, 0, 0), MvGeVector3d(0, 0, 1))}), MvError);
  EXPECT_THROW(result->createLoftedObject(borrowed(sections), {nullptr}, nullptr, options, true), MvError);
  // None of the failures so far may show a message, so this has to stand before the guide that
  // misses the second ring at (3, 0, 4), which shows one.
  EXPECT_TRUE(shown.texts.empty());
  EXPECT_EQ(loft(sections, {newLine({1, 0, 0}, {3, 0, 4})}), Mvad::eModelingFailure);
  EXPECT_EQ(shown.texts, std::vector{shown.textOf(MvMessage::kModelingError, "Error Code Number is 88071")});
  // This stays set for the last call only: a guide together with a normal setting is refused.
  options.setNormal(MvDbLoftOptions::kLastNormal);
  EXPECT_EQ(loft(sections, {guide}), Mvad::eInvalidInput);
  EXPECT_EQ(snapshotOf(result), before);
}

INSTANTIATE_PLACED(Loft);

TEST(LoftChecks, TellWhatIsWrongWithTheSections) {
  using enum MvMessage;
  const MvDbEntityPtr arc = newArc(1, 0, 2), twoFaces = entityOf<MvDbSurface>(sheetOfFaces(newBox(1, 1, 1), {1, 3}));
  const struct {
    MvDbEntityArray sections;
    Mvad::ErrorStatus status;
    std::vector<MvMessage> messages;
  } cases[] = {
      {{tip(0), ring(1, 1), ring(1, 2), tip(3)}, Mvad::eOk, {}},
      {{ring(1, 1)}, Mvad::eInvalidInput, {kTooFewSections}},
      {{ring(1, 1), tip(2), ring(1, 3)}, Mvad::eInvalidInput, {kPointBetweenSections}},
      {{tip(0), tip(1)}, Mvad::eInvalidInput, {kOnlyPointSections}},
      {{tip(-1), arc, ring(1, 1)}, Mvad::eInvalidInput, {kMixedOpenAndClosedSections, kPointNeedsClosedSections}},
      {{arc, MvDbTrace::createObject()}, Mvad::eWrongObjectType, {kUnusableSection}},
      {{arc, twoFaces}, Mvad::eWrongObjectType, {kUnusableSection}},
      {{arc, nullptr}, Mvad::eWrongObjectType, {kUnusableSection}},
  };
  for (const auto& [sections, status, messages] : cases) {
    const ShownMessages shown;
    bool open = false, closed = false, planar = false;
    // Both rounds must return the same status, but only the second may show messages: the expected
    // list holds each of them once.
    for (const bool show : {false, true})
      EXPECT_EQ(emptyGeometry()->checkCrossSectionCurves(borrowed(sections), open, closed, planar, show), status);
    std::vector<std::string> expected;
    for (const MvMessage message : messages) expected.push_back(shown.textOf(message));
    EXPECT_EQ(shown.texts, expected);
  }
}

TEST(LoftChecks, DescribeTheSectionsAndRefuseAGuideThatIsNoCurve) {
  const Geometry checker = emptyGeometry();
  const MvDbEntityArray curves = {newArc(1, 0, 2), newHelix(1, 1, 1)};
  // Each flag starts as the opposite of what is expected, so the call has to write all three. The
  // helix makes the set non-planar.
  bool open = false, closed = true, planar = true;
  EXPECT_EQ(checker->checkCrossSectionCurves(borrowed(curves), open, closed, planar, false), Mvad::eOk);
  EXPECT_TRUE(open && !closed && !planar);
  EXPECT_EQ(checker->validateLoftSections(borrowed(curves)), Mvad::eOk);
  EXPECT_EQ(checker->validateLoftSections({}), Mvad::eInvalidInput);

  const ShownMessages shown;
  EXPECT_EQ(checker->checkGuideCurves(borrowed(curves), true), Mvad::eOk);
  EXPECT_EQ(checker->checkGuideCurves(borrowed({curves[0], tip(0), nullptr}), true), Mvad::eInvalidInput);
  // The point and the null entry are both unusable, yet the message comes once, and the good list
  // before them shows none.
  EXPECT_EQ(shown.texts, std::vector{shown.textOf(MvMessage::kUnusableGuide)});
}

}  // namespace
