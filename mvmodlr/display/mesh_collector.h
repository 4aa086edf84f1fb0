#pragma once

#include <optional>
#include <vector>

#include "display/world_draws.h"

namespace ModelerGeometryUtilsQV {

// A world draw that records the shells drawn into it, with the triangles of flat ones merged into larger polygons.
class MeshCollector_Dummy : public TzGiWorldDraw_Dummy {
 public:
  MvCmEntityColor trueColor() const override { return currentColor; }
  // The colour lasts for one shell.
  void setTrueColor(const MvCmEntityColor& color) override { currentColor = color; }
  const MvGiMapper* mapper() const override { return currentMapper ? &*currentMapper : nullptr; }
  void setMapper(const MvGiMapper* mapper) override { currentMapper = mapper ? std::optional(*mapper) : std::nullopt; }

  // The transform stays when it is popped.
  void pushModelTransform(const MvGeMatrix3d& matrix) override { modelTransform = matrix; }
  void shell(const MvGiShell& shell) override;

  MvDbObjectId getStubByMaterialId(const MvDbDatabase* database, MvDbHandle handle) const override;

  // Shell after shell, before the model transform.
  std::vector<MvGePoint3d> positions;
  std::vector<int> faceList;
  // The shell that each polygon came from, counted from 0; a shell is the mesh of one face.
  std::vector<int> polygonShells;
  MvGeMatrix3d modelTransform;

  // One for each polygon, and whether any polygon had one of its own.
  std::vector<MvCmEntityColor> polygonColors;
  std::vector<MvDbObjectId> polygonMaterials;
  std::vector<MvGiMapper> polygonMappers;
  bool hasColors = false;
  bool hasMaterials = false;
  bool hasMappers = false;

 private:
  void recordTraits(size_t polygonCount);

  int shellCount_ = 0;

  MvCmEntityColor currentColor{MvCmEntityColor::kNone};
  std::optional<MvGiMapper> currentMapper;
};

}  // namespace ModelerGeometryUtilsQV
