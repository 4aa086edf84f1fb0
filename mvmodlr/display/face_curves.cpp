/*
 * Draws curves that the kernel makes for one face at a time, as edges in a list that lives for one
 * pass of the loop. Isolines and silhouettes both number the faces from 1 in the order that
 * entities_of gives, so a marker names the same face in either. drawIsolines sets the traits of a
 * face and leaves its curves to drawFaceIsolines, which sets none itself.
 */
#include "display/face_curves.h"

#include "display/edge_drawing.h"
#include "display/trait_scopes.h"
#include "geometry/conversions.h"
#include "geometry/face_isolines.h"
#include "geometry/subent_index.h"
#include "kernel/face_curves.h"
#include "kernel/query.h"
#include "mv/db/modeler_types.h"
#include "runtime/owned.h"

namespace {

IsolineCounts usualCounts(const FACE* face, uint32_t setting) {
  if (is_planar_face(face)) return {};
  // On a sphere the second count is the setting, made odd by rounding down: 4 gives (4 - 1) / 2 *
  // 2 + 1 = 3, and 5 stays 5. A setting of 0 must skip that sum, because 0 - 1 wraps round in
  // unsigned arithmetic.
  if (is_conical_face(face)) return {setting, 0};
  // An odd number of parallels has the equator among them.
  if (is_spherical_face(face) && setting > 0) return {setting, (setting - 1) / 2 * 2 + 1};
  return {setting, setting};
}

}  // namespace

void drawIsolines(const ENTITY* entity, MvGiCommonDraw& draw, const IsolineCounts* counts) {
  int index = 0;
  for (FACE* face : entities_of<FACE>(entity)) {
    const FaceColorScope color(face, draw.subEntityTraits());
    draw.subEntityTraits().setSelectionMarker(gsMarkerOf(MvDb::kFaceSubentType, ++index));
    drawFaceIsolines(face, draw, counts);
  }
}

void drawFaceIsolines(FACE* face, MvGiCommonDraw& draw, const IsolineCounts* counts) {
  // Counts from the caller win even when both are 0, and then no kind of face gets a curve.
  const auto [u, v] = counts ? *counts : usualCounts(face, draw.numberOfIsolines());
  if (u == 0 && v == 0) return;
  OwnedEntityList isolines;
  getFaceIsolines(face, static_cast<int>(u), static_cast<int>(v), isolines);
  for (const EDGE* edge : isolines.array<EDGE>()) drawEdge(edge, false, draw, true);
}

void drawFaceSilhouettes(const ENTITY* entity, MvGiViewportDraw& draw) {
  const MvGeMatrix3d toModel = draw.rawGeometry().getWorldToModelTransform();
  // The view direction goes into the body's space as two points. The translation is in both and
  // cancels in their difference.
  const SPAposition from = toKernel(toModel * MvGePoint3d::kOrigin);
  const SPAposition to = toKernel(toModel * (MvGePoint3d::kOrigin + draw.viewport().viewDir()));

  int index = 0;
  for (FACE* face : entities_of<FACE>(entity)) {
    const FaceColorScope color(face, draw.subEntityTraits());
    const GsMarker marker = gsMarkerOf(MvDb::kFaceSubentType, ++index);
    OwnedEntityList silhouettes;
    sg_make_silhouette_edges(face, from, to, silhouettes);
    for (const EDGE* edge : silhouettes.array<EDGE>()) {
      draw.subEntityTraits().setSelectionMarker(marker);
      drawEdge(edge, false, draw);
    }
  }
}
