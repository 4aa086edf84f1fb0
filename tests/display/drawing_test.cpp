/*
 * Draws sample bodies into a Recorder and compares the recorded primitives with lengths, counts
 * and markers worked out by hand or read from the body itself. Markers tie the two sides together:
 * faceOf turns one back into a face of the body, and inBody brings drawn points into the space
 * where that face's equation holds. The silhouette tests pair two opposite measures, worstFacing
 * for curves drawn where they should not be and missedFacets for places where one is lacking.
 * Further tests cover what a draw leaves behind on the recorder and the body, also when it is
 * refused or throws.
 */
#include <gtest/gtest.h>

#include <set>

#include "attributes/appearance.h"
#include "bridge/entity_wires.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "mv/db/database.h"
#include "recorder.h"
#include "sample_shapes.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// No component is zero, so the view is neither along nor square to a coordinate axis, and shapes
// aligned with the axes get no special case from it.
const MvGeVector3d kOblique = MvGeVector3d(1, -2, 1.5).normal();

// The face that a primitive's marker names, and a point of the primitive in the body's space.
const FACE* faceOf(const Geometry& solid, const Recorder::Primitive& primitive) {
  // Face markers are 5, 9, 13 and so on, so 9 gives 9 / 4 - 1 = 1, the second face. Edge markers
  // leave a remainder of 2, and one passed here by mistake fails this check.
  EXPECT_EQ(primitive.marker % 4, 1);
  return entities_of<FACE>(solid->body()).at(primitive.marker / 4 - 1);
}

SPAposition inBody(const Geometry& solid, const MvGePoint3d& point) {
  return toKernel(point) * get_owner_transf(solid->body()).inverse();
}

TEST(Drawing, ACylinderShowsNoSeam) {
  const Geometry cylinder = newCylinder(2, 5);
  // Each rim has length 2 * kPi * 2 = 4 * kPi. Drawn by edges there are two; drawn by loops each
  // rim comes twice, once for the wall and once for its cap. A seam would add to both the count
  // and the length.
  for (const auto& [mode, circles] : {std::pair(DrawMode::kEdges, 2), {DrawMode::kLoopEdges, 4}}) {
    const Recorder edges = drawn(cylinder, mode);
    EXPECT_EQ(edges.count(Recorder::kCircle), circles);
    EXPECT_TRUE(isClose(edges.totalLength(), circles * 4 * kPi));
  }
  for (const DrawMode mode : {DrawMode::kIsolines, DrawMode::kOrderedIsolines}) {
    const Recorder generators = drawn(cylinder, mode);
    EXPECT_EQ(generators.count(Recorder::kPolyline), 4);
    EXPECT_TRUE(isClose(generators.totalLength(), 4 * 5));
  }
  for (const Recorder::Primitive& shell : drawn(cylinder, DrawMode::kShaded).primitives) {
    const bool flat = is_planar_face(faceOf(cylinder, shell));
    // Every facet here is a triangle, stored as a count and three indices, so four entries of the
    // face list stand for three sides.
    EXPECT_EQ(shell.visibility.size(), shell.faceList.size() / 4 * 3);
    // A cap has points only on its rim, and as many rim sides as points, so just the sides between
    // triangles are hidden. On the wall every side is a silhouette candidate and none is plainly
    // visible.
    EXPECT_EQ(std::ranges::count(shell.visibility, MvGiVisibility::kVisible), flat ? std::ssize(shell.points) : 0);
    EXPECT_EQ(std::ranges::count(shell.visibility, MvGiVisibility::kSilhouette),
              flat ? 0 : std::ssize(shell.visibility));
  }
}

TEST(Drawing, AWireShowsItsEdgesWhenShaded) {
  Owned<BODY> wire;
  // A straight edge of length 3, then a bulge of 1, which is a half circle over the chord of 2 and
  // so has length kPi.
  ASSERT_EQ(wireBodyFromEntity(newPolyline({{0, 0}, {3, 0, 1}, {3, 2}}, false).get(), wire), Mvad::eOk);
  const Recorder shaded = drawn(geometryOfBody(wire.get()), DrawMode::kShaded);
  ASSERT_EQ(shaded.primitives.size(), 2u);
  EXPECT_TRUE(shaded.primitives[0].kind == Recorder::kPolyline && shaded.primitives[0].marker == 6);
  EXPECT_TRUE(shaded.primitives[1].kind == Recorder::kArc && shaded.primitives[1].marker == 10);
  EXPECT_TRUE(isClose(shaded.totalLength(), 3 + kPi));
}

TEST(Drawing, RefusesAnEmptyGeometryAndAnUnknownMode) {
  Recorder recorder;
  EXPECT_FALSE(emptyGeometry()->worldDraw(&recorder, DrawMode::kEdges, nullptr, nullptr));
  EXPECT_TRUE(emptyGeometry()->viewportDraw(&recorder));
  // The scale gives the body a transform of its own, so a refused draw that left it pushed would
  // show in the count of transforms below.
  EXPECT_FALSE(placed(newSphere(1), scale_transf(2))->worldDraw(&recorder, DrawMode{3}, nullptr, nullptr));
  EXPECT_TRUE(recorder.primitives.empty());
  EXPECT_EQ(recorder.transforms.size(), 1u);
}

TEST(Drawing, EachMarkerNamesTheEdgeOrFaceThatItsPrimitiveLiesOn) {
  // The counts are given because planes get no isolines by default, and the last check of the loop
  // wants every face to show at least one primitive.
  const IsolineCounts counts{3, 2};
  for (const auto& [name, solid] : sampleShapes()) {
    SCOPED_TRACE(name);
    const std::vector<EDGE*> edges = entities_of<EDGE>(solid->body());
    const Recorder wireframe = drawn(solid, DrawMode::kEdges);
    ASSERT_EQ(wireframe.primitives.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(wireframe.primitives[i].marker, static_cast<GsMarker>(4 * i + 6));
      EXPECT_NEAR(wireframe.primitives[i].length, edges[i]->length(false), 1e-4);
    }
    for (const DrawMode mode : {DrawMode::kIsolines, DrawMode::kShaded}) {
      std::set<const FACE*> shown;
      for (const Recorder::Primitive& primitive : drawn(solid, mode, &counts).primitives) {
        // insert returns the element whether or not it is new, so a face with many isolines is
        // still counted once.
        const FACE* face = *shown.insert(faceOf(solid, primitive)).first;
        // A mesh ends at chords, which may lie outside its face.
        const SPAbox box = enlarge_box(get_face_box(face), mode == DrawMode::kShaded ? 0.05 : 0);
        EXPECT_TRUE(std::ranges::all_of(primitive.points, [&, &solid = solid](const MvGePoint3d& point) {
          const SPAposition at = inBody(solid, point);
          // The equation describes the whole surface without its bounds, so the box is what
          // catches a point that runs on past the face.
          return box.contains(at, 1e-3) && face->geometry()->equation().test_point(at, 1e-3);
        }));
      }
      EXPECT_EQ(std::ssize(shown), countsOf(solid).faces);
    }
  }
}

TEST(Drawing, LoopEdgesRunRoundTheirFaces) {
  const Recorder loops = drawn(newWedge(2, 3, 4), DrawMode::kLoopEdges);
  // Two triangles and three quadrilaterals have 6 + 12 sides, which is each of the nine edges once
  // for either face.
  ASSERT_EQ(loops.primitives.size(), 18u);
  // start is the first edge of the current loop. For a triangle at 0, edges 0 and 1 must lead into
  // the next one, and edge 2 ends at the front of edge 0, so start becomes 3. If the last loop
  // stayed open, at(i + 1) would throw.
  for (size_t i = 0, start = 0; i < loops.primitives.size(); ++i) {
    const MvGePoint3d& end = loops.primitives[i].points.back();
    if (end == loops.primitives[start].points.front()) {
      start = i + 1;
    } else {
      EXPECT_TRUE(isAt(end, loops.primitives.at(i + 1).points.front()));
    }
  }
}

TEST(Drawing, SetsAndRestoresColoursMaterialsAndMappers) {
  const MvDbDatabasePtr drawing = MvDbDatabase::createObject();
  const MvCmColor red(255, 0, 0), green(0, 255, 0), fallback(9, 9, 9);
  MvGiMapper boxed, round;
  boxed.setProjection(MvGiMapper::kBox);
  round.setProjection(MvGiMapper::kSphere);
  const Recorder::Look before{{1, 1, 1}, drawing->addMaterial("wood"), round};
  const Recorder::Look own{red, drawing->addMaterial("steel"), boxed};

  const Geometry box = newBox(1, 1, 1);
  FACE* face = entities_of<FACE>(box->body())[1];
  setEntityColor(face, red);
  setEntityMaterial(face, own.material.handle());
  setEntityMapper(face, boxed);
  setEntityColor(entities_of<EDGE>(box->body())[0], green);

  Recorder recorder;
  recorder.drawing = drawing.get();
  recorder.look = before;
  box->worldDraw(&recorder, DrawMode::kShaded, nullptr, &fallback);
  box->worldDraw(&recorder, DrawMode::kEdges, nullptr, &fallback);
  // The shaded draw records the six faces as 0 to 5, so the edges begin at 6. Face 2 has no
  // attributes and must show the fallback colour with the earlier material and mapper, not those
  // left by face 1. Edge 1 has none either, but keeps the earlier colour: the fallback serves
  // faces only.
  EXPECT_EQ(recorder.primitives.at(1).look, own);
  EXPECT_EQ(recorder.primitives.at(2).look, (Recorder::Look{fallback, before.material, round}));
  EXPECT_EQ(recorder.primitives.at(6).look.color, green);
  EXPECT_EQ(recorder.primitives.at(7).look, before);
}

TEST(Isolines, HaveTheLengthsThatTheirFacesLeaveThem) {
  const Geometry drilledBox = differenceOf(newBox(10, 10, 2), newCylinder(2, 9));
  const Geometry drilledPlate = sheetOfFaces(drilledBox, {static_cast<int>(faceAt(drilledBox, {0, 0, 1}).index())});
  const Geometry slottedRod = differenceOf(newCylinder(2, 10), newBox(9, 9, 2));
  const Geometry dome = intersectionOf(newSphere(2), newBox({-9, -9, 0}, {9, 9, 9}));
  const Geometry bend = intersectionOf(newTorus(6, 2), newBox({0, 0, -9}, {9, 9, 9}));
  const struct {
    const char* name;
    Geometry solid;
    std::optional<IsolineCounts> counts;
    // Pieces count separately. Three lines across the drilled plate lie 2.5 apart; the middle one
    // is cut into two pieces of 3, giving 4 curves and 10 + 10 + 3 + 3 = 26.
    size_t curves;
    // On the unit sphere four meridians give 4 * kPi, the equator kTwoPi, and the parallels at 45
    // degrees north and south kTwoPi * sqrt(2) together. The slotted rod keeps two pieces 4 long,
    // each with four lines, so 8 * 4 = 32.
    double length;
  } cases[] = {
      {"stop at a hole", drilledPlate, {{1, 1}}, 4, 12},
      {"pass beside a hole", drilledPlate, {{3, 0}}, 4, 26},
      {"none on planes", newBox(1, 2, 3), {}, 0, 0},
      {"on each piece", slottedRod, {}, 8, 32},
      {"reach the apex", newCone(3, 0, 4), {}, 4, 20},
      {"odd parallels", newSphere(1), {}, 7, 4 * kPi + kTwoPi * (1 + std::sqrt(2))},
      {"reach the pole", dome, {}, 7, 4 * kPi + 4 * kPi * (std::cos(kPi / 8) + std::cos(kPi / 4) + std::sin(kPi / 8))},
      {"torus", newTorus(6, 2), {}, 8, 4 * kTwoPi * (6 + 2)},
      {"bent tube, with both rims", bend, {}, 6, 4 * 6 * kPi / 2 + 2 * 4 * kPi},
  };
  for (const auto& [name, solid, counts, curves, length] : cases) {
    const Recorder isolines = drawn(solid, DrawMode::kIsolines, counts ? &*counts : nullptr);
    EXPECT_EQ(isolines.primitives.size(), curves) << name;
    EXPECT_NEAR(isolines.totalLength(), length, 1e-5) << name;
  }
}

TEST(Isolines, StayOutOfAHoleInACurvedFace) {
  const IsolineCounts counts{24, 9};
  const Geometry rod = differenceOf(newCylinder(5, 10), rotated(newCylinder(2, 20), kPi / 2, {0, 1, 0}));
  int endsAtHole = 0;
  for (const Recorder::Primitive& curve : drawn(rod, DrawMode::kIsolines, &counts).primitives) {
    // Only curves that begin on the rod's own radius are looked at. The hole runs along x, so the
    // distance from its axis is taken in y and z.
    if (std::abs(std::hypot(curve.points[0].x, curve.points[0].y) - 5) > 1e-6) continue;
    for (const MvGePoint3d& point : curve.points) EXPECT_GT(std::hypot(point.y, point.z), 2 - 1e-4);
    endsAtHole += std::hypot(curve.points[0].y, curve.points[0].z) < 2 + 1e-4;
  }
  // The 24 lines are 15 degrees apart and the hole reaches asin(2 / 5), about 23.6 degrees, to
  // either side, so at least three cross each of its two openings. Of the nine circles, 1 apart,
  // those at z = -1, 0 and 1 cross too. Each is cut in two, and one of the pieces may begin at the
  // hole, the other merely end there.
  EXPECT_GE(endsAtHole, 2 * (3 + 3));
}

TEST(Silhouettes, OfSimpleSolidsAreExact) {
  const Geometry turnedRod = placed(newCylinder(2, 5, {1, 2, 3}), rotate_transf(kPi / 2, {1, 0, 0}));
  const Geometry dome = intersectionOf(newSphere(2), newBox({-9, -9, 0}, {9, 9, 9}));
  const struct {
    const char* name;
    Geometry solid;
    MvGeVector3d view;
    Recorder::Kind kind;
    int count;
    // From above, the torus shows its circles of radius 8 and 4, together 24 * kPi. From the side
    // it shows the top and bottom circles of radius 6 and two round the tube, 24 * kPi + 8 * kPi.
    // The cone's half angle is about 37 degrees, so a view under 6 degrees off its axis meets no
    // silhouette.
    double length;
  } cases[] = {
      {"sphere", newSphere(3), kOblique, Recorder::kCircle, 1, 6 * kPi},
      {"dome", dome, kOblique, Recorder::kArc, 1, 2 * kPi},
      {"cylinder", newCylinder(2, 5), kOblique, Recorder::kPolyline, 2, 10},
      {"cylinder, along a seam", newCylinder(2, 5), {0, 1, 0}, Recorder::kPolyline, 2, 10},
      {"turned cylinder", turnedRod, {0, 0, 1}, Recorder::kPolyline, 2, 10},
      {"cylinder end-on", turnedRod, {0, 1, 0}, Recorder::kPolyline, 0, 0},
      {"cone", newCone(3, 0, 4), kOblique, Recorder::kPolyline, 2, 10},
      {"cone from above", newCone(3, 0, 4), {0.1, 0, 1}, Recorder::kPolyline, 0, 0},
      {"torus from above", newTorus(6, 2), {0, 0, 1}, Recorder::kCircle, 2, 24 * kPi},
      {"torus from the side", newTorus(6, 2), {1, 1, 0}, Recorder::kCircle, 4, 32 * kPi},
      {"box", newBox(1, 2, 3), kOblique, Recorder::kPolyline, 0, 0},
  };
  for (const auto& [name, solid, view, kind, count, length] : cases) {
    const Recorder outline = silhouettesOf(solid, view);
    // The count covers one kind of primitive, while the total length covers all, so a stray curve
    // of another kind shows up there.
    EXPECT_EQ(outline.count(kind), count) << name;
    EXPECT_NEAR(outline.totalLength(), length, 1e-5) << name;
  }
}

// Measures to the chords between recorded points. Clamping keeps the nearest spot within its
// chord, and a drawing without curves gives SPA_INFINITY, so that every facet tested against it
// counts as missed.
double distanceToCurves(const MvGePoint3d& point, const Recorder& drawing) {
  double least = SPA_INFINITY;
  for (const Recorder::Primitive& curve : drawing.primitives) {
    for (size_t i = 1; i < curve.points.size(); ++i) {
      const MvGeVector3d chord = curve.points[i] - curve.points[i - 1], offset = point - curve.points[i - 1];
      const double along = std::clamp(offset.dotProduct(chord) / chord.lengthSqrd(), 0.0, 1.0);
      least = std::min(least, (offset - chord * along).length());
    }
  }
  return least;
}

// The facets whose corners look clearly different ways, and that no curve of the outline comes near.
int missedFacets(const Recorder& shaded, const Recorder& outline) {
  // Looks at the first side of each facet, and only where it goes from facing one way to facing
  // the other by more than 0.01. The silhouette crosses that side, so it should pass within about
  // its length of the corner; a side of 0.2 allows 0.3. The view comes from the outline, which
  // must have been recorded with it.
  int missed = 0;
  for (const Recorder::Primitive& shell : shaded.primitives) {
    for (const std::span<const int> facet : polygonsOf<const int>(shell.faceList)) {
      const double from = shell.normals[facet[0]].dotProduct(outline.view);
      const double to = shell.normals[facet[1]].dotProduct(outline.view);
      const MvGePoint3d& corner = shell.points[facet[0]];
      if (from > 0.01 && to < -0.01)
        missed += distanceToCurves(corner, outline) > 1.5 * corner.distanceTo(shell.points[facet[1]]);
    }
  }
  return missed;
}

// The cosine between the view and the face's normal, where that is greatest along the outline.
double worstFacing(const Geometry& solid, const Recorder& outline) {
  // Normals are computed in the body's space, so the view goes there too. It is normalised again
  // because a scale in the body's transform changes its length, and the result would no longer be
  // a cosine.
  const SPAvector view = normalise(toKernel(outline.view) * get_owner_transf(solid->body()).inverse());
  double worst = 0;
  for (const Recorder::Primitive& curve : outline.primitives) {
    const MvGePoint3d& middle = curve.points[curve.points.size() / 2];
    // On a line of two points the middle one is its end, which may be a cone's apex, so the sample
    // moves a hundredth of the way back along the curve. Each curve needs at least two points.
    const SPAposition at = inBody(solid, middle + (curve.points[curve.points.size() / 2 - 1] - middle) / 100);
    worst = std::max(worst, std::abs(faceOf(solid, curve)->geometry()->equation().point_normal(at) % view));
  }
  // An empty outline gives 0 and passes, so only missedFacets can notice that silhouettes are
  // lacking.
  return worst;
}

TEST(Silhouettes, LieWhereverAndOnlyWhereAFaceTurnsAway) {
  for (const auto& [name, solid] : sampleShapes()) {
    // The mesh does not depend on the view, so one shaded drawing serves all of them.
    const Recorder shaded = drawn(solid, DrawMode::kShaded);
    for (const MvGeVector3d& view :
         {kOblique, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.6, 0.8, 0.01}, {-0.9, 0.3, 0.3}, {0.01, 0, 1}}) {
      SCOPED_TRACE(testing::Message() << name << " from " << view.x << ' ' << view.y << ' ' << view.z);
      const Recorder outline = silhouettesOf(solid, view);
      EXPECT_LT(worstFacing(solid, outline), 0.02);
      EXPECT_EQ(missedFacets(shaded, outline), 0);
    }
  }
}

TEST(Silhouettes, ADrawThatThrowsLeavesTheBodyInPlace) {
  struct Failing : Recorder {
    // A ball's silhouette is a circle, so the exception leaves from the middle of the draw.
    void circle(const MvGePoint3d&, double, const MvGeVector3d&) override { throw MvError(Mvad::eOutOfMemory); }
  } failing;
  failing.view = kOblique;
  const Geometry ball = placed(newSphere(1), translate_transf({5, 0, 0}));
  EXPECT_THROW(ball->viewportDraw(&failing), MvError);
  // The ball stands away from the origin so that a lost or doubled transform would move its
  // centroid. The recorder's transforms must be unwound as well.
  EXPECT_TRUE(isAt(centroidOf(ball), {5, 0, 0}));
  EXPECT_EQ(failing.transforms.size(), 1u);
}

}  // namespace
