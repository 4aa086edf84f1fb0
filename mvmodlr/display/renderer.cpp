/*
 * Prepares the transform and tolerance for a drawing job and hands the entities to the functions
 * that draw them. The line modes of draw take only the bodies in the list, while shaded mode takes
 * every entity and brings its meshes up to date first. Meshes live on the entities and not in the
 * renderer, so a later draw can find them there unless they were released.
 */
#include "display/renderer.h"

#include "display/edge_drawing.h"
#include "display/face_curves.h"
#include "display/face_shells.h"
#include "display/facet_settings.h"
#include "display/faceting.h"
#include "display/trait_scopes.h"
#include "geometry/size_tolerance.h"
#include "kernel/query.h"
#include "runtime/api_block.h"
#include "runtime/operating_system.h"
#include "runtime/resabs_scope.h"
#include "runtime/thread_context.h"

// Gives an empty list while none is set, so that callers can loop without a null check.
const ENTITY_LIST& KvModelerRendererImpl::listed() const {
  static const ENTITY_LIST kNone;
  return entities ? *entities : kNone;
}

bool KvModelerRendererImpl::draw(MvGiCommonDraw& draw, DrawMode mode, const IsolineCounts* isolineCounts,
                                 const MvCmColor* fallbackColor) const {
  kvEnsureThreadContext();
  const ModelTransformScope transform(listed().first(), draw.rawGeometry());
  const std::vector<BODY*> bodies = listed().array<BODY>();
  switch (mode) {
    case DrawMode::kIsolines:
    case DrawMode::kOrderedIsolines:
      for (BODY* body : bodies) drawIsolines(body, draw, isolineCounts);
      return true;
    case DrawMode::kEdges:
      for (BODY* body : bodies) drawAllEdges(body, draw);
      return true;
    case DrawMode::kLoopEdges:
      for (BODY* body : bodies) drawLoopEdges(body, draw);
      return true;
    case DrawMode::kShaded: return drawShaded(draw, fallbackColor);
  }
  return false;
}

bool KvModelerRendererImpl::drawShaded(MvGiCommonDraw& draw, const MvCmColor* fallbackColor) const {
  if (!entities) return false;
  // Opened before the meshing, so that both faceting and drawing run under the tolerance found for
  // the first entity.
  const ResabsScope tolerance(entityTolerance(entities->first(), 1e-6));
  // An incomplete result does not stop the drawing: faces that have a mesh are still shown, and
  // the result is answered at the end.
  const bool complete = updateFacets(*entities, settings ? *settings : defaultFacetSettings);
  for (ENTITY* entity : *entities) {
    drawFaceShells(entity, draw, fallbackColor);
    drawWireEdges(entity, draw);
  }
  // Must follow the loop, which reads the meshes. A ceiling of 400 MiB just keeps them, as half of
  // it is the 200 MiB asked for, and so does 0. Below that, each shaded draw meshes anew.
  if (!canKeepFacets(memoryCeiling)) releaseFacets(*entities);
  return complete;
}

bool KvModelerRendererImpl::drawSilhouettes(MvGiViewportDraw& draw) const {
  if (listed().empty()) return true;
  const ModelTransformScope transform(listed().first(), draw.rawGeometry());
  const ResabsScope tolerance(2e-6);
  drawFaceSilhouettes(listed().first(), draw);
  return true;
}

bool KvModelerRendererImpl::collectFaceMeshes(const FacetSettings& facets,
                                              std::vector<std::shared_ptr<FaceMeshRecord>>& records,
                                              const ENTITY* face) const {
  const std::vector<FACE*> faces = entities_of<FACE>(listed().first());
  const outcome result = apiBlock([&] {
    updateFacets(listed(), facets);
    for (FACE* candidate : faces) {
      // The wanted face limits only the records, as the whole list has been meshed by now. A face
      // that could not be meshed is left out and does not change the result.
      const std::shared_ptr<const LINKED_MESH> mesh = !face || face == candidate ? af_query(candidate) : nullptr;
      // The record has its own copy of the mesh, so the transform leaves the kernel's mesh as it
      // was and the record outlives the release below.
      if (mesh) records.emplace_back(makeFaceMeshRecord(*mesh, candidate))->mesh.transform(get_owner_transf(candidate));
    }
    releaseFacets(listed());
  });
  return result.ok() && !faces.empty();
}
