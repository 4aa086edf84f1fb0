#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "mv/db/color.h"
#include "mv/db/object_id.h"
#include "mv/ge/point3d.h"
#include "mv/gi/mapper.h"

// A silhouette edge shows only where it lies on the outline.
enum class MvGiVisibility : uint8_t { kInvisible = 0, kVisible = 1, kSilhouette = 2 };

// One entry for each edge of each polygon. Edge j of a polygon starts at its vertex j.
class MvGiEdgeData {
 public:
  std::span<const MvGiVisibility> visibility() const { return visibility_; }
  void setVisibility(std::span<const MvGiVisibility> visibility) { visibility_ = visibility; }

 private:
  std::span<const MvGiVisibility> visibility_;
};

// One entry for each vertex.
class MvGiVertexData {
 public:
  std::span<const MvGeVector3d> normals() const { return normals_; }
  void setNormals(std::span<const MvGeVector3d> normals) { normals_ = normals; }

 private:
  std::span<const MvGeVector3d> normals_;
};

// Each array is empty or has one entry for each polygon.
class MvGiFaceData {
 public:
  const std::vector<MvCmEntityColor>& trueColors() const { return trueColors_; }
  const std::vector<MvDbObjectId>& materials() const { return materials_; }
  const std::vector<MvGiMapper>& mappers() const { return mappers_; }

  void setTrueColors(std::vector<MvCmEntityColor> colors) { trueColors_ = std::move(colors); }
  void setMaterials(std::vector<MvDbObjectId> materials) { materials_ = std::move(materials); }
  void setMappers(std::vector<MvGiMapper> mappers) { mappers_ = std::move(mappers); }

 private:
  std::vector<MvCmEntityColor> trueColors_;
  std::vector<MvDbObjectId> materials_;
  std::vector<MvGiMapper> mappers_;
};

// Polygons over shared vertices. It borrows its arrays for the length of one call.
struct MvGiShell {
  std::span<const MvGePoint3d> vertices;
  // For each polygon its number of vertices, then their indices, counter-clockwise seen from outside.
  std::span<const int> faceList;
  MvGiEdgeData edgeData;
  MvGiVertexData vertexData;
};

// The vertex indices of each polygon of a face list.
template <class Index>
std::vector<std::span<Index>> polygonsOf(std::span<Index> faceList) {
  std::vector<std::span<Index>> polygons;
  for (size_t at = 0; at < faceList.size(); at += faceList[at] + 1) {
    polygons.push_back(faceList.subspan(at + 1, faceList[at]));
  }
  return polygons;
}
