/*
 * Checks how the B-rep is walked, measured and bound to its geometry. The helpers at the top
 * compare each walk with the numbering of subentities and with the links that lead back, and the
 * traversal tests run them over the samples and over shapes with awkward loops. The later tests
 * build their own bodies, some of which they damage or edit, to see which status each query then
 * returns and which handles go stale.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "attributes/appearance.h"
#include "bridge/entity_wires.h"
#include "kernel/query.h"
#include "mv/br/brep_service.h"
#include "mv/db/color.h"
#include "mv/db/database.h"
#include "mv/db/geometry_service.h"
#include "mv/gi/mapper.h"
#include "sample_bodies.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Walking order and numbering have to be the same, with numbers that start at 1.
template <class Traverser>
void expectNumberedInOrder(const MvBrBrep& brep, MvDb::SubentType type, int count) {
  int index = 0;
  for (const auto& item : Traverser(brep)) {
    // Compares the old index and then raises it, so the first item is number 1. The assertion also
    // ends a walk that would never finish.
    ASSERT_LT(index++, count);
    EXPECT_EQ(idOf(item), MvDbSubentId(type, index));
    // Compares addresses: the lookup must give the very object that the walk handed out, not an
    // equal one.
    EXPECT_EQ(brep.implementation().getEntityAtSubentId(type, index), &item.implementation());
  }
  EXPECT_EQ(index, count);
  // The numbers just outside the range, 0 and count + 1, must give null.
  EXPECT_EQ(brep.implementation().getEntityAtSubentId(type, 0), nullptr);
  EXPECT_EQ(brep.implementation().getEntityAtSubentId(type, count + 1), nullptr);
}

// Start in the direction of the loop: a coedge that runs against its edge begins at the edge's
// second vertex.
MvBrVertex startOf(const MvBrCoedge& coedge) {
  return coedge.getEdgeOrientToLoop() ? coedge.getEdge().getVertex1() : coedge.getEdge().getVertex2();
}

MvBrVertex endOf(const MvBrCoedge& coedge) {
  return coedge.getEdgeOrientToLoop() ? coedge.getEdge().getVertex2() : coedge.getEdge().getVertex1();
}

template <class Traverser, class Owner, class Item>
long timesIn(const Owner& owner, const Item& item) {
  return std::ranges::count(itemsOf<Traverser>(owner), item);
}

// Follows one loop and checks that each link away from it also leads back.
void expectLinked(const MvBrLoop& loop) {
  const auto ring = itemsOf<MvBrLoopEdgeTraverser>(loop);
  std::vector<MvBrVertex> corners;
  for (size_t i = 0; i < ring.size(); ++i) {
    const MvBrEdge edge = ring[i].getEdge();
    const MvBrVertex corner = startOf(ring[i]);
    EXPECT_TRUE(ring[i].getLoop() == loop);
    // The remainder joins the last coedge to the first. In a loop of a single edge the coedge is
    // compared with itself, so its end must be its start.
    EXPECT_TRUE(endOf(ring[i]) == startOf(ring[(i + 1) % ring.size()]));
    // Only the loop is compared, not the coedge, because an edge can occur twice in one loop and
    // then has two coedges there.
    EXPECT_TRUE(MvBrCoedge(loop.implementation().getCoedge(&edge.implementation())).getLoop() == loop);
    EXPECT_EQ(timesIn<MvBrEdgeLoopTraverser>(edge, ring[i]), 1);
    // Exactly once, so neither a missing link nor a walk that repeats an item gets through.
    EXPECT_EQ(timesIn<MvBrVertexEdgeTraverser>(corner, edge), 1);
    EXPECT_EQ(timesIn<MvBrVertexLoopTraverser>(corner, loop), 1);
    // Keeps a vertex only when it is first met. The vertex walk must give the same list in the
    // same order, which makes it shorter than the edge walk when a loop returns to a vertex.
    if (std::ranges::count(corners, corner) == 0) corners.push_back(corner);
  }
  EXPECT_TRUE(itemsOf<MvBrLoopVertexTraverser>(loop) == corners);
}

// Gathers the loop types of all faces on one kind of surface. A multiset keeps duplicates but not
// their order, so the tests need not know the order of faces and loops.
std::multiset<MvBr::LoopType> loopTypesOf(const Geometry& geometry, MvGe::EntityId surfaceType) {
  std::multiset<MvBr::LoopType> types;
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brepOf(geometry))) {
    if (MvGe::EntityId type{}; !face.getSurfaceType(type) || type != surfaceType) continue;
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) types.insert(loop.getType());
  }
  return types;
}

TEST(BrepTraversal, VisitsEachEntityOnceAndItsLinksAgree) {
  for (const auto& [name, solid] : placedSampleSolids()) {
    SCOPED_TRACE(name);
    const MvBrBrep brep = brepOf(solid);
    const Counts counts = countsOf(solid);
    EXPECT_TRUE(brep.checkEntity());
    expectNumberedInOrder<MvBrBrepFaceTraverser>(brep, MvDb::kFaceSubentType, counts.faces);
    expectNumberedInOrder<MvBrBrepEdgeTraverser>(brep, MvDb::kEdgeSubentType, counts.edges);
    expectNumberedInOrder<MvBrBrepVertexTraverser>(brep, MvDb::kVertexSubentType, counts.vertices);

    // Shells and faces are collected by going down level by level. The lists must equal those of
    // the direct walks over the brep, so nothing may be missing, repeated or out of order.
    std::vector<MvBrShell> shells;
    std::vector<MvBrFace> faces;
    for (const MvBrComplex& complex : MvBrBrepComplexTraverser(brep)) {
      for (const MvBrShell& shell : MvBrComplexShellTraverser(complex)) {
        EXPECT_TRUE(shell.getComplex() == complex);
        shells.push_back(shell);
        for (const MvBrFace& face : MvBrShellFaceTraverser(shell)) {
          EXPECT_TRUE(face.getShell() == shell);
          faces.push_back(face);
          for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
            EXPECT_TRUE(loop.getFace() == face);
            expectLinked(loop);
          }
        }
      }
    }
    EXPECT_TRUE(shells == itemsOf<MvBrBrepShellTraverser>(brep));
    EXPECT_TRUE(faces == itemsOf<MvBrBrepFaceTraverser>(brep));
  }
}

// Two walks of one list that take turns, each stepping from where it was and not from where the other was.
template <class Traverser, class Owner>
void expectWalksInTurnSeeAll(const Owner& owner) {
  const auto all = itemsOf<Traverser>(owner);
  Traverser one(owner), other(owner);
  decltype(itemsOf<Traverser>(owner)) seenByOne, seenByOther;
  // The first walk drives the loop and the second steps along with it. If they shared a position,
  // each would miss items that the other had passed.
  for (; !one.done(); one.next(), other.next()) {
    seenByOne.push_back(one.current());
    if (!other.done()) seenByOther.push_back(other.current());
  }
  EXPECT_TRUE(seenByOne == all);
  EXPECT_TRUE(seenByOther == all);
}

TEST(BrepTraversal, WalksThatTakeTurnsAndStepsFromAnotherBrepSeeTheSameOrder) {
  Geometry drilled = newBox(40, 40, 2);
  for (const double x : {-12.0, -4.0, 4.0, 12.0}) drilled = differenceOf(drilled, newCylinder(1, 4, {x, 0, 0}));
  // Six faces are searched through; ten are many enough to be found by their entity.
  for (const Geometry& solid : {newBox(1, 1, 1), drilled}) {
    // Two breps of one geometry, so that a step can be asked of one with a face taken from the
    // other.
    const MvBrBrep brep = brepOf(solid), other = brepOf(solid);
    expectWalksInTurnSeeAll<MvBrBrepFaceTraverser>(brep);
    const MvBrVertex corner = MvBrBrepVertexTraverser(brep).current();
    expectWalksInTurnSeeAll<MvBrVertexEdgeTraverser>(corner);
    expectWalksInTurnSeeAll<MvBrVertexLoopTraverser>(corner);

    const auto faces = itemsOf<MvBrBrepFaceTraverser>(brep), otherFaces = itemsOf<MvBrBrepFaceTraverser>(other);
    ASSERT_EQ(faces.size(), otherFaces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
      // step is input and output: it goes in as a face of the other brep and has to come back as
      // the following face of this one.
      MvIBrFace* step = &otherFaces[i].implementation();
      brep.implementation().getNextFace(&faces[0].implementation(), step);
      // The walk is a ring at this level: with six faces, the step from index 5 leads back to
      // index 0.
      EXPECT_EQ(step, &faces[(i + 1) % faces.size()].implementation());
    }
  }
}

TEST(BrepTraversal, ALoopThatPassesAVertexTwiceEnds) {
  // Two square holes meet at a corner.
  const Geometry plate = differenceOf(newBox(10, 10, 2), rotated(newBox(2, 2, 4), std::numbers::pi / 4, {0, 0, 1}));
  // Turned by 45 degrees, a square of side 2 has its corners at a distance of √2 from its centre.
  // The second hole is centred at 2√2, so its near corner falls at √2, just where the first hole
  // has its far corner.
  const Geometry pinched = differenceOf(
      plate, moved(rotated(newBox(2, 2, 4), std::numbers::pi / 4, {0, 0, 1}), {2 * std::numbers::sqrt2, 0, 0}));
  int pinchedLoops = 0;
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brepOf(pinched))) {
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
      expectLinked(loop);
      // The comparison adds 1 for a loop with fewer vertices than edges, which means that it
      // passes some vertex twice.
      pinchedLoops += itemsOf<MvBrLoopVertexTraverser>(loop).size() < itemsOf<MvBrLoopEdgeTraverser>(loop).size();
    }
  }
  // One such loop on the top face and one on the bottom face.
  EXPECT_EQ(pinchedLoops, 2);
}

TEST(BrepTraversal, CoedgesAroundAnEdgeStartFromTheOneAsked) {
  const Geometry box = newBox(1, 1, 1);
  // An edge of a box lies between two faces, so it has two coedges.
  const auto uses = itemsOf<MvBrEdgeLoopTraverser>(MvBrBrepEdgeTraverser(brepOf(box)).current());
  ASSERT_EQ(uses.size(), 2u);
  using AroundEdge = MvBrTraverser<MvBrCoedge, MvBrCoedge, &MvIBrCoedge::getNextCoedgeAroundEdge>;
  // Starting from the second coedge, the walk must give it first and then wrap round to the other.
  EXPECT_TRUE(itemsOf<AroundEdge>(uses[1]) == std::vector({uses[1], uses[0]}));
}

TEST(BrepTraversal, LoopsAreExteriorInteriorOrWinding) {
  using enum MvBr::LoopType;
  const Geometry rod = rotated(newCylinder(1, 20), std::numbers::pi / 2, {0, 1, 0});
  const Geometry octant = newBox({0, 0, 0}, {9, 9, 9});
  // The washer has two flat faces, each with an outer and an inner loop. On the drilled cylinder
  // the rod leaves two holes in the outer wall, which are interior loops; the ends of the outer
  // wall and those of the bore go round their cylinders and make four winding loops. The octant
  // and its complement have the same boundary on the sphere, so the type depends on the side on
  // which the face lies.
  const struct {
    const char* name;
    Geometry solid;
    MvGe::EntityId surface;
    std::multiset<MvBr::LoopType> types;
  } cases[] = {
      {"washer",
       differenceOf(newCylinder(3, 1), newCylinder(1, 2)),
       MvGe::kPlane,
       {kLoopExterior, kLoopExterior, kLoopInterior, kLoopInterior}},
      {"cross-drilled cylinder",
       differenceOf(newCylinder(3, 8), rod),
       MvGe::kCylinder,
       {kLoopInterior, kLoopInterior, kLoopWinding, kLoopWinding, kLoopWinding, kLoopWinding}},
      {"half a cone", intersectionOf(newCone(2, 0, 3), newBox({0, -5, -5}, {5, 5, 5})), MvGe::kCone, {kLoopExterior}},
      {"octant", intersectionOf(newSphere(2), octant), MvGe::kSphere, {kLoopExterior}},
      {"all but an octant", differenceOf(newSphere(2), octant), MvGe::kSphere, {kLoopInterior}},
      {"quarter torus",
       intersectionOf(newTorus(5, 2), moved(octant, {0, 0, -4})),
       MvGe::kTorus,
       {kLoopWinding, kLoopWinding}},
      {"quarter sphere", intersectionOf(newSphere(2), moved(octant, {0, 0, -4})), MvGe::kSphere, {kLoopExterior}},
      {"dented torus", differenceOf(newTorus(5, 2), newSphere(1, {-7, 0, 0})), MvGe::kTorus, {kLoopInterior}},
  };
  for (const auto& [name, solid, surface, types] : cases) {
    EXPECT_EQ(loopTypesOf(solid, surface), types) << name;
    // Mirroring reverses the sense of the loops, and the types must not change with it.
    EXPECT_EQ(loopTypesOf(transformed(solid, MvGeMatrix3d::scaling(-1)), surface), types) << name << ", mirrored";
  }
}

TEST(BrepMeasures, AreThoseOfTheBodyInTheWorld) {
  const Geometry solid = withTransform(hollowCube(), MvGeMatrix3d::translation({1, 2, 3}) * MvGeMatrix3d::scaling(-2));
  const MvBrBrep brep = brepOf(solid);
  // The cube holds 1000 and the void 4/3 · π · 27 = 36π. Doubling the lengths multiplies the
  // difference by 8.
  const double volume = 8 * (1000 - 36 * std::numbers::pi);
  MvMassProperties mass;
  double value = 0;
  ASSERT_EQ(brep.getMassProps(mass), Mvad::eOk);
  EXPECT_TRUE(isClose(mass.volume, volume));
  EXPECT_TRUE(isAt(mass.centroid, {1, 2, 3}));
  // The body is symmetric about its centroid (1, 2, 3), so the product for y and z is just the
  // volume times 2 times 3.
  EXPECT_TRUE(isClose(mass.products[1], volume * 2 * 3));
  EXPECT_TRUE(brep.getVolume(value) == Mvad::eOk && isClose(value, volume));
  // The cube has 12 edges of length 20 in the world, and the spherical void adds none.
  EXPECT_TRUE(brep.getPerimeterLength(value) == Mvad::eOk && isClose(value, 12 * 20));

  const auto shells = itemsOf<MvBrBrepShellTraverser>(brep);
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0].getType(), MvBr::kShellExterior);
  EXPECT_EQ(shells[1].getType(), MvBr::kShellInterior);
  // The void has radius 6 in the world, which gives 4π · 36 = 144π. The same radius around (1, 2,
  // 3) gives the corner (7, 8, 9) below.
  EXPECT_TRUE(shells[1].getSurfaceArea(value) == Mvad::eOk && isClose(value, 144 * std::numbers::pi));
  EXPECT_EQ(shells[1].getVolume(value), Mvad::eNotProvided);
  MvGeBoundBlock3d block;
  ASSERT_EQ(shells[1].getBoundBlock(block), Mvad::eOk);
  EXPECT_TRUE(isAt(block.maxPoint(), {7, 8, 9}));
  EXPECT_EQ(MvBrBrepEdgeTraverser(brep).current().getSurfaceArea(value), Mvad::eNotApplicable);

  // Starts as a scaling by 3 to show that the call overwrites it. Although the body is placed by a
  // transform, the service must return false and leave the identity, since the brep already
  // answers in world coordinates.
  MvGeMatrix3d matrix = MvGeMatrix3d::scaling(3);
  EXPECT_FALSE(mvrxService<MvBrService>().getBrepTransform(brep, matrix));
  EXPECT_TRUE(isAt(matrix * MvGePoint3d(1, 1, 1), {1, 1, 1}));
}

TEST(BrepMeasures, ABodyThatCannotBeMeasuredSaysSo) {
  const Geometry box = newBox(1, 2, 3);
  // Moves a vertex far away from the edges that end there, so the topology no longer fits the
  // geometry. This is done before the brep is made.
  entities_of<VERTEX>(box->body()).front()->geometry()->set_coords({50, 0, 0});
  const MvBrBrep brep = brepOf(box);
  MvMassProperties mass;
  double value = 0;
  EXPECT_FALSE(brep.checkEntity());
  EXPECT_EQ(brep.getMassProps(mass), Mvad::eModelingFailure);
  EXPECT_EQ(brep.getVolume(value), Mvad::eModelingFailure);
  EXPECT_EQ(brep.getSurfaceArea(value), Mvad::eModelingFailure);
}

TEST(BrepAppearance, FacesAndEdgesTellTheirAttributes) {
  const Geometry box = newBox(1, 1, 1);
  FACE* kernelFace = entities_of<FACE>(box->body()).front();
  MvGiMapper mapper;
  mapper.setProjection(MvGiMapper::kSphere);
  mapper.setUTiling(MvGiMapper::kClamp);
  setEntityMapper(kernelFace, mapper);
  // The value is 2^32 + 7, so a handle cut down to 32 bits would come back as 7.
  setEntityMaterial(kernelFace, 0x1'0000'0007);
  MvCmColor red;
  red.setColorIndex(1);
  // The attributes are set on the kernel's first face and first edge, which the walks below must
  // also give first.
  setEntityColor(entities_of<EDGE>(box->body()).front(), red);

  const auto faces = itemsOf<MvBrBrepFaceTraverser>(brepOf(box));
  MvDbHandle material = 0;
  MvGeMatrix3d matrix;
  uint8_t projection = 0, tiling = 0, autoTransform = 0;
  // The second face has no material of its own, so the query must fail instead of finding that of
  // its neighbour.
  EXPECT_FALSE(faces[1].implementation().getMaterial(material));
  EXPECT_TRUE(faces[0].implementation().getMaterial(material));
  EXPECT_EQ(material, 0x1'0000'0007u);
  EXPECT_TRUE(faces[0].implementation().getMaterialMapper(matrix, projection, tiling, autoTransform));
  EXPECT_EQ(std::tuple(projection, tiling), std::tuple(MvGiMapper::kSphere, MvGiMapper::kClamp));

  const MvBrEdge edge = MvBrBrepEdgeTraverser(brepOf(box)).current();
  uint16_t index = 0;
  EXPECT_TRUE(edge.implementation().getColorIndex(index) && index == 1);
  // A colour set by its index is kept as the host kind and must not show up as an RGB attribute.
  EXPECT_TRUE(edge.implementation().hasColorAttribute(static_cast<uint8_t>(AttribKind::kHostColor)));
  EXPECT_FALSE(edge.implementation().hasColorAttribute(static_cast<uint8_t>(AttribKind::kRgb)));
}

TEST(BrepBinding, AnEditInPlaceRetiresOldHandlesAndANewBrepSeesIt) {
  Geometry plate = newBox(10, 10, 2);
  const MvBrBrep before = brepOf(plate);
  // As long as the geometry is unchanged, asking again gives an equal brep.
  EXPECT_TRUE(brepOf(plate) == before);
  // Stopped in the middle on purpose, so that the edit happens while a walk is under way.
  MvBrBrepFaceTraverser halfway(before);
  halfway.next();
  const MvBrFace oldFace = halfway.current();

  // The drilled hole adds its wall to the six faces, so the new brep has seven.
  ASSERT_EQ(combine(plate, BooleanOperation::kSubtract, newCylinder(1, 4)), Mvad::eOk);
  const MvBrBrep after = brepOf(plate);
  EXPECT_EQ(itemsOf<MvBrBrepFaceTraverser>(after).size(), 7u);

  // From here on the geometry is gone while the handles live on. They must end their walks or
  // return a status, without touching the released body.
  plate.reset();
  double area = 0;
  halfway.next();
  // The old walk has to end rather than go on among the faces of the edited body.
  EXPECT_TRUE(halfway.done());
  EXPECT_EQ(oldFace.getSurfaceArea(area), Mvad::eUninitialisedObject);
  EXPECT_TRUE(MvBrFaceLoopTraverser(oldFace).done());
  EXPECT_TRUE(MvBrBrepFaceTraverser(after).done());
}

// Attaching succeeds, for brepOf would throw otherwise. The queries on the empty brep then report
// their failures in different ways.
TEST(BrepBinding, AnEmptyGeometryHasAnEmptyBrep) {
  const Geometry empty = emptyGeometry();
  const MvBrBrep brep = brepOf(empty);
  MvGeBoundBlock3d block;
  MvDbSubentId id;
  EXPECT_TRUE(MvBrBrepFaceTraverser(brep).done());
  EXPECT_FALSE(brep.checkEntity());
  EXPECT_EQ(brep.getBoundBlock(block), Mvad::eInvalidInput);
  EXPECT_EQ(brep.getSubentId(id), Mvad::eUninitialisedObject);
}

TEST(BrepBinding, AWireHasEdgesAndVerticesButNoLoops) {
  Owned<BODY> wire;
  // Three points that are not closed give two edges and three vertices.
  ASSERT_EQ(wireBodyFromEntity(newPolyline({{0, 0}, {3, 0}, {3, 2}}, false).get(), wire), Mvad::eOk);
  const Geometry geometry = geometryOfBody(wire.get());
  const MvBrBrep brep = brepOf(geometry);
  expectNumberedInOrder<MvBrBrepEdgeTraverser>(brep, MvDb::kEdgeSubentType, 2);
  expectNumberedInOrder<MvBrBrepVertexTraverser>(brep, MvDb::kVertexSubentType, 3);
  const MvBrEdge first = MvBrBrepEdgeTraverser(brep).current();
  // An edge of a wire still yields an item from the loop walk, but one whose loop is null. Code
  // that goes from an edge to its loops has to allow for that.
  EXPECT_TRUE(MvBrEdgeLoopTraverser(first).current().getLoop().isNull());
  // The end of the first edge is the middle point, which both edges share.
  EXPECT_EQ(itemsOf<MvBrVertexEdgeTraverser>(first.getVertex2()).size(), 2u);
  EXPECT_TRUE(MvBrVertexLoopTraverser(first.getVertex2()).done());
}

TEST(BrepBinding, ARegionsBrepComesThroughTheGeometryService) {
  const auto region = entityOf<MvDbRegion>(newPolygon({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}));
  MvBrBrep brep;
  double perimeter = 0;
  ASSERT_EQ(mvrxService<MvDbGeometryService>().getRegionBrep(region.get(), brep), Mvad::eOk);
  // The sides of the triangle are 3, 4 and 5, which makes 12.
  EXPECT_TRUE(brep.getPerimeterLength(perimeter) == Mvad::eOk && isClose(perimeter, 12));
  EXPECT_EQ(MvBrBrepShellTraverser(brep).current().getType(), MvBr::kShellExterior);
}

TEST(BrepBinding, APathBindsAnEntityOfItsOwnKind) {
  using namespace MvDb;
  const Geometry box = newBox(1, 2, 3);
  const auto database = MvDbDatabase::createObject();
  const MvDbObjectIdArray ids = {database->addObject(entityOf<MvDb3dSolid>(box))};
  MvBrEdge edge;
  MvBrBrep brep;
  MvBrLoop loop;
  // The path itself is good here; it is the loop that cannot be bound by one. The calls after it
  // use an edge, which can be bound, and spoil one part of the path at a time.
  EXPECT_EQ(box->bindBrEntity(loop, {ids, {kEdgeSubentType, 1}}), Mvad::eNotApplicable);
  EXPECT_EQ(box->bindBrEntity(edge, {{}, {kEdgeSubentType, 1}}), Mvad::eNullObjectId);
  EXPECT_EQ(box->bindBrEntity(edge, {{MvDbObjectId()}, {kEdgeSubentType, 1}}), Mvad::eInvalidInput);
  EXPECT_EQ(box->bindBrEntity(edge, {ids, {kEdgeSubentType, 0}}), Mvad::eInvalidIndex);
  EXPECT_EQ(box->bindBrEntity(edge, {ids, {kFaceSubentType, 3}}), Mvad::eWrongSubentityType);
  // Indices run from 1 to the 12 edges of the box, so 0 and 13 fail, each with its own status.
  EXPECT_EQ(box->bindBrEntity(edge, {ids, {kEdgeSubentType, 13}}), Mvad::eInvalidInput);
  // An id of an object of the wrong class, here a layer, raises an exception instead of returning
  // a status.
  EXPECT_THROW(box->bindBrEntity(edge, {{database->defaultLayerId()}, {kEdgeSubentType, 1}}),
               MvError_NotThatKindOfClass);
  // None of the failed calls may leave the edge half bound.
  EXPECT_TRUE(edge.isNull());

  ASSERT_EQ(box->bindBrEntity(edge, {ids, {kEdgeSubentType, 12}}), Mvad::eOk);
  // Index 5 is accepted although the box is a single body, so the index does not select anything
  // for a brep.
  ASSERT_EQ(box->bindBrEntity(brep, {ids, {kBodySubentType, 5}}), Mvad::eOk);
  // Number 12 has to be the last edge of the walk, which ties the numbers in paths to the order of
  // traversal.
  EXPECT_TRUE(edge == itemsOf<MvBrBrepEdgeTraverser>(brep).back());
}

}  // namespace
