#pragma once

#include <memory>

#include "display/mesh_collector.h"
#include "mv/ge/arrays.h"

// The collected mesh in world coordinates, with equal vertices made one and numbered as they first appear, and without
// the sides and polygons that this leaves with no length or area. Face data that the caller brings is left alone.
void weldMeshVertices(const ModelerGeometryUtilsQV::MeshCollector_Dummy& collector, MvGePoint3dArray& vertices,
                      MvIntArray& faceList, std::unique_ptr<MvGiFaceData>& faceData);
