// Whole drawings, through the creator service and the modeler geometry.

#include "projection/hidden_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "kernel/primitives.h"
#include "kernel/refinement.h"
#include "kernel/topology.h"
#include "kernel/transform.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/polylines.h"
#include "mv/ge/curve.h"
#include "mv/ge/nurb_curve.h"
#include "mv/ge/plane.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Draws bodies of known shape and compares the kinds and lengths of the resulting curves with
// values worked out by hand. Most drawings go from geometries, wrapped here as solids, through the
// creator service into separate arrays of visible and hidden curves, which are then counted by
// kind and measured. Other tests call the instance, silhouette and plane projection services
// directly, and check that refused input leaves the output empty. Lengths in the picture are
// foreshortened unless projection is turned off.
MvDbEntityArray solidsOf(const std::vector<Geometry>& geometries) {
  MvDbEntityArray solids;
  for (const Geometry& geometry : geometries) solids.append(entityOf<MvDb3dSolid>(geometry));
  return solids;
}

// 10 by 8 by 6, every edge rounded with radius 1.
Geometry roundedBox() {
  MvModelerGeometryArray read;
  // The status is not looked at, so the data file has to yield at least one body for front() to be
  // valid.
  geometryCreator()->createFromSat(read, MvMemoryStream::createFrom(dataFile("rounded_box.sat")).get());
  return read.front();
}

struct Drawing {
  MvDbEntityArray visible, hidden, tangent;
};

// The defaults project into the plane and keep smooth edges; tests name just the fields that they
// change.
struct Request {
  bool project = true;
  bool dropTangents = false;
  bool listTangents = false;
  int quality = 0;
};

// The direction need not have unit length: {1, 1, 1} puts the eye at (100, 100, 100) and is
// normalized only for the plane. Bodies have to stay well within that distance.
Drawing draw(const std::vector<Geometry>& bodies, const MvGeVector3d& toEye, const Request& request = {}) {
  Drawing drawing;
  // EXPECT rather than ASSERT, since a function that returns a value cannot leave through ASSERT.
  // Without listTangents a null pointer is passed, and the drawing's tangent array stays empty.
  EXPECT_EQ(
      geometryCreator()->computeHiddenLines(solidsOf(bodies), MvGePoint3d() + toEye * 100, {}, {}, toEye.normal(),
                                            drawing.visible, drawing.hidden, request.project, request.dropTangents,
                                            true, request.quality, request.listTangents ? &drawing.tangent : nullptr),
      Mvad::eOk);
  return drawing;
}

// Such as "Ellipse 2, Line 1".
std::string kindsOf(const MvDbEntityArray& curves) {
  // The map sorts the kinds by name, so expected texts have to list them alphabetically, "Arc"
  // before "Line".
  std::map<std::string, int> counts;
  // sizeof counts the terminating zero, hence the 1 taken off: four characters go, and "MvDbLine"
  // becomes "Line".
  for (const MvDbEntityPtr& curve : curves) ++counts[std::string(curve->isA()->name()).substr(sizeof "MvDb" - 1)];
  std::string text;
  for (const auto& [kind, count] : counts) text += (text.empty() ? "" : ", ") + kind + " " + std::to_string(count);
  return text;
}

std::unique_ptr<MvGeCurve3d> curveOf(const MvDbEntityPtr& entity) {
  // The cast to a reference throws if the entity is no curve, which fails the test instead of
  // skipping the entity.
  return dynamic_cast<const MvDbCurve&>(*entity).getMvGeCurve();
}

template <class Kind = MvDbCurve>
double lengthOf(const MvDbEntityArray& curves) {
  double length = 0;
  for (const MvDbEntityPtr& entity : curves) {
    // Curves of another kind add nothing, so lengthOf<MvDbArc> measures the arcs alone, while the
    // default takes in every curve.
    if (dynamic_cast<const Kind*>(entity.get())) length += curveOf(entity)->length();
  }
  return length;
}

// `a` has to be the longer half axis, or the root is taken of a negative number. Half axes of 2
// and 1.414 give about 10.8.
double ellipsePerimeter(double a, double b) { return 4 * a * std::comp_ellint_2(std::sqrt(1 - b * b / (a * a))); }

TEST(HiddenLines, DrawsPrimitivesWithExactCurves) {
  // The direction (3, 4, 5) leans 45 degrees from z, as 5 / sqrt(50) = 0.707. A rim of radius 2 is
  // thus seen as an ellipse with half axes 2 and 1.414, and the cylinder's height shrinks by the
  // same factor. From a cube's corner each edge of 2 shrinks by sqrt(2/3) to 1.633.
  const double diagonal = std::sqrt(0.5), rim = ellipsePerimeter(2, 2 * diagonal), cubeEdge = 2 * std::sqrt(2.0 / 3);
  // Edges that coincide in the picture count once: a cylinder from the side is a rectangle of 4 by
  // 5, 18 round, and along its axis both rims make one circle. The cone's slant is 5, from radius
  // 3 and height 4, so its triangle measures 5 + 5 + 6 = 16.
  const struct {
    const char* name;
    Geometry body;
    MvGeVector3d toEye;
    const char *visible, *hidden;
    double visibleLength, hiddenLength;
  } cases[] = {
      {"box from a corner", newBox(2, 2, 2), {1, 1, 1}, "Line 9", "Line 3", 9 * cubeEdge, 3 * cubeEdge},
      {"box square on", newBox(2, 3, 4), {0, -1, 0}, "Line 4", "", 12, 0},
      {"cylinder, seam on the outline", newCylinder(2, 5), {0, 1, 0}, "Line 4", "", 18, 0},
      {"cylinder, seam in front", newCylinder(2, 5), {1, 0, 0}, "Line 4", "", 18, 0},
      {"cylinder from any side", newCylinder(2, 5), {3, 1, 0}, "Line 4", "", 18, 0},
      {"cylinder along its axis", newCylinder(2, 5), {0, 0, 1}, "Circle 1", "", 4 * kPi, 0},
      {"cylinder obliquely",
       newCylinder(2, 5),
       {3, 4, 5},
       "Ellipse 2, Line 2",
       "Ellipse 1",
       1.5 * rim + 10 * diagonal,
       rim / 2},
      {"cone from the side", newCone(3, 0, 4), {1, 2, 0}, "Line 3", "", 16, 0},
      {"sphere", newSphere(3, {1, 2, 3}), {1, 2, 3}, "Circle 1", "", 6 * kPi, 0},
      {"sphere, seam on the outline", newSphere(3), {0, 1, 0}, "Circle 1", "", 6 * kPi, 0},
      {"sphere from its pole", newSphere(3), {0, 0, -1}, "Circle 1", "", 6 * kPi, 0},
      {"torus along its axis", newTorus(5, 2), {0, 0, 1}, "Circle 2", "", 20 * kPi, 0},
      {"tube from the side", differenceOf(newCylinder(2, 5), newCylinder(1, 6)), {1, 1, 0}, "Line 4", "Line 2", 18, 10},
  };
  for (const auto& c : cases) {
    // Both qualities must meet the same figures, because these outlines are exact curves and not
    // approximations that a finer refinement would improve.
    for (const int quality : {0, 2}) {
      SCOPED_TRACE(c.name + std::string(", quality ") + std::to_string(quality));
      const Drawing drawing = draw({c.body}, c.toEye, {.quality = quality});
      EXPECT_EQ(kindsOf(drawing.visible), c.visible);
      EXPECT_EQ(kindsOf(drawing.hidden), c.hidden);
      EXPECT_NEAR(lengthOf(drawing.visible), c.visibleLength, 1e-5);
      EXPECT_NEAR(lengthOf(drawing.hidden), c.hiddenLength, 1e-5);
    }
  }
}

// The outline of a torus runs at the minor radius from the ellipse that its spine is seen as.
TEST(HiddenLines, ATorusSeenObliquelyGivesSplines) {
  const Drawing drawing = draw({newTorus(5, 1)}, {3, 4, 5});
  EXPECT_EQ(kindsOf(drawing.visible), "Spline 2");
  EXPECT_EQ(kindsOf(drawing.hidden), "");
  // The two offsets of the ellipse are longer and shorter than it by 2 pi, so together they
  // measure twice its perimeter. The inner one stays smooth, since the ellipse's tightest radius,
  // 12.5 / 5 = 2.5, exceeds the tube's 1.
  EXPECT_TRUE(isClose(lengthOf(drawing.visible), 2 * ellipsePerimeter(5, 5 * std::sqrt(0.5)), 1e-3));
}

// No other line crosses the circles of the tube where their inner halves go out of sight.
TEST(HiddenLines, ATorusFromTheSideHidesTheInnerHalvesOfItsTube) {
  // Two half circles of radius 2 measure 4 pi. In the second torus the tube's centre lies 3 from
  // the axis with radius 4, so each of four hidden arcs runs from the tube's top or bottom to the
  // axis, through asin(3/4).
  EXPECT_TRUE(isClose(lengthOf(draw({newTorus(5, 2)}, {1, 0, 0}).hidden), 2 * 2 * kPi, 1e-2));
  // Without a hole the tube ends on the axis.
  EXPECT_TRUE(isClose(lengthOf(draw({newTorus(3, 4)}, {1, 0, 0}).hidden), 4 * 4 * std::asin(0.75), 2e-2));
}

TEST(HiddenLines, WiresAndRegionsAreDrawnAndRegionsHide) {
  Owned<BODY> wire;
  ASSERT_TRUE(api_make_wire(std::array{SPAposition(-9, 0, 0), SPAposition(9, 0, 0)}, wire.out()).ok());
  // The square lies at z = 1, above the wire, and covers it from x = -1 to 1. Of the wire's 18
  // that leaves 16 visible and 2 hidden; the square's own border adds 8.
  const Geometry square = newPolygon({{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}});
  const Drawing drawing = draw({geometryOfBody(wire.get()), square}, {0, 0, 1});
  EXPECT_NEAR(lengthOf(drawing.visible), 16 + 8, 1e-6);
  EXPECT_NEAR(lengthOf(drawing.hidden), 2, 1e-6);
}

TEST(HiddenLines, ACircleBehindAnotherBodyIsCutWhereTheyCross) {
  // The box covers x > 1, a third of the circle of radius 2.
  const Drawing drawing = draw({newCylinder(2, 1), newBox({1, -5, 3}, {6, 5, 4})}, {0, 0, 1});
  // The box's lower edges lie right under its upper ones and its upright edges shrink to points,
  // so four lines remain.
  EXPECT_EQ(kindsOf(drawing.visible), "Arc 1, Line 4");
  EXPECT_NEAR(lengthOf<MvDbArc>(drawing.visible), 8 * kPi / 3, 1e-6);
  EXPECT_EQ(kindsOf(drawing.hidden), "Arc 1");
  // The line x = 1 cuts the circle at 60 degrees to either side of the x axis, so 120 degrees are
  // hidden, 2 * 2 pi / 3 long.
  EXPECT_NEAR(lengthOf(drawing.hidden), 4 * kPi / 3, 1e-6);
}

TEST(HiddenLines, BodiesThatPassThroughEachOtherHideWhatLiesInside) {
  // Seen from above, the bar leaves the sphere at x = 4 on its centre line; its upper edges lie at y = 1.8, z = 2.4.
  const Drawing drawing = draw({newSphere(5), newBox({0, -1.8, -1}, {9, 1.8, 2.4})}, {0, 0, 1});
  // On an upper edge x^2 = 25 - 1.8^2 - 2.4^2 = 16. From x = 4 to 9 each long edge is visible,
  // together with the far end of 3.6; the stretch from 0 to 4 and the near end lie inside the
  // sphere.
  EXPECT_NEAR(lengthOf<MvDbLine>(drawing.visible), 2 * 5 + 3.6, 1e-2);
  EXPECT_NEAR(lengthOf<MvDbLine>(drawing.hidden), 2 * 4 + 3.6, 1e-2);
  // The sphere's outline runs at z = 0, within the bar's height, and is hidden where y lies
  // between -1.8 and 1.8.
  EXPECT_NEAR(lengthOf<MvDbArc>(drawing.hidden), 10 * std::asin(1.8 / 5), 1e-3);
}

TEST(HiddenLines, WithoutProjectionCurvesStayOnTheBody) {
  const Drawing drawing = draw({newCylinder(2, 5, {0, 0, 10})}, {3, 4, 5}, {.project = false});
  ASSERT_EQ(kindsOf(drawing.visible), "Arc 1, Circle 1, Line 2");
  ASSERT_EQ(kindsOf(drawing.hidden), "Arc 1");
  // The cylinder is centred at z = 10 and 5 high, so its lower rim, whose far half is hidden, lies
  // at 7.5.
  EXPECT_TRUE(isAt(dynamic_cast<MvDbArc&>(*drawing.hidden[0]).center(), {0, 0, 7.5}));
  // Both side lines keep their true length of 5; projected they would measure about 7.07 together.
  EXPECT_NEAR(lengthOf<MvDbLine>(drawing.visible), 10, 1e-6);
}

TEST(HiddenLines, SmoothEdgesAreKeptDroppedOrListed) {
  const Geometry body = roundedBox();
  // From above, the outline has straight sides of 8 and 6 joined by four quarter circles of radius
  // 1. Inside it lie the border of the flat top, 28 long, and at each corner two arcs seen edge-on
  // as lines of length 1, which makes 8.
  const double outline = 28 + kTwoPi, inside = 28 + 8;
  const Drawing dropped = draw({body}, {0, 0, 1}, {.dropTangents = true, .listTangents = true});
  EXPECT_EQ(kindsOf(dropped.visible), "Arc 4, Line 4");
  EXPECT_NEAR(lengthOf(dropped.visible), outline, 1e-6);
  // Dropping wins over listing: smooth edges that are dropped do not turn up in the tangent list
  // either.
  EXPECT_EQ(kindsOf(dropped.hidden) + kindsOf(dropped.tangent), "");

  EXPECT_NEAR(lengthOf(draw({body}, {0, 0, 1}).visible), outline + inside, 1e-6);

  const Drawing listed = draw({body}, {0, 0, 1}, {.listTangents = true});
  EXPECT_NEAR(lengthOf(listed.visible), outline + inside, 1e-6);
  EXPECT_NEAR(lengthOf(listed.tangent), inside, 1e-6);
  // The list repeats entities that are also among the visible curves, so adding both lengths would
  // count them twice.
  for (const MvDbEntityPtr& edge : listed.tangent) EXPECT_TRUE(listed.visible.contains(edge));

  // From a corner the outline is that of the inner box, 8 by 6 by 4, moved out by the radius.
  const Drawing oblique = draw({body}, {1, 1, 1}, {.dropTangents = true});
  EXPECT_EQ(kindsOf(oblique.visible), "Arc 6, Line 6");
  // The inner box's edges of 8, 6 and 4 each appear twice in the outline, shortened by sqrt(2/3);
  // the six arcs add up to one full circle of radius 1.
  EXPECT_NEAR(lengthOf(oblique.visible), 2 * 18 * std::sqrt(2.0 / 3) + kTwoPi, 1e-5);
}

TEST(HiddenLines, QualityLowersOwnRefinementsForGoodAndTheDefaultForTheRun) {
  const Geometry plain = newTorus(5, 1), refined = newBox(1, 1, 1, {20, 0, 0});
  refinement_ptr own, standard;
  api_create_refinement(own);
  // Only the box gets a refinement of its own; the torus follows the default one, so the test can
  // watch both.
  api_set_entity_refinement(refined->body(), own);
  api_get_default_refinement(standard);
  const double before = standard->get_normal_tol();

  const auto controlPointsAt = [&](uint32_t quality) {
    MvDbEntityArray visible, hidden;
    projectHiddenLines({plain->body(), refined->body()}, {{3, 4, 5}, {}, {}, {3, 4, 5}}, {.quality = quality}, true,
                       visible, hidden, nullptr);
    // The torus is passed first and its outline comes first. The cast below throws if that curve
    // is not a spline.
    const auto curve = curveOf(visible.front());
    return dynamic_cast<MvGeNurbCurve3d&>(*curve).numControlPoints();
  };
  const int coarse = controlPointsAt(kQualityAsRefined);
  EXPECT_EQ(controlPointsAt(4), coarse);
  // This has to be checked before the finer run, which lowers the box's own refinement to 3 and
  // leaves it there. The default is back at its old value after the run.
  EXPECT_EQ(own->get_normal_tol(), 15);
  EXPECT_GT(controlPointsAt(kQualityFineIfSmall), 3 * coarse);
  EXPECT_EQ(own->get_normal_tol(), 3);
  EXPECT_EQ(standard->get_normal_tol(), before);
}

TEST(HiddenLines, NeedABodyAndAPlacementForEachEntity) {
  // A line, a null entry and a solid without geometry: none offers a body, so each call has
  // nothing to draw.
  const MvDbEntityArray noBodies{MvDbLine::createObject(), nullptr, MvDb3dSolid::createObject()};
  const MvGePoint3d eye(0, 0, 9);
  const MvGeVector3d up(0, 0, 1);
  MvDbEntityArray out;
  EXPECT_EQ(geometryCreator()->computeHiddenLines(noBodies, eye, {}, {}, up, out, out, true, false, true, 0, nullptr),
            Mvad::eInvalidInput);
  EXPECT_EQ(geometryCreator()->computeSilhouettes(noBodies, eye, {}, up, out), Mvad::eInvalidInput);
  // One entity with an empty list of placements: the two counts have to agree, even where a null
  // placement would do.
  const MvDbEntityArray box = solidsOf({newBox(1, 1, 1)});
  EXPECT_EQ(geometryCreator()->computeHiddenLinesOfInstances(box, {}, eye, {}, {}, up, out, out, false, true, false, 0),
            Mvad::eInvalidInput);
  // Views that the kernel refuses.
  EXPECT_EQ(geometryCreator()->computeSilhouettes(box, eye, eye, up, out), Mvad::eModelingFailure);
  EXPECT_EQ(
      geometryCreator()->computeHiddenLines(box, {NAN, 0, 0}, {}, {}, up, out, out, true, false, true, 0, nullptr),
      Mvad::eModelingFailure);
  EXPECT_EQ(geometryCreator()->computeHiddenLinesOfInstances(box, {nullptr}, eye, eye, {}, up, out, out, false, true,
                                                             false, 0),
            Mvad::eModelingFailure);
  EXPECT_EQ(newBox(1, 1, 1)->projectOntoPlane(MvGePlane({NAN, 0, 0}, up), out, true), Mvad::eModelingFailure);
  // All the calls share one output array, so this shows that no refusal left a curve behind.
  EXPECT_TRUE(out.empty());
}

TEST(HiddenLines, RefuseAPlaneOrAPlacementThatIsNone) {
  const MvDbEntityArray box = solidsOf({newBox(1, 1, 1)});
  const MvGePoint3d eye(0, 0, 9);
  const MvGeVector3d up(0, 0, 1);
  MvDbEntityArray out;
  // The address of the placement is good only during the call, which is long enough for
  // temporaries handed in by the checks below.
  const auto drawInstance = [&](const MvGeMatrix3d& placement, const MvGePoint3d& origin, const MvGeVector3d& normal) {
    return geometryCreator()->computeHiddenLinesOfInstances(box, {&placement}, eye, {}, origin, normal, out, out, false,
                                                            true, false, 0);
  };
  // An origin that is not a number, a normal of zero length and an infinite normal.
  const std::pair<MvGePoint3d, MvGeVector3d> planes[] = {{{NAN, 0, 0}, up}, {{}, {}}, {{}, {INFINITY, 0, 0}}};
  for (const auto& [origin, normal] : planes) {
    EXPECT_EQ(
        geometryCreator()->computeHiddenLines(box, eye, {}, origin, normal, out, out, true, false, true, 0, nullptr),
        Mvad::eModelingFailure);
    EXPECT_EQ(drawInstance({}, origin, normal), Mvad::eModelingFailure);
  }
  EXPECT_EQ(drawInstance(MvGeMatrix3d::translation({NAN, 0, 0}), {}, up), Mvad::eModelingFailure);
  // A scale of zero would collapse the body to a point.
  EXPECT_EQ(drawInstance(MvGeMatrix3d::scaling(0), {}, up), Mvad::eModelingFailure);
  EXPECT_TRUE(out.empty());
}

TEST(Instances, HideEachOtherWhereTheyArePlaced) {
  // Seen from +x, two circles of radius 2 with centres 2 apart: the nearer hides a third of the other.
  const Geometry ball = newSphere(2);
  // The null placement leaves the first ball at the origin, while this one moves the second 10
  // towards the eye and 2 sideways.
  const MvGeMatrix3d nearer = MvGeMatrix3d::translation({10, 2, 0});
  MvDbEntityArray visible, hidden;
  ASSERT_EQ(
      geometryCreator()->computeHiddenLinesOfInstances(solidsOf({ball, ball}), {nullptr, &nearer}, {50, 0, 0}, {},
                                                       {0, 0, -7}, {1, 0, 0}, visible, hidden, false, true, false, 0),
      Mvad::eOk);
  EXPECT_EQ(kindsOf(visible), "Arc 1, Circle 1");
  ASSERT_EQ(kindsOf(hidden), "Arc 1");
  EXPECT_NEAR(lengthOf(hidden), 4 * kPi / 3, 1e-5);
  EXPECT_NEAR(lengthOf(visible) + lengthOf(hidden), 8 * kPi, 1e-5);
  // Curves come out in the plane's own coordinates: the farther ball, at the world's origin, lies
  // 7 above the plane's origin at z = -7, so its centre has y = 7.
  EXPECT_TRUE(isAt(dynamic_cast<MvDbArc&>(*hidden[0]).center(), {0, 7, 0}));
  // Placing an instance must not move the body that it shares with others.
  EXPECT_TRUE(isAt(centroidOf(ball), {}));
}

TEST(Instances, InPerspectiveFartherThingsAreSmaller) {
  const auto seenFromAbove = [](const Geometry& body) {
    Drawing drawing;
    geometryCreator()->computeHiddenLinesOfInstances(solidsOf({body}), {nullptr}, {0, 0, 10}, {}, {}, {0, 0, 1},
                                                     drawing.visible, drawing.hidden, false, true, true, 1);
    return drawing;
  };
  // The near face, half way to the eye, doubles in size; the four edges that run away from it show.
  const Drawing box = seenFromAbove(newBox({-1, -1, 0}, {1, 1, 5}));
  // The magnification is 10 / (10 - z), so the top at z = 5 is drawn 4 by 4.
  EXPECT_NEAR(lengthOf(box.visible), 16, 1e-6);
  // The base lies in the picture plane and keeps its border of 8. Each upright edge is drawn from
  // (1, 1) to (2, 2) or its mirror image, sqrt(2) long.
  EXPECT_NEAR(lengthOf(box.hidden), 8 + 4 * std::sqrt(2.0), 1e-6);

  const Drawing ball = seenFromAbove(newSphere(6));
  EXPECT_EQ(kindsOf(ball.visible), "Polyline 1");
  // The sight lines touching the ball have a sine of 6/10, hence a tangent of 0.75, and meet the
  // plane 10 away at radius 7.5.
  EXPECT_TRUE(isClose(lengthOf(ball.visible), kTwoPi * 7.5, 1e-3));

  EXPECT_TRUE(seenFromAbove(newSphere(11)).visible.empty()) << "the eye is inside";
}

TEST(Silhouettes, LeaveOutWhatIsHidden) {
  MvDbEntityArray curves;
  ASSERT_EQ(geometryCreator()->computeSilhouettes(solidsOf({newSphere(2), newBox({0, -5, 3}, {6, 5, 4})}), {0, 0, 50},
                                                  {}, {0, 0, 1}, curves),
            Mvad::eOk);
  EXPECT_EQ(kindsOf(curves), "Arc 1, Line 4");
  // The box covers the half of the circle with x > 0; that half is left out, and 2 pi of the
  // circle's 4 pi remains.
  EXPECT_NEAR(lengthOf<MvDbArc>(curves), kTwoPi, 1e-5);
}

TEST(ProjectOntoPlane, PutsItsOwnCurvesInThePlaneTheVisibleOnesFirst) {
  // The body carries its place as a transform.
  const Geometry body = newCylinder(2, 5);
  ASSERT_TRUE(api_transform_entity(body->body(), translate_transf({7, 8, 9})).ok());
  const MvGePlane plane({1, 2, 3}, MvGeVector3d(3, 4, 5));
  const auto earlier = MvDbLine::createObject(MvGePoint3d(), MvGePoint3d(1, 0, 0));

  MvDbEntityArray visible, all{earlier};
  ASSERT_EQ(body->projectOntoPlane(plane, visible, false), Mvad::eOk);
  ASSERT_EQ(body->projectOntoPlane(plane, all, true), Mvad::eOk);
  // Results are appended: an entity already in the array is neither projected nor removed.
  EXPECT_EQ(earlier->endPoint(), MvGePoint3d(1, 0, 0));
  ASSERT_EQ(kindsOf(visible), "Ellipse 2, Line 2");
  // The earlier line, the four visible curves and one hidden ellipse, the far half of the lower
  // rim. Being hidden it comes last, which the next check relies on; its centre is 9 - 2.5 = 6.5
  // high.
  ASSERT_EQ(all.size(), 6U);
  EXPECT_TRUE(isAt(dynamic_cast<MvDbEllipse&>(*all.back()).center(), plane.closestPointTo({7, 8, 6.5})));
  for (const MvDbEntityPtr& entity : visible) EXPECT_NEAR(plane.distanceTo(curveOf(entity)->evalPoint(1)), 0, 1e-9);

  EXPECT_EQ(emptyGeometry()->projectOntoPlane(plane, all, true), Mvad::eInvalidInput);
}

TEST(ProjectOntoPlane, KeepsTheSmoothEdgesThatAreTheOutline) {
  MvDbEntityArray curves;
  ASSERT_EQ(roundedBox()->projectOntoPlane(MvGePlane(), curves, true), Mvad::eOk);
  // Hidden curves are asked for as well, yet the smooth edges inside the outline don't appear.
  EXPECT_EQ(kindsOf(curves), "Arc 4, Line 4");
}

}  // namespace
