/*
 * Intersects a block that has a round hole with curves, points and surfaces, in every placement of
 * the suite. One group collects the points where a curve, or its projection onto a plane, meets
 * the edges of the body; another casts an entity along a direction and gets back new points and
 * curves. Expected positions are written in the block's own coordinates and mapped by at() just
 * before they are compared. The last test needs no placement and covers requests that cannot be
 * met.
 */
#include <algorithm>
#include <cmath>

#include "geometry/subent_index.h"
#include "modeler/placements.h"
#include "support/solid_checks.h"

namespace {

using enum IntersectionKind;

// A block from -4 to 4 by -3 to 3 by -2 to 0, with a hole of radius 1 along z.
class Intersections : public Anywhere {
 protected:
  // Every point found is expected, and every one expected is found.
  static testing::AssertionResult areAt(const MvGePoint3dArray& found, const MvGePoint3dArray& expected) {
    // Both lists are compared as sets: order and repeated points do not matter, and two empty
    // lists agree.
    MvGePoint3dArray wanted;
    for (const MvGePoint3d& point : expected) wanted.append(at(point.x, point.y, point.z));
    const auto allAmong = [](const MvGePoint3dArray& some, const MvGePoint3dArray& others) {
      return std::ranges::all_of(some, [&](const MvGePoint3d& point) {
        return std::ranges::any_of(others, [&](const MvGePoint3d& other) { return point.distanceTo(other) < 1e-6; });
      });
    };
    if (allAmong(found, wanted) && allAmong(wanted, found)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << found.size() << " points are not the " << wanted.size() << " expected";
  }

  // The unplaced body is kept beside the placed one so that subentities can be looked up by plain
  // coordinates. It must be declared first, since block is built from it.
  const Geometry plain = differenceOf(newBox(8, 6, 2, {0, 0, -1}), newCylinder(1, 9));
  const Geometry block = here(plain);
};
INSTANTIATE_TEST_SUITE_P(, Intersections, everywhere());

MvDbEntityPtr newRay(const MvGePoint3d& base, const MvGeVector3d& way) { return MvDbRay::createObject(base, way); }
MvDbEntityPtr newXline(const MvGePoint3d& base, const MvGeVector3d& way) { return MvDbXline::createObject(base, way); }

// What has no end cannot be extended.
Mvad::ErrorStatus statusFor(const MvDbEntityPtr& curve, IntersectionKind kind) {
  // The comparison relies on the order of the kinds: kExtendOther and kExtendBoth come last, and
  // both lengthen the curve.
  return MvDbUnboundedLine::cast(curve) && kind >= kExtendOther ? Mvad::eInvalidInput : Mvad::eOk;
}

// The bounded points are expected for kBounded and kExtendThis, the extended ones for the two
// kinds that lengthen the curve. Rays and xlines have an empty second list because those two kinds
// are refused for them.
struct Crossing {
  const char* name;
  MvDbEntityPtr curve;
  MvGePoint3dArray bounded;
  MvGePoint3dArray extended;
};

TEST_P(Intersections, OnlyTheOtherCurveIsEverExtended) {
  // These are the edge points on the x axis: the outer edges at -4 and 4, the rim of the hole at
  // -1 and 1. The segment from 0 to 2 reaches only x = 1, and its whole line meets all four. An
  // arc grows into its full circle, which adds (4, -1, 0). The open polyline has its first and
  // last segments drawn out both ways, along x = 2 and y = 2.
  const MvGePoint3dArray axis{{-4, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  const Crossing crossings[] = {
      {"line", newLine({0, 0, 0}, {2, 0, 0}), {{1, 0, 0}}, axis},
      {"line above", newLine({0, 0, 1}, {2, 0, 1}), {}, {}},
      {"ray", newRay({2, 0, 0}, {1, 0, 0}), {{4, 0, 0}}, {}},
      {"xline", newXline({50, 0, 0}, {1, 0, 0}), axis, {}},
      {"arc", newArc(1, 0, 2, {4, 0, 0}), {{4, 1, 0}}, {{4, 1, 0}, {4, -1, 0}}},
      {"spline", newSpline({{3, 0, 0}, {3.5, 0, 0}, {4.5, 0, 0}, {5, 0, 0}}), {{4, 0, 0}}, {{4, 0, 0}}},
      {"open polyline",
       newPolyline({{2, 0}, {2, 2}, {5, 2}}, false),
       {{4, 2, 0}},
       {{4, 2, 0}, {-4, 2, 0}, {2, 3, 0}, {2, -3, 0}}},
      {"closed polyline", newRectangle(3, 0, 5, 2), {{4, 0, 0}, {4, 2, 0}}, {{4, 0, 0}, {4, 2, 0}}},
  };
  for (const auto& [name, curve, bounded, extended] : crossings) {
    // Places the curve itself, so the result can be dropped. It must happen once per curve, before
    // the loop over the kinds.
    here(curve);
    for (const IntersectionKind kind : {kBounded, kExtendThis, kExtendOther, kExtendBoth}) {
      MvGePoint3dArray points;
      EXPECT_EQ(block->intersectWith(curve.get(), kind, points, 0, 0), statusFor(curve, kind)) << name;
      EXPECT_TRUE(areAt(points, kind >= kExtendOther ? extended : bounded)) << name << " " << int(kind);
    }
  }
}

TEST_P(Intersections, ProjectedCurvesMeetTheEdgesThatLieInThePlane) {
  const MvGePoint3dArray axis{{-4, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  // The polyline projects to (2, 0), (2, 1.5), (5, 1.5). Its end segments become the lines x = 2
  // and y = 1.5, which give two points each.
  const MvGePoint3dArray bends{{4, 1.5, 0}, {-4, 1.5, 0}, {2, 3, 0}, {2, -3, 0}};
  const Crossing crossings[] = {
      {"line", newLine({0, 0, 3}, {2, 0, 7}), {{1, 0, 0}}, axis},
      {"ray", newRay({2, 0, 5}, {1, 0, 0}), {{4, 0, 0}}, {}},
      {"arc", newArc(1, 0, 2, {4, 0, 5}), {{4, 1, 0}}, {{4, 1, 0}, {4, -1, 0}}},
      {"circle", newCircle(1, {4, 0, 5}), {{4, 1, 0}, {4, -1, 0}}, {{4, 1, 0}, {4, -1, 0}}},
      {"polyline", new3dPolyline({{2, 0, 5}, {2, 1.5, 6}, {5, 1.5, 5}}, false), {{4, 1.5, 0}}, bends},
  };
  // The first plane holds the edges of the top face. The second lies at the height of several
  // curves but holds no edge, so nothing may be found there.
  const MvGePlane level(at(0, 0, 0), along(0, 0, 1)), aloft(at(0, 0, 5), along(0, 0, 1));
  for (const auto& [name, curve, bounded, extended] : crossings) {
    here(curve);
    for (const IntersectionKind kind : {kBounded, kExtendThis, kExtendOther, kExtendBoth}) {
      MvGePoint3dArray points, none;
      EXPECT_EQ(block->intersectWithProjected(curve.get(), kind, level, points, 0, 0), statusFor(curve, kind)) << name;
      EXPECT_TRUE(areAt(points, kind >= kExtendOther ? extended : bounded)) << name << " " << int(kind);
      block->intersectWithProjected(curve.get(), kind, aloft, none, 0, 0);
      EXPECT_TRUE(none.empty());
    }
  }

  // The middle segment of a polyline is not extended.
  const MvDbEntityPtr hook = here(newPolyline({{2, 2}, {3, 2}, {3, 1.5}, {2, 1.5}}, false));
  // All of the hook lies within x = 3, so each point comes from extending an end segment. An
  // extended middle segment would add (3, 3, 0) and (3, -3, 0).
  MvGePoint3dArray points;
  EXPECT_EQ(block->intersectWithProjected(hook.get(), kExtendOther, level, points, 0, 0), Mvad::eOk);
  EXPECT_TRUE(areAt(points, {{4, 2, 0}, {-4, 2, 0}, {4, 1.5, 0}, {-4, 1.5, 0}}));
}

TEST_P(Intersections, MarkersRestrictEitherSideToAnEdge) {
  const MvDbEntityPtr bend = here(newPolyline({{-5, 0}, {5, 0}, {0, 5}}, false));
  // A marker of 0 leaves that side unrestricted. The rim is the edge centred on the origin, and
  // its index is taken from the unplaced body. The curve's second segment runs along x + y = 5 and
  // so meets the outer edges at (4, 1) and (2, 3).
  const GsMarker rim = gsMarkerOf(MvDb::kEdgeSubentType, edgeAt(plain, {}).index());
  MvGePoint3dArray onRim, onSecond;
  block->intersectWith(bend.get(), kBounded, onRim, rim, 0);
  block->intersectWith(bend.get(), kBounded, onSecond, 0, gsMarkerOf(MvDb::kEdgeSubentType, 2));
  EXPECT_TRUE(areAt(onRim, {{1, 0, 0}, {-1, 0, 0}}));
  EXPECT_TRUE(areAt(onSecond, {{4, 1, 0}, {2, 3, 0}}));
}

class IntersectionEntities : public Intersections {
 protected:
  MvDbEntityArray cast(const MvDbEntityPtr& entity, Mvad::ErrorStatus expected = Mvad::eOk) const {
    MvDbEntityArray made;
    // The direction is 3 long, so the results must not depend on its length.
    EXPECT_EQ(block->createIntersectionEntities(here(entity).get(), along(0, 0, -3), made), expected);
    return made;
  }
  MvDbEntityArray castPoint(const MvGePoint3d& point, Mvad::ErrorStatus expected = Mvad::eOk) const {
    return cast(MvDbPoint::createObject(point), expected);
  }
};
INSTANTIATE_TEST_SUITE_P(, IntersectionEntities, everywhere());

TEST_P(IntersectionEntities, OfAPointAreWhereItsLineOfSightMeetsTheBody) {
  // The line of sight runs both ways from the point, as the start at z = -9 below the block shows,
  // and the points come back nearest first.
  for (const auto& [height, nearer, farther] : {std::tuple(5, 0, -2), std::tuple(-9, -2, 0)}) {
    const MvDbEntityArray points = castPoint({2, 2, double(height)});
    ASSERT_EQ(countOf<MvDbPoint>(points), 2);
    EXPECT_TRUE(isAt(MvDbPoint::cast(points[0])->position(), at(2, 2, nearer)));
    EXPECT_TRUE(isAt(MvDbPoint::cast(points[1])->position(), at(2, 2, farther)));
  }
  // Here the line of sight runs down inside the side face x = 4, so the result is one line and not
  // two points.
  const MvDbEntityArray grazing = castPoint({4, 1, 5});
  EXPECT_EQ(countOf<MvDbLine>(grazing), 1);
  EXPECT_TRUE(passesThrough(grazing, at(4, 1, 0)) && passesThrough(grazing, at(4, 1, -2)));
  EXPECT_TRUE(castPoint({0, 0, 5}, Mvad::eModelingFailure).empty());
}

TEST_P(IntersectionEntities, OfARayOrAConstructionLineAreASection) {
  // The first ray starts over the top face, the second over the hole.
  for (const MvDbEntityPtr& line :
       {newRay({2, 0, 5}, {1, 0, 0}), newRay({0, 0, 5}, {1, 0, 1}), newXline({50, 0, 5}, {1, 0, 0})}) {
    const MvDbEntityArray section = cast(line);
    EXPECT_EQ(countOf<MvDbLine>(section), 8);
    // The section is cut by the whole plane through the line and the direction of sight, wherever
    // a ray starts. At y = 0 the hole leaves two rectangles of 3 by 2: 8 lines with a total length
    // of 2 x 10 = 20.
    EXPECT_TRUE(isClose(totalLengthOf(section), 20));
    EXPECT_TRUE(passesThrough(section, at(1, 0, -1)));
  }
  // Missing the body is no error here. A line parallel to the sight spans no plane: the xline then
  // gives an empty success, while the ray is refused.
  EXPECT_TRUE(cast(newXline({0, 9, 5}, {1, 0, 0})).empty());
  EXPECT_TRUE(cast(newXline({2, 2, 5}, {0, 0, 1})).empty());
  EXPECT_TRUE(cast(newRay({2, 2, 5}, {0, 0, 1}), Mvad::eInvalidInput).empty());
}

TEST_P(IntersectionEntities, OfACurveOrASurfaceAreItsOutlineOnBothSides) {
  const auto surface = [](const Geometry& geometry) { return entityOf<MvDbSurface>(geometry); };
  const Geometry dome = intersectionOf(newSphere(2, {0, 0, 5}), newBox(9, 9, 4, {0, 0, 7}));
  const Geometry arch = intersectionOf(rotated(newCylinder(2, 4), kHalfPi, {1, 0, 0}), newBox(9, 9, 4, {0, 0, 2}));
  // Lengths count the outline on the top and on the bottom. The line above is 4 long from x = -2
  // to 2, so 8. The long line passes both sides of the block and gives its full section, 8 + 8 + 2
  // + 2 = 20. Flat surface and arch both show a square of 4 by 4, twice 16. The circle lies below
  // the block, so casting works against the direction too.
  const struct {
    const char* name;
    MvDbEntityPtr entity;
    double length;
    MvGePoint3d point;
  } cases[] = {
      {"line above", newLine({-2, 2, 5}, {2, 2, 7}), 8, at(0, 2, -2)},
      {"circle far below", newCircle(2, {0, 0, -80}), 8 * kPi, at(0, 2, 0)},
      {"line with its ends beside the body", newLine({-20, 2, 5}, {20, 2, 5}), 20, at(4, 2, -1)},
      {"flat surface", surface(newPolygon({{-2, -2, 5}, {2, -2, 5}, {2, 2, 5}, {-2, 2, 5}})), 32, at(2, 0, -2)},
      {"dome", surface(sheetOfFaces(dome, {int(faceAt(dome, {0, 0, 6}).index())})), 8 * kPi, at(2, 0, -2)},
      {"arch", surface(moved(sheetOfFaces(arch, {int(faceAt(arch, {0, 0, 1}).index())}), {0, 0, 3})), 32, at(1, 2, 0)},
  };
  for (const auto& [name, entity, length, point] : cases) {
    SCOPED_TRACE(name);
    const MvDbEntityArray curves = cast(entity);
    EXPECT_TRUE(isClose(totalLengthOf(curves), length, 1e-5));
    EXPECT_TRUE(passesThrough(curves, point));
  }
  EXPECT_TRUE(cast(newLine({0, 9, 5}, {1, 9, 5}), Mvad::eModelingFailure).empty());
  EXPECT_TRUE(cast(entityOf<MvDb3dSolid>(newSphere(1)), Mvad::eInvalidInput).empty());
  MvDbEntityArray none;
  // With no body the call succeeds even for a null entity, unlike the point searches tested below.
  EXPECT_EQ(emptyGeometry()->createIntersectionEntities(nullptr, {}, none), Mvad::eOk);
}

TEST(IntersectionRequests, NeedABodyAndAnEntityWithEdges) {
  const MvDbEntityPtr line = newLine({}, {1, 0, 0}), point = MvDbPoint::createObject();
  const struct {
    Geometry geometry;
    MvDbEntityPtr entity;
    Mvad::ErrorStatus plain, projected;
  } requests[] = {{emptyGeometry(), line, Mvad::eModelingFailure, Mvad::eModelingFailure},
                  {newSphere(1), line, Mvad::eOk, Mvad::eModelingFailure},
                  {newBox(1, 1, 1), nullptr, Mvad::eInvalidInput, Mvad::eInvalidInput},
                  {newBox(1, 1, 1), point, Mvad::eInvalidInput, Mvad::eInvalidInput}};
  // A sphere has no edge to meet: the plain search succeeds without points, the projected one
  // fails.
  for (const auto& [geometry, entity, plain, projected] : requests) {
    MvGePoint3dArray points;
    EXPECT_EQ(geometry->intersectWith(entity.get(), kBounded, points, 0, 0), plain);
    EXPECT_EQ(geometry->intersectWithProjected(entity.get(), kBounded, {}, points, 0, 0), projected);
    EXPECT_TRUE(points.empty());
  }
  // Nothing can be projected along a normal of no length.
  MvGePoint3dArray points;
  const MvGePlane flat(MvGePoint3d::kOrigin, MvGeVector3d(0, 0, 0));
  EXPECT_EQ(newBox(1, 1, 1)->intersectWithProjected(newLine({-1, 0, 0}, {1, 0, 0}).get(), kBounded, flat, points, 0, 0),
            Mvad::eInvalidInput);
  EXPECT_TRUE(points.empty());
}

}  // namespace
