/*
 * Cuts a body with a plane and gives back a sheet, or curves where the cut encloses no area.
 * coverPlanarSlice does the cutting: it slices the body into wires, covers them and turns the
 * faces along the normal. sectionBodyByPlane builds on it and either merges the sheet's faces or
 * sends the leftover edges through the renderer by way of collectEntityEdgeCurves.
 */
#include "operations/sections.h"

#include <utility>
#include <vector>

#include "display/edge_sink.h"
#include "display/facet_settings.h"
#include "display/renderer.h"
#include "geometry/body_space.h"
#include "geometry/conversions.h"
#include "kernel/booleans.h"
#include "kernel/cover.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/slice.h"
#include "kernel/wires.h"
#include "mv/ge/plane.h"
#include "runtime/catch_status.h"

namespace {

void turnFacesAlong(BODY* sheet, const SPAvector& direction) {
  for (FACE* face : entities_of<FACE>(sheet)) {
    const SPAunit_vector& normal = equation_of<plane>(face)->normal;
    // The plane's own normal knows nothing of the face's sense. With normal and direction both
    // along +z, a forward face stays (false == true) and a reversed one is flipped (false ==
    // false).
    if ((normal % direction < 0) == (face->sense() == FORWARD)) api_reverse_face(face);
  }
}

// The renderer draws bodies only, so the edges are made into wires first.
Mvad::ErrorStatus collectLooseEdgeCurves(OwnedEntityList edges, MvDbEntityArray& curves) {
  std::vector<BODY*> bodies;
  if (!api_make_ewires(edges.array<EDGE>(), bodies).ok()) return Mvad::eModelingFailure;
  // The new wires hold the edges from here on; after a failure above, the list still owns them.
  edges.release();
  OwnedEntityList wires;
  for (BODY* wire : bodies) wires.add(wire);
  return collectEntityEdgeCurves(nullptr, wires, curves);
}

}  // namespace

Mvad::ErrorStatus coverPlanarSlice(BODY* body, const MvGePoint3d& point, const MvGeVector3d& normal,
                                   CoveredSlice& slice) {
  Owned<BODY> wire;
  if (!api_planar_slice(body, toKernel(point), normalise(toKernel(normal)), wire.out()).ok())
    return Mvad::eModelingFailure;
  if (!wire) return Mvad::eNoIntersection;
  if (!api_cover_planar_wires({wire.get()}, slice.sheet.out(), slice.uncovered).ok()) return Mvad::eModelingFailure;
  // The covering has taken the wire body over, so it must not be freed here as well.
  wire.release();
  if (slice.sheet) turnFacesAlong(slice.sheet.get(), toKernel(normal));
  return Mvad::eOk;
}

Mvad::ErrorStatus sectionBodyByPlane(BODY* body, const MvGePlane& plane, Owned<BODY>& section, MvDbEntityArray* curves,
                                     bool& hit) {
  CoveredSlice slice;
  const Mvad::ErrorStatus status = coverPlanarSlice(body, plane.pointOnPlane(), plane.normal(), slice);
  section = std::move(slice.sheet);
  hit = status == Mvad::eOk;
  // `hit` is false for a miss and for a failure alike; only the status tells them apart.
  if (!hit) return status == Mvad::eNoIntersection ? Mvad::eOk : status;
  if (!section) return curves ? collectLooseEdgeCurves(std::move(slice.uncovered), *curves) : Mvad::eOk;
  // Faces that lie side by side become one.
  if (entities_of<FACE>(section.get()).size() > 1) api_regularise_entity(section.get());
  return Mvad::eOk;
}

Mvad::ErrorStatus collectEntityEdgeCurves(const BODY* body, const ENTITY_LIST& entities, MvDbEntityArray& curves) {
  return catchStatus([&] {
    // Gathered apart, so that the transform below moves the new curves and none that the caller's
    // array already holds.
    MvDbEntityArray drawn;
    TzEdgeCommonGeometry sink(drawn);
    const bool ok =
        KvModelerRendererImpl(entities, defaultFacetSettings).draw(sink, DrawMode::kEdges, nullptr, nullptr);
    if (MvGeMatrix3d placement; body && getBodyTransform(body, placement)) {
      for (const MvDbEntityPtr& curve : drawn) curve->transformBy(placement);
    }
    curves.append(std::move(drawn));
    return ok ? Mvad::eOk : Mvad::eInvalidInput;
  });
}
