#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "attributes/appearance.h"
#include "display/facet_settings.h"
#include "display/faceting.h"
#include "display/mesh_welding.h"
#include "display/polygon_collection.h"
#include "display/renderer.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "kernel/transform.h"
#include "mv/db/loft_options.h"
#include "mv/db/sweep_options.h"
#include "recorder.h"
#include "sample_shapes.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

struct Mesh {
  explicit Mesh(const Geometry& geometry, const MeshParameters* parameters = nullptr) {
    EXPECT_EQ(geometry->getMeshData(parameters, vertices, faceList, faceData), Mvad::eOk);
  }
  Mesh(const Geometry& geometry, const MeshParameters& parameters) : Mesh(geometry, &parameters) {}

  auto polygons() const { return polygonsOf<const int>(faceList); }

  double volume() const {
    double sum = 0;
    for (const std::span<const int> polygon : polygons()) {
      const auto at = [&](size_t i) { return vertices[polygon[i]].asVector(); };
      for (size_t i = 2; i < polygon.size(); ++i) sum += at(0).dotProduct(at(i - 1).crossProduct(at(i)));
    }
    return sum / 6;
  }

  // The edges that are not used exactly once in each direction.
  int leaks() const {
    std::map<std::pair<int, int>, int> uses;
    for (const std::span<const int> polygon : polygons()) {
      for (size_t i = 0; i < polygon.size(); ++i) ++uses[{polygon[i], polygon[(i + 1) % polygon.size()]}];
    }
    return static_cast<int>(std::ranges::count_if(uses, [&](const auto& use) {
      const auto& [from, to] = use.first;
      return use.second != 1 || from == to || !uses.contains({to, from});
    }));
  }

  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
};

// The worst facet of the meshes that the faces carry, in the world.
struct Coarseness {
  explicit Coarseness(const Geometry& geometry) {
    const double scale = get_owner_transf(geometry->body()).scaling();
    for (const FACE* face : entities_of<FACE>(geometry->body())) {
      const LINKED_MESH& mesh = *af_query(face);
      for (const auto& [i, j, k] : mesh.polygons) {
        const LINKED_MESH::node &a = mesh.nodes[i], &b = mesh.nodes[j], &c = mesh.nodes[k];
        const SPAposition centre = interpolate(1.0 / 3, interpolate(0.5, a.position, b.position), c.position);
        const surface_foot foot = face->geometry()->equation().point_perp(centre);
        distance = std::max(distance, scale * distance_to_point(centre, foot.position));
        for (const auto& [p, q] : {std::pair(a, b), {b, c}, {c, a}}) {
          length = std::max(length, scale * distance_to_point(p.position, q.position));
          degrees = std::max(degrees, angle_between(p.normal, q.normal) * 180 / kPi);
        }
        const SPAvector outward = face->sense() == FORWARD ? foot.normal : -foot.normal;
        const SPAvector twiceArea = (b.position - a.position) * (c.position - a.position);
        if (twiceArea % outward <= 0 || a.normal % outward <= 0) inwardArea += scale * scale * twiceArea.len() / 2;
      }
    }
  }

  double degrees = 0, distance = 0, length = 0;
  double inwardArea = 0;
};

TEST(MeshData, IsClosedAndOutwardAndKeepsEachLimit) {
  for (const auto& [name, solid] : sampleShapes()) {
    SCOPED_TRACE(name);
    const double volume = volumeOf(solid);
    const MvDbExtents extents = extentsOf(solid);
    const double size = extents.minPoint().distanceTo(extents.maxPoint());
    const auto meshed = [&, &solid = solid](const MeshParameters& parameters) {
      const Mesh mesh(solid, parameters);
      const Coarseness coarseness(solid);
      EXPECT_EQ(mesh.leaks(), 0);
      // A sliver between a seam and a curved edge may lean over.
      EXPECT_LT(coarseness.inwardArea, 2e-5 * size * size);
      EXPECT_TRUE(isClose(mesh.volume(), volume, 0.03));
      const SPAbox box = enlarge_box({toKernel(extents.minPoint()), toKernel(extents.maxPoint())}, size / 200);
      EXPECT_TRUE(std::ranges::all_of(mesh.vertices, [&](const auto& point) { return box.contains(toKernel(point)); }));
      return std::pair(coarseness, std::abs(mesh.volume() - volume));
    };
    const auto [usual, usualError] = meshed({});
    const auto [smooth, smoothError] = meshed({.normalTol = 8});
    // The normal at an apex is that of the middle of its facet, which adds a little.
    EXPECT_LT(usual.degrees, 15.3);
    EXPECT_LT(smooth.degrees, 8.2);
    EXPECT_LE(smoothError, 0.7 * usualError + 1e-9);
    EXPECT_LE(meshed({.surfaceTol = size / 1500}).first.distance, size / 1500);
    EXPECT_LE(meshed({.maxEdgeLength = size / 16}).first.length, 1.0001 * size / 16);
    EXPECT_EQ(defaultFacetSettings, FacetSettings());
  }
}

TEST(MeshData, KeepsTheVolumeOfThinAndPinchedTubes) {
  for (const Geometry& ring : {newTorus(100, 0.1), newTorus(2, 2)}) {
    EXPECT_TRUE(isClose(Mesh(ring).volume(), volumeOf(ring), 0.03));
  }
}

TEST(MeshData, IsClosedFarFromTheOrigin) {
  const Geometry bend = emptyGeometry();
  ASSERT_EQ(bend->revolve(newRegion({newEllipse(2, 1)}).get(), {5, 0, 0}, {0, 1, 0}, 4), Mvad::eOk);
  EXPECT_EQ(Mesh(moved(bend, {1e6, 1e6, -1e6})).leaks(), 0);
}

// Open CASCADE's mesher works to fixed distances, and gave faces of a solid a few tenths of a thousandth across up.
TEST(MeshData, IsClosedAndKeepsTheVolumeOfTinySolids) {
  for (const double scale : {1e-3, 1e-4}) {
    for (const double turn : {0.3, 1.1, 2.5}) {
      SCOPED_TRACE(testing::Message() << scale << ", turned " << turn);
      const MvGeMatrix3d shrink = MvGeMatrix3d::scaling(scale);
      const Geometry solid = unionOf(transformed(newBox(2.5, 1.5, 1.5), shrink),
                                     transformed(rotated(newCylinder(1, 3), turn, {1, 2, 3}), shrink));
      const Mesh mesh(solid);
      EXPECT_EQ(mesh.leaks(), 0);
      EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
    }
  }
}

// A box that leans a few degrees off a cylinder's axis cuts it in long, gently bent elliptic arcs. Across such an arc
// the plane and the cylinder could each join two of its nodes past the ones between them, and four facets then met in
// that side.
TEST(MeshData, IsClosedWhereABoxLeansThroughACylinder) {
  for (const auto& [tilt, turn, shift] : {std::tuple(2, 10, 1), {2, 60, 2}, {8, 30, 1}}) {
    SCOPED_TRACE(testing::Message() << tilt << " degrees, turned " << turn << ", shifted " << shift);
    const MvGeMatrix3d leaning = MvGeMatrix3d::translation({double(shift), 0, 0}) *
                                 MvGeMatrix3d::rotation(tilt * kPi / 180, MvGeVector3d::kXAxis) *
                                 MvGeMatrix3d::rotation(turn * kPi / 180, MvGeVector3d::kZAxis);
    const Geometry cut = newCylinder(4, 8);
    ASSERT_EQ(combine(cut, BooleanOperation::kSubtract, transformed(newBox(6, 6, 8), leaning)), Mvad::eOk);
    for (const MeshParameters& parameters : {MeshParameters{}, MeshParameters{.normalTol = 8}}) {
      const Mesh mesh(cut, parameters);
      EXPECT_EQ(mesh.leaks(), 0);
      EXPECT_TRUE(isClose(mesh.volume(), volumeOf(cut), 0.03));
    }
  }
}

// Six-digit SAT text puts the drum's vertices up to 1e-5 off its faces; its mesh must still be closed, with the nodes
// and the volume of the drum stored exactly. Their faces may be cut into triangles differently.
TEST(MeshData, OfASolidStoredToSixDigitsIsThatOfItsExactTwin) {
  const Geometry inexact = geometryFrom(dataFile("faceted_drum.sat"));
  const Geometry exact = geometryFrom(dataFile("faceted_drum.sab"));
  const Mesh mesh(inexact), twin(exact);
  EXPECT_EQ(mesh.leaks(), 0);
  EXPECT_EQ(twin.leaks(), 0);
  EXPECT_EQ(mesh.vertices.size(), twin.vertices.size());
  EXPECT_TRUE(isClose(mesh.volume(), twin.volume(), 1e-5));
  EXPECT_TRUE(isClose(twin.volume(), volumeOf(exact)));
}

// Tapers, scaled sweeps and lofts trace the seams of their cones a hair beside the line where the cone closes.
TEST(MeshData, OfFrustaRightAfterTheyAreMade) {
  std::vector<std::pair<std::string, Geometry>> frusta;
  for (const double taper : {0.05, 0.08, -0.01, 0.3}) {
    const Geometry& tapered = frusta.emplace_back("taper " + std::to_string(taper), emptyGeometry()).second;
    ASSERT_EQ(tapered->extrude(newRegion({newCircle(2)}).get(), 5, taper, true), Mvad::eOk);
  }
  MvDbSweepOptions scaled;
  scaled.setScaleFactor(2);
  const Geometry& swept = frusta.emplace_back("scaled sweep", emptyGeometry()).second;
  ASSERT_EQ(swept->createSweptObject(newCircle(2).get(), newLine({}, {0, 0, 5}).get(), scaled, true, false), Mvad::eOk);
  for (const bool ruled : {true, false}) {
    MvDbLoftOptions options;
    options.setRuled(ruled);
    const MvDbEntityPtr base = newCircle(2), top = newCircle(1, {0, 0, 4});
    const Geometry& lofted = frusta.emplace_back(ruled ? "ruled loft" : "smooth loft", emptyGeometry()).second;
    ASSERT_EQ(lofted->createLoftedObject({base.get(), top.get()}, {}, nullptr, options, true), Mvad::eOk);
  }

  for (const auto& [name, frustum] : frusta) {
    SCOPED_TRACE(name);
    const Recorder shaded = drawn(frustum, DrawMode::kShaded);
    EXPECT_EQ(shaded.count(Recorder::kShell), 3);
    double drawnArea = 0;
    for (const Recorder::Primitive& shell : shaded.primitives) {
      for (const std::span<const int> facet : polygonsOf<const int>(shell.faceList)) {
        const auto at = [&](size_t i) { return shell.points[facet[i]]; };
        for (size_t i = 2; i < facet.size(); ++i)
          drawnArea += (at(i - 1) - at(0)).crossProduct(at(i) - at(0)).length() / 2;
      }
    }
    EXPECT_TRUE(isClose(drawnArea, areaOf(frustum), 0.01));
    for (const MeshParameters& parameters : {MeshParameters{}, MeshParameters{.surfaceTol = 1e-3}}) {
      const Mesh mesh(frustum, parameters);
      EXPECT_EQ(mesh.leaks(), 0);
      EXPECT_TRUE(isClose(mesh.volume(), volumeOf(frustum), 0.03));
    }
  }
}

// Each of the first three would take gigabytes and minutes; sides of 0.02 used to be quietly raised to 0.0346. The
// last is refused only once its facets pass the budget, on the way: a reckoning beforehand took it for 900,000.
TEST(MeshData, BeyondTheBudgetIsRefusedAndTheHeldMeshesStay) {
  const Geometry sphere = newSphere(5);
  const auto heldMesh = [&] { return af_query(entities_of<FACE>(sphere->body())[0]); };
  drawn(sphere, DrawMode::kShaded);
  const auto held = heldMesh();
  ASSERT_TRUE(held);
  for (const MeshParameters& parameters : {MeshParameters{.surfaceTol = 1e-12}, MeshParameters{.normalTol = 0.1},
                                           MeshParameters{.maxEdgeLength = 0.02}, MeshParameters{.surfaceTol = 4e-5}}) {
    MvGePoint3dArray vertices;
    MvIntArray faceList;
    std::unique_ptr<MvGiFaceData> faceData;
    EXPECT_EQ(sphere->getMeshData(&parameters, vertices, faceList, faceData), Mvad::eDegenerateGeometry);
    EXPECT_EQ(heldMesh(), held);
  }
  drawn(sphere, DrawMode::kShaded);
  EXPECT_EQ(heldMesh(), held) << "the next draw needs no faceting";

  // Within the budget a side limit holds: where the body's box is large for its area, and on drums whose first
  // facets reach from the seam right round to it, with sides whose chords are short.
  const std::pair<const char*, Geometry> limited[] = {
      {"a rod", rotated(newCylinder(0.05, 100), std::acos(1 / std::sqrt(3.0)), {1, -1, 0})},
      {"a drum", newCylinder(1, 6)},
      {"a drum far out", moved(rotated(newCylinder(2, 16), 0.7, {1, 2, 3}), {1e5, -1e5, 0})},
  };
  for (const auto& [name, solid] : limited) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Mesh(solid, {.maxEdgeLength = 0.1}).leaks(), 0);
    EXPECT_LE(Coarseness(solid).length, 0.1 * 1.0001);
  }
}

// Facets stretch along the flatter of a face's two bends, and a face with an apex is costly only where Open CASCADE's
// mesher works to the angle itself. Each of these was reckoned at more than a million facets and refused; the long
// drums make a few thousand.
TEST(MeshData, WithinTheBudgetWhereFacesBendMoreOneWayThanTheOther) {
  const MvGeMatrix3d farAndTurned =
      MvGeMatrix3d::translation({1e3, -1e3, 1e3}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3});
  const struct {
    const char* name;
    Geometry solid;
    MeshParameters parameters;
  } requests[] = {
      {"a long drum", newCylinder(1, 100), {.normalTol = 3}},
      {"a long drum at a fine angle", newCylinder(1, 100), {.normalTol = 0.3}},
      {"a long drum, far and turned", transformed(newCylinder(1, 100), farAndTurned), {.normalTol = 0.7}},
      {"a ring, far and turned", transformed(newTorus(5, 1), farAndTurned), {.normalTol = 1.5}},
      {"a thin ring", newTorus(100, 0.1), {.surfaceTol = 0.5}},
      {"a cone", newCone(3, 0, 6), {.normalTol = 1.5}},
  };
  for (const auto& [name, solid, parameters] : requests) {
    SCOPED_TRACE(name);
    const Mesh mesh(solid, parameters);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
  }
}

// Open CASCADE's triangulation of a face with thousands of points round it took seconds, so it is given part of each
// edge that is far finer than usual, and the faces take the rest of its points in.
TEST(MeshData, KeepsTheLimitsWhereEdgesAreFarFinerThanUsual) {
  const struct {
    const char* name;
    Geometry solid;
    MeshParameters parameters;
  } requests[] = {
      {"a frustum at a millionth of its size", newCone(3, 1, 6), {.surfaceTol = 8.5e-6}},
      {"a thin ring", newTorus(100, 0.1), {.maxEdgeLength = 0.5}},
      {"a drilled drum, far and turned",
       moved(rotated(differenceOf(newCylinder(5, 10), newCylinder(2, 20)), 0.7, {1, 2, 3}), {1e4, 0, -1e4}),
       {.normalTol = 0.3}},
  };
  for (const auto& [name, solid, parameters] : requests) {
    SCOPED_TRACE(name);
    const Mesh mesh(solid, parameters);
    const Coarseness coarseness(solid);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
    EXPECT_LT(coarseness.inwardArea, 1e-6 * areaOf(solid));
    const auto keeps = [](double measure, double limit) { return limit == 0 || measure <= 1.0001 * limit; };
    EXPECT_TRUE(keeps(coarseness.distance, parameters.surfaceTol)) << coarseness.distance;
    EXPECT_TRUE(keeps(coarseness.length, parameters.maxEdgeLength)) << coarseness.length;
    EXPECT_TRUE(keeps(coarseness.degrees, parameters.normalTol)) << coarseness.degrees;
  }
}

// Four polygons meet in each side along the line or circle where two parts touch; each part needs its own vertices.
TEST(MeshData, IsClosedWherePartsOfTheSolidTouch) {
  const struct {
    const char* name;
    Geometry solid;
  } touching[] = {
      {"cubes along an edge", unionOf(newBox(2, 2, 2), newBox(2, 2, 2, {2, 2, 0}))},
      {"a cube notched to an edge",
       differenceOf(newBox(4, 4, 2), unionOf(newBox(2, 2, 2, {1, -1, 0}), newBox(2, 2, 2, {-1, 1, 0})))},
      {"a ball on a plate along a circle", unionOf(newBox(8, 8, 2), newTorus(2, 1, {0, 0, 2}))},
  };
  for (const auto& [name, solid] : touching) {
    SCOPED_TRACE(name);
    const Mesh mesh(solid);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
  }
}

// A box whose sides touch a frustum's top rim cuts its cone in hyperbolas that a vertex parts at their tops. The plane
// and the cone could each join nodes on either side of that vertex past it, and four facets then met in that side.
TEST(MeshData, IsClosedWhereAVertexPartsAHyperbolaAtItsTop) {
  for (const double low : {-3, -1}) {
    SCOPED_TRACE(low);
    const Geometry cut = differenceOf(newCone(3, 2, 6), newBox({-2, low, 1}, {2, low + 4, 5}));
    const Mesh mesh(cut);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(cut), 0.03));
  }
}

// A ball whose centre lies on a drum's top and that touches its wall there cuts a hole in the top that touches the
// outer loop at a vertex. Where the nodes next to that vertex lie in line with it, the triangle between them is flat,
// and the mesher left it out.
TEST(MeshData, IsClosedWhereAHoleTouchesTheOuterLoopAtAVertex) {
  const MvGeMatrix3d turned = MvGeMatrix3d::translation({1e3, -20, 7}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3});
  for (const auto& [radius, ball, centre] : {std::tuple(3.0, 2.0, 1.0), {5, 1, 4}, {2, 1.5, 0.5}}) {
    const Geometry drum = newCylinder(radius, 4), cap = newSphere(ball, {centre, 0, 2});
    const std::pair<const char*, Geometry> solids[] = {
        {"union", unionOf(drum, cap)},
        {"difference", differenceOf(drum, cap)},
        {"turned union", transformed(unionOf(drum, cap), turned)},
    };
    for (const auto& [name, solid] : solids) {
      SCOPED_TRACE(testing::Message() << name << " of " << radius << ", " << ball << ", " << centre);
      const Mesh mesh(solid);
      EXPECT_EQ(mesh.leaks(), 0);
      EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
    }
  }
}

// A ring lying on a box's top and cut by one of its sides leaves a sliver of a hole in that side, which touches the top
// edge at a vertex; a drum lying on another's top leaves such a hole in the other's wall. There the edges of the two
// loops may end a hair apart in the face's parameters, the chords that leave them seem to cross, and the mesher gave
// the face up.
TEST(MeshData, IsClosedWhereLoopsMeetAtAVertexAHairApart) {
  const Geometry ring = newTorus(5, 1);
  const Geometry lying = transformed(
      newCylinder(3, 6), MvGeMatrix3d::translation({2, -1, 3}) * MvGeMatrix3d::rotation(-kHalfPi, {1, 0, 0}));
  const std::pair<const char*, Geometry> solids[] = {
      {"a ring on a box", unionOf(newBox({-2, -2, -4}, {6, 5, 1}), ring)},
      {"a ring on a box, far out", moved(unionOf(newBox({-2, -2, -4}, {6, 5, 1}), ring), {1e3, 0, 0})},
      {"a drum on a drum", unionOf(lying, newCylinder(2, 6))},
  };
  for (const auto& [name, solid] : solids) {
    SCOPED_TRACE(name);
    const Mesh mesh(solid);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
  }
}

// A box whose top cuts a drum's rim a hair beside its seam, and its seam a hair below the rim, leaves a speck of the
// drum's wall between them, far narrower than a step of the mesher's grid round the drum. The mesher gave it up, or
// left out some of its triangles.
TEST(MeshData, IsClosedWhereABoxLeavesASpeckOfADrumBesideItsSeam) {
  constexpr double kRadius = 3;
  const auto onRim = [&](double angle) { return MvGePoint3d{kRadius * std::cos(angle), kRadius * std::sin(angle), 2}; };
  for (const auto& [speck, otherEnd] : {std::pair(1e-3, -1.0), {1e-4, -1}, {1e-5, -0.5}}) {
    SCOPED_TRACE(testing::Message() << "a speck of " << speck);
    const MvGePoint3d onSeam{kRadius, 0, 2 - speck};
    const MvGeVector3d up = (onRim(speck) - onSeam).crossProduct(onRim(otherEnd) - onSeam).normal();
    const MvGeMatrix3d boxTop =
        MvGeMatrix3d::translation(onSeam.asVector()) *
        MvGeMatrix3d::rotation(MvGeVector3d::kZAxis.angleTo(up), MvGeVector3d::kZAxis.crossProduct(up));
    const Geometry solid = unionOf(newCylinder(kRadius, 4), transformed(newBox({-6, -6, -12}, {6, 6, 0}), boxTop));
    const Mesh mesh(solid);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
  }
}

// Two rings whose bottoms cross are tangent where they cross, and the edge that a boolean finds there may pass a hair
// beside the vertex where the others meet. Both faces then cover the sliver between them and lie on one another there,
// meshed alike, and four facets met in each side of that mesh. Meshed differently, each face's facets cross the sliver
// in one side from one edge to the other, and only pairing each with the other face's facet beside it closes the fans
// of facets round that side's ends.
TEST(MeshData, IsClosedWhereTangentFacesCoverOneSliver) {
  const MvGeMatrix3d ringPlace = MvGeMatrix3d::translation({1, -2, 0}) * MvGeMatrix3d::rotation(3 * kHalfPi, {0, 0, 1});
  for (const auto& [major, minor, centre] : {std::tuple(5.0, 2.0, MvGeVector3d{2, -1, 1}),
                                             {4.5, 1.5, {2, -1.5, 0.5}},
                                             {5, 2, {2.5, -1, 1}},
                                             {6, 3, {1, 0, 2}}}) {
    for (const double turn : {0.0, 0.3}) {
      SCOPED_TRACE(testing::Message() << "a ring of " << major << ", turned " << turn);
      const MvGeMatrix3d turned = MvGeMatrix3d::rotation(turn, {1, 2, 3});
      const MvGeMatrix3d otherPlace =
          turned * MvGeMatrix3d::translation(centre) * MvGeMatrix3d::rotation(kPi, {1, 0, 0});
      const Geometry cut = differenceOf(transformed(newTorus(4, 1), turned * ringPlace),
                                        transformed(newTorus(major, minor), otherPlace));
      const Mesh mesh(cut);
      EXPECT_EQ(mesh.leaks(), 0);
      EXPECT_TRUE(isClose(mesh.volume(), volumeOf(cut), 0.03));
    }
  }
}

// A box's face that passes just through a ring's inner rim, where the ring curves both ways, cuts it in two curves
// close together, and leaves a thin gap between the face and the ring there. Facets of both cross the gap in the same
// sides, from one of those edges to the other.
TEST(MeshData, IsClosedWhereAFaceAndARingLeaveAThinGap) {
  const Geometry box =
      transformed(newBox(5.306, 5.332, 7.552), MvGeMatrix3d::translation({1.369, -0.5666, 0.391}) *
                                                   MvGeMatrix3d::rotation(2.1327, {-0.8485, 0.2678, -0.4565}));
  const Geometry ring =
      transformed(newTorus(4.068, 1.0008), MvGeMatrix3d::translation({0.8933, -1.3852, 0.5992}) *
                                               MvGeMatrix3d::rotation(0.4872, {-0.3363, -0.8269, 0.4506}));
  const Geometry joined = unionOf(box, ring);
  const Mesh mesh(joined);
  EXPECT_EQ(mesh.leaks(), 0);
  EXPECT_TRUE(isClose(mesh.volume(), volumeOf(joined), 0.03));
}

// A cone lying on its side with its apex on a ring's bottom and its base's rim touching the ring's top: the boolean
// leaves two vertices a hair apart where the rim touches, and the ring's mesher takes them as one node, which the
// meshes of the cone's faces did not meet.
TEST(MeshData, IsClosedWhereABooleanLeavesTwoVerticesAHairApart) {
  const Geometry ring = newTorus(5, 1, {2, 0, 0});
  const Geometry cone = transformed(
      newCone(2, 0, 6), MvGeMatrix3d::translation({-2, 0, -1}) * MvGeMatrix3d::rotation(-kHalfPi, {1, 0, 0}));
  const MvGeMatrix3d turned = MvGeMatrix3d::translation({10, -3, 7}) * MvGeMatrix3d::rotation(0.7, {1, 2, 3});
  const std::pair<const char*, Geometry> solids[] = {
      {"union", unionOf(ring, cone)},
      {"difference", differenceOf(ring, cone)},
      {"turned difference", differenceOf(transformed(ring, turned), transformed(cone, turned))},
  };
  for (const auto& [name, solid] : solids) {
    SCOPED_TRACE(name);
    const Mesh mesh(solid);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(solid), 0.03));
  }
}

// A cone whose apex lies on the rim of another's base, with its axis in that base's plane, is cut along two of its
// lines there; its mesh has a strip of facets narrower than the welding tolerance, which welding folds flat.
TEST(MeshData, IsClosedWhereWeldingFoldsAStripOfFacets) {
  const Geometry base = transformed(
      newCone(2, 0, 4), MvGeMatrix3d::translation({1, -2, 0}) * MvGeMatrix3d::rotation(kHalfPi, MvGeVector3d::kXAxis));
  const Geometry joined = unionOf(base, moved(newCone(2, 0, 6), {1, 0, -1}));
  const Mesh mesh(joined);
  EXPECT_EQ(mesh.leaks(), 0);
  EXPECT_TRUE(isClose(mesh.volume(), volumeOf(joined), 0.03));
}

// A hole whose side touches a face of the solid along a line leaves the solid no thickness there: the face runs on both
// sides of the line, and so does the hole's side, each smooth across it. A wider hole touches two faces, and its side
// is parted in two faces along those lines.
TEST(MeshData, IsClosedWhereAHoleTouchesAFaceAlongALine) {
  for (const auto& [radius, turn] : {std::pair(2.0, 0.0), {1.5, 0.3}, {2.0, 2.0}, {2.5, 2.0}}) {
    SCOPED_TRACE(testing::Message() << "a hole of radius " << radius << ", turned " << turn);
    const MvGeMatrix3d turned = MvGeMatrix3d::rotation(turn, {1, 2, 3});
    const Geometry cut =
        differenceOf(transformed(newBox(6, 6, 8), turned),
                     transformed(newCylinder(radius, 4), turned * MvGeMatrix3d::translation({0.5, radius - 3, 0})));
    const Mesh mesh(cut);
    EXPECT_EQ(mesh.leaks(), 0);
    EXPECT_TRUE(isClose(mesh.volume(), volumeOf(cut), 0.03));
  }
}

TEST(MeshData, ABoxIsEightVerticesAndSixQuadrilaterals) {
  const Mesh mesh(newBox(2, 3, 4));
  EXPECT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.faceList.size(), 6u * 5);
  EXPECT_EQ(mesh.faceData, nullptr);
}

TEST(MeshData, HasAtLeastTheGridLinesAskedFor) {
  const Mesh mesh(newCylinder(1, 8), {.minUGridLines = 4, .minVGridLines = 60});
  EXPECT_EQ(mesh.leaks(), 0);
  EXPECT_GE(std::ranges::count_if(mesh.vertices, [](const MvGePoint3d& p) { return p.z == 4; }), 60);
  for (const std::span<const int> polygon : mesh.polygons()) {
    EXPECT_LE(std::abs(mesh.vertices[polygon[0]].z - mesh.vertices[polygon[1]].z), 2.001);
  }
}

TEST(MeshData, CarriesTheColourAndMapperOfEachPolygon) {
  const Geometry box = newBox(2, 2, 2);
  FACE* second = entities_of<FACE>(box->body())[1];
  MvGiMapper mapper;
  mapper.setProjection(MvGiMapper::kSphere);
  setEntityColor(second, MvCmColor(1, 2, 3));
  setEntityMapper(second, mapper);

  Mesh mesh(box);
  ASSERT_TRUE(mesh.faceData);
  const MvCmEntityColor none(MvCmEntityColor::kNone);
  EXPECT_EQ(mesh.faceData->trueColors(), (std::vector{none, {1, 2, 3}, none, none, none, none}));
  EXPECT_EQ(mesh.faceData->mappers(), (std::vector<MvGiMapper>{{}, mapper, {}, {}, {}, {}}));

  mesh.faceData = std::make_unique<MvGiFaceData>();
  box->getMeshData(nullptr, mesh.vertices, mesh.faceList, mesh.faceData);
  EXPECT_TRUE(mesh.faceData->trueColors().empty()) << "the caller's own face data is left alone";
  EXPECT_EQ(emptyGeometry()->getMeshData(nullptr, mesh.vertices, mesh.faceList, mesh.faceData),
            Mvad::eDegenerateGeometry);
  EXPECT_EQ(mesh.vertices.size(), 8u);
}

TEST(Faceting, HappensAgainOnlyWhenSettingsShapeOrScaleChange) {
  const Geometry solid = newCylinder(2, 4);
  const auto meshAfterDraw = [&] {
    drawn(solid, DrawMode::kShaded);
    return af_query(entities_of<FACE>(solid->body())[0]);
  };
  const auto first = meshAfterDraw();
  ASSERT_TRUE(first);
  api_transform_entity(solid->body(), rotate_transf(1, {1, 2, 3}));
  EXPECT_FALSE(solid->setFacetResolution(10.0001));
  EXPECT_FALSE(solid->setFacetResolution(std::nan("")));
  EXPECT_EQ(meshAfterDraw(), first);

  EXPECT_TRUE(solid->setFacetResolution(10));
  EXPECT_GT(meshAfterDraw()->nodes.size(), 4 * first->nodes.size());
  initFacetSettings(defaultFacetSettings);

  const auto usual = meshAfterDraw();
  api_transform_entity(solid->body(), scale_transf(2));
  EXPECT_NE(meshAfterDraw(), usual);
  ASSERT_EQ(combine(solid, BooleanOperation::kSubtract, newSphere(1)), Mvad::eOk);
  EXPECT_TRUE(isClose(Mesh(solid).volume(), volumeOf(solid), 0.03));

  static_assert(canKeepFacets(0) && canKeepFacets(400 << 20) && !canKeepFacets(300 << 20));
}

TEST(Faceting, CollectedMeshesAreInTheWorldAndLeaveNoneBehind) {
  const Geometry box = placed(newBox(2, 2, 2), translate_transf({10, 0, 0}));
  const ENTITY_LIST entities{box->body()};
  const KvModelerRendererImpl renderer(entities, defaultFacetSettings);
  FACE* face = entities_of<FACE>(box->body())[3];

  std::vector<std::shared_ptr<FaceMeshRecord>> records;
  ASSERT_TRUE(renderer.collectFaceMeshes({}, records, face));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->face, face);
  EXPECT_GE(records[0]->mesh.nodes[0].position.x(), 9);
  EXPECT_FALSE(af_query(face));
}

TEST(PolygonMerging, JoinsTrianglesUpToCornersOf135Degrees) {
  for (const auto& [degrees, merged] : {std::pair(90, true), {134, true}, {136, false}}) {
    const double half = degrees * kPi / 360;
    const MvGePoint3d kite[] = {
        {}, {std::cos(half), -std::sin(half), 0}, {3, 0, 0}, {std::cos(half), std::sin(half), 0}};
    PolygonCollection collection(kite, true);
    collection.add(std::array{0, 1, 2});
    collection.add(std::array{0, 2, 3});
    using Polygons = std::vector<PolygonCollection::Polygon>;
    EXPECT_EQ(collection.polygons(), (merged ? Polygons{{0, 1, 2, 3}} : Polygons{{0, 1, 2}, {0, 2, 3}})) << degrees;
  }
}

TEST(Welding, FindsEqualPointsOnEitherSideOfACellWall) {
  ModelerGeometryUtilsQV::MeshCollector_Dummy collector;
  constexpr double kWall = 0.5e-6;
  collector.positions = {
      {9, 9, 9}, {kWall - 2e-11, 0, kWall + 2e-11}, {kWall + 2e-11, 0, kWall - 2e-11}, {kWall, 1e-9, kWall}};
  collector.faceList = {4, 0, 1, 2, 3};
  collector.polygonShells = {0};
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  weldMeshVertices(collector, vertices, faceList, faceData);
  EXPECT_EQ(faceList, (MvIntArray{3, 0, 1, 2}));
}

// A triangle whose corners welding makes two encloses nothing; it goes, and so does its colour.
TEST(Welding, DropsAPolygonFoldedFlatWithItsColour) {
  ModelerGeometryUtilsQV::MeshCollector_Dummy collector;
  collector.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1e-11, 0}, {0, 1, 0}};
  collector.faceList = {3, 0, 1, 2, 3, 0, 1, 3};
  collector.polygonShells = {0, 0};
  collector.polygonColors = {MvCmEntityColor(1, 0, 0), MvCmEntityColor(0, 1, 0)};
  collector.hasColors = true;
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  weldMeshVertices(collector, vertices, faceList, faceData);
  EXPECT_EQ(faceList, (MvIntArray{3, 0, 1, 2}));
  ASSERT_NE(faceData, nullptr);
  EXPECT_EQ(faceData->trueColors(), std::vector{MvCmEntityColor(0, 1, 0)});
}

}  // namespace
