/*
 * Checks where points lie in a solid, where lines cross it, and what a thick ray hits. Simple
 * bodies are compared with answers written out as letters and numbers, while faceted and sampled
 * solids are probed with random rays and with points set just off their faces. placeOf and hitsOf
 * make most of the queries and also check that these succeed. Several tests repeat their cases
 * under a placement or with another file tolerance, since neither the position of a body nor the
 * digits of its file may change the answer unduly.
 */
#include "kernel/containment.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "br/line_containment.h"
#include "sample_bodies.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

using enum MvBr::PointContainment;

// Body, face, edge, vertex or nothing.
char kindOf(const std::unique_ptr<MvBrEntity>& entity) { return entity ? "BFEV"[idOf(*entity).type()] : '-'; }

std::pair<MvBr::PointContainment, char> placeOf(const MvGePoint3d& point, const MvBrEntity& entity) {
  MvBr::PointContainment containment{};
  std::unique_ptr<MvBrEntity> container;
  EXPECT_EQ(entity.getPointContainment(point, containment, container), Mvad::eOk);
  return {containment, kindOf(container)};
}

// The default for `wanted` sets no practical limit on the number of hits.
MvArray<MvBrHit> hitsOf(const MvGeLinearEnt3d& line, const MvBrEntity& entity, uint32_t wanted = UINT32_MAX) {
  MvArray<MvBrHit> hits;
  EXPECT_EQ(entity.getLineContainment(line, wanted, hits), Mvad::eOk);
  return hits;
}

// For each hit the kind of entity met, its x, and the kind entered if there is one.
std::string textOf(const MvArray<MvBrHit>& hits, const MvGeMatrix3d& back = {}) {
  std::ostringstream text;
  for (const MvBrHit& hit : hits) {
    // Taking the point back to the untransformed body lets one expected text serve each placement.
    // Rounding to four decimals hides the noise of that trip, and adding 0.0 turns a negative zero
    // into a plain one, which would otherwise print as -0.
    text << (&hit == &hits[0] ? "" : " ") << kindOf(hit.entityHit)
         << std::round((back * hit.point).x * 1e4) / 1e4 + 0.0;
    if (hit.entityEntered) text << '>' << kindOf(hit.entityEntered);
  }
  return text.str();
}

// The second placement scales by -2 first, then turns and moves. A negative scale also mirrors the
// body, so mistakes in the sides of faces show up as inside and outside swapped.
const MvGeMatrix3d kPlacements[] = {
    {}, MvGeMatrix3d::translation({7, -20, 3}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3}) * MvGeMatrix3d::scaling(-2)};

TEST(PointContainment, NamesWhatHoldsThePoint) {
  const Geometry cube = hollowCube(), cylinder = newCylinder(2, 4), cone = newCone(2, 0, 4), torus = newTorus(5, 2);
  // The notch splits one side of the top face into two edges on one line.
  const Geometry notched = differenceOf(newBox(10, 10, 10), newBox(2, 2, 2, {0, 5, 5}));
  const Geometry sheet = newPolygon({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}});
  // The cube has its outer faces at 5 and its inner wall at 3 along the axes, so (4, 4, 0) is in
  // the material and the origin, in the cavity, is outside. The tip of the cone is reported as
  // part of a face, not as a vertex. The sheet encloses nothing: a point is on it or outside.
  const struct {
    Geometry body;
    MvGePoint3d point;
    MvBr::PointContainment containment;
    char container;
  } cases[] = {
      {cube, {4, 4, 0}, kInside, 'B'},         {cube, {4.99999, 0, 0}, kInside, 'B'},
      {cube, {5.00001, 0, 0}, kOutside, '-'},  {cube, {0, 0, 0}, kOutside, '-'},
      {cube, {5, 1, 2}, kOnBoundary, 'F'},     {cube, {5, 5, 2}, kOnBoundary, 'E'},
      {cube, {5, 5, -5}, kOnBoundary, 'V'},    {cube, {5, 5, 6}, kOutside, '-'},
      {cube, {3, 0, 0}, kOnBoundary, 'F'},     {cube, {-3, 0, 0}, kOnBoundary, 'F'},
      {cube, {0, 0, 3}, kOnBoundary, 'F'},     {cylinder, {2, 0, 1}, kOnBoundary, 'F'},
      {cylinder, {0, 2, 2}, kOnBoundary, 'E'}, {cylinder, {0, 2, 2.5}, kOutside, '-'},
      {cone, {0, 0, 2}, kOnBoundary, 'F'},     {cone, {0, 0, 1.999}, kInside, 'B'},
      {cone, {0, 0, 2.001}, kOutside, '-'},    {torus, {7, 0, 0}, kOnBoundary, 'F'},
      {torus, {0, 0, 0}, kOutside, '-'},       {notched, {0, 5, 5}, kOutside, '-'},
      {sheet, {1, 1, 0}, kOnBoundary, 'F'},    {sheet, {1, 1, -1}, kOutside, '-'},
  };
  for (const MvGeMatrix3d& placement : kPlacements) {
    for (const auto& [body, point, containment, container] : cases) {
      const Geometry placed = withTransform(body, placement);
      EXPECT_EQ(placeOf(placement * point, brepOf(placed)), std::pair(containment, container))
          << point.x << ' ' << point.y << ' ' << point.z;
    }
  }

  MvBr::PointContainment containment{};
  std::unique_ptr<MvBrEntity> container;
  // Both points are on the same line but on different edges, as the notch takes away x from -1 to
  // 1 between them. Matching the curve alone could name the wrong one.
  for (const double x : {-3, 3}) {
    brepOf(notched).getPointContainment({x, 5, 5}, containment, container);
    EXPECT_EQ(idOf(*container), edgeAt(notched, {x, 5, 5}));
  }
  EXPECT_EQ(brepOf(cube).getPointContainment({NAN, 0, 0}, containment, container), Mvad::eUninitialisedObject);
}

TEST(PointContainment, CurvedSolidsFarFromTheOriginHoldTheirPoints) {
  // Squares of coordinates near 1e6 are near 1e12, where neighbouring doubles are about 1e-4
  // apart. A computation that does not work relative to the solid would lose the digits needed
  // here.
  const MvGePoint3d far(1e6, 1e6, -1e6);
  for (const Geometry& solid : {newSphere(4, far), newCylinder(2, 40, far), newCone(4, 0, 40, far)}) {
    const MvBrBrep brep = brepOf(solid);
    // Points with x below 4 are within the sphere, the cylinder of radius 2 and the cone, whose
    // radius is about 2 at this height; 4.1 is beyond all three.
    for (const double x : {-1.3, 0.2, 0.9, 4.1}) {
      EXPECT_EQ(placeOf(far + MvGeVector3d(x, 0.3, 0.1), brep).first, x < 4 ? kInside : kOutside) << x;
    }
  }
}

// Points beside each face, near its vertices and in its middle: those `offset` beyond it along its outward normal.
MvGePoint3dArray pointsBesideFaces(const MvBrBrep& brep, double offset) {
  MvGePoint3dArray points;
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    const std::unique_ptr<MvGeSurface> surface = face.getSurface();
    MvGePoint3dArray corners;
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
      for (const MvBrVertex& vertex : MvBrLoopVertexTraverser(loop)) corners.append(vertex.getPoint());
    }
    MvGeVector3d middle;
    // The mean over the corners of all the face's loops. The way from a corner to it must stay in
    // the face, as it does in a convex one. A face without vertices contributes no points.
    for (const MvGePoint3d& corner : corners) middle += corner.asVector() / corners.size();
    for (const MvGePoint3d& corner : corners) {
      // A share of 0.002 stays right beside the corner, and 1.0 reaches the middle itself, once
      // per corner.
      for (const double share : {0.002, 0.05, 0.5, 1.0}) {
        // Going through the parameters drops the point onto the surface, so the offset counts from
        // the face and not from a vertex that may lie slightly off it.
        const MvGePoint2d uv = surface->paramOf(corner + (MvGePoint3d() + middle - corner) * share);
        const MvGeSurface::Evaluation there = surface->evaluate(uv);
        // The surface normal is turned round where the face runs against its surface, so that a
        // positive offset always leads out of the solid.
        points.append(there.point + (face.getOrientToSurface() ? there.normal : -there.normal) * offset);
      }
    }
  }
  return points;
}

// Halfway between each two neighbours of a face's loops, `offset` beyond the face.
MvGePoint3dArray pointsBesideSides(const MvBrBrep& brep, double offset) {
  MvGePoint3dArray points;
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    const std::unique_ptr<MvGeSurface> surface = face.getSurface();
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
      MvGePoint3dArray corners;
      for (const MvBrVertex& vertex : MvBrLoopVertexTraverser(loop)) corners.append(vertex.getPoint());
      for (size_t i = 0; i < corners.size(); ++i) {
        // The index wraps round, so the last corner is paired with the first. Unlike in
        // pointsBesideFaces, the point stays on the straight way between the corners and is not
        // dropped onto the surface; only the normal is taken there.
        const MvGePoint3d halfway = corners[i] + (corners[(i + 1) % corners.size()] - corners[i]) / 2;
        const MvGeVector3d normal = surface->evaluate(surface->paramOf(halfway)).normal;
        points.append(halfway + (face.getOrientToSurface() ? normal : -normal) * offset);
      }
    }
  }
  return points;
}

// SAT text whose header claims that tolerance for positions.
std::string claimingTolerance(const std::string& text, const std::string& tolerance) {
  // Finds the start of the third line, which holds the unit scale and the two tolerances, by
  // stepping over two line breaks. The whole line is then replaced.
  const size_t line = text.find('\n', text.find('\n') + 1) + 1;
  return text.substr(0, line) + "1 " + tolerance + " 1e-10" + text.substr(text.find('\n', line));
}

// Six-digit SAT text puts vertices up to 1e-5 off their faces, so that edges carry that much tolerance. Rays must still
// cross the faces where they are, and points just beside a face fall on its side when the file allows no tolerance.
TEST(PointContainment, OfSolidsStoredToSixDigitsMatchesThatOfTheExactSolids) {
  const Geometry cone = rotated(moved(newPyramid(24, 2, 0, 4), {1, 2, 3}), 0.7, {1, 2, 3});
  const struct {
    const char* name;
    Geometry inexact, exact;
  } cases[] = {
      {"faceted drum", geometryFrom(claimingTolerance(dataFile("faceted_drum.sat"), "0")),
       geometryFrom(dataFile("faceted_drum.sab"))},
      {"faceted cone", geometryFrom(claimingTolerance(withDigits(storedFormOf(cone), 6), "0")), cone},
  };
  for (const auto& [name, inexact, exact] : cases) {
    // Indexed by whether the solid is the exact one: 0 for six digits, 1 for exact.
    size_t hitCounts[2] = {};
    for (const Geometry& solid : {inexact, exact}) {
      SCOPED_TRACE(name + std::string(solid == exact ? ", exact" : ", six digits"));
      const MvBrBrep brep = brepOf(solid);
      MvGeBoundBlock3d box;
      ASSERT_EQ(brep.getBoundBlock(box), Mvad::eOk);
      const MvGeVector3d size = box.maxPoint() - box.minPoint();
      // Seeded anew for each solid, so that both meet practically the same rays. The comparison of
      // hit counts below depends on it.
      std::mt19937 random(5);
      const auto share = [&] { return random() / static_cast<double>(std::mt19937::max()); };
      for (int i = 0; i < 100; ++i) {
        const MvGePoint3d through = box.minPoint() + MvGeVector3d(size.x * share(), size.y * share(), size.z * share());
        const MvGeVector3d direction = MvGeVector3d(share() - 0.5, share() - 0.5, share() - 0.5).normal();
        // The ray starts a full box diagonal behind a point of the box, and so outside the solid.
        // The first hit therefore enters.
        const auto hits = hitsOf(MvGeRay3d(through - direction * size.length(), direction), brep);
        for (size_t k = 0; k < hits.size(); ++k) {
          EXPECT_EQ(placeOf(hits[k].point, brep).first, kOnBoundary);
          // Even hits enter and odd ones leave. The step of 1e-4 is well beyond the 1e-5 by which
          // rounded vertices may stray, so the new side is clear.
          EXPECT_EQ(placeOf(hits[k].point + direction * 1e-4, brep).first, k % 2 ? kOutside : kInside);
        }
        hitCounts[solid == exact] += hits.size();
      }
    }
    // Guards against a pass in which nearly all rays miss and there is little to compare.
    EXPECT_GT(hitCounts[1], 50u);
    EXPECT_EQ(hitCounts[0], hitCounts[1]);

    const MvBrBrep brep = brepOf(inexact);
    // These offsets are below the 1e-6 that the drum's own file allows. With a claimed tolerance
    // of 0 they must still be told apart from the face.
    for (const double offset : {2e-7, 4e-7, 7e-7}) {
      for (const MvGePoint3d& point : pointsBesideFaces(brep, offset)) EXPECT_EQ(placeOf(point, brep).first, kOutside);
      for (const MvGePoint3d& point : pointsBesideFaces(brep, -offset)) EXPECT_EQ(placeOf(point, brep).first, kInside);
    }
  }
}

// The drum's file says that positions within 1e-6 are one; points that near a face are on it, whether its digits are
// few or many. A file that claims more than a thousandth is not believed. Where an edge's curve ends off its vertices,
// the straight way between them is on the edge too.
TEST(PointContainment, TakesPointsAsNearAsTheFileAllowsAsOnTheBoundary) {
  const std::string text = dataFile("faceted_drum.sat");
  const struct {
    const char* name;
    Geometry drum;
    bool isTolerant;
  } cases[] = {
      {"six digits", geometryFrom(text), true},
      {"exact", geometryFrom(dataFile("faceted_drum.sab")), true},
      {"exact, copied", copyOf(geometryFrom(dataFile("faceted_drum.21800.sab"))), true},
      {"claiming too much", geometryFrom(claimingTolerance(text, "0.01")), false},
  };
  for (const auto& [name, drum, isTolerant] : cases) {
    SCOPED_TRACE(name);
    const MvBrBrep brep = brepOf(drum);
    for (const double offset : {2e-7, 7e-7, -2e-7, -7e-7}) {
      // A drum whose claim is refused falls back to the plain answer by side: outside for a
      // positive offset, inside for a negative one.
      const MvBr::PointContainment beside = isTolerant ? kOnBoundary : offset > 0 ? kOutside : kInside;
      for (const MvGePoint3d& point : pointsBesideFaces(brep, offset)) EXPECT_EQ(placeOf(point, brep).first, beside);
    }
    // Holds for the refused claim too, as this loop does not look at isTolerant.
    for (const double offset : {5e-7, -5e-7}) {
      for (const MvGePoint3d& point : pointsBesideSides(brep, offset))
        EXPECT_EQ(placeOf(point, brep).first, kOnBoundary);
    }
    // An offset of 3e-5 is beyond both the allowed 1e-6 and the rounding of six digits, so here
    // the side decides for each drum.
    for (const MvGePoint3d& point : pointsBesideFaces(brep, 3e-5)) EXPECT_EQ(placeOf(point, brep).first, kOutside);
    for (const MvGePoint3d& point : pointsBesideFaces(brep, -3e-5)) EXPECT_EQ(placeOf(point, brep).first, kInside);
  }
}

// The tolerance that the file allows is a length of the body's own, and grows and shrinks with it.
TEST(PointContainment, TheFilesToleranceIsScaledWithTheBody) {
  // A fixed tolerance of 1e-6 would fail at both scales. At 1e-2 the far points are 3e-7 off and
  // must not be on the face; at 1e2 the near ones are 5e-5 off and must be.
  for (const double scale : {1e-2, 1e2}) {
    SCOPED_TRACE(scale);
    const Geometry drum =
        transformed(geometryFrom(dataFile("faceted_drum.sab")), tiltedPlacement() * MvGeMatrix3d::scaling(scale));
    const MvBrBrep brep = brepOf(drum);
    for (const double offset : {5e-7, -5e-7}) {
      for (const MvGePoint3d& point : pointsBesideFaces(brep, offset * scale))
        EXPECT_EQ(placeOf(point, brep).first, kOnBoundary);
    }
    for (const double offset : {3e-5, -3e-5}) {
      for (const MvGePoint3d& point : pointsBesideFaces(brep, offset * scale))
        EXPECT_EQ(placeOf(point, brep).first, offset > 0 ? kOutside : kInside);
    }
  }
}

TEST(PointContainment, PartsOfABodyAnswerForThemselves) {
  const Geometry cube = hollowCube();
  const MvBrBrep brep = brepOf(cube);
  const MvBrShell cavity = itemsOf<MvBrBrepShellTraverser>(brep)[1];
  // Subentity indices start at 1 and the traversed items at 0, hence the subtraction.
  const MvBrFace top = itemsOf<MvBrBrepFaceTraverser>(brep)[faceAt(cube, {0, 0, 5}).index() - 1];
  const MvBrEdge rim = itemsOf<MvBrBrepEdgeTraverser>(brep)[edgeAt(cube, {0, 5, 5}).index() - 1];
  EXPECT_EQ(placeOf({4, 4, 4}, MvBrBrepComplexTraverser(brep).current()), std::pair(kInside, 'B'));
  // The cavity's shell is asked about the space it encloses, so this point is inside it although
  // the body itself has no material there. At 3.1 it is the other way round.
  EXPECT_EQ(placeOf({1, 0, 0}, cavity).first, kInside);
  EXPECT_EQ(placeOf({3.1, 0, 0}, cavity).first, kOutside);
  // A face holds its own points as inside and has its edges as boundary, where the whole body
  // would call both boundary. In the same way an edge is bounded by its vertices.
  EXPECT_EQ(placeOf({1, 1, 5}, top), std::pair(kInside, 'F'));
  EXPECT_EQ(placeOf({1, 5, 5}, top), std::pair(kOnBoundary, 'E'));
  EXPECT_EQ(placeOf({1, 5, 4}, top), std::pair(kOutside, '-'));
  EXPECT_EQ(placeOf({1, 5, 5}, rim), std::pair(kInside, 'E'));
  EXPECT_EQ(placeOf({5, 5, 5}, rim), std::pair(kOnBoundary, 'V'));
}

// Crossings and containment are found in different ways, and each must bear the other out.
TEST(LineContainment, EachCrossingIsOnTheBoundaryAndChangesSides) {
  // One series runs through all the solids, so adding or reordering samples changes the rays that
  // later ones get.
  std::mt19937 random(8);
  const auto share = [&] { return random() / static_cast<double>(std::mt19937::max()); };
  for (const auto& [name, solid] : placedSampleSolids()) {
    SCOPED_TRACE(name);
    const MvBrBrep brep = brepOf(solid);
    MvGeBoundBlock3d box;
    ASSERT_EQ(brep.getBoundBlock(box), Mvad::eOk);
    const MvGeVector3d size = box.maxPoint() - box.minPoint();
    size_t crossings = 0;
    for (int i = 0; i < 25; ++i) {
      const MvGePoint3d through = box.minPoint() + MvGeVector3d(size.x * share(), size.y * share(), size.z * share());
      const MvGeVector3d direction = MvGeVector3d(share() - 0.5, share() - 0.5, share() - 0.5).normal();
      const auto hits = hitsOf(MvGeRay3d(through - direction * size.length(), direction), brep);
      // Each ray starts outside and the solid is bounded, so it must leave as often as it enters.
      // The test of sides below relies on this pairing.
      ASSERT_EQ(hits.size() % 2, 0u);
      for (size_t k = 0; k < hits.size(); ++k) {
        EXPECT_EQ(placeOf(hits[k].point, brep).first, kOnBoundary);
        EXPECT_EQ(placeOf(hits[k].point + direction * 1e-4, brep).first, k % 2 ? kOutside : kInside);
      }
      crossings += hits.size();
    }
    // Without a crossing the checks above would pass without having tested anything.
    EXPECT_GT(crossings, 0u);
  }
}

TEST(LineContainment, ReportsWhatLiesOnTheLinearEntity) {
  const MvGeVector3d x = MvGeVector3d::kXAxis;
  const auto segment = [](const MvGePoint3d& from, const MvGePoint3d& to) { return MvGeLineSeg3d(from, to).copy(); };
  // "F-5>B F-3 F3>B F5" reads: through a face at -5 into the body, out at -3 into the cavity, in
  // again at 3 and out at 5. A segment that starts or ends in the material reports the body itself
  // there, as B4 does. For the endless line based in the cavity, the hits behind its base come
  // first, the nearer one leading.
  const std::pair<std::unique_ptr<MvGeCurve3d>, const char*> cases[] = {
      {segment({-9, 0, 0}, {9, 0, 0}), "F-5>B F-3 F3>B F5"},
      {segment({-9, 0, 0}, {0, 0, 0}), "F-5>B F-3"},
      {segment({-9, 0, 0}, {-6, 0, 0}), ""},
      {segment({0, 0, 0}, {4, 0, 0}), "F3>B B4"},
      {segment({4, 0, 0}, {9, 0, 0}), "B4>B F5"},
      {segment({-4, 4, 0}, {4, 4, 0}), "B-4>B B4"},
      {segment({-5, 4, 0}, {5, 4, 0}), "F-5>B F5"},
      {segment({-9, 5, 0}, {9, 5, 0}), "E-5>F E5"},
      {segment({-9, 5, 5}, {9, 5, 5}), "V-5>E V5"},
      {segment({-9, -9, 4}, {9, 9, 4}), "E-5>B E5"},
      {MvGeRay3d({0, 0, 0}, x).copy(), "F3>B F5"},
      {MvGeRay3d({6, 0, 0}, x).copy(), ""},
      {MvGeLine3d({0, 0, 0}, x).copy(), "F-3>B F-5 F3>B F5"},
      {MvGeLine3d({5, 4, 0}, x).copy(), "F-5>B F5"},
  };
  for (const MvGeMatrix3d& placement : kPlacements) {
    const Geometry cube = withTransform(hollowCube(), placement);
    for (const auto& [curve, expected] : cases) {
      // Transforms a copy, because the curves in the table are used again for the next placement.
      const auto line = curve->copy();
      line->transformBy(placement);
      EXPECT_EQ(textOf(hitsOf(static_cast<MvGeLinearEnt3d&>(*line), brepOf(cube)), placement.inverse()), expected);
    }
  }
}

TEST(LineContainment, StopsAtTheNumberWantedAndHitsCanBeCloned) {
  const Geometry cube = hollowCube();
  const MvBrBrep brep = brepOf(cube);
  const MvGeLineSeg3d line(MvGePoint3d(-5, 0, 0), MvGePoint3d(4, 0, 0));
  EXPECT_EQ(textOf(hitsOf(line, brep, 0)), "");
  // The third hit comes without the entity entered, which the unlimited search reports as F3>B:
  // the search stops before finding out what follows.
  EXPECT_EQ(textOf(hitsOf(line, brep, 3)), "F-5>B F-3 F3");
  EXPECT_TRUE(*hitsOf(line, brep)[0].entityAssociated == brep);

  MvIBrHitArray hits;
  brep.implementation().getLineContainment(line, 1, hits);
  static_cast<TzSpaBrHit&>(*hits[0]).setValidationLevel(5);
  // Starts at -1 so that the 0 read back must come from the clone, which does not take over the
  // level 5 of its original.
  int level = -1;
  static_cast<TzSpaBrHit&>(*hits[0]->clone()).getValidationLevel(level);
  EXPECT_EQ(level, 0);
}

TEST(RayFire, AThickRayMeetsEachPlaceOnce) {
  const Geometry cube = newBox(2, 2, 2), cylinder = newCylinder(2, 4), cone = newCone(2, 0, 4), ball = newSphere(2);
  const struct {
    Geometry body;
    ray fired;
    const char* hits;
  } cases[] = {
      {cube, {{-3, 0.8, 0}, {1, 0, 0}, 0.1}, "face 2, face 4, "},
      {cube, {{-3, 0.95, 0}, {1, 0, 0}, 0.1}, "edge 2, edge 4, "},
      {cube, {{-3, 1.05, 0.95}, {1, 0, 0}, 0.1}, "vertex 2, vertex 4, "},
      {cube, {{-3, 1.2, 0}, {1, 0, 0}, 0.1}, ""},
      {cube, {{-3, 0, 0}, {1, 0, 0}, 0.1, 1}, "face 2, "},
      {cylinder, {{0, -5, 2}, {0, 1, 0}, 0.1}, "edge 3, edge 7, "},
      {cylinder, {{0, 2, -5}, {0, 0, 1}, 0}, "edge 3, edge 7, "},
      {cylinder, {{-5, 0, 0}, {1, 0, 0}, 0}, "face 3, face 7, "},
      {cone, {{0, 0, 5}, {0, 0, -1}, 0}, "face 3, face 7, "},
      {ball, {{0, 0, 5}, {0, 0, -1}, 0}, "face 3, face 7, "},
      {ball, {{-5, 2, 0}, {1, 0, 0}, 0}, "face 5, "},
  };
  for (const auto& [body, fired, expected] : cases) {
    entity_hit_list hits;
    ASSERT_TRUE(api_ray_fire(body->body(), fired, hits).ok());
    std::ostringstream text;
    for (const entity_hit& hit : hits) text << hit.entity->type_name() << ' ' << hit.ray_param << ", ";
    EXPECT_EQ(text.str(), expected);
  }
  entity_hit_list hits;
  // A ray given no direction must be refused instead of returning an empty list.
  EXPECT_FALSE(api_ray_fire(cube->body(), {{0, 0, 0}, {}}, hits).ok());
}

}  // namespace
