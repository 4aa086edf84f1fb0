/*
 * Puts bytes through a round of use: they are read into geometries, and each of these is measured,
 * drawn in four modes, meshed and written out again. The status of reading is what the caller
 * gets; the results of all later calls are dropped.
 */
#include "robustness/stored_data_use.h"

#include "display/world_draws.h"
#include "mv/br/traversers.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/modeler_geometry.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/stream.h"

namespace {

void measure(MvModelerGeometry& geometry) {
  double area = 0;
  MvMassProperties mass;
  MvGePoint3dArray points;
  MvBrBrep brep;
  geometry.getArea(area);
  geometry.getMassProperties(mass);
  geometry.getKeyPoints(points);
  if (geometry.attachBrep(brep)) brep.checkEntity();
}

void draw(const MvModelerGeometry& geometry) {
  TzGiWorldDraw_Dummy nowhere;
  const IsolineCounts isolines{2, 2};
  for (DrawMode mode : {DrawMode::kIsolines, DrawMode::kEdges, DrawMode::kShaded, DrawMode::kLoopEdges}) {
    geometry.worldDraw(&nowhere, mode, &isolines, nullptr);
  }
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  geometry.getMeshData(nullptr, vertices, faceList, faceData);
}

}  // namespace

Mvad::ErrorStatus useStoredData(const std::string& bytes) {
  MvModelerGeometryArray geometries;
  const Mvad::ErrorStatus status =
      mvrxCreateService<MvModelerGeometryCreator>()->createFromSat(geometries, MvMemoryStream::createFrom(bytes).get());
  // The status is not looked at first, so geometries that a failed reading left in the array are
  // used too.
  for (const MvModelerGeometryPtr& geometry : geometries) {
    measure(*geometry);
    draw(*geometry);
    // Text and binary form each get a new stream, which is thrown away after writing.
    for (SatVersionWord form : {kSat700, kSab700}) geometry->writeSat(MvMemoryStream::createNew().get(), form, true);
  }
  return status;
}
