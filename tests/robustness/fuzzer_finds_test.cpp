/*
 * Shrinks a stored sphere to a radius of 1e-7 and checks that reading accepts it, while meshing
 * and the validity check turn it down.
 */
#include "kernel/topology.h"
#include "mv/gi/shell.h"
#include "robustness/stored_data_use.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

// Meshing it used to take all the memory there was.
TEST(FuzzerFinds, ASphereOfNextToNoRadiusIsReadButHasNoMesh) {
  const std::string speck = edited(dataFile("sphere.sat"), "0 0 0 5 ", "0 0 0 1e-7 ");
  EXPECT_EQ(useStoredData(speck), Mvad::eOk);

  // useStoredData answers the status of reading alone, so the body is restored once more to see
  // what meshing answers.
  const Restored restored(speck);
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  const Geometry geometry = geometryOfBody(entity_cast<BODY>(restored.entities.first()));
  EXPECT_EQ(geometry->getMeshData(nullptr, vertices, faceList, faceData), Mvad::eDegenerateGeometry);
  EXPECT_FALSE(isValid(geometry));
}

}  // namespace
