/*
 * Sweeps planar faces into solids and combines these with a copy of the body. The two entry points
 * that take ids wrap their kind of sweep in a FaceSweep and hand it to sweepFaces, which runs
 * applySweep on one face after another. There the face becomes a sheet, the callback turns the
 * sheet into a solid tool, and the flag it sets chooses between subtracting and uniting. The
 * caller gets the copy only when no face has failed.
 */
#include "operations/face_sweeps.h"

#include <array>
#include <cmath>
#include <functional>

#include "bridge/curve_edges.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "kernel/mass_props.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "operations/booleans.h"
#include "operations/extrusions.h"
#include "runtime/catch_status.h"
#include "runtime/messages.h"

namespace {

// Makes a solid of the sheet of a face, and tells whether it lies on the face's inner side.
using FaceSweep = std::function<Mvad::ErrorStatus(BODY* sheet, FACE* face, bool& inward)>;

// ENTITY_LIST holds an entity once, so a face whose id is given twice is still swept only once.
std::vector<FACE*> planarFacesOf(const SubentIndex& index, const MvDbSubentIdArray& ids) {
  ENTITY_LIST faces;
  for (const MvDbSubentId& id : ids) {
    if (ENTITY* entity = index.entityOf(id); is_planar_face(entity)) faces.add(entity);
  }
  return faces.array<FACE>();
}

Mvad::ErrorStatus applySweep(FACE* face, const FaceSweep& sweep, Owned<BODY>& blank) {
  Owned<BODY> tool;
  if (!api_sheet_from_ff(std::array{face}, tool.out()).ok()) return Mvad::eModelingFailure;
  bool inward = false;
  if (const Mvad::ErrorStatus status = sweep(tool.get(), face, inward); status != Mvad::eOk) return status;
  const BooleanOperation operation = inward ? BooleanOperation::kSubtract : BooleanOperation::kUnite;
  return booleanPlain(operation, tool, blank) == Mvad::eOk ? Mvad::eOk : Mvad::eModelingFailure;
}

// Without a sweep the copy stays as it is.
Mvad::ErrorStatus sweepFaces(BODY* body, const std::vector<FACE*>& faces, const FaceSweep& sweep, Owned<BODY>& result) {
  Owned<BODY> copy = faces.empty() ? nullptr : copyBody(body);
  if (!copy) return Mvad::eInvalidInput;
  // The faces belong to the original body while the booleans change the copy, so these pointers
  // stay good from one round to the next.
  for (FACE* face : faces) {
    const Mvad::ErrorStatus status = sweep ? applySweep(face, sweep, copy) : Mvad::eOk;
    if (status != Mvad::eOk) return status;
  }
  // Inward sweeps can eat up the whole body, and an empty result counts as a failure.
  if (isEmptyBody(*copy)) return Mvad::eModelingFailure;
  result = std::move(copy);
  return Mvad::eOk;
}

Mvad::ErrorStatus sweepFaceAlong(BODY* sheet, FACE* face, const MvDbCurve& path, Owned<ENTITY> kernelPath, double draft,
                                 bool showFailure, bool& reversed) {
  if (!kernelPath) return Mvad::eInvalidInput;
  SPAunit_vector normal;
  // This comes first because it fills in the normal and tells which end of the path the tangent is
  // taken at.
  const auto [atEnd, offset] = planarFaceOffsetToPath(face, path, normal);
  MvGeVector3d tangent;
  if (!pathEndTangent(path, tangent, atEnd)) return Mvad::eModelingFailure;
  // The product is negative when the path runs against the outward normal: a normal of (0,0,1) and
  // a tangent of (0,0,-1) give -1, so the tool will be subtracted.
  reversed = normal % toKernel(tangent) < 0;

  sweep_options options;
  // The sign depends on the end of the path that is used: a draft of 0.1 goes in as 0.1 at the end
  // and as -0.1 at the start.
  options.set_draft_angle(atEnd ? draft : -draft);
  const outcome result = sweepAlongMovedPath(sheet, std::move(kernelPath), offset, options);
  return reportAcisOutcome(result, showFailure, OutcomeReport::kErrorCode) ? Mvad::eOk : Mvad::eModelingFailure;
}

}  // namespace

Mvad::ErrorStatus sweepFacesByDistance(BODY* body, const SubentIndex& index, const MvDbSubentIdArray& faceIds,
                                       double distance, double taper, Owned<BODY>& result) {
  result.reset();
  const FaceSweep extrude = [&](BODY* sheet, FACE*, bool& inward) {
    inward = distance < 0;
    return extrudeByDistance(sheet, distance, taper, true);
  };
  // A distance within SPAresabs gives no sweep, and the result is a plain copy. The faces are
  // still looked up, so ids without a planar face fail even then.
  return sweepFaces(body, planarFacesOf(index, faceIds), std::abs(distance) <= SPAresabs ? nullptr : extrude, result);
}

Mvad::ErrorStatus sweepFacesAlongPath(BODY* body, const SubentIndex& index, const MvDbSubentIdArray& faceIds,
                                      const MvDbEntity* path, Owned<BODY>& result) {
  result.reset();
  return catchStatus([&] {
    const MvDbEntityArray curves = pathCurvesOf(path);
    if (curves.empty()) return Mvad::eInvalidInput;
    const FaceSweep follow = [&](BODY* sheet, FACE* face, bool& inward) {
      // A single curve is swept as an edge. Several are joined into one wire, but the offset and
      // the tangent still come from the path as a whole.
      return curves.size() == 1 ? sweepFaceAlongPathCurve(sheet, face, *MvDbCurve::cast(curves.front()), inward)
                                : sweepFaceAlongPathCurves(sheet, face, *MvDbCurve::cast(path), curves, 0, inward);
    };
    return sweepFaces(body, planarFacesOf(index, faceIds), follow, result);
  });
}

Mvad::ErrorStatus sweepFaceAlongPathCurve(BODY* sheet, FACE* face, const MvDbCurve& path, bool& reversed) {
  return sweepFaceAlong(sheet, face, path, edgeFromDbCurve(&path), 0, true, reversed);
}

Mvad::ErrorStatus sweepFaceAlongPathCurves(BODY* sheet, FACE* face, const MvDbCurve& path,
                                           const MvDbEntityArray& segments, double draft, bool& reversed) {
  return sweepFaceAlong(sheet, face, path, pathWireOf(segments), draft, false, reversed);
}

PathOffset planarFaceOffsetToPath(FACE* face, const MvDbCurve& path, SPAunit_vector& normal) {
  double area = 0;
  SPAposition centroid;
  api_planar_face_pr(face, 0, area, centroid);
  // The surface's normal is in the body's space and ignores the face's sense, so it is transformed
  // first and then turned round for a reversed face.
  normal = equation_of<plane>(face)->normal * get_owner_transf(face);
  if (face->sense() == REVERSED) normal = -normal;
  return profileOffsetToPath(face, toHost(centroid), path);
}
