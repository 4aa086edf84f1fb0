/*
 * Gathers all shells drawn into it in one mesh. The points of a shell are appended as they come,
 * while its polygons first pass through a PolygonCollection, which may merge them. Colour,
 * material, mapper and shell number are then added once for each polygon that results, so the same
 * place in those arrays means the same polygon.
 */
#include "display/mesh_collector.h"

#include <algorithm>

#include "display/polygon_collection.h"
#include "mv/db/database.h"
#include "mv/db/symbol_table.h"

namespace ModelerGeometryUtilsQV {
namespace {

// A shell without normals does not count as flat, so its polygons stay unmerged.
bool allFaceOneWay(std::span<const MvGeVector3d> normals) {
  return !normals.empty() &&
         std::ranges::all_of(normals, [&](const MvGeVector3d& normal) { return normals[0].isCodirectionalTo(normal); });
}

}  // namespace

void MeshCollector_Dummy::shell(const MvGiShell& shell) {
  // Taken before the points are added, because the corners of a shell count from its own first
  // point. With 8 points already held, corner 2 is written as 10.
  const int base = static_cast<int>(positions.size());
  positions.insert(positions.end(), shell.vertices.begin(), shell.vertices.end());

  PolygonCollection collection(shell.vertices, allFaceOneWay(shell.vertexData.normals()));
  for (const std::span<const int> corners : polygonsOf(shell.faceList)) collection.add(corners);
  for (const PolygonCollection::Polygon& polygon : collection.polygons()) {
    faceList.push_back(static_cast<int>(polygon.size()));
    for (const int corner : polygon) faceList.push_back(base + corner);
  }
  // A shell that gives no polygons must not raise the flags for traits that no polygon carries.
  if (!collection.polygons().empty()) recordTraits(collection.polygons().size());
  // The number moves on even when the shell gave no polygons, so it stays the shell's place in
  // drawing order.
  polygonShells.insert(polygonShells.end(), collection.polygons().size(), shellCount_++);
  currentColor = MvCmEntityColor(MvCmEntityColor::kNone);
}

void MeshCollector_Dummy::recordTraits(size_t polygonCount) {
  polygonColors.insert(polygonColors.end(), polygonCount, trueColor());
  polygonMaterials.insert(polygonMaterials.end(), polygonCount, material());
  polygonMappers.insert(polygonMappers.end(), polygonCount, mapper() ? *mapper() : MvGiMapper());
  hasColors |= trueColor() != MvCmEntityColor(MvCmEntityColor::kNone);
  hasMaterials |= !material().isNull();
  hasMappers |= mapper() != nullptr;
}

// A null database and a handle that opens as anything but a material both give a null id.
MvDbObjectId MeshCollector_Dummy::getStubByMaterialId(const MvDbDatabase* database, MvDbHandle handle) const {
  const MvDbObjectId id = database ? database->getMvDbObjectId(handle) : MvDbObjectId();
  return MvDbMaterial::cast(id.openObject()) ? id : MvDbObjectId();
}

}  // namespace ModelerGeometryUtilsQV
