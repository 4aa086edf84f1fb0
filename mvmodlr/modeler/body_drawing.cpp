/*
 * Draws the held body and extracts its mesh, both by way of a facet renderer. The two draw methods
 * share the member renderer, which is prepared before each drawing, while getMeshData runs a
 * separate one into a collector and then welds the collected vertices into the caller's arrays.
 */
#include "display/facet_settings.h"
#include "display/mesh_welding.h"
#include "display/renderer.h"
#include "geometry/angles.h"
#include "modeler/modeler_geometry_full.h"

namespace {

FacetSettings patched(FacetSettings settings, const MeshParameters& parameters) {
  // Zero in either tolerance means that the default stays: with a default surfaceTol of 0.5, a
  // parameter of 0 leaves 0.5 and one of 0.1 replaces it. The other fields are copied as they are,
  // zeros included.
  if (parameters.surfaceTol != 0) settings.surfaceTol = parameters.surfaceTol;
  if (parameters.normalTol != 0) settings.normalTol = parameters.normalTol;
  settings.gridAspectRatio = parameters.gridAspectRatio;
  settings.maxEdgeLength = parameters.maxEdgeLength;
  settings.maxGridLines = parameters.maxGridLines;
  settings.minUGridLines = parameters.minUGridLines;
  settings.minVGridLines = parameters.minVGridLines;
  return settings;
}

}  // namespace

bool KvModelerGeometryFull::setFacetResolution(double resolution) {
  // With the resolution disabled, the value is accepted without being looked at and the normal
  // tolerance is left alone.
  return !defaultFacetSettings.resolutionEnabled || logScaleLevel(resolution, defaultFacetSettings.normalTol);
}

bool KvModelerGeometryFull::worldDraw(MvGiCommonDraw* draw, DrawMode mode, const IsolineCounts* isolines,
                                      const MvCmColor* defaultColor) const {
  if (!draw || !firstBody()) return false;
  renderer.prepareDraw();
  return renderer.draw(*draw, mode, isolines, defaultColor);
}

bool KvModelerGeometryFull::viewportDraw(MvGiViewportDraw* draw) const {
  if (!draw) return false;
  renderer.prepareDraw();
  return renderer.drawSilhouettes(*draw);
}

Mvad::ErrorStatus KvModelerGeometryFull::getMeshData(const MeshParameters* parameters, MvGePoint3dArray& vertices,
                                                     MvIntArray& faceList,
                                                     std::unique_ptr<MvGiFaceData>& faceData) const {
  // The call has settings and a renderer of its own, so that no other drawing sees the parameters.
  const FacetSettings settings = parameters ? patched(defaultFacetSettings, *parameters) : defaultFacetSettings;
  const KvModelerRendererImpl exporter(entityList, settings);

  ModelerGeometryUtilsQV::MeshCollector_Dummy collector;
  TzShellGrabber::Shells shells;
  TzShellGrabber grabber(shells, collector);
  // Drawing is what fills the collector, through the grabber, so the welding has to wait for it.
  // The output arrays are untouched when this fails.
  if (!firstBody() || !exporter.draw(grabber, DrawMode::kShaded, nullptr, nullptr)) return Mvad::eDegenerateGeometry;
  weldMeshVertices(collector, vertices, faceList, faceData);
  return Mvad::eOk;
}
