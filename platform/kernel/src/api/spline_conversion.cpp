#include "kernel/spline_conversion.h"

#include "api/errors.h"
#include "kernel/copy.h"
#include "kernel/query.h"
#include "shape/adopt.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

void convertSurface(FACE* face, const SPAbox& box) {
  if (is_spline_face(face) || !face->geometry()) return;
  face->set_geometry(new SURFACE(spline(bs3_surface_make_sur(face->geometry()->equation(), box))));
  for (COEDGE* coedge : entities_of<COEDGE>(face)) coedge->set_geometry(nullptr);
}

void convertCurve(EDGE* edge) {
  if (is_intcurve_edge(edge) || !edge->geometry()) return;
  const intcurve path(bs3_curve_make_cur(edge->geometry()->equation(), edge->curve_range()));
  edge->set_geometry(new CURVE(path));
  edge->set_curve_range(path.natural_range());
  for (COEDGE* coedge : coedgesOf(edge)) coedge->set_geometry(nullptr);
}

}  // namespace

outcome api_convert_to_spline(ENTITY* entity, BODY*& converted) {
  return apiCall([&] {
    ENTITY* inWorld = nullptr;
    check_outcome(api_down_copy_entity(entity, inWorld));
    const Held<ENTITY> copy(inWorld);
    // A box needs the twin, which each change drops, so the boxes come first.
    std::vector<std::pair<FACE*, SPAbox>> faces;
    for (FACE* face : entities_of<FACE>(inWorld)) faces.emplace_back(face, get_face_box(face));
    for (const auto& [face, box] : faces) convertSurface(face, box);
    for (EDGE* edge : entities_of<EDGE>(inWorld)) convertCurve(edge);

    // Going through the twin makes edges of the seams.
    const TopoDS_Shape splines = shapeOf(inWorld);
    requireSound(splines);
    converted = adoptNew(splines, {.keepSplines = true}).release();
  });
}
