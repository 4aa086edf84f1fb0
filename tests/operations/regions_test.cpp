/*
 * Makes regions from loose curves through the geometry creator and checks their faces, areas and
 * boundary lists. createRegion covers the curves with one region, in which inner loops are holes,
 * while createRegions gives each loop a region and can name the curves that bound it. Most scenes
 * run once as drawn and once tilted, on clones, and are compared with closed-form measures.
 * Refused input must bring the expected status and leave the caller's results as they were.
 * Further tests cover tolerances far out and at small scale, splitting holes into faces, and
 * booleans on regions.
 */
#include "operations/regions.h"

#include <numbers>

#include "geometry/planar_faces.h"
#include "kernel/query.h"
#include "mv/db/quadrilaterals.h"
#include "mv/ge/plane.h"
#include "mv/rx/dictionary.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using std::numbers::pi;

// Measures in the axes of the frame in which the region was placed, so that centroid and moments
// come out the same for a tilted region as for a flat one.
MvAreaProperties propertiesOf(const Geometry& region, const MvGeMatrix3d& frame = {}) {
  MvAreaProperties properties;
  EXPECT_EQ(region->getAreaProperties(frame * MvGePoint3d::kOrigin, frame * MvGeVector3d::kXAxis,
                                      frame * MvGeVector3d::kYAxis, properties),
            Mvad::eOk);
  return properties;
}

// Clones each curve, so that a table row can be placed again under the next frame. The curves must
// not be null, which is why scenes with a null go to the creator directly.
MvDbEntityArray placedCopies(const MvDbEntityArray& curves, const MvGeMatrix3d& matrix) {
  MvDbEntityArray copies;
  for (const MvDbEntityPtr& curve : curves) copies.push_back(placed(MvDbEntity::cast(curve->clone()), matrix));
  return copies;
}

// Taking the first array by value leaves the caller's array as it is; the entities themselves are
// shared, not cloned.
MvDbEntityArray joined(MvDbEntityArray first, const MvDbEntityArray& second) {
  first.append(second);
  return first;
}

// Expects the regions in the order of the areas, each valid and with a single face. The count is
// asserted first because the loop indexes both lists.
void expectAreas(const MvModelerGeometryArray& regions, const std::vector<double>& areas) {
  ASSERT_EQ(regions.size(), areas.size());
  for (size_t i = 0; i < areas.size(); ++i) {
    EXPECT_TRUE(isValid(regions[i])) << i;
    EXPECT_EQ(countsOf(regions[i]).faces, 1) << i;
    EXPECT_TRUE(isClose(areaOf(regions[i]), areas[i])) << i;
  }
}

TEST(Regions, HaveTheirClosedFormMeasuresInAnyPlane) {
  struct Case {
    const char* name;
    MvDbEntityArray curves;
    Counts counts;
    double area, perimeter;
    MvGePoint2d centroid;
    double aboutX;  // the integral of y squared
  };
  // Each quarter of the spline is a parabola that adds two thirds of its corner's triangle to a diamond.
  const MvDbEntityPtr roundedSquare =
      newSpline({{1, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 0, 0}}, 2);
  // The length of one quarter: its speed is 2 * sqrt((1 - t)^2 + t^2), which integrates over 0 to
  // 1 to about 1.62.
  const double parabola = 1 + std::asinh(1) / std::sqrt(2);
  // The measures add up from simple parts. The slot is a 4 by 2 rectangle with two half discs,
  // since a bulge of 1 or -1 makes a half circle: 8 + pi. The circle at y = 3 has 4 * pi about its
  // own centre and 4 * pi * 9 more for the distance, together 40 * pi. The island alternates disc,
  // gap and disc, so its area is 9 * pi - 4 * pi + pi = 6 * pi, while its perimeter adds all three
  // circles.
  const Case cases[] = {
      {"shuffled and reversed lines",
       {newLine({4, 2, 0}, {0, 2, 0}), newLine({4, 0, 0}, {0, 0, 0}), newLine({0, 0, 0}, {0, 2, 0}),
        newLine({4, 0, 0}, {4, 2, 0})},
       {1, 4, 4},
       8,
       12,
       {2, 1},
       32.0 / 3},
      {"slot",
       {newPolyline({{0, -1}, {4, -1, 1}, {4, 1}, {0, 1, 1}}, true)},
       {1, 4, 4},
       8 + pi,
       8 + 2 * pi,
       {2, 0},
       8.0 / 3 + pi / 4},
      {"clockwise slot",
       {new2dPolyline({{0, 1}, {4, 1, -1}, {4, -1}, {0, -1, -1}}, true)},
       {1, 4, 4},
       8 + pi,
       8 + 2 * pi,
       {2, 0},
       8.0 / 3 + pi / 4},
      {"circle", {newCircle(2, {1, 3, 0})}, {1, 1, 1}, 4 * pi, 4 * pi, {1, 3}, 40 * pi},
      {"ellipse", {newEllipse(2, 1)}, {1, 1, 1}, 2 * pi, 9.688448220547675, {0, 0}, pi / 2},
      {"half disc",
       {newArc(1, 0, pi), newLine({1, 0, 0}, {-1, 0, 0})},
       {1, 2, 2},
       pi / 2,
       pi + 2,
       {0, 4 / (3 * pi)},
       pi / 8},
      {"closed spline", {roundedSquare}, {1, 1, 1}, 10.0 / 3, 4 * parabola, {0, 0}, 31.0 / 35},
      {"plate with holes",
       {newCircle(1, {-2, 0, 0}), newRectangle(-4, -2, 4, 2), newCircle(1, {2, 0, 0})},
       {1, 6, 6},
       32 - 2 * pi,
       24 + 4 * pi,
       {0, 0},
       128.0 / 3 - pi / 2},
      {"island in a hole", {newCircle(1), newCircle(3), newCircle(2)}, {2, 3, 3}, 6 * pi, 12 * pi, {0, 0}, 66 * pi / 4},
      {"filled triangle",
       {MvDbSolid::createObject(MvGePoint3d(), MvGePoint3d(4, 0, 0), MvGePoint3d(0, 3, 0), MvGePoint3d(0, 3, 0))},
       {1, 3, 3},
       6,
       12,
       {4.0 / 3, 1},
       9},
  };
  for (const Case& shape : cases) {
    for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
      SCOPED_TRACE(shape.name);
      const Geometry region = regionOf(placedCopies(shape.curves, frame));
      EXPECT_TRUE(isValid(region));
      EXPECT_EQ(countsOf(region), shape.counts);
      const MvAreaProperties properties = propertiesOf(region, frame);
      EXPECT_TRUE(isClose(properties.area, shape.area));
      EXPECT_TRUE(isClose(properties.perimeter, shape.perimeter));
      EXPECT_NEAR(properties.centroid.distanceTo(shape.centroid), 0, 1e-6);
      EXPECT_TRUE(isClose(properties.moments[0], shape.aboutX));
      MvGePlane flat;
      ASSERT_EQ(region->getPlane(flat), Mvad::eOk);
      // Expects 1 and not -1: the region faces along the frame's z axis even when its outline was
      // drawn clockwise.
      EXPECT_NEAR(flat.normal().dotProduct(frame * MvGeVector3d::kZAxis), 1, 1e-12);
    }
  }
}

TEST(Regions, AwkwardOutlinesAreCovered) {
  struct Case {
    const char* name;
    MvDbEntityArray curves;
    // Passed on to createRegion; when set, outlines that cross are cut into faces that do not
    // overlap.
    bool split;
    int faces;
    // Measured over all faces together, so an overlap that was counted twice would show.
    double area;
  };
  const MvDbEntityArray square = linesAround({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  // Loose ends, bridges and repeated sides add no area. The small gap is about 8.6e-7 wide and is
  // closed. When split, the crossing rectangles give 8 + 4 - 2 = 10 in five faces, and the circle
  // leaves its square in a disc and four corners. With u = t - 1/2 the looped spline has x = 20u^3
  // - 3u and y = 9(1/4 - u^2), so it meets itself at u^2 = 0.15 and encloses 36u^3 - 144u^5 = 14.4
  // * 0.15^1.5; its two tails enclose nothing.
  const Case cases[] = {
      {"two squares", {newRectangle(0, 0, 1, 1), newRectangle(2, 0, 3, 1)}, false, 2, 2},
      {"squares at a corner", {newRectangle(0, 0, 1, 1), newRectangle(1, 1, 2, 2)}, false, 2, 2},
      {"squares side by side", {newRectangle(0, 0, 1, 1), newRectangle(1, 0, 2, 1)}, false, 2, 2},
      {"a tail and a repeated side", joined(square, {newLine({2, 2, 0}, {5, 5, 0}), square[0]}), false, 1, 4},
      {"a hole on a bridge", joined(square, {newLine({2, 0, 0}, {1.5, 1, 0}), newCircle(0.5, {1, 1, 0})}), false, 1,
       4 - pi / 4},
      {"a hole close to the rim",
       {newCircle(10), newCircle(0.01, {9.98 * std::cos(0.2), 9.98 * std::sin(0.2), 0})},
       false,
       1,
       pi * (100 - 1e-4)},
      {"a hole that touches the rim", {newCircle(2), newCircle(1, {1, 0, 0})}, false, 1, 3 * pi},
      {"a hole that touches a side", {newRectangle(-3, -1, 3, 3), newCircle(1)}, false, 1, 24 - pi},
      {"holes that touch",
       {newRectangle(-3, -3, 3, 3), newCircle(1, {-1, 0, 0}), newRectangle(0, -1, 2, 1)},
       false,
       1,
       32 - pi},
      {"discs round a gap", {newCircle(1), newCircle(2, {3, 0, 0}), newCircle(3, {0, 4, 0})}, false, 3, 14 * pi},
      {"centre lines",
       {newCircle(1), newCircle(2), newLine({0.5, 0, 0}, {3, 0, 0}), newLine({0, 0.5, 0}, {0, 3, 0})},
       false,
       1,
       3 * pi},
      {"cusps", {newArc(2, 0, pi), newArc(1, 0, pi, {1, 0, 0}), newArc(1, 0, pi, {-1, 0, 0})}, false, 1, pi},
      {"a small gap", {square[0], square[1], square[2], newLine({0, 2, 0}, {7e-7, 5e-7, 0})}, false, 1, 4},
      {"sides that run past a corner", {square[1], square[2], square[3], newLine({-1, 0, 0}, {3, 0, 0})}, false, 1, 4},
      {"a spline with corners", {newSpline({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}}, 1)}, false, 1, 6},
      {"far from the origin",
       {newRectangle(5e6, 4e6, 5e6 + 10, 4e6 + 10), newCircle(1, {5e6 + 5, 4e6 + 5, 0})},
       false,
       1,
       100 - pi},
      {"crossing rectangles", {newRectangle(0, 0, 4, 2), newRectangle(1, -1, 2, 3)}, true, 5, 10},
      {"overlapping sides", {newRectangle(0, 0, 2, 1), newRectangle(1, 0, 3, 1)}, true, 3, 3},
      {"crossing circles", {newCircle(1), newCircle(1, {1, 0, 0})}, true, 3, 4 * pi / 3 + std::sqrt(3) / 2},
      {"a circle in its square", {newRectangle(-1, -1, 1, 1), newCircle(1)}, true, 5, 4},
      {"a spline of eight", {newSpline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}}, 1)}, true, 2, 2},
      {"a spline with a loop",
       {newSpline({{-1, 0, 0}, {3, 3, 0}, {-3, 3, 0}, {1, 0, 0}})},
       true,
       1,
       14.4 * std::pow(0.15, 1.5)},
      {"an hourglass",
       {MvDbSolid::createObject(MvGePoint3d(), MvGePoint3d(2, 0, 0), MvGePoint3d(2, 2, 0), MvGePoint3d(0, 2, 0))},
       true,
       2,
       2},
  };
  for (const Case& shape : cases) {
    for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
      SCOPED_TRACE(shape.name);
      Geometry region;
      EXPECT_EQ(geometryCreator()->createRegion(placedCopies(shape.curves, frame), region, shape.split), Mvad::eOk);
      // A failed call has been reported by the line above and leaves nothing to measure.
      if (!region) continue;
      EXPECT_TRUE(isValid(region));
      EXPECT_EQ(countsOf(region).faces, shape.faces);
      EXPECT_TRUE(isClose(areaOf(region), shape.area));
    }
  }
}

TEST(Regions, BadBoundariesGetAStatusAndLeaveTheResultAlone) {
  struct Case {
    const char* name;
    MvDbEntityArray curves;
    // The status expected from createRegion and from createRegions, which do not agree for all
    // inputs.
    Mvad::ErrorStatus one, several;
  };
  // The first side is fixed from (0, 0, 0) to (2, 0, 0); the other two corners decide whether the
  // face is twisted, crossed or flat on one line.
  const auto face = [](const MvGePoint3d& third, const MvGePoint3d& fourth) {
    return MvDbFace::createObject(MvGePoint3d(), MvGePoint3d(2, 0, 0), third, fourth);
  };
  const Mvad::ErrorStatus invalid = Mvad::eInvalidInput, failure = Mvad::eModelingFailure;
  // The open chain misses its start by 1e-4, far more than the gap that is closed among the
  // awkward outlines. The eight of lines crosses between its corners, as its last corner is (0,
  // 3). The skew lines and the twisted shapes have one corner lifted to z = 1. The bow tie lists
  // its last two corners in the wrong order, so two of its sides cross.
  const Case cases[] = {
      {"nothing", {}, invalid, invalid},
      {"null", {nullptr}, invalid, invalid},
      {"a point", {MvDbPoint::createObject()}, invalid, invalid},
      {"no length", {newLine({1, 1, 0}, {1, 1, 0})}, invalid, invalid},
      {"not a number", {newLine({NAN, 0, 0}, {1, 1, 0}), newCircle(NAN)}, invalid, invalid},
      {"blank curves",
       {MvDbSpline::createObject(), MvDbHelix::createObject(), MvDbRegion::createObject()},
       invalid,
       invalid},
      {"one vertex", {newPolyline({{1, 1}}, true), new3dPolyline({}, true)}, invalid, invalid},
      {"an open chain",
       {newLine({}, {1, 0, 0}), newLine({1, 0, 0}, {1, 1, 0}), newLine({1, 1, 0}, {0, 1e-4, 0})},
       failure,
       invalid},
      {"an open arc", {newArc(1, 0, 3)}, failure, failure},
      {"a figure of eight", {newPolyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true)}, invalid, invalid},
      {"an eight of lines", linesAround({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 3, 0}}), failure, invalid},
      {"skew lines", linesAround({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}), failure, failure},
      {"a twisted polyline", {new3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}, true)}, invalid, invalid},
      {"a twisted face", {face({2, 2, 1}, {0, 2, 0})}, invalid, invalid},
      {"a bow tie", {face({0, 2, 0}, {2, 2, 0})}, invalid, invalid},
      {"a face on one line", {face({3, 0, 0}, {4, 0, 0})}, invalid, invalid},
  };
  const Geometry before = regionOf({newCircle(1)});
  for (const Case& shape : cases) {
    SCOPED_TRACE(shape.name);
    // Starts as a good region, so that the comparison after the call shows whether a refusal
    // touched it.
    Geometry region = before;
    EXPECT_EQ(geometryCreator()->createRegion(shape.curves, region, false), shape.one);
    EXPECT_EQ(region, before);
    MvModelerGeometryArray regions;
    EXPECT_EQ(geometryCreator()->createRegions(shape.curves, regions), shape.several);
    EXPECT_TRUE(regions.empty());
  }

  // Without splitting, a region of outlines that cross would count their overlap twice, and a hole that
  // touches its rim twice would cut its face apart.
  Geometry region;
  EXPECT_EQ(geometryCreator()->createRegion({newRectangle(0, 0, 4, 2), newRectangle(1, -1, 2, 3)}, region, false),
            failure);
  // The circle touches all four sides of the square, so as a hole it would leave four separate
  // corners.
  EXPECT_EQ(geometryCreator()->createRegion({newRectangle(-1, -1, 1, 1), newCircle(1)}, region, false), failure);
  // One null refuses the whole call here, whereas createRegions passes over a null beside usable
  // curves, as CurvesThatCannotBeSortedAreCoveredTogether shows.
  EXPECT_EQ(geometryCreator()->createRegion({newCircle(1), nullptr}, region, false), invalid);
}

TEST(Regions, EachLoopMakesARegionAndNamesItsBoundary) {
  for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
    // A square with a diagonal, a hole, a half ellipse, a stray line, and a polyline that the loop finder does not
    // know.
    const MvDbEntityArray curves =
        placedCopies(joined(linesAround({{10, 0, 0}, {14, 0, 0}, {14, 4, 0}, {10, 4, 0}}),
                            {newLine({10, 0, 0}, {14, 4, 0}), newCircle(0.5, {13, 1, 0}), newEllipse(2, 1, 0, pi),
                             newLine({2, 0, 0}, {-2, 0, 0}), newLine({20, 0, 0}, {21, 1, 0}),
                             new2dPolyline({{30, 0}, {31, 0}, {31, 2}}, true)}),
                     frame);
    MvModelerGeometryArray regions;
    MvArray<MvDbEntityArray> boundaries;
    ASSERT_EQ(geometryCreator()->createRegions(curves, regions, &boundaries), Mvad::eOk);
    // The diagonal cuts the 4 by 4 square into two triangles of 8. The circle inside one of them
    // is a region of its own and takes nothing away from it. The half ellipse, closed by its line,
    // has pi * 2 * 1 / 2 = pi, and the polyline's triangle has 1.
    expectAreas(regions, {8, 8, pi / 4, pi, 1});

    // Indices into curves: 0 to 3 are the square's sides, and 4 is the diagonal, which bounds both
    // triangles. The polyline, 9, shares its list with the stray line, 8, because what the loop
    // finder leaves over is covered together.
    const std::vector<std::vector<int>> expected{{0, 1, 4}, {2, 3, 4}, {5}, {6, 7}, {8, 9}};
    ASSERT_EQ(boundaries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(boundaries[i].size(), expected[i].size());
      // Looks for the very entities that were passed in, so a boundary made of copies would not
      // do.
      for (const int curve : expected[i]) EXPECT_TRUE(boundaries[i].contains(curves[curve])) << i;
    }
  }
}

TEST(Regions, EveryLoopThatWasAskedForIsInTheResultOrTheRequestFails) {
  // The bottom side runs past both corners, so only healing closes the square.
  const MvDbEntityArray square = {newLine({2, 0, 0}, {2, 2, 0}), newLine({2, 2, 0}, {0, 2, 0}),
                                  newLine({0, 2, 0}, {0, 0, 0}), newLine({-1, 0, 0}, {3, 0, 0})};
  for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
    // The disc lies outside the square and adds a second face; placed inside, in the check below,
    // it becomes a hole and its area is taken away.
    const Geometry apart = regionOf(placedCopies(joined(square, {newCircle(0.5, {5, 5, 0})}), frame));
    EXPECT_EQ(countsOf(apart).faces, 2);
    EXPECT_TRUE(isClose(areaOf(apart), 4 + pi / 4));
    EXPECT_TRUE(
        isClose(areaOf(regionOf(placedCopies(joined(square, {newCircle(0.5, {1, 1, 0})}), frame))), 4 - pi / 4));

    MvModelerGeometryArray regions;
    ASSERT_EQ(
        geometryCreator()->createRegions(placedCopies(joined(square, {newCircle(0.5, {5, 5, 0})}), frame), regions),
        Mvad::eOk);
    // The disc comes first although it was passed last: it closes by itself, while the square has
    // to be healed.
    expectAreas(regions, {pi / 4, 4});
    // A disc far smaller than the drawing is a loop of its own, also where it is too small to join the others.
    for (const double radius : {2e-6, 1e-7}) {
      regions.clear();
      ASSERT_EQ(
          geometryCreator()->createRegions(placedCopies({newCircle(1), newCircle(radius, {5, 0, 0})}, frame), regions),
          Mvad::eOk);
      // Ends the test on a wrong count, before regions[1] is read.
      ASSERT_EQ(regions.size(), 2u);
      EXPECT_TRUE(isClose(areaOf(regions[1]), pi * radius * radius, 1e-4)) << radius;
    }
  }

  // A hole below the tolerance of a unit square cannot be made, and is not left out either.
  const Geometry before = regionOf({newCircle(1)});
  Geometry region = before;
  // Leaving the hole out would give a plausible unit square, so the call has to fail instead.
  EXPECT_EQ(geometryCreator()->createRegion({newRectangle(0, 0, 1, 1), newCircle(9e-7, {0.5, 0.5, 0})}, region, false),
            Mvad::eInvalidInput);
  EXPECT_EQ(region, before);
  // A loop that is not flat cannot be covered beside one that can.
  const MvDbEntityArray withTwisted =
      joined({newRectangle(0, 0, 1, 1)}, linesAround({{3, 0, 0}, {4, 0, 0}, {4, 1, 1}, {3, 1, 0}}));
  // The second loop has a corner at z = 1. The good square beside it does not rescue the request,
  // neither here nor in createRegions below.
  EXPECT_EQ(geometryCreator()->createRegion(withTwisted, region, false), Mvad::eModelingFailure);
  EXPECT_EQ(region, before);
  MvModelerGeometryArray regions;
  EXPECT_EQ(geometryCreator()->createRegions(withTwisted, regions), Mvad::eModelingFailure);
  EXPECT_TRUE(regions.empty());

  // A loop that makes no region fails the request, and the results stay as they were.
  MvArray<MvDbEntityArray> boundaries;
  // The crossed loop fails the request although the circle beside it would make a region; both
  // output arrays must stay empty, so no partial result is handed out.
  EXPECT_EQ(geometryCreator()->createRegions(
                joined(linesAround({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 3, 0}}), {newCircle(1, {9, 0, 0})}), regions,
                &boundaries),
            Mvad::eInvalidInput);
  EXPECT_TRUE(regions.empty());
  EXPECT_TRUE(boundaries.empty());
  // Also where only healing closes it: a crossed loop whose left side runs past its corners.
  const MvDbEntityArray crossed = {newLine({0, 0, 0}, {2, 2, 0}), newLine({2, 2, 0}, {2, 0, 0}),
                                   newLine({2, 0, 0}, {0, 2, 0}), newLine({0, -1, 0}, {0, 3, 0})};
  for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
    // In crossed, the left side runs from y = -1 to y = 3 past the corners at 0 and 2, so the
    // failure has to come after healing rather than from the first search for loops.
    EXPECT_EQ(geometryCreator()->createRegions(placedCopies(joined(crossed, {newCircle(1, {9, 0, 0})}), frame), regions,
                                               &boundaries),
              Mvad::eInvalidInput);
    EXPECT_TRUE(regions.empty());
    EXPECT_TRUE(boundaries.empty());
  }
}

// The tolerances follow the drawing: far out doubles are coarser, and a small drawing needs finer ones.
TEST(Regions, DrawingsFarOutOrSmallFindTheirLoops) {
  // A square with a diagonal, a hole, a half ellipse and a stray line.
  const MvDbEntityArray scene =
      joined(linesAround({{10, 0, 0}, {14, 0, 0}, {14, 4, 0}, {10, 4, 0}}),
             {newLine({10, 0, 0}, {14, 4, 0}), newCircle(0.5, {13, 1, 0}), newEllipse(2, 1, 0, pi),
              newLine({2, 0, 0}, {-2, 0, 0}), newLine({20, 0, 0}, {21, 1, 0})});
  for (const auto& [far, scale] :
       {std::pair{0.0, 1.0}, {2e5, 1.0}, {1e6, 1.0}, {0.0, 4e-6}, {1e6, 4e-5}, {1e6, 4e-6}}) {
    SCOPED_TRACE(testing::Message() << far << " out, scaled by " << scale);
    // The matrices apply from right to left: the scene is scaled about the origin and tilted
    // before it is moved out, so the distance itself is not scaled.
    const MvGeMatrix3d frame = MvGeMatrix3d::translation(MvGeVector3d(far, -far / 2, far / 3)) * tiltedPlacement() *
                               MvGeMatrix3d::scaling(scale);
    MvModelerGeometryArray regions;
    MvArray<MvDbEntityArray> boundaries;
    ASSERT_EQ(geometryCreator()->createRegions(placedCopies(scene, frame), regions, &boundaries), Mvad::eOk);
    const std::vector<double> areas{8, 8, pi / 4, pi};
    // Curves per boundary: two sides and the diagonal for each triangle, the circle alone, and the
    // half ellipse with its line. The stray line belongs to none.
    const std::vector<size_t> sizes{3, 3, 1, 2};
    ASSERT_EQ(regions.size(), areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
      // Areas grow with the square of the scale, so at 4e-6 the triangle of 8 has only 1.28e-10.
      // The tolerance is looser than in the other tests.
      EXPECT_TRUE(isClose(areaOf(regions[i]), areas[i] * scale * scale, 1e-4)) << i;
      EXPECT_EQ(boundaries[i].size(), sizes[i]) << i;
    }
    // In one region the circle is a hole.
    const Geometry whole = regionOf(placedCopies(scene, frame), true);
    // The two triangles, one of them with the hole, and the half ellipse.
    EXPECT_EQ(countsOf(whole).faces, 3);
    EXPECT_TRUE(isClose(areaOf(whole), (16 - pi / 4 + pi) * scale * scale, 1e-4));
  }

  // Loop ends are joined within a share of the drawing's size.
  MvModelerGeometryArray regions;
  // The square has sides of 2e-5, so a fixed joining distance that suits larger drawings would be
  // a sizeable share of it. The circle inside still counts as a loop of its own.
  const MvDbEntityArray small{newRectangle(0, 0, 2e-5, 2e-5), newCircle(5e-6, {1e-5, 1e-5, 0})};
  ASSERT_EQ(geometryCreator()->createRegions(placedCopies(small, tiltedPlacement()), regions), Mvad::eOk);
  expectAreas(regions, {4e-10, pi * 25e-12});
}

// A line of no length has no direction, and must not make the test for a common plane take any directions as one.
TEST(Regions, ALineOfNoLengthLeavesSquaresInTwoPlanesApart) {
  // Both squares have a side on the x axis, but the second is turned about it, so no plane holds
  // both.
  const MvDbEntityArray squares{newRectangle(0, 0, 1, 1),
                                placed(newRectangle(0, 0, 1, 1), MvGeMatrix3d::rotation(0.3, {1, 0, 0}))};
  // 1e-3 is the comparison: a line with a true direction must lead to the same refusal as one of
  // no length or nearly none.
  for (const double length : {0.0, 1e-12, 1e-3}) {
    SCOPED_TRACE(length);
    MvModelerGeometryArray regions;
    EXPECT_EQ(geometryCreator()->createRegions(joined(squares, {newLine({7, 7, 0}, {7 + length, 7, 0})}), regions),
              Mvad::eModelingFailure);
    EXPECT_TRUE(regions.empty());
  }
}

TEST(Regions, CurvesThatCannotBeSortedAreCoveredTogether) {
  // The tilted circle lies in another plane than the first two curves, so there is no common plane
  // in which to sort loops.
  const MvDbEntityArray curves{newRectangle(0, 0, 4, 4), newCircle(1, {2, 2, 0}),
                               placed(newCircle(2), tiltedPlacement()), nullptr};
  MvModelerGeometryArray regions;
  MvArray<MvDbEntityArray> boundaries;
  ASSERT_EQ(geometryCreator()->createRegions(curves, regions, &boundaries), Mvad::eOk);
  // The circle of radius 1 lies inside the rectangle, yet the rectangle keeps its full 16: covered
  // this way, it is not cut out as a hole.
  expectAreas(regions, {16, pi, 4 * pi});
  ASSERT_EQ(boundaries.size(), 3u);
  // Which curve bounds which region is not known here, so each list names all three curves; the
  // null is left out.
  for (const MvDbEntityArray& boundary : boundaries) EXPECT_EQ(boundary.size(), 3u);

  MvDbEntityArray entities;
  EXPECT_EQ(MvDbRegion::createFromCurves({curves[0], curves[1]}, entities), Mvad::eOk);
  ASSERT_EQ(entities.size(), 2u);
  // As in createRegions, the circle inside the rectangle becomes a second region instead of a
  // hole.
  EXPECT_TRUE(isClose(areaOf(geometryOf(entities[1])), pi));
}

TEST(Regions, HolesBecomeFacesOfTheirOwn) {
  const Geometry plate = regionOf({newRectangle(0, 0, 8, 4), newCircle(1, {2, 2, 0}), newRectangle(5, 1, 7, 2)});
  // Works on the plate's own body, so the faces taken from the plate below are the new ones. The
  // first face loses its holes and covers the full 8 by 4, and each hole is filled by a face of
  // its own, 2 for the rectangle and pi for the circle.
  splitInnerLoopsIntoFaces(plate->body());
  expectAreas({sheetOfFaces(plate, {1}), sheetOfFaces(plate, {2}), sheetOfFaces(plate, {3})}, {32, 2, pi});
}

TEST(Regions, CombineByArea) {
  for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
    const Geometry square = regionOf({placed(newRectangle(0, 0, 4, 4), frame)});
    // The disc faces the other way.
    const Geometry disc =
        regionOf({placed(MvDbCircle::createObject(MvGePoint3d(), -MvGeVector3d::kZAxis, 2.0), frame)});
    expectAreas({unionOf(square, disc), intersectionOf(square, disc), differenceOf(square, disc)},
                {16 + 3 * pi, pi, 16 - pi});
  }
}

}  // namespace
