/*
 * Hands polygons made by hand to the mesh and checks what its elements report about nodes,
 * normals, face and parameters. PolygonList plays the source of the polygons, and the cube is
 * mirrored and scaled so that world and body coordinates cannot be confused.
 */
#include "br/surface_mesh.h"

#include <gtest/gtest.h>

#include "br/brep_file.h"
#include "kernel/query.h"
#include "sample_bodies.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// A polygon is just its index in the list. The steps do not check for an end, so a caller has to
// stop by polygonCount and nodeCount.
class PolygonList : public FaceMeshSource {
 public:
  explicit PolygonList(std::vector<MvGePoint3dArray> polygons) : polygons_(std::move(polygons)) {}

  bool firstPolygon(Polygon& polygon) const override {
    polygon = 0;
    return !polygons_.empty();
  }
  int polygonCount() const override { return static_cast<int>(polygons_.size()); }
  void nextPolygon(Polygon& polygon) const override { ++polygon; }
  int nodeCount(Polygon polygon) const override { return static_cast<int>(polygons_.at(polygon).size()); }
  Node firstNode(Polygon polygon) const override { return {polygon, 0}; }
  void nextNode(Node& node) const override { ++node.corner; }
  MvGePoint3d position(const Node& node) const override { return polygons_.at(node.polygon)[node.corner]; }

 private:
  std::vector<MvGePoint3dArray> polygons_;
};

TEST(SurfaceMesh, ElementsKnowTheirNodesAndTheirFace) {
  const Geometry cube = withTransform(newBox(2, 2, 2), MvGeMatrix3d::scaling(-2));
  const MvBrBrep brep = brepOf(cube);
  const MvDbSubentId topId = faceAt(cube, {0, 0, 2});
  // Subentity indices start at 1, the kernel's list at 0.
  FACE* top = entities_of<FACE>(cube->body())[topId.index() - 1];
  const MvGePoint3dArray triangle = {{0, 0, 2}, {2, 0, 2}, {0, 2, 2}};
  // One triangle on the face, a source without polygons, and a polygon of two points that belongs
  // to no face.
  const PolygonList onTop({triangle}), none({}), stray({{{0, 0, 0}, {1, 0, 0}}});

  const auto mesh = MvRxObjectImpl<TzSpaBrMesh2d>::createObject();
  auto& file = static_cast<MvSpaBrFile&>(brep.implementation());
  // The 3 matches the number of sources, the empty one included, although they hold two polygons.
  EXPECT_EQ(mesh->setFaceMeshes({{&onTop, top}, {&none, top}, {&stray, nullptr}}, &brep, file), 3u);
  TzIBrElement2d *first = nullptr, *second = nullptr;
  mesh->getNextElement(nullptr, first);
  mesh->getNextElement(first, second);

  TzIBrNode *start = nullptr, *node = nullptr;
  first->getNextNode(nullptr, start);
  for (const int corner : {1, 2, 0}) {
    MvGePoint3d point;
    // start stays fixed while node is read and advanced: null leads to corner 1, and the third
    // step wraps to corner 0.
    first->getNextNode(start, node);
    node->getPoint(point);
    EXPECT_TRUE(isAt(point, triangle[corner]));
  }

  MvGeVector3d normal;
  MvGePoint2d uv;
  const MvBrEntity* face = nullptr;
  EXPECT_TRUE(first->getNormal(normal) == Mvad::eOk && normal.isEqualTo({0, 0, 1}));
  // Has to point out of the solid in the world, even though the transform mirrors the body.
  EXPECT_TRUE(first->getSurfaceNormal(normal) == Mvad::eOk && normal.isEqualTo({0, 0, 1}));
  EXPECT_TRUE(first->getEntityAssociated(face) == Mvad::eOk && idOf(*face) == topId);
  ASSERT_EQ(first->getParamOf({2, 0, 2}, uv), Mvad::eOk);
  // The parameters belong to the surface in the body's own space, where (2, 0, 2) divided by -2 is
  // (-1, 0, -1).
  EXPECT_TRUE(same_point(top->geometry()->equation().eval_position({uv.x, uv.y}), {-1, 0, -1}));

  EXPECT_EQ(second->getNormal(normal), Mvad::eDegenerateGeometry);
  EXPECT_EQ(second->getSurfaceNormal(normal), Mvad::eUnboundMeshElement);
  EXPECT_EQ(second->getEntityAssociated(face), Mvad::eOutOfMemory);
}

}  // namespace
