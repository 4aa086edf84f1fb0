/*
 * Cuts known solids with a section along the plane y = 1 and compares the four kinds of output
 * (background, foreground, boundary and fill) with lengths, areas and volumes worked out by hand.
 * A Scene owns the section, the settings and the output arrays, and its record points at them, so
 * a test adjusts the record or the settings first, then calls cut, then reads the arrays. The
 * helpers below measure what came out: boundary curves must pair up at their ends, and hatches
 * must lie in the plane with closed loops. Cutting may change the body that is passed in, so tests
 * that need a whole body build a new one or mind the order of their cuts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mv/db/curve.h"
#include "mv/db/database.h"
#include "mv/db/hatch.h"
#include "mv/db/section.h"
#include "mv/ge/constants.h"
#include "mv/ge/plane.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

using Settings = MvDbSectionSettings;

// A section that looks along y from y = 1 and wants everything, all moved by `placement`.
struct Scene {
  // The section and the comparison plane get the same placement, so checks against the plane hold
  // wherever the scene is moved. The record keeps a pointer to the section and thus sees the moved
  // one.
  explicit Scene(Settings::SectionType type, const MvGeMatrix3d& placement = {}) {
    section.transformBy(placement);
    plane.transformBy(placement);
    record.sectionType = type;
  }

  // Wraps the body in a solid entity first and keeps it in source, because an output may be that
  // very entity and the tests compare with it.
  Mvad::ErrorStatus cut(const Geometry& body, bool* reachesForeground = nullptr) {
    source = entityOf<MvDb3dSolid>(body);
    return body->getSectionGeometry(record, source.get(), reachesForeground);
  }

  MvDbSection section{{{0, 1, 0}, {1, 1, 0}}, {0, 0, 1}, {0, 1, 0}};
  MvGePlane plane{{0, 1, 0}, {0, 1, 0}};
  // Must stay declared before record, whose initializer reads the pointer out of it; members are
  // initialized in the order of their declaration.
  MvSmartPtr<Settings> settings = Settings::createObject();
  MvDbEntityPtr source;
  MvDbEntityArray background, foreground, boundary, fill;
  // Holds addresses of the members above, so a copied Scene would still write into the arrays of
  // the first one.
  SectionGeometryRecord record{&background, &foreground, &boundary, &fill, {},       true,
                               true,        true,        true,      false, &section, settings.get()};
};

// Two blocks of 4 x 4 x 4; the first is bored along y with radius 1.
Geometry twoBlocks() {
  // The whole has a volume of 2 * 64 - 4 * pi = 4 * (32 - pi). Every slice across y has the area
  // 32 - pi, because the bore runs along y, so a part's volume is that area times its thickness.
  return unionOf(differenceOf(newBox(4, 4, 4), rotated(newCylinder(1, 9), kPi / 2, {1, 0, 0})),
                 newBox(4, 4, 4, {9, 0, 0}));
}

// Each loop must be closed. Holes run against the outline.
double areaOf(const MvDbHatch& hatch) {
  // Twice the signed area, summed over all loops by the shoelace formula. A hole adds a negative
  // share because it runs the other way, which is why the absolute value is taken only at the end
  // and not for each loop.
  double twice = 0;
  for (const MvDbHatch::Loop& loop : hatch.loops()) {
    // Starts with the end of the last curve, so that the first comparison below tests whether the
    // loop closes. A point that occurs twice in a row adds nothing to the sum.
    MvArray<MvGePoint2d> ring{loop.curves.back()->endPoint()};
    for (const auto& curve : loop.curves) {
      EXPECT_LT(ring.back().distanceTo(curve->startPoint()), 1e-6);
      curve->getSamplePoints(curve->startParam(), curve->endParam(), 1e-5, ring);
    }
    for (size_t i = 1; i < ring.size(); ++i) twice += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
  }
  return std::abs(twice) / 2;
}

// They must all be curves in the plane.
std::vector<std::unique_ptr<MvGeCurve3d>> flatCurvesOf(const MvDbEntityArray& entities, const MvGePlane& plane) {
  std::vector<std::unique_ptr<MvGeCurve3d>> curves;
  for (const MvDbEntityPtr& entity : entities) {
    // The cast is to a reference, so an entity that is no curve throws and fails the test instead
    // of being skipped.
    const auto& curve = curves.emplace_back(dynamic_cast<MvDbCurve&>(*entity).getMvGeCurve());
    // Measures a point inside the curve, a third of the way through its parameters, since a curve
    // may leave the plane between two ends that lie in it.
    EXPECT_NEAR(plane.signedDistanceTo(curve->evalPoint(curve->startParam() + curve->interval().length() / 3)), 0,
                1e-7);
  }
  return curves;
}

void expectBoundaryOfTwoBlocks(const Scene& scene) {
  const auto curves = flatCurvesOf(scene.boundary, scene.plane);
  double length = 0;
  MvGePoint3dArray ends;
  for (const auto& curve : curves) {
    length += curve->length();
    ends.append(MvGePoint3dArray{curve->startPoint(), curve->endPoint()});
  }
  // Two square outlines of 4 * 4 = 16 each, and the circle of the bore with radius 1.
  EXPECT_TRUE(isClose(length, 32 + kTwoPi));
  for (const MvGePoint3d& end : ends) {
    // The count includes the end itself, so 2 means that exactly one other end meets it: no gap
    // and no branch. A full circle passes too, as its own start and end coincide.
    EXPECT_EQ(std::ranges::count_if(ends, [&](const MvGePoint3d& other) { return end.distanceTo(other) < 1e-6; }), 2);
  }
}

void expectFillOfTwoBlocks(const Scene& scene) {
  // Two hatches, one for each block, since the blocks do not touch. The assertion leaves only this
  // helper when it fails; the calling test goes on.
  ASSERT_EQ(scene.fill.size(), 2u);
  double area = 0;
  for (const MvDbEntityPtr& entity : scene.fill) {
    const auto& hatch = dynamic_cast<MvDbHatch&>(*entity);
    area += areaOf(hatch);
    EXPECT_TRUE(hatch.normal().isEqualTo(scene.plane.normal()));
    const MvGePoint2d start = hatch.loops().front().curves.front()->startPoint();
    // Loops are stored in the flat coordinates of the hatch, so the point is lifted by the
    // elevation and brought into world space before it is compared with the plane.
    const MvGePoint3d corner = hatch.getEcs() * MvGePoint3d(start.x, start.y, hatch.elevation());
    EXPECT_NEAR(scene.plane.signedDistanceTo(corner), 0, 1e-7);
    const auto passesCorner = [&](const auto& curve) { return curve->distanceTo(corner) < 1e-6; };
    // The boundary is empty when it was not asked for, and then there is nothing to compare with.
    // Otherwise a boundary curve must pass through the first point of the hatch.
    EXPECT_TRUE(scene.boundary.empty() || std::ranges::any_of(flatCurvesOf(scene.boundary, scene.plane), passesCorner));
  }
  // Two squares less the bore. The tolerance is wide because the circle is measured along its
  // sample points.
  EXPECT_TRUE(isClose(area, 32 - kPi, 1e-4));
}

TEST(LiveSection, GivesEachOutputThatIsWanted) {
  // The low four bits choose the outputs and bit 16 chooses a flat section. For example, 21 = 16 +
  // 4 + 1 asks for a flat section with boundary and background.
  for (int wanted = 0; wanted < 32; ++wanted) {
    SCOPED_TRACE(wanted);
    const bool flat = wanted & 16;
    Scene scene(flat ? Settings::k2dSection : Settings::k3dSection, tiltedPlacement());
    SectionGeometryRecord& record = scene.record;
    record.wantBackground = wanted & 1;
    record.wantForeground = wanted & 2;
    record.wantBoundary = wanted & 4;
    record.wantFill = wanted & 8;
    const Geometry body = transformed(twoBlocks(), tiltedPlacement());
    bool reachesForeground = false;
    ASSERT_EQ(scene.cut(body, &reachesForeground), Mvad::eOk);
    // Must be answered even when the foreground itself is not wanted.
    EXPECT_TRUE(reachesForeground);
    // With background or foreground wanted, the body keeps only what lies behind the plane, from y
    // = 1 to y = 2, which has thickness 1. Otherwise it stays whole, with thickness 4.
    EXPECT_TRUE(isSolidOfVolume(body, (32 - kPi) * (record.wantBackground || record.wantForeground ? 1 : 4)));

    EXPECT_EQ(!scene.background.empty(), record.wantBackground);
    EXPECT_EQ(!scene.foreground.empty(), record.wantForeground);
    EXPECT_EQ(!scene.boundary.empty(), record.wantBoundary);
    EXPECT_EQ(!scene.fill.empty(), record.wantFill);
    if (record.wantBoundary) expectBoundaryOfTwoBlocks(scene);
    if (record.wantFill) expectFillOfTwoBlocks(scene);
    if (flat) flatCurvesOf(scene.foreground, scene.plane);
    // A flat section turns the background into curves only if the boundary is wanted as well. With
    // 17 = 16 + 1 the background is still the source entity.
    if (flat && record.wantBoundary) {
      flatCurvesOf(scene.background, scene.plane);
    } else if (record.wantBackground) {
      EXPECT_TRUE(scene.background == MvDbEntityArray{scene.source});
    }
    if (!flat && record.wantForeground) {
      // The part before the plane reaches from y = -2 to y = 1, hence thickness 3.
      EXPECT_TRUE(isSolidOfVolume(geometryOf(scene.foreground[0]), 3 * (32 - kPi)));
    }
  }
}

// Vertices that six-digit SAT text puts up to 1e-5 off their faces must still give a closed boundary, a hatch and a
// solid half, as the same solid stored exactly does.
TEST(LiveSection, CutsSolidsStoredToSixDigitsLikeTheExactSolids) {
  const Geometry cylinder = rotated(newCylinder(2, 5), 0.7, {1, 2, 3});
  const struct {
    const char* name;
    Geometry inexact, exact;
  } cases[] = {
      {"faceted drum", geometryFrom(dataFile("faceted_drum.sat")), geometryFrom(dataFile("faceted_drum.sab"))},
      {"cylinder", geometryFrom(withDigits(storedFormOf(cylinder), 6)), cylinder},
  };
  for (const auto& [name, inexact, exact] : cases) {
    // Indexed by isExact: element 0 belongs to the six-digit solid, element 1 to the exact one.
    double areas[2] = {}, volumes[2] = {};
    for (const bool isExact : {false, true}) {
      SCOPED_TRACE(name + std::string(isExact ? ", exact" : ", six digits"));
      Scene scene(Settings::k3dSection);
      ASSERT_EQ(scene.cut(isExact ? exact : inexact), Mvad::eOk);
      MvGePoint3dArray ends;
      for (const auto& curve : flatCurvesOf(scene.boundary, scene.plane))
        ends.append(MvGePoint3dArray{curve->startPoint(), curve->endPoint()});
      // Six ends are three curves, the fewest straight edges that can close a loop.
      EXPECT_GE(ends.size(), 6u);
      for (const MvGePoint3d& end : ends) {
        const auto isNear = [&](const MvGePoint3d& other) { return end.distanceTo(other) < 1e-6; };
        EXPECT_EQ(std::ranges::count_if(ends, isNear), 2);
      }
      ASSERT_EQ(scene.fill.size(), 1u);
      areas[isExact] = areaOf(dynamic_cast<MvDbHatch&>(*scene.fill[0]));
      ASSERT_EQ(scene.foreground.size(), 1u);
      ASSERT_TRUE(MvDb3dSolid::cast(scene.foreground[0].get()));
      volumes[isExact] = volumeOf(geometryOf(scene.foreground[0]));
    }
    // Without this lower bound, two empty results would agree with each other and pass.
    EXPECT_GT(areas[1], 1);
    EXPECT_TRUE(isClose(areas[0], areas[1], 1e-5));
    EXPECT_GT(volumes[1], 1);
    EXPECT_TRUE(isClose(volumes[0], volumes[1], 1e-5));
  }
}

TEST(LiveSection, SendsAnUncutBodyToItsSide) {
  for (const double y : {-5, 0, 2, 5}) {
    // The boxes at 0 and 2 have a face in the plane; a sphere has neither vertex nor edge.
    for (const Geometry& body : {newBox(2, 2, 2, {0, y, 0}), newSphere(0.5, {0, y, 0})}) {
      SCOPED_TRACE(y);
      Scene scene(Settings::k3dSection);
      ASSERT_EQ(scene.cut(body), Mvad::eOk);
      // A box of side 2 at y = 0 ends at the plane and is foreground; the one at y = 2 begins
      // there and is background. The output is the source entity itself, not a piece of it.
      EXPECT_TRUE((y < 1 ? scene.foreground : scene.background) == MvDbEntityArray{scene.source});
      EXPECT_TRUE((y < 1 ? scene.background : scene.foreground).empty());
    }
  }
  Scene flat(Settings::k2dSection);
  ASSERT_EQ(flat.cut(newBox(2, 2, 2, {0, 5, 0})), Mvad::eOk);
  // Even an uncut body is projected for a flat section. The box is 3 units behind the plane at its
  // nearest, yet its outline must lie in the plane.
  EXPECT_GE(flatCurvesOf(flat.background, flat.plane).size(), 4u);
}

TEST(LiveSection, CutsByMoreThanAPlaneOnlyWhenForced) {
  Scene scene(Settings::k3dSection);
  scene.section.setState(MvDbSection::kBoundary);
  const Geometry box = newBox(4, 4, 4);
  // The order matters, as both passes share one box. The unforced pass must leave it at 64, so
  // that the forced one can then reduce it to the 4 * 4 * 1 = 16 behind the plane.
  for (const bool forced : {false, true}) {
    scene.record.forceCut = forced;
    ASSERT_EQ(scene.cut(box), Mvad::eOk);
    EXPECT_TRUE(isSolidOfVolume(box, forced ? 16 : 64));
  }
}

TEST(LiveSection, TakesItsStylesFromTheSettings) {
  for (const auto type : {Settings::kLiveSection, Settings::k3dSection}) {
    Scene scene(type);
    const MvDbDatabasePtr database = MvDbDatabase::createObject();
    // The styles name their layer and linetype as text, while the entities are checked by the ids
    // that this database gave out.
    database->addObject(scene.settings);
    const MvDbObjectId layer = database->addLayer("cut", {}), dashed = database->addLinetype("dashed");
    const std::pair<Settings::Geometry, MvDbEntityArray*> outputs[] = {
        {Settings::kIntersectionBoundary, &scene.boundary},
        {Settings::kIntersectionFill, &scene.fill},
        {Settings::kBackgroundGeometry, &scene.background},
        {Settings::kForegroundGeometry, &scene.foreground}};
    const MvDbHatchPattern pattern{MvDbHatchPattern::kUserDefined, "lines", 0.5, 7, 0.25};
    for (const auto& [kind, entities] : outputs) {
      // The four styles differ in the red part of their colour, which equals the kind, so an
      // output drawn in another's style is noticed.
      scene.settings->setStyle(type, kind,
                               {MvCmColor(kind, 0, 0), "cut", "dashed", 3, "fine", MvDb::LineWeight(35), pattern});
    }
    ASSERT_EQ(scene.cut(newBox(4, 4, 4)), Mvad::eOk);

    const bool isLive = type == Settings::kLiveSection;
    for (const auto& [kind, entities] : outputs) {
      const MvDbEntity& entity = *entities->back();
      EXPECT_EQ(entity.color().red(), kind);
      // A live section ignores the layer and the plot style name of its styles, but takes colour,
      // linetype, scale and line weight from them like the other type.
      EXPECT_TRUE(entity.layerId() == (isLive ? database->defaultLayerId() : layer));
      EXPECT_TRUE(entity.plotStyleName() == MvString(isLive ? "" : "fine"));
      EXPECT_TRUE(entity.linetypeId() == dashed && entity.linetypeScale() == 3 && entity.lineWeight() == 35);
    }
    const MvDbHatchPattern& made = dynamic_cast<MvDbHatch&>(*scene.fill[0]).pattern();
    // Angle and spacing come through as given, while the scale of a user-defined pattern is 1 in
    // the hatch.
    EXPECT_TRUE(made.name == pattern.name && made.angle == 0.5 && made.spacing == 0.25 && made.scale == 1);
  }
}

TEST(LiveSection, AnswersAFailedProjectionThoughALaterOneSucceeds) {
  Scene scene(Settings::k2dSection);
  // A solid without a body, already waiting in the background, cannot be projected. Its error must
  // be returned although the box after it succeeds.
  scene.background.append(entityOf<MvDb3dSolid>(emptyGeometry()));
  EXPECT_EQ(scene.cut(newBox(4, 4, 4)), Mvad::eInvalidInput);
  // The curves of the box are delivered in spite of the error. The failed solid must be gone from
  // the array, since the cast in flatCurvesOf would throw on it.
  EXPECT_FALSE(flatCurvesOf(scene.background, scene.plane).empty());
}

}  // namespace
