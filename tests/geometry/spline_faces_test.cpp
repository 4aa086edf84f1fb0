/*
 * Checks two geometry helpers on bodies from the running modeler. One rebuilds a single face so
 * that its edges are all of the par-int-curve kind, and the test compares validity, area and edge
 * count with the source sheet. The other measures the distance between two curves and reports the
 * nearest points and their parameters.
 */
#include <cmath>

#include "geometry/curve_distance.h"
#include "geometry/single_face.h"
#include "geometry/trimmed_splines.h"
#include "kernel/query.h"
#include "mv/ge/constants.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

TEST(FaceWithPcurves, HasEveryEdgeOfTheOriginalWhateverItsCurve) {
  // The cylinder is longer than the box is high, so it cuts a hole and the loop meets a curved
  // face besides the planar ones.
  const Geometry solid = differenceOf(newBox(4, 4, 2), newCylinder(1, 9));
  for (int index = 1; index <= countsOf(solid).faces; ++index) {
    const Geometry sheet = sheetOfFaces(solid, {index});
    FACE* face = singleFaceOf(sheet->body());
    EXPECT_FALSE(allEdgesParIntCur(face));
    const Owned<BODY> body = buildFaceWithPcurves(face);
    ASSERT_TRUE(body);
    EXPECT_TRUE(allEdgesParIntCur(singleFaceOf(body.get())));
    const Geometry rebuilt = geometryOfBody(body.get());
    EXPECT_TRUE(isValid(rebuilt));
    EXPECT_TRUE(isClose(areaOf(rebuilt), areaOf(sheet)));
    // A face that is not planar comes back with one edge more than the sheet it was built from.
    const int seams = is_planar_face(face) ? 0 : 1;
    EXPECT_EQ(countsOf(rebuilt).edges, countsOf(sheet).edges + seams);
  }
  // A body with several faces has no single face to return. A sphere has one, but no body is built
  // from it.
  EXPECT_FALSE(singleFaceOf(solid->body()));
  EXPECT_FALSE(buildFaceWithPcurves(singleFaceOf(newSphere(1)->body())));
}

TEST(CurveDistance, GivesTheNearestPointsAndTheirParameters) {
  const ellipse circle({0, 0, 0}, {0, 0, 1}, {2, 0, 0});
  straight line({-1, 5, 4}, {1, 0, 0});
  SPAposition onCircle, onLine;
  // The -1 is a value no distance can have, so it shows whether the call wrote its output.
  double distance = -1, angle = 0, along = 0;
  curveCurveDistance(circle, line, onCircle, onLine, distance);
  EXPECT_EQ(distance, -1) << "the line has no ends";

  // With ends the line is accepted. Its point at parameter 1 is (0, 5, 4), which lies 3 in y and 4
  // in z from (0, 2, 0) on the circle, hence the distance 5 at angle pi/2.
  line.limit({-3, 3});
  curveCurveDistance(circle, line, onCircle, onLine, distance, &angle, &along);
  EXPECT_NEAR(distance, 5, 1e-9);
  EXPECT_TRUE(same_point(onCircle, {0, 2, 0}, 1e-6) && same_point(onLine, {0, 5, 4}, 1e-6));
  EXPECT_NEAR(angle, kHalfPi, 1e-6);
  EXPECT_NEAR(along, 1, 1e-6);
}

}  // namespace
