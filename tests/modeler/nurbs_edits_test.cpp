/*
 * Tests edits of spline surfaces held in modeler bodies: knots, rows and columns, single control
 * points and whole nets, on plain, closed and trimmed faces. A typical case builds a surface,
 * edits it and passes it to isSheet with topology counts and an area worked out by hand, so an
 * edit must leave both the live body and its stored form right. Refused edits are checked by
 * comparing snapshotOf before and after, which catches a half-done change as well as a wrong
 * status. The last tests cover the trim state, which decides whether a face counts as cut and must
 * follow the body when that is replaced or cleared.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "attributes/appearance.h"
#include "geometry/body_space.h"
#include "geometry/entity_edits.h"
#include "geometry/single_face.h"
#include "geometry/trimmed_splines.h"
#include "kernel/query.h"
#include "modeler/modeler_geometry_full.h"
#include "modeler/placements.h"
#include "mv/db/color.h"
#include "mv/ge/constants.h"
#include "mv/gi/shell.h"
#include "mv/rx/stream.h"
#include "support/nurbs_surfaces.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using enum Mvad::ErrorStatus;
using enum SurfaceDirection;
using TrimState = KvModelerGeometryFull::NurbsTrimState;

// The downcast is unchecked, so it relies on each Geometry here holding a KvModelerGeometryFull.
// It is needed for the trim state, setNurbSurfaceData and setEntities.
KvModelerGeometryFull& full(const Geometry& geometry) { return static_cast<KvModelerGeometryFull&>(*geometry); }

// Runs the same checks on the body as it stands and on a copy that went through storage, so an
// edit that looks right in memory but is stored badly fails too. Counts are faces, edges and
// vertices, in that order: a plain four-sided patch is {1, 4, 4}.
testing::AssertionResult isSheet(const Geometry& geometry, const Counts& counts, double area) {
  for (const Geometry& form : {geometry, restoredCopyOf(geometry, kSab700)}) {
    if (auto valid = isValid(form); !valid) return valid;
    if (countsOf(form) != counts) return testing::AssertionFailure() << countsOf(form);
    if (auto close = isClose(areaOf(form), area); !close) return close;
  }
  return testing::AssertionSuccess();
}

MvGePoint3d pointAt(const Geometry& surface, double u, double v) {
  MvGePoint3d point;
  EXPECT_EQ(surface->evaluatePoint(u, v, point), eOk);
  return point;
}

// The face list and face data are fetched only because the call fills them; the tests look at the
// vertices alone.
MvGePoint3dArray meshPointsOf(const Geometry& geometry) {
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  EXPECT_EQ(geometry->getMeshData(nullptr, vertices, faceList, faceData), eOk);
  return vertices;
}

// The flat 3 x 3 patch, less a round hole and a square one.
constexpr double kPlateArea = 9 - kPi / 4 - 0.25;
// Four border edges, one circle and four sides of the square make 9 edges; 4 + 1 + 4 vertices go
// with them, as the circle has one vertex of its own.
constexpr Counts kPlateCounts{1, 9, 9};

// The drills are 9 high and centred on the plane of the patch, so they pass right through it. The
// square one covers 1.95 to 2.45 in x and y, and later tests look for its corner at 2.45. The
// patch maps u and v to x / 3 and y / 3.
Geometry drilledPlate() {
  const Geometry drills = unionOf(newCylinder(0.5, 9, {1, 1, 0}), newBox(0.5, 0.5, 9, {2.2, 2.2, 0}));
  Geometry plate = newNurbSurface(bicubicPatch(0));
  plate->setDoubleSided(true);
  return differenceOf(plate, drills);
}

TEST(NurbsEdits, AKnotLeavesTheShapeAsItIs) {
  for (const MvNurbSurfaceData& data : {bicubicPatch(2), quarterCylinder(2, 5)}) {
    // The translation stays with the body, so the knot edits must also cope with a surface that is
    // not at its own origin.
    const Geometry original = withTransform(newNurbSurface(data), MvGeMatrix3d::translation({1, 2, 3}));
    const Geometry surface = copyOf(original);
    const ENTITY* face = singleFaceOf(surface->body());
    // Only the first 0.4 adds a knot. The repeat, both ends of the domain and the 7.0 outside it
    // are accepted without effect, which is why numU grows by just one below.
    for (const double knot : {0.4, 0.4, 0.0, 1.0, 7.0}) EXPECT_EQ(surface->insertKnot(knot, kU), eOk);
    EXPECT_EQ(surface->insertKnot(0.7, kV), eOk);
    EXPECT_EQ(surface->insertKnot(NAN, kV), eInvalidInput);

    EXPECT_EQ(nurbDataOf(surface).numU, data.numU + 1);
    EXPECT_EQ(nurbDataOf(surface).numV, data.numV + 1);
    for (const double t : {0.1, 0.55, 1.0})
      EXPECT_TRUE(isAt(pointAt(surface, t, 0.6), pointAt(original, t, 0.6), 1e-12));
    EXPECT_TRUE(isSheet(surface, {1, 4, 4}, areaOf(original)));
    // The face entity must be the same object as before, so that pointers and attributes tied to
    // it stay good.
    EXPECT_EQ(singleFaceOf(surface->body()), face);
  }
}

TEST(NurbsEdits, RowsAndColumnsComeAndGo) {
  const Geometry surface = newNurbSurface(bicubicPatch(0));
  // A row runs along V and needs one point for each of the numV columns, here 4. The column has 5
  // points because it goes in after the row has raised numU from 4 to 5.
  const MvGePoint3dArray row{{1.5, 0, 0}, {1.5, 1, 0}, {1.5, 2, 0}, {1.5, 3, 0}};
  const MvGePoint3dArray column{{0, 0.5, 0}, {1, 0.5, 0}, {1.5, 0.5, 0}, {2, 0.5, 0}, {3, 0.5, 0}};
  EXPECT_EQ(surface->insertControlPointsAtU(0.5, row, {}), eOk);
  EXPECT_EQ(surface->insertControlPointsAtV(0.2, row, {}), eInvalidInput);
  EXPECT_EQ(surface->insertControlPointsAtV(0.2, column, {}), eOk);
  // A parameter outside the domain succeeds and changes nothing: vKnots gains 0.2 and no other
  // value.
  EXPECT_EQ(surface->insertControlPointsAtV(4, column, {}), eOk);
  MvNurbSurfaceData data = nurbDataOf(surface);
  EXPECT_EQ(data.uKnots.values(), (MvDoubleArray{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  EXPECT_EQ(data.vKnots.values(), (MvDoubleArray{0, 0, 0, 0, 0.2, 1, 1, 1, 1}));
  // Points are stored row by row, at i * numV + j. The new row has index 2, and its point 2 has
  // moved to j = 3 because the column went in at j = 1.
  EXPECT_EQ(data.controlPoints[2 * 5 + 3], row[2]);
  EXPECT_EQ(data.controlPoints[4 * 5 + 1], column[4]);
  EXPECT_TRUE(isSheet(surface, {1, 4, 4}, 9));

  EXPECT_EQ(surface->removeControlPointsAtV(1), eOk);
  EXPECT_EQ(surface->removeControlPointsAtU(2), eOk);
  // With four rows left, -1 and 4 are both outside. Like knots outside the domain, they are
  // accepted and ignored.
  for (const int outside : {-1, 4}) EXPECT_EQ(surface->removeControlPointsAtU(outside), eOk);
  EXPECT_EQ(nurbDataOf(surface).controlPoints, bicubicPatch(0).controlPoints);

  // A single span loses a degree with each row, down to a straight line.
  for (const int degree : {2, 1}) {
    // Dropping row 0 first leaves x from 1 to 3, an area of 3 * 2, then x from 2 to 3, an area of
    // 3 * 1. At degree 1 the two rows left are the fewest possible, so the next removal is
    // refused.
    EXPECT_EQ(surface->removeControlPointsAtU(0), eOk);
    EXPECT_EQ(nurbDataOf(surface).degreeU, degree);
    EXPECT_TRUE(isSheet(surface, {1, 4, 4}, 3 * degree));
  }
  EXPECT_EQ(surface->removeControlPointsAtU(0), eInvalidInput);
}

TEST(NurbsEdits, ARemovedRowTakesAKnotNearIt) {
  const Geometry surface = newNurbSurface(bicubicPatch(1));
  for (const double knot : {0.2, 0.4, 0.6, 0.8}) surface->insertKnot(knot, kU);
  const double dropped[] = {0.2, 0.2, 0.2, 0.6, 0.8, 0.8, 0.8, 0.8};
  for (int row = 0; row < 8; ++row) {
    // Each row is removed from a fresh copy, so the indices and knots of one round do not shift
    // those of the next.
    const Geometry copy = copyOf(surface);
    EXPECT_EQ(copy->removeControlPointsAtU(row), eOk);
    EXPECT_EQ(nurbDataOf(copy).uKnots.length(), 11);
    EXPECT_FALSE(nurbDataOf(copy).uKnots.values().contains(dropped[row])) << row;
  }
}

// On a rational surface an inserted column needs one positive weight for each point: two weights
// for three points, or a negative one, are refused.
TEST(NurbsEdits, ARationalRowNeedsItsWeights) {
  const Geometry surface = newNurbSurface(quarterCylinder(2, 5));
  const MvGePoint3dArray column{{2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
  EXPECT_EQ(surface->insertControlPointsAtV(0.5, column, {1, 1}), eInvalidInput);
  EXPECT_EQ(surface->insertControlPointsAtV(0.5, column, {1, -1, 1}), eInvalidInput);
  // These are the cylinder's own arc points and weights at height 1, so the shape stays the same
  // and only its heights are spaced anew: v = 0.5 now lies at z = 1 instead of 2.5. The area stays
  // a quarter of 2 * kPi * 2 * 5.
  EXPECT_EQ(surface->insertControlPointsAtV(0.5, column, {1, std::sqrt(0.5), 1}), eOk);
  EXPECT_TRUE(isAt(pointAt(surface, 0.5, 0.5), {std::sqrt(2.0), std::sqrt(2.0), 1}));
  EXPECT_TRUE(isSheet(surface, {1, 4, 4}, 5 * kPi));
}

TEST(NurbsEdits, ACornerTakesItsVertexEdgesBoxAndMeshAlong) {
  MvNurbSurfaceData square{1, 1, false, 2, 2, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}};
  square.uKnots = square.vKnots = {0, 0, 1, 1};
  const Geometry surface = withTransform(newNurbSurface(square), MvGeMatrix3d::translation({0, 0, 2}));
  // Control points are given in world coordinates, so the corner carries the z = 2 of the body's
  // translation.
  const MvGePoint3d corner(3, 2, 2);
  const MvDbSubentId vertex = vertexAt(surface, {1, 1, 2});
  const std::vector<EDGE*> edges = entities_of<EDGE>(surface->body());
  // Asking for the mesh before the edit matters: a mesh kept from this call would lack the new
  // corner and fail the same question below.
  EXPECT_FALSE(meshPointsOf(surface).contains(corner));

  EXPECT_EQ(surface->setControlPointAt(1, 1, corner, 1), eOk);
  // The outline (0,0), (1,0), (3,2), (0,1) encloses (2 + 3) / 2 = 2.5.
  EXPECT_TRUE(isSheet(surface, {1, 4, 4}, 2.5));
  // The vertex keeps its subentity id and the edges keep their addresses, so references held from
  // outside survive the move.
  EXPECT_EQ(vertexAt(surface, corner), vertex);
  EXPECT_EQ(entities_of<EDGE>(surface->body()), edges);
  EXPECT_TRUE(isAt(extentsOf(surface).maxPoint(), corner));
  EXPECT_TRUE(meshPointsOf(surface).contains(corner));

  const std::string before = snapshotOf(surface);
  EXPECT_EQ(surface->setControlPointAt(2, 0, corner, 1), eInvalidIndex);
  EXPECT_EQ(surface->setControlPointAt(0, -1, corner, 1), eInvalidIndex);
  EXPECT_EQ(surface->setControlPointAt(0, 0, corner, 0), eInvalidInput);
  EXPECT_EQ(surface->setControlPointAt(0, 0, {NAN, 0, 0}, 1), eInvalidInput);
  EXPECT_EQ(surface->setControlPoints(2, 2, {corner}), eInvalidInput);
  // Four points do match 1 x 4, but the surface is 2 x 2, so the count alone is not enough: the
  // shape of the net has to fit.
  EXPECT_EQ(surface->setControlPoints(1, 4, square.controlPoints), eInvalidInput);
  EXPECT_EQ(snapshotOf(surface), before);

  // A side shrinks to a point, and spreads again.
  EXPECT_EQ(surface->setControlPointAt(1, 1, {1, 0, 2}, 1), eOk);
  // The corner lands on (1,0), so one edge and one vertex vanish and a triangle of area 0.5 is
  // left. Moving it away again must bring both back.
  EXPECT_TRUE(isSheet(surface, {1, 3, 3}, 0.5));
  EXPECT_EQ(surface->setControlPointAt(1, 1, {1, 1, 2}, 1), eOk);
  EXPECT_TRUE(isSheet(surface, {1, 4, 4}, 1));
}

TEST(NurbsEdits, SeamsAndPolesFollowTheNet) {
  // Picks the largest face, which for the cylinder is the round side (20 kPi) rather than an end
  // (4 kPi each).
  const auto mantleOf = [](const Geometry& solid) {
    const std::vector<Geometry> surfaces = nurbSurfacesOf(solid);
    return *std::ranges::max_element(surfaces, {}, areaOf);
  };
  const Geometry tube = mantleOf(newCylinder(2, 5)), ball = mantleOf(newSphere(3)), ring = mantleOf(newTorus(5, 1));
  // V runs round these surfaces, so j = 0 lies on the seam and j = 3 away from it; i = 0 on the
  // ball is a pole. Moving a seam point parts the two sides and turns one edge into two: a tube
  // goes from {1, 3, 2} to {1, 4, 4}. A spread pole gains a border edge, while the ball's seam
  // stays closed.
  const struct {
    const char* name;
    Geometry surface;
    int i, j;
    Counts counts;
  } cases[] = {{"a tube stays closed", tube, 0, 3, {1, 3, 2}},   {"a tube opens", tube, 0, 0, {1, 4, 4}},
               {"a ball stays closed", ball, 2, 3, {1, 1, 2}},   {"a ball's seam opens", ball, 2, 0, {1, 2, 2}},
               {"a ball's pole spreads", ball, 0, 3, {1, 2, 2}}, {"a ring stays closed", ring, 3, 3, {1, 2, 1}},
               {"a ring opens one way", ring, 3, 0, {1, 3, 2}}};
  for (const auto& [name, original, i, j, counts] : cases) {
    SCOPED_TRACE(name);
    const Geometry surface = copyOf(original);
    MvGePoint3d point;
    double weight = 0;
    bool rational = false;
    surface->getControlPointAt(i, j, point, weight, rational);
    EXPECT_EQ(surface->setControlPointAt(i, j, point + MvGeVector3d(0.3, 0.2, -0.1), weight), eOk);
    // The same net, taken as plain data, covers the same area.
    const Geometry whole = newNurbSurface(nurbDataOf(surface));
    EXPECT_TRUE(isValid(whole));
    EXPECT_TRUE(isSheet(surface, counts, areaOf(whole)));
    // Guards against a move that did nothing, which would otherwise pass the checks on closed
    // shapes.
    EXPECT_FALSE(isClose(areaOf(surface), areaOf(original)));
  }
}

TEST(TrimmedNurbs, KeepsItsTrimThroughEditsAndStorage) {
  Geometry plate = drilledPlate();
  ASSERT_TRUE(isSheet(plate, kPlateCounts, kPlateArea));
  ASSERT_TRUE(std::ranges::any_of(entities_of<EDGE>(plate->body()), is_linear_edge));
  setEntityColor(singleFaceOf(plate->body()), MvCmColor(1, 2, 3));

  // Sheared and stretched, so that the round hole is no circle any more.
  MvGePoint3dArray points = bicubicPatch(0).controlPoints;
  // Along x the map gives (2, 0, 0) and along y (1, 3, 4). Their cross product (0, -8, 6) has
  // length 10, hence the tenfold area below.
  for (MvGePoint3d& point : points) point = {2 * point.x + point.y, 3 * point.y, 4 * point.y};
  EXPECT_EQ(plate->setControlPoints(4, 4, points), eOk);
  EXPECT_TRUE(isSheet(plate, kPlateCounts, 10 * kPlateArea));

  plate = restoredCopyOf(plate, kSab700);
  const FACE* face = singleFaceOf(plate->body());
  // After the stretch the edges are curves in the face's parameter space, and storage must keep
  // them so, or they could not follow the next change of the net.
  EXPECT_TRUE(allEdgesParIntCur(face));
  EXPECT_EQ(plate->setControlPoints(4, 4, bicubicPatch(3).controlPoints), eOk);
  EXPECT_EQ(singleFaceOf(plate->body()), face);
  EXPECT_TRUE(entityHasAttribKind(face, AttribKind::kAnyColor));
  // The trim stays put in u and v, so the square's corner from x = y = 2.45 is found wherever the
  // bent surface takes 2.45 / 3.
  EXPECT_NO_THROW(vertexAt(plate, pointAt(plate, 2.45 / 3, 2.45 / 3)));

  // The height is h * u^2 * v^3, so only points (2, 3) and (3, 3) lie off the plane, at h / 3 = 1
  // and h = 3. Setting these two to zero flattens the patch and must bring back the first area.
  EXPECT_EQ(plate->setControlPointAt(3, 3, {3, 3, 0}, 1), eOk);
  EXPECT_EQ(plate->setControlPointAt(2, 3, {2, 3, 0}, 1), eOk);
  EXPECT_TRUE(isSheet(plate, kPlateCounts, kPlateArea));
}

TEST(TrimmedNurbs, AClosedFaceKeepsItsSeamAndHoles) {
  const Geometry bar = differenceOf(newCylinder(2, 6), rotated(newCylinder(1, 9), kHalfPi, {0, 1, 0}));
  for (const Geometry& surface : nurbSurfacesOf(bar)) {
    if (full(surface).getNurbsTrimState() != TrimState::kTrimmed) continue;
    const Counts counts = countsOf(surface);
    const double area = areaOf(surface);
    MvNurbSurfaceData data = nurbDataOf(surface);
    // A negative scale also mirrors the surface, so the loops and the face's side have to stay
    // consistent while the area grows by 2 * 2.
    data.controlPoints = transformArray(data.controlPoints, MvGeMatrix3d::scaling(-2));
    EXPECT_EQ(full(surface).setNurbSurfaceData(data), eOk);
    EXPECT_TRUE(isSheet(surface, counts, 4 * area));
  }
}

TEST(TrimmedNurbs, AnEdgeMayPassThroughAPole) {
  // The tool's flat side passes through (0, 0, 2), the top of the ball, tilted by 0.4, so the cut
  // edge runs through the pole.
  const Geometry tool = rotated(newBox(9, 9, 9, {4.5, 0, 0}), 0.4, {0, 1, 0});
  const std::vector<Geometry> surfaces = nurbSurfacesOf(differenceOf(newSphere(2), moved(tool, {0, 0, 2})));
  const Geometry cap = *std::ranges::max_element(surfaces, {}, areaOf);
  const MvNurbSurfaceData data = nurbDataOf(cap);
  const Counts counts = countsOf(cap);
  EXPECT_EQ(cap->setControlPoints(data.numU, data.numV, transformArray(data.controlPoints, MvGeMatrix3d::scaling(2))),
            eOk);
  // The cut lies 2 * sin(0.4) from the centre, so the cap has the area 2 kPi * 2 * 2 * (1 -
  // sin(0.4)), and doubling the size makes it four times that.
  EXPECT_TRUE(isSheet(cap, counts, 32 * kPi * (1 - std::sin(0.4))));
}

TEST(TrimmedNurbs, StaysAsItWasWhenTheDataWillNotDo) {
  const Geometry plate = drilledPlate();
  const std::string before = snapshotOf(plate);
  MvNurbSurfaceData data = bicubicPatch(1);
  // A well-formed knot vector, but its domain ends at 0.5 while the trimmed face reaches to u = 1.
  // The data passes the input checks and fails only in the modeling, which must then leave the
  // plate as it was.
  data.uKnots = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5};
  EXPECT_EQ(full(plate).setNurbSurfaceData(data), eModelingFailure);
  data.controlPoints.removeLast();
  EXPECT_EQ(full(plate).setNurbSurfaceData(data), eInvalidInput);
  EXPECT_EQ(snapshotOf(plate), before);
}

MvGePoint3dArray lineOfPoints(int count) {
  MvGePoint3dArray points;
  for (int i = 0; i < count; ++i) points.append({i * 0.2, i * 0.1, 0});
  return points;
}

// A net on one line or at one point spans no surface, trimmed or not.
TEST(NurbsEdits, ANetWithoutAreaIsRefused) {
  MvGePoint3dArray atAPoint;
  for (int i = 0; i < 16; ++i) atAPoint.append({1, 2, 3});
  for (const Geometry& sheet : {newNurbSurface(bicubicPatch(0)), drilledPlate()}) {
    for (const MvGePoint3dArray& points : {lineOfPoints(16), atAPoint}) {
      const std::string before = snapshotOf(sheet);
      EXPECT_EQ(sheet->setControlPoints(4, 4, points), eInvalidInput);
      EXPECT_EQ(snapshotOf(sheet), before);
    }
  }
}

// Values that the net cannot take are refused before the body's transform goes into its geometry.
TEST(NurbsEdits, ARefusalKeepsTheBodyTransform) {
  const MvGeMatrix3d placement = MvGeMatrix3d::rotation(0.5, {1, 2, 3}, {4, 5, 6}) * MvGeMatrix3d::scaling(2);
  // In turn: a row past the end, a negative column, a shape that does not fit, a net without area,
  // a row one point short and a knot that is no number.
  const std::function<Mvad::ErrorStatus(const Geometry&)> refusals[] = {
      [](const Geometry& g) {
        return g->setControlPointAt(4, 0, {1, 2, 3}, 1);
      },
      [](const Geometry& g) {
        return g->setControlPointAt(0, -1, {1, 2, 3}, 1);
      },
      [](const Geometry& g) { return g->setControlPoints(4, 5, bicubicPatch(0).controlPoints); },
      [](const Geometry& g) { return g->setControlPoints(4, 4, lineOfPoints(16)); },
      [](const Geometry& g) { return g->insertControlPointsAtU(0.5, lineOfPoints(3), {}); },
      [](const Geometry& g) { return g->insertKnot(NAN, kU); },
  };
  for (const Geometry& sheet : {newNurbSurface(bicubicPatch(1)), drilledPlate()}) {
    for (const auto& refuse : refusals) {
      const Geometry placed = withTransform(sheet, placement);
      const std::string before = snapshotOf(placed);
      // The status is only required to be a failure, since bad indices and bad values report
      // different codes.
      EXPECT_NE(refuse(placed), eOk);
      EXPECT_EQ(snapshotOf(placed), before);
    }
  }
}

TEST(TrimState, GoesByTheShareOfTheArea) {
  // The box is 6 * share wide and 1.5 deep, so the hole takes 9 * share out of the area of 9. A
  // share of 0.02 cuts 0.12 x 1.5 = 0.18.
  const auto withHole = [](double share) {
    return differenceOf(newNurbSurface(bicubicPatch(0)), newBox(3 * share / 0.5, 1.5, 1, {1.5, 1.5, 0}));
  };
  EXPECT_EQ(full(withHole(0.005)).getNurbsTrimState(), TrimState::kUntrimmed);
  EXPECT_EQ(full(withHole(0.02)).getNurbsTrimState(), TrimState::kTrimmed);
  EXPECT_EQ(full(newBox(1, 1, 1)).getNurbsTrimState(), TrimState::kUnknown);
  EXPECT_EQ(full(withTransform(newNurbSurface(bicubicPatch(1)), MvGeMatrix3d::scaling(2))).getNurbsTrimState(),
            TrimState::kUntrimmed);
}

TEST(TrimState, DoesNotOutliveTheBody) {
  const Geometry plate = drilledPlate();
  // Two ways to give a geometry a new body: reading a stored one, and handing over a copy whose
  // ownership is released to setEntities.
  const std::function<void(const Geometry&)> replacements[] = {
      [&](const Geometry& held) {
        held->readSat(MvMemoryStream::createFrom(storedFormOf(plate, kSab700)).get(), nullptr, true);
      },
      [&](const Geometry& held) { full(held).setEntities({copyBody(plate->body()).release()}, kSab700); }};
  for (const auto& replace : replacements) {
    const Geometry held = newNurbSurface(bicubicPatch(1));
    replace(held);
    // A state left over from the untrimmed patch would let this edit rebuild the face without its
    // holes; the nine edges show that it was worked out anew.
    EXPECT_EQ(held->setControlPoints(4, 4, bicubicPatch(0).controlPoints), eOk);
    EXPECT_EQ(countsOf(held), kPlateCounts);
    held->clear();
    EXPECT_EQ(full(held).getNurbsTrimState(), TrimState::kUnknown);
  }
}

}  // namespace
