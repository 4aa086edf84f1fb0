/*
 * Tests what can be read from spline surfaces: their data, counts, points, derivatives, normals,
 * borders and isolines, and the conversion of solids into such surfaces. Expected values come from
 * closed formulas for two shapes, a bicubic patch with z = h * u^2 * v^3 and a rational quarter
 * cylinder, or from the areas of the solid's own faces. Several tests run under each of
 * kPlacements, so results must come back in world coordinates. Output arguments often start with
 * wrong or marked values, which shows whether a call wrote, appended or left them alone.
 */
#include <cmath>
#include <functional>

#include "attributes/appearance.h"
#include "kernel/query.h"
#include "modeler/placements.h"
#include "mv/db/color.h"
#include "mv/db/spline.h"
#include "mv/ge/constants.h"
#include "mv/ge/curve.h"
#include "support/nurbs_surfaces.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using enum Mvad::ErrorStatus;

// The second placement moves, turns and doubles the size, so a result that skips any one of these
// steps differs.
const MvGeMatrix3d kPlacements[] = {
    {}, MvGeMatrix3d::translation({5, -7, 2}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3}) * MvGeMatrix3d::scaling(2)};

// Adds each vector to the origin because isAt compares points. The sizes are compared first, so
// the loop can index both arrays.
testing::AssertionResult areEqual(const MvGeVector3dArray& actual, const MvGeVector3dArray& expected) {
  if (actual.size() != expected.size()) return testing::AssertionFailure() << actual.size() << " vectors";
  for (size_t i = 0; i < actual.size(); ++i) {
    if (auto same = isAt(MvGePoint3d() + actual[i], MvGePoint3d() + expected[i], 1e-9); !same)
      return same << " at " << i;
  }
  return testing::AssertionSuccess();
}

TEST(NurbsData, ComesBackAsItWasGivenAndInTheWorld) {
  for (const MvNurbSurfaceData& given : {bicubicPatch(2), quarterCylinder(2, 5)}) {
    for (const MvGeMatrix3d& place : kPlacements) {
      const Geometry surface = withTransform(newNurbSurface(given), place);
      const MvNurbSurfaceData data = nurbDataOf(surface);
      EXPECT_EQ(std::tie(data.degreeU, data.degreeV, data.rational, data.numU, data.numV),
                std::tie(given.degreeU, given.degreeV, given.rational, given.numU, given.numV));
      EXPECT_EQ(data.uKnots.values(), given.uKnots.values());
      EXPECT_EQ(data.vKnots.values(), given.vKnots.values());
      // A surface that is not rational reports 16 zeros here, one for each control point, not ones
      // and not an empty array. Asked for a single point, it gives the weight 1 instead.
      EXPECT_EQ(data.weights, given.rational ? given.weights : MvDoubleArray(std::vector<double>(16)));
      for (size_t i = 0; i < given.controlPoints.size(); ++i)
        EXPECT_TRUE(isAt(data.controlPoints[i], place * given.controlPoints[i], 1e-12));

      int countU = 0, countV = 0;
      // The marker point must be gone afterwards: this call replaces the array rather than adding
      // to it.
      MvGePoint3dArray points{{9, 9, 9}};
      EXPECT_EQ(surface->getControlPoints(countU, countV, points), eOk);
      EXPECT_EQ(std::tie(countU, countV, points), std::tie(data.numU, data.numV, data.controlPoints));

      MvGePoint3d point;
      double weight = 0;
      // Starts as the opposite of the right answer, so a call that leaves it alone fails.
      bool rational = !given.rational;
      EXPECT_EQ(surface->getControlPointAt(1, 0, point, weight, rational), eOk);
      // Point (1, 0) stands at index 1 * countV + 0. On the cylinder it is the middle point of the
      // arc, which has the weight sqrt(0.5).
      EXPECT_EQ(std::tuple(point, weight, rational),
                std::tuple(points[countV], given.rational ? std::sqrt(0.5) : 1, given.rational));
      // countV is one past the last column. Rows and columns are checked apart, as a flat index of
      // countV would still fall inside the array.
      EXPECT_EQ(surface->getControlPointAt(0, countV, point, weight, rational), eInvalidIndex);
      EXPECT_TRUE(isValid(surface));
      EXPECT_EQ(countsOf(surface), (Counts{1, 4, 4}));
    }
  }
}

TEST(NurbsData, IsRefusedWhenItDefinesNoSurface) {
  using Data = MvNurbSurfaceData;
  // Each entry spoils one thing in a good 3 x 2 net of degrees 2 and 1. The negative counts still
  // multiply to 6, so their product alone would pass; 3 * 2^30 does not fit in a 32-bit int; and
  // degree 3 needs at least four rows.
  const std::function<void(Data&)> flaws[] = {
      [](Data& d) { d.controlPoints.removeLast(); },
      [](Data& d) { d.numU = -3, d.numV = -2; },
      [](Data& d) { d.numV = 1 << 30; },
      [](Data& d) { d.degreeU = 3; },
      [](Data& d) { d.weights.clear(); },
      [](Data& d) { d.weights.removeLast(); },
      [](Data& d) { d.weights[2] = 0; },
      [](Data& d) { d.weights[2] = INFINITY; },
      [](Data& d) { d.controlPoints[1].y = NAN; },
      [](Data& d) {
        d.vKnots = {1, 1, 0, 0};
      },
      [](Data& d) {
        d.vKnots = {0, 0, NAN, 1};
      },
      [](Data& d) { d.vKnots = {}; },
  };
  const Geometry held = newBox(1, 2, 3);
  for (const auto& spoil : flaws) {
    // Starts from good data each time, so that each refusal has a single cause; the index in the
    // message tells which.
    Data data = quarterCylinder(1, 1);
    spoil(data);
    EXPECT_EQ(held->createNurbSurface(data), eInvalidInput) << &spoil - flaws;
  }
  // The box that was held before the calls must survive every refusal.
  EXPECT_TRUE(isSolidOfVolume(held, 6));
}

TEST(NurbsQueries, TellTheTwoDirectionsApart) {
  const Geometry surface = newNurbSurface(quarterCylinder(1, 1));
  // Splits U only, so the two directions differ in each count: 4 points with 4 + 2 + 1 = 7 knots
  // and 2 spans in U, against 2 points, 2 + 1 + 1 = 4 knots and 1 span in V.
  ASSERT_EQ(surface->insertKnot(0.5, SurfaceDirection::kU), eOk);
  using Host = MvModelerGeometry;
  const std::pair<Mvad::ErrorStatus (Host::*)(int&) const, int> counts[] = {
      {&Host::getNumControlPointsInU, 4}, {&Host::getNumControlPointsInV, 2}, {&Host::getNumKnotsInU, 7},
      {&Host::getNumKnotsInV, 4},         {&Host::getDegreeInU, 2},           {&Host::getDegreeInV, 1},
      {&Host::getNumSpansInU, 2},         {&Host::getNumSpansInV, 1}};
  for (const auto& [query, expected] : counts) {
    int count = -1;
    // An empty geometry, a solid and a lone flat face are not spline surfaces. The queries fail on
    // them and leave the count at -1.
    for (const Geometry& other : {emptyGeometry(), newBox(1, 1, 1), sheetOfFaces(newBox(1, 1, 1), {1})})
      EXPECT_EQ((other.get()->*query)(count), eModelingFailure);
    EXPECT_EQ(count, -1);
    EXPECT_EQ((surface.get()->*query)(count), eOk);
    EXPECT_EQ(count, expected);
  }
  MvGeKnotVector knots;
  EXPECT_EQ(surface->getUKnots(knots), eOk);
  EXPECT_EQ(knots.values(), (MvDoubleArray{0, 0, 0, 0.5, 1, 1, 1}));

  // Both flags start wrong. A ball closes round in V, while U runs from pole to pole and stays
  // open.
  bool closedU = true, closedV = false;
  const Geometry ball = nurbSurfacesOf(newSphere(1)).at(0);
  ball->isClosedInU(closedU);
  ball->isClosedInV(closedV);
  EXPECT_EQ(std::pair(closedU, closedV), std::pair(false, true));
}

TEST(NurbsEvaluation, MatchesThePolynomialOfABicubicPatch) {
  const double h = 2, u = 0.3, v = 0.8;
  // The patch is x = 3u, y = 3v, z = h * u^2 * v^3, so the derivatives below follow by hand; for
  // instance du has z = 2 * 2 * 0.3 * 0.512 = 0.6144.
  const MvGePoint3d at(3 * u, 3 * v, h * u * u * v * v * v);
  const MvGeVector3d du(3, 0, 2 * h * u * v * v * v), dv(0, 3, 3 * h * u * u * v * v);
  const MvGeVector3d duu(0, 0, 2 * h * v * v * v), duv(0, 0, 6 * h * u * v * v), dvv(0, 0, 6 * h * u * u * v);
  for (const MvGeMatrix3d& m : kPlacements) {
    const Geometry surface = withTransform(newNurbSurface(bicubicPatch(h)), m);
    const MvGeVector3d mine(7, 7, 7);
    // Derivatives are appended after what the array already holds, in the order du, duu, dv, duv,
    // dvv. Order 0 adds none, and order 7 stops at the second derivatives.
    const std::pair<int, MvGeVector3dArray> orders[] = {
        {0, {mine}}, {1, {mine, m * du, m * dv}}, {7, {mine, m * du, m * duu, m * dv, m * duv, m * dvv}}};
    MvGePoint3d point;
    for (const auto& [order, expected] : orders) {
      MvGeVector3dArray derivatives{mine};
      EXPECT_EQ(surface->evaluateDerivatives(u, v, order, point, derivatives), eOk);
      EXPECT_TRUE(isAt(point, m * at, 1e-12));
      EXPECT_TRUE(areEqual(derivatives, expected));
    }
    MvGeVector3d normal;
    EXPECT_EQ(surface->getNormal(u, v, normal), eOk);
    // The unit normal is carried through the placement and not made a unit again, so under the
    // second placement its length is 2.
    EXPECT_TRUE(areEqual({normal}, {m * du.crossProduct(dv).normal()}));

    double foundU = 0, foundV = 0;
    EXPECT_EQ(surface->getParameterOfPoint(m * at, foundU, foundV), eOk);
    EXPECT_NEAR(std::hypot(foundU - u, foundV - v), 0, 1e-8);
    // A shift of 1e-4 along the normal already counts as off the surface. The flag starts with the
    // wrong value each time.
    for (const double off : {0.0, 1e-4}) {
      bool on = off != 0;
      EXPECT_EQ(surface->isPointOnSurface(m * at + normal * off, on), eOk);
      EXPECT_EQ(on, off == 0);
    }
    EXPECT_EQ(surface->evaluatePoint(NAN, v, point), eInvalidInput);
  }
}

TEST(NurbsEvaluation, MatchesTheCircleOfARationalCylinder) {
  const double r = 2, root = std::sqrt(0.5);
  for (const MvGeMatrix3d& m : kPlacements) {
    const Geometry surface = withTransform(newNurbSurface(quarterCylinder(r, 5)), m);
    MvGePoint3d point;
    MvGeVector3d du, dv, normal;
    EXPECT_EQ(surface->evaluateFirstDerivatives(0.5, 0.2, point, du, dv), eOk);
    EXPECT_EQ(surface->getNormal(0.5, 0.2, normal), eOk);
    EXPECT_TRUE(isAt(point, m * MvGePoint3d(r * root, r * root, 1), 1e-12));
    // At the middle of the arc the weighted sum is (1 + root) / 2 and its slope is zero, so du is
    // the chord (-r, r) divided by that sum: 4 / 1.7071, about 2.343 in each coordinate.
    const double speed = 2 * r / (1 + root);
    EXPECT_TRUE(areEqual({du, dv, normal}, {m * MvGeVector3d(-speed, speed, 0), m * MvGeVector3d(0, 0, 5),
                                            m * MvGeVector3d(root, root, 0)}));
    // A quarter turn times radius and height gives 5 kPi; the squared length of the placed x axis
    // adds the scale, a factor of 4 for the second placement.
    EXPECT_TRUE(isClose(areaOf(surface), kHalfPi * r * 5 * (m * MvGeVector3d::kXAxis).lengthSqrd()));
  }
}

TEST(NurbsEvaluation, FindsThePlaneOfAFlatPatchOnly) {
  bool planar = true;
  MvGePoint3d point(9, 9, 9);
  MvGeVector3d normal;
  // A surface that is not flat is a good answer and not an error: the status is eOk, and the point
  // keeps its marker value.
  EXPECT_EQ(newNurbSurface(bicubicPatch(0.01))->isPlanar(planar, point, normal), eOk);
  EXPECT_FALSE(planar);
  EXPECT_EQ(point, MvGePoint3d(9, 9, 9));
  EXPECT_EQ(withTransform(newNurbSurface(bicubicPatch(0)), MvGeMatrix3d::translation({0, 0, 4}))
                ->isPlanar(planar, point, normal),
            eOk);
  EXPECT_TRUE(planar);
  EXPECT_NEAR(point.z, 4, 1e-12);
  EXPECT_EQ(normal, MvGeVector3d::kZAxis);
}

TEST(NurbsCurves, BordersBecomeHostSplines) {
  const Geometry surface = withTransform(newNurbSurface(quarterCylinder(2, 5)), MvGeMatrix3d::translation({0, 0, 1}));
  MvDbEntityArray borders;
  // These two calls succeed but add nothing: 0.999 is not enough here, and neither is a flat box
  // face. Only the two calls with 1 on the cylinder fill the array, while a whole solid is
  // refused.
  EXPECT_EQ(surface->extractIsoSplineAtUStart(0.999, borders), eOk);
  EXPECT_EQ(sheetOfFaces(newBox(1, 1, 1), {1})->extractIsoSplineAtUStart(1, borders), eOk);
  EXPECT_EQ(newBox(1, 1, 1)->extractIsoSplineAtUStart(1, borders), eInvalidInput);
  EXPECT_EQ(surface->extractIsoSplineAtUStart(1, borders), eOk);
  EXPECT_EQ(surface->extractIsoSplineAtVStart(1, borders), eOk);
  ASSERT_EQ(borders.size(), 2u);
  // The border at the start of U runs along V, so it is the straight line from z = 1 to z = 6; the
  // one at the start of V is the arc.
  EXPECT_EQ(MvDbSpline::cast(borders[0])->controlPoints(), (MvGePoint3dArray{{2, 0, 1}, {2, 0, 6}}));
  EXPECT_TRUE(isAt(MvDbSpline::cast(borders[1])->getMvGeCurve()->evalPoint(0.5), {std::sqrt(2.0), std::sqrt(2.0), 1}));
}

TEST(NurbsCurves, IsoControlPointsDefineTheCurveOnTheSurface) {
  const Geometry patch = newNurbSurface(bicubicPatch(2));
  MvGePoint3dArray points;
  MvDoubleArray weights;
  // The start of the domain is refused, although it lies on the surface; only inner parameters are
  // asked for with success here.
  EXPECT_EQ(patch->getIsoControlPoints(0, SurfaceDirection::kU, points, weights), eModelingFailure);
  EXPECT_EQ(patch->getIsoControlPoints(0.5, SurfaceDirection::kU, points, weights), eOk);
  // At u = 0.5 the last point has the height 2 * 0.5^2 = 0.5.
  EXPECT_EQ(points, (MvGePoint3dArray{{1.5, 0, 0}, {1.5, 1, 0}, {1.5, 2, 0}, {1.5, 3, 0.5}}));
  // The query must not leave a knot behind in the patch it reads from.
  EXPECT_EQ(nurbDataOf(patch).numU, 4);

  const Geometry cylinder = withTransform(newNurbSurface(quarterCylinder(2, 5)), MvGeMatrix3d::translation({0, 0, 1}));
  EXPECT_EQ(cylinder->getIsoControlPoints(0.4, SurfaceDirection::kV, points, weights), eOk);
  // The arrays are appended to: four points from the patch, then three from the arc. Index 5 is
  // the arc's middle point, at the height 1 + 0.4 * 5 = 3.
  ASSERT_EQ(points.size(), 7u);
  EXPECT_EQ(points[5], MvGePoint3d(2, 2, 3));
  EXPECT_NEAR(weights[5], std::sqrt(0.5), 1e-12);

  // With 7 points and 6 weights the new values could not be paired up. The call fails and empties
  // both arrays, so earlier results are lost too.
  weights.removeLast();
  EXPECT_EQ(cylinder->getIsoControlPoints(0.4, SurfaceDirection::kV, points, weights), eModelingFailure);
  EXPECT_TRUE(points.empty() && weights.empty());
}

TEST(FaceSamples, AreTheCrossingsOfTheIsolinesWithOutwardNormals) {
  const MvGePoint3d centre(10, 0, 0);
  const Geometry hollow = differenceOf(newBox(6, 6, 6), newSphere(2));
  // Each box face gives 3 * 4 = 12 samples, and the spherical void gives 14.
  const std::tuple<Geometry, size_t> cases[] = {{newBox(6, 6, 6), 6 * 12}, {hollow, 6 * 12 + 12 + 2}};
  for (const auto& [shape, count] : cases) {
    MvGePoint3dArray points;
    MvGeVector3dArray normals;
    EXPECT_EQ(withTransform(shape, MvGeMatrix3d::translation(centre.asVector()))
                  ->getFaceSamplePoints({3, 4}, points, normals),
              eOk);
    EXPECT_EQ(std::pair(points.size(), normals.size()), std::pair(count, count));
    for (size_t i = 0; i < points.size(); ++i) {
      const MvGeVector3d offset = points[i] - centre;
      // Offset times normal is the distance of the tangent plane from the centre, 3 for the box
      // faces. Samples on the void lie 2 from the centre, where outward from the material means
      // towards the centre, hence -2. The limit 2.5 tells the two apart, as no box point is nearer
      // than 3.
      EXPECT_NEAR(offset.dotProduct(normals[i]), offset.length() < 2.5 ? -2 : 3, 1e-9);
    }
  }
  MvGePoint3dArray points;
  MvGeVector3dArray normals;
  EXPECT_EQ(emptyGeometry()->getFaceSamplePoints({3, 4}, points, normals), eInvalidInput);
  EXPECT_EQ(newNurbSurface(bicubicPatch(2))->getFaceSamplePoints({3, 4}, points, normals), eOk);
  EXPECT_EQ(points.size(), 12u);
}

TEST(NurbsConversion, GivesASurfaceOfTheSameAreaForEachFace) {
  // The shapes gather the hard cases: mirrored and scaled bodies, points where a surface closes
  // up, cuts across a seam or through the poles, rings with holes, and a very small body.
  const std::pair<const char*, Geometry> solids[] = {
      {"box", withTransform(newBox(1, 2, 3), kPlacements[1])},
      {"mirrored wedge", withTransform(newWedge(1, 2, 3), MvGeMatrix3d::scaling(-1))},
      {"cylinder", newCylinder(2, 5)},
      {"sphere", newSphere(3)},
      {"pointed cone", newCone(2, 0, 3)},
      {"elliptic frustum", newFrustum(3, 2, 1, 4)},
      {"elliptic cylinder", newFrustum(3, 2, 3, 4)},
      {"torus", newTorus(5, 1)},
      {"apple", newTorus(1, 2)},
      {"half cylinder across its seam", differenceOf(newCylinder(2, 5), newBox(6, 6, 6, {3, 0, 0}))},
      {"half sphere through its poles", differenceOf(newSphere(2), newBox(6, 6, 6, {3, 0, 0}))},
      {"notched elliptic frustum, small",
       transformed(differenceOf(newFrustum(2, 1.25, 1, 4), newBox(6, 6, 6, {0, 3, 2.5})), MvGeMatrix3d::scaling(0.01))},
      {"ball with a ring-shaped void", differenceOf(newSphere(4), newTorus(2, 0.7))},
      {"dented box", differenceOf(newBox(4, 4, 4), newSphere(1, {2, 2, 2}))},
      {"cross-drilled bar", differenceOf(newCylinder(2, 6), rotated(newCylinder(1, 9), kHalfPi, {0, 1, 0}))},
      {"ball whose first seam runs through a vertex",
       intersectionOf(moved(rotated(newSphere(2), 1.8785, {0.2697, -0.5019, 0.5162}), {0.8745, -0.9143, -0.1183}),
                      moved(rotated(newBox(4, 4, 6), 4.69, {-0.8999, -0.5411, -0.6351}), {-0.4198, -0.8776, 0.8199}))},
  };
  for (const auto& [name, solid] : solids) {
    SCOPED_TRACE(name);
    const std::string before = snapshotOf(solid);
    const std::vector<Geometry> surfaces = nurbSurfacesOf(solid);
    ASSERT_EQ(std::ssize(surfaces), countsOf(solid).faces);
    for (int i = 0; i < std::ssize(surfaces); ++i) {
      // Surfaces come in the order of the solid's faces, and face ids start at 1, hence i + 1.
      EXPECT_TRUE(isClose(areaOf(surfaces[i]), areaOf(sheetOfFaces(solid, {i + 1})))) << i;
      EXPECT_TRUE(isValid(copyOf(surfaces[i]))) << i;
      EXPECT_NO_THROW(nurbDataOf(surfaces[i]));
    }
    // Conversion only reads the solid; its body must be the same before and after.
    EXPECT_EQ(snapshotOf(solid), before);
  }
  MvArray<MvDbNurbSurfacePtr> none;
  EXPECT_EQ(emptyGeometry()->convertToNurbSurfaces(none), eModelingFailure);
}

TEST(NurbsConversion, KeepsColoursAndOutwardNormals) {
  for (const Geometry& solid : {newBox(1, 2, 3), newCylinder(2, 5), newSphere(3)}) {
    const std::vector<FACE*> faces = entities_of<FACE>(solid->body());
    // Face 1 is left without a colour on purpose, and its surface must then report the default one
    // rather than that of a neighbour.
    const auto colorOf = [](size_t face) { return face == 1 ? MvCmColor() : MvCmColor(10 * face, 20, 30); };
    // Edge colours of the solid must not come along: the edges of each new surface are expected to
    // report the colour of its face.
    for (EDGE* edge : entities_of<EDGE>(solid->body())) setEntityColor(edge, MvCmColor(1, 1, 1));
    for (size_t i = 0; i < faces.size(); ++i) {
      if (i != 1) setEntityColor(faces[i], colorOf(i));
    }
    const std::vector<Geometry> surfaces = nurbSurfacesOf(solid);
    for (size_t i = 0; i < faces.size(); ++i) {
      ENTITY_LIST painted;
      api_get_entities(surfaces.at(i)->body(), painted, FACE_TYPE | EDGE_TYPE);
      for (const ENTITY* entity : painted) {
        MvCmColor color;
        getEntityColor(entity, color);
        EXPECT_EQ(color, colorOf(i));
      }
      const MvNurbSurfaceData data = nurbDataOf(surfaces[i]);
      // Takes the middle of U, away from a ball's poles, and the start of V, which is the seam on
      // a round face.
      const double u = (data.uKnots.startParam() + data.uKnots.endParam()) / 2, v = data.vKnots.startParam();
      MvGePoint3d point;
      MvGeVector3d normal;
      surfaces[i]->evaluatePoint(u, v, point);
      surfaces[i]->getNormal(u, v, normal);
      // The solids are centred on the origin, so an outward normal gives the distance of the
      // tangent plane. The smallest is 0.5, for the box side at half of width 1, and a normal
      // facing inwards would give a negative value.
      EXPECT_GT(normal.dotProduct(point.asVector()), 0.4);
    }
  }
}

}  // namespace
