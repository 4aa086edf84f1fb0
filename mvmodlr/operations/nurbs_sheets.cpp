#include "operations/nurbs_sheets.h"

#include <cmath>

#include "attributes/appearance.h"
#include "geometry/measures.h"
#include "geometry/nurbs_surfaces.h"
#include "geometry/single_face.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/spline_conversion.h"
#include "mv/db/color.h"
#include "mv/rx/error.h"
#include "runtime/option_scope.h"

namespace {

void requireDone(const outcome& result) {
  if (!result.ok()) throw MvError(Mvad::eModelingFailure);
}

Owned<BODY> unhookAsSheet(FACE* face) {
  MvCmColor color;
  const bool hasColor = getEntityColor(face, color) == Mvad::eOk;
  Owned<BODY> sheet;
  requireDone(api_unhook_face(face, sheet.out()));
  api_body_to_2d(sheet.get());
  removeAttribKindFromBody(sheet.get(), AttribKind::kAnyColor);
  if (hasColor) setColorWhereUnset(sheet.get(), color);
  return sheet;
}

double roughAreaOf(BODY* body) {
  double area = 0;
  entityArea(body, area, kRoughAccuracy);
  return area;
}

}  // namespace

std::vector<Owned<BODY>> splineSheetsOfFaces(BODY* body) {
  const OptionScope wholeSplines("split_periodic_splines", 0);
  std::vector<Owned<BODY>> sheets;
  // Face by face, so that the seam of one does not cut the edges of its neighbours.
  for (FACE* face : entities_of<FACE>(body)) {
    const Owned<BODY> alone = sheetFromFace(face);
    // One-sided, the closed face of a void would be a solid turned inside out.
    requireDone(api_body_to_2d(alone.get()));
    Owned<BODY> converted;
    requireDone(api_convert_to_spline(alone.get(), converted.out()));
    for (FACE* piece : entities_of<FACE>(converted.get())) sheets.push_back(unhookAsSheet(piece));
  }
  return sheets;
}

std::optional<double> coveredShareOfSpline(BODY* body) {
  constexpr double kNoArea = 1e-10;
  const Owned<BODY> untrimmed = sheetFromBs3Surface(singleFaceBs3Surface(body));
  if (!untrimmed) return {};
  // The surface is in the body's own space, but areas are measured in the world.
  const double scale = get_owner_transf(body).scaling();
  const double covered = roughAreaOf(body);
  const double whole = roughAreaOf(untrimmed.get()) * scale * scale;
  if (std::abs(covered) <= kNoArea || std::abs(whole) <= kNoArea) return {};
  return covered / whole;
}
