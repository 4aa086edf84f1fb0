/*
 * Moves NURBS data between the held body and plain arrays or host surfaces, and tracks whether the
 * single face is trimmed. Writing depends on that state: a trimmed face gets a new surface under
 * its trim, anything else is replaced by a fresh sheet. Both ways reset the cached state through
 * bodyChanged, so each sets it again afterwards.
 */
#include <cmath>

#include "bridge/entity_bodies.h"
#include "geometry/body_space.h"
#include "geometry/nurbs_surfaces.h"
#include "geometry/single_face.h"
#include "geometry/trimmed_splines.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/nurbs_sheets.h"
#include "runtime/catch_status.h"

Mvad::ErrorStatus KvModelerGeometryFull::convertToNurbSurfaces(MvArray<MvDbNurbSurfacePtr>& surfaces) const {
  if (!singleBody()) return Mvad::eModelingFailure;
  return catchStatus([&] {
    for (Owned<BODY>& sheet : splineSheetsOfFaces(body())) {
      const MvDbEntityPtr entity = dbEntityFromAcisEntity(DbEntityKind::kNurbSurface, std::move(sheet), satVersion);
      surfaces.append(MvDbNurbSurface::cast(entity.get()));
    }
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::getNurbSurfaceData(MvNurbSurfaceData& data) const {
  const bs3_surface held = singleFaceBs3Surface(body());
  if (!held) return Mvad::eModelingFailure;
  bs3SurfaceToNurbArrays(held, data);
  data.controlPoints = arrayBodyToWorld(data.controlPoints, body());
  return Mvad::eOk;
}

Mvad::ErrorStatus KvModelerGeometryFull::createNurbSurface(const MvNurbSurfaceData& data) {
  kvEnsureThreadContext();
  // The sheet is complete before the held body is touched, so data that yields none leaves the
  // object unchanged.
  Owned<BODY> sheet = sheetFromFace(faceFromNurbData(data).get());
  if (!sheet) return Mvad::eInvalidInput;
  setBody(std::move(sheet));
  nurbsTrimState = NurbsTrimState::kUntrimmed;
  return Mvad::eOk;
}

KvModelerGeometryFull::NurbsTrimState KvModelerGeometryFull::getNurbsTrimState() {
  if (nurbsTrimState != NurbsTrimState::kUnknown) return nurbsTrimState;
  if (const std::optional<double> share = coveredShareOfSpline(singleBody())) {
    constexpr double kLeastTrim = 0.01;
    // A share of 0.995 is 0.005 away from 1 and counts as untrimmed; 0.97 is 0.03 away and counts
    // as trimmed. Without a share the state stays unknown and the next call measures again.
    nurbsTrimState = std::abs(*share - 1) > kLeastTrim ? NurbsTrimState::kTrimmed : NurbsTrimState::kUntrimmed;
  }
  return nurbsTrimState;
}

Mvad::ErrorStatus KvModelerGeometryFull::setNurbSurfaceData(const MvNurbSurfaceData& data) {
  if (getNurbsTrimState() != NurbsTrimState::kTrimmed) return createNurbSurface(data);

  FACE* face = singleFaceOf(singleBody());
  const bs3_surface replacement = bs3SurfaceFromNurbData(data);
  // The trim would only hide a net that makes no sheet of its own, such as one whose points lie on a line.
  if (!replacement || !sheetFromBs3Surface(replacement)) return Mvad::eInvalidInput;

  // If allEdgesParIntCur holds, the held body is refreshed in place. Otherwise a rebuilt one is,
  // and a failed refresh of that leaves the held body alone.
  Owned<BODY> rebuilt = allEdgesParIntCur(face) ? nullptr : buildFaceWithPcurves(face);
  if (!refreshSplineFaceBounds(rebuilt ? rebuilt.get() : body(), replacement)) return Mvad::eModelingFailure;
  rebuilt ? setBody(std::move(rebuilt)) : bodyChanged();
  nurbsTrimState = NurbsTrimState::kTrimmed;
  return Mvad::eOk;
}
