/*
 * Checks how bodies are classified, measured, validated and written out, each time on a small
 * solid, region or wire. Several tests then alter the body's topology in place and ask again, so
 * the order of statements within a test matters.
 */
#include "geometry/body_queries.h"

#include <fstream>
#include <iterator>

#include "geometry/debug_aids.h"
#include "geometry/measures.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "mv/ge/plane.h"
#include "runtime/owned.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

FACE* firstFace(const Geometry& geometry) { return entities_of<FACE>(geometry->body()).front(); }

TEST(BodyKinds, FollowFacesSidesAndOpenEdges) {
  Owned<BODY> wire;
  ASSERT_TRUE(api_make_wire(std::vector<SPAposition>{{0, 0, 0}, {1, 0, 0}}, wire.out()).ok());
  EXPECT_EQ(classifyBody(wire.get()), BodyKind::kWire);

  const Geometry box = newBox(1, 1, 1), cylinder = newCylinder(1, 1);
  const int mantle = static_cast<int>(faceAt(cylinder, {0, 0, 0}).index());
  // One flat face is a region. Five faces of the box leave it open, and a single curved face is
  // not flat, so both are sheets.
  EXPECT_EQ(sheetOfFaces(box, {1})->getBodyKind(), BodyKind::kRegion);
  EXPECT_EQ(sheetOfFaces(box, {1, 2, 3, 4, 5})->getBodyKind(), BodyKind::kSheet);
  EXPECT_EQ(sheetOfFaces(cylinder, {mantle})->getBodyKind(), BodyKind::kSheet);

  // Making a face single-sided sets this flag, which then means nothing.
  firstFace(box)->set_cont(BOTH_INSIDE);
  EXPECT_EQ(box->getBodyKind(), BodyKind::kSolid);
  // One double-sided face is enough to stop the body from being a solid.
  firstFace(box)->set_sides(DOUBLE_SIDED);
  EXPECT_EQ(box->getBodyKind(), BodyKind::kSheet);
}

TEST(CoplanarFaces, MayLookEitherWayButNotLieApart) {
  const Geometry up = newPolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The corners run clockwise seen from above, so this face looks down while the other looks up.
  const Geometry down = newPolygon({{5, 0, 0}, {5, 1, 0}, {6, 0, 0}});
  MvGePlane plane;
  EXPECT_TRUE(getCoplanarPlane(unionOf(up, down)->body(), plane));
  EXPECT_FALSE(getCoplanarPlane(unionOf(up, moved(down, {0, 0, 1}))->body(), plane));
}

TEST(GrownBox, AddsDiagonalsOnEverySide) {
  // The diagonal (1, 2, 3) is added ten times on both sides: 0 - 10 and 1 + 10 in x.
  const auto [low, high] = grownBox(newBox({0, 0, 0}, {1, 2, 3})->body(), 10);
  EXPECT_TRUE(same_point(low, {-10, -20, -30}, 1e-5));
  EXPECT_TRUE(same_point(high, {11, 22, 33}, 1e-5));
}

TEST(EntityCheck, RejectsBrokenLinksOnly) {
  const Geometry box = newBox(1, 1, 1);
  // The vertex no longer lies on its edges, but the links are intact, so the check passes.
  entities_of<VERTEX>(box->body()).front()->geometry()->set_coords({9, 9, 9});
  EXPECT_TRUE(passesEntityCheck(box->body()));

  COEDGE* coedge = firstFace(box)->loop()->start();
  // The coedge now names itself as its predecessor, which breaks the ring of the loop.
  coedge->set_previous(coedge);
  EXPECT_FALSE(passesEntityCheck(box->body()));
}

TEST(DebugAids, WriteTheirFiles) {
  const Geometry cone = newCone(1, 0, 1);
  const std::string path = testing::TempDir() + "debug_aids.txt";
  // Opens the file afresh at each call, so it sees what was last written.
  const auto written = [&] {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  ASSERT_TRUE(saveEntityToSatFile(cone->body(), path));
  EXPECT_TRUE(written().starts_with("700 "));
  dumpFaceTopology(firstFace(cone), path.c_str());
  EXPECT_NE(written().find("vertex"), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
