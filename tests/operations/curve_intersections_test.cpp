/*
 * Intersects curves given as edge lists, and paths with profiles, and compares the points with
 * values worked out by hand. Entities from the tables are turned into kernel edges or bodies
 * first, mostly once as drawn and once tilted, with the expected points moved by the same matrix.
 * The order of the points is part of what is checked.
 */
#include "operations/curve_intersections.h"

#include <numbers>

#include "bridge/curve_edges.h"
#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using std::numbers::pi;
using enum IntersectionKind;

// Compares in order. A wrong count ends only this helper, before an index could run past the
// shorter array; the calling test goes on.
void expectPoints(const MvGePoint3dArray& points, const MvGePoint3dArray& expected, const MvGeMatrix3d& frame = {}) {
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(isAt(points[i], frame * expected[i]));
}

// Places a clone, since table rows share entities such as the stub and each is used under several
// frames.
OwnedEntityList edgesOf(const MvDbEntityPtr& entity, const MvGeMatrix3d& frame = {}) {
  OwnedEntityList edges;
  edgesFromEntity(placed(MvDbEntity::cast(entity->clone()), frame).get(), edges);
  return edges;
}

TEST(CurveIntersections, TheKindSaysWhichCurvesGoOnPastTheirEnds) {
  struct Case {
    const char* name;
    MvDbEntityPtr first, second;
    IntersectionKind kind;
    MvGePoint3dArray points;
  };
  const MvDbEntityPtr stub = newLine({3, -1, 0}, {3, 1, 0});
  const MvDbEntityPtr arc = newArc(5, 0, pi);
  // These control points give x = 4t - 2 and y = (4t - 2)^2, so the curve is y = x^2 for x from -2
  // to 2.
  const MvDbEntityPtr parabola = newSpline({{-2, 4, 0}, {0, -4, 0}, {2, 4, 0}}, 2);
  // The stub's line x = 3 meets the circle of radius 5 at y = 4 and y = -4. The arc is the upper
  // half, so extending the line alone gives (3, 4), extending both gives two points, and extending
  // the arc alone gives none, as the stub ends at y = 1. The graze at y = 1e-6 cuts the parabola
  // at x = 1e-3 on either side and must not merge into one touch. A shared stretch is reported by
  // its two ends, one shared circle by no points, and both still count as success.
  const Case cases[] = {
      {"crossing lines", stub, newLine({}, {6, 1, 0}), kBounded, {{3, 0.5, 0}}},
      {"lines that fall short", stub, newLine({}, {1, 1, 0}), kBounded, {}},
      {"both extended", stub, newLine({}, {1, 1, 0}), kExtendBoth, {{3, 3, 0}}},
      {"parallel lines", stub, newLine({}, {0, 1, 0}), kExtendBoth, {}},
      {"skew lines", stub, newLine({0, 0, 1}, {6, 0, 1}), kExtendBoth, {}},
      {"a line extended to an arc", stub, arc, kExtendThis, {{3, 4, 0}}},
      {"an arc met by an extended line", arc, stub, kExtendOther, {{3, 4, 0}}},
      {"an arc extended in vain", stub, arc, kExtendOther, {}},
      {"a line and a whole circle", stub, arc, kExtendBoth, {{3, -4, 0}, {3, 4, 0}}},
      {"a line extended to a spline", newLine({5, 1, 0}, {6, 1, 0}), parabola, kExtendThis, {{-1, 1, 0}, {1, 1, 0}}},
      {"a touch", newLine({-1, 0, 0}, {2, 0, 0}), parabola, kBounded, {{0, 0, 0}}},
      {"a graze", newLine({-1, 1e-6, 0}, {2, 1e-6, 0}), parabola, kBounded, {{-1e-3, 1e-6, 0}, {1e-3, 1e-6, 0}}},
      {"touching circles", newCircle(5), newCircle(10, {9, 12, 0}), kBounded, {{3, 4, 0}}},
      {"a shared stretch", arc, newArc(5, pi / 2, 4), kBounded, {{0, 5, 0}, {-5, 0, 0}}},
      {"one circle", arc, newArc(5, pi / 2, 4), kExtendBoth, {}},
  };
  for (const Case& pair : cases) {
    for (const MvGeMatrix3d& frame : {MvGeMatrix3d(), tiltedPlacement()}) {
      SCOPED_TRACE(pair.name);
      MvGePoint3dArray points;
      EXPECT_TRUE(curveCurveIntersections(edgesOf(pair.first, frame), edgesOf(pair.second, frame), pair.kind, &points));
      expectPoints(points, pair.points, frame);
    }
  }
}

TEST(CurveIntersections, OnlyAnEdgeMarkerSelects) {
  const OwnedEntityList sides = edgesOf(newRectangle(0, 0, 2, 2));
  const OwnedEntityList line = edgesOf(newLine({-1, 1, 0}, {3, 1, 0}));
  // The line y = 1 crosses two of the four sides. Markers 10 and 6 each narrow the search to one
  // side, one crossed and one missed; 0, 2, 5 and 7 leave all sides in; 42 fails the call and
  // yields no points.
  for (const auto& [marker, count] : {std::pair(10, 1u), {6, 0u}, {0, 2u}, {2, 2u}, {5, 2u}, {7, 2u}, {42, 0u}}) {
    MvGePoint3dArray points;
    EXPECT_EQ(curveCurveIntersections(sides, line, kBounded, &points, marker), marker != 42);
    EXPECT_EQ(points.size(), count) << marker;
  }
}

TEST(CurveIntersections, APathMeetsItsProfileWithinTheFace) {
  struct Case {
    const char* name;
    MvDbEntityPtr profile, path;
    bool found;
    MvGePoint3dArray points;
  };
  // The ring stands upright in the plane y = 0 and passes through the origin, where it pierces the
  // unit circle's disc; its other crossing of z = 0, at x = 10, lies outside.
  const MvDbEntityPtr ring = MvDbCircle::createObject(MvGePoint3d(5, 0, 0), MvGeVector3d::kYAxis, 5.0);
  MvGePoint3d ringStart;
  MvDbCurve::cast(ring)->getStartPoint(ringStart);
  // The points are the path's start and end, then the place where it meets the face, if there is
  // one. In the first row z runs from -1 to 3 and is 0 after a quarter of the way, where x is
  // 0.25.
  const Case cases[] = {
      {"through", newCircle(1), newLine({0, 0, -1}, {1, 0, 3}), true, {{0, 0, -1}, {1, 0, 3}, {0.25, 0, 0}}},
      {"a region", newRegion({newCircle(1)}), newLine({}, {0, 0, 3}), true, {{}, {0, 0, 3}, {}}},
      {"from the plane", newCircle(1), newSpline({{}, {0, 0, 2}, {3, 0, 4}}, 2), true, {{}, {3, 0, 4}, {}}},
      {"beside", newCircle(1), newLine({4, 0, -1}, {4, 0, 1}), false, {{4, 0, -1}, {4, 0, 1}}},
      {"along", newCircle(1), newLine({}, {3, 0, 0}), false, {{}, {3, 0, 0}}},
      {"a closed path", newCircle(1), ring, true, {ringStart, ringStart, {}}},
      {"an open profile", newArc(1, 0, 1), newLine({}, {0, 0, 1}), false, {{}, {0, 0, 1}}},
  };
  const MvGeMatrix3d tilt = tiltedPlacement();
  for (const Case& pair : cases) {
    SCOPED_TRACE(pair.name);
    // The ring stays untilted, because its expected start was read from the circle as it lies.
    const MvGeMatrix3d frame = pair.path == ring ? MvGeMatrix3d() : tilt;
    Owned<BODY> profile = bodyFromDbEntity(placed(pair.profile, frame).get()), path;
    // An open profile bounds no face and goes in as a wire.
    if (!profile) wireBodyFromEntity(pair.profile.get(), profile);
    wireBodyFromEntity(placed(pair.path, frame).get(), path);
    MvGePoint3dArray points;
    // Starts out wrong, so that the call has to write it.
    bool found = !pair.found;
    EXPECT_EQ(profilePathIntersections(profile.get(), path.get(), points, found), pair.found);
    EXPECT_EQ(found, pair.found);
    expectPoints(points, pair.points, frame);
  }
}

}  // namespace
