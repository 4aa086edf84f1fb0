#pragma once

#include <memory>

#include "display/mesh_collector.h"
#include "mv/ge/arrays.h"

// The collected mesh in world coordinates, with equal vertices made one and numbered as they first appear. Face data
// that the caller brings is left alone.
void weldMeshVertices(const ModelerGeometryUtilsQV::MeshCollector_Dummy& collector, MvGePoint3dArray& vertices,
                      MvIntArray& faceList, std::unique_ptr<MvGiFaceData>& faceData);

// Null when no polygon had a colour, a material or a mapper.
std::unique_ptr<MvGiFaceData> buildMeshFaceData(const ModelerGeometryUtilsQV::MeshCollector_Dummy& collector);
