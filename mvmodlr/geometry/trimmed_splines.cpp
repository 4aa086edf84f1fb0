/*
 * Rebuilds a face as a spline sheet whose edges are defined by curves in the surface's parameter
 * space, and swaps the surface under a single spline face. buildFaceWithPcurves works on a sheet
 * of its own, where it first gives the coedges pcurves and then derives the edges from them.
 * refreshSplineFaceBounds works on the body itself.
 */
#include "geometry/trimmed_splines.h"

#include <algorithm>

#include "geometry/body_queries.h"
#include "geometry/nurbs_surfaces.h"
#include "geometry/single_face.h"
#include "kernel/query.h"
#include "kernel/spline_conversion.h"
#include "kernel/spline_edits.h"
#include "runtime/api_block.h"
#include "runtime/resabs_scope.h"

namespace {

bool isParIntCur(const EDGE* edge) {
  const intcurve* path = equation_of<intcurve>(edge);
  // An edge without geometry, such as the one at the apex of a cone, has no curve to define and
  // counts as conforming.
  return !edge->geometry() || (path && path->par_cur());
}

Owned<BODY> splineSheetOf(FACE* face) {
  Owned<BODY> sheet = sheetFromFace(face);
  if (is_spline_face(face)) return sheet;
  Owned<BODY> converted;
  api_convert_to_spline(sheet.get(), converted.out());
  return converted;
}

// The edge keeps its parameters. A seam has two coedges, and either defines it.
void defineByPcurve(EDGE* edge, const bs3_surface& support) {
  const COEDGE* coedge = edge->coedge();
  bs2_curve path = coedge->geometry()->equation().cur();
  // The pcurve runs with its coedge, which may run against the edge's curve; turning the path
  // round keeps the edge's direction.
  if (coedge->opposes_curve()) bs2_curve_reverse(path);
  edge->set_geometry(new CURVE(intcurve(par_int_cur{support, path})));
}

}  // namespace

bool allEdgesParIntCur(const FACE* face) {
  return face && face->loop() && std::ranges::all_of(entities_of<EDGE>(face), isParIntCur);
}

Owned<BODY> buildFaceWithPcurves(FACE* face) {
  if (!face || !face->loop()) return nullptr;
  Owned<BODY> sheet = splineSheetOf(face);
  const bs3_surface support = singleFaceBs3Surface(sheet.get());
  if (!support) return nullptr;

  const outcome rebuilt = apiBlock([&] {
    // This pass must finish first, since defineByPcurve reads the pcurve of an edge's coedge.
    for (COEDGE* coedge : entities_of<COEDGE>(sheet.get())) {
      if (!coedge->edge()->geometry()) continue;
      bs2_curve path;
      check_outcome(api_approx(coedge, path));
      coedge->set_geometry(new PCURVE(pcurve(path)));
    }
    for (EDGE* edge : entities_of<EDGE>(sheet.get())) {
      if (edge->geometry()) defineByPcurve(edge, support);
    }
  });
  return rebuilt.ok() ? std::move(sheet) : nullptr;
}

bool refreshSplineFaceBounds(ENTITY* body, const bs3_surface& replacement) {
  constexpr double kRefitTolerance = 1e-6;
  FACE* face = singleFaceOf(body);
  if (!is_spline_face(face)) return false;
  const ResabsScope tolerance(kRefitTolerance);
  return api_replace_spline(face, replacement).ok() && computeEdgeLengths(body);
}
