/*
 * Puts a geometry through drawing, meshing, hidden-line projection, B-rep traversal and a stored
 * round trip. Apart from the round trip, which returns the restored geometry, each function
 * returns a count of what it met, so a test can compare results as well as see that the calls
 * succeeded. The functions share no state.
 */
#include "support/uses.h"

#include <stdexcept>

#include "mv/br/traversers.h"
#include "mv/db/modeler_creator.h"
#include "mv/gi/dummies.h"
#include "mv/gi/shell.h"

namespace {

void require(bool holds, const char* step) {
  if (!holds) throw std::runtime_error(std::string(step) + " failed");
}

// Acts as the draw context and as both objects that the context hands out, so shells drawn through
// its geometry arrive at `shell`. The dummy bases supply the remaining overrides. The count adds
// up over all shells of one drawing.
class PolygonCounter : public TzGiDummySubEntityTraits<MvGiSubEntityTraits>,
                       public TzGiDummyWorldDraw,
                       public TzGiDummyWorldGeometry {
 public:
  MvGiSubEntityTraits& subEntityTraits() override { return *this; }
  MvGiGeometry& rawGeometry() override { return *this; }
  MvGiWorldGeometry& geometry() override { return *this; }
  void shell(const MvGiShell& drawn) override { polygons += polygonsOf(drawn.faceList).size(); }

  size_t polygons = 0;
};

}  // namespace

size_t drawShaded(const Geometry& geometry) {
  PolygonCounter counter;
  // A drawing that reports success but yields no polygon in a shell also counts as a failure.
  require(geometry->worldDraw(&counter, DrawMode::kShaded, nullptr, nullptr) && counter.polygons > 0, "drawing");
  return counter.polygons;
}

size_t exportMesh(const Geometry& geometry) {
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  require(geometry->getMeshData(nullptr, vertices, faceList, faceData) == Mvad::eOk, "meshing");
  return vertices.size();
}

size_t projectAlong(const Geometry& geometry, const MvGeVector3d& direction) {
  const MvGePoint3d origin;
  MvDbEntityArray visible, hidden;
  // The call takes entities, so the geometry is wrapped in a solid that shares it. Unlike in
  // `drawShaded`, a count of zero is not treated as a failure.
  const Mvad::ErrorStatus status = geometryCreator()->computeHiddenLines(
      {entityOf<MvDb3dSolid>(geometry)}, origin + direction, origin, origin, direction.normal(), visible, hidden,
      /*project=*/true, /*tangentFlag=*/false, /*hiddenFlag=*/true, /*quality=*/0, nullptr);
  require(status == Mvad::eOk, "projecting");
  return visible.size() + hidden.size();
}

size_t walkBrep(const Geometry& geometry) {
  MvBrBrep brep;
  MvDbSubentId id;
  size_t coedges = 0;
  require(geometry->attachBrep(brep), "attaching a B-rep");
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    require(face.getSubentId(id) == Mvad::eOk, "naming a face");
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
      // An edge is counted once for each loop that uses it, so a plain box gives 6 faces times 4,
      // or 24, although it has 12 edges.
      for (MvBrLoopEdgeTraverser each(loop); !each.done(); each.next()) ++coedges;
    }
  }
  for (const MvBrEdge& edge : MvBrBrepEdgeTraverser(brep)) require(edge.getSubentId(id) == Mvad::eOk, "naming an edge");
  return coedges;
}

// Edges and loops go into one sum. Each of a box's 8 vertices meets 3 edges and 3 loops, which
// makes 48.
size_t walkRoundVertices(const Geometry& geometry) {
  MvBrBrep brep;
  size_t met = 0;
  require(geometry->attachBrep(brep), "attaching a B-rep");
  for (const MvBrVertex& vertex : MvBrBrepVertexTraverser(brep)) {
    for (MvBrVertexEdgeTraverser each(vertex); !each.done(); each.next()) ++met;
    for (MvBrVertexLoopTraverser each(vertex); !each.done(); each.next()) ++met;
  }
  return met;
}

Geometry savedAndRestored(const Geometry& geometry) { return restoredCopyOf(geometry, kSab700); }
