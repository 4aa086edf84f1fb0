// Edits of the held body's faces and edges, offsets and thickening.

#include "operations/face_edits.h"

#include <utility>

#include "bridge/entity_bodies.h"
#include "bridge/host_arrays.h"
#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "kernel/local_operations.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/blends.h"
#include "operations/face_sides.h"
#include "operations/offsets.h"
#include "runtime/api_block.h"
#include "runtime/messages.h"

namespace {

using Faces = std::span<FACE* const>;

// For shelling and for moving faces.
constexpr double kWideBoxFactor = 5000;

}  // namespace

// Common frame of the edits that need at least one face. The ids are resolved against the held
// body, and the edit gets a span that it may use only during the call. setBody follows even a
// failed edit, so the geometry takes up whatever state the edit left.
Mvad::ErrorStatus KvModelerGeometryFull::editFaces(const MvDbSubentIdArray& faceIds,
                                                   const std::function<bool(BODY*, Faces)>& edit) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  ENTITY_LIST faces;
  if (facesFromSubentIds(faceIds, held, faces) != Mvad::eOk || faces.empty()) return Mvad::eInvalidInput;

  const bool succeeded = edit(held, faces.array<FACE>());
  setBody(held);
  return succeeded ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus KvModelerGeometryFull::taperFaces(const MvDbSubentIdArray& faceIds, const MvGePoint3d& basePoint,
                                                    const MvGeVector3d& draftVector, double draftAngle) {
  return editFaces(faceIds, [&](BODY* held, Faces faces) {
    return taperBodyFaces(held, faces, basePoint, draftVector, draftAngle);
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::deleteFaces(const MvDbSubentIdArray& faceIds) {
  return editFaces(faceIds, removeBodyFaces);
}

Mvad::ErrorStatus KvModelerGeometryFull::offsetFaces(const MvDbSubentIdArray& faceIds, double distance) {
  // Without a body this check is skipped and editFaces reports eModelingFailure, so eInvalidInput
  // from here means that the distance was refused.
  if (BODY* held = singleBody(); held && checkOffsetDistance(held, distance) != Mvad::eOk) return Mvad::eInvalidInput;
  return editFaces(faceIds,
                   [&](BODY* held, Faces faces) { return offsetFacesInBox(faces, distance, offsetBox(held)); });
}

Mvad::ErrorStatus KvModelerGeometryFull::shellBody(const MvDbSubentIdArray& openFaceIds, double thickness) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  ENTITY_LIST openFaces;
  // An empty id list is allowed and hollows the body without an opening, which is why editFaces,
  // with its refusal of empty selections, is not used. Ids that are given must still resolve.
  if (!openFaceIds.empty() && facesFromSubentIds(openFaceIds, held, openFaces) != Mvad::eOk) return Mvad::eInvalidInput;

  const auto [low, high] = grownBox(held, kWideBoxFactor);
  const Status status = finishEdit(api_hollow_body(held, openFaces.array<FACE>(), thickness, low, high));
  setBody(held);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::transformFaces(const MvDbSubentIdArray& faceIds, const MvGeMatrix3d& matrix) {
  return editFaces(faceIds, [&](BODY* held, Faces faces) {
    // A matrix that fails this test makes the edit fail, so the caller sees eModelingFailure and
    // not eInvalidInput.
    if (!keepsShapes(matrix)) return false;
    const BoxCorners box = grownBox(held, kWideBoxFactor);
    // Converting a degenerate matrix raises a kernel error.
    return succeededOrReported(
        apiBlock([&] { return api_move_faces(faces, matrixToTransf(matrix), box.low, box.high); }));
  });
}

// The edges and the base face are found through subentIndex, so the body itself is only tested
// for. bodyChanged runs after a failure as well.
Mvad::ErrorStatus KvModelerGeometryFull::chamfer(const MvDbSubentIdArray& edgeIds, const MvDbSubentId& baseFaceId,
                                                 double baseDistance, double otherDistance) {
  if (!singleBody()) return Mvad::eModelingFailure;
  const Status status = chamferBodyEdges(subentIndex, edgeIds, baseFaceId, baseDistance, otherDistance);
  bodyChanged();
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::fillet(const MvDbSubentIdArray& edgeIds, const MvDoubleArray& radii) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  const Status status = filletBodyEdges(held, subentIndex, edgeIds, radii);
  setBody(held);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::setDoubleSided(bool doubleSided) {
  BODY* held = singleBody();
  if (!held || !setFacesDoubleSided(held, doubleSided)) return Mvad::eModelingFailure;
  bodyChanged();
  return Mvad::eOk;
}

// Does nothing without a body, and announces a change only when setAllFacesDoubleSided returns
// true.
void KvModelerGeometryFull::markFacesDoubleSided() {
  if (BODY* held = singleBody(); held && setAllFacesDoubleSided(held)) bodyChanged();
}

// An absent body gives eInvalidInput here, not the eModelingFailure of the face edits.
Mvad::ErrorStatus KvModelerGeometryFull::offset(double distance) {
  BODY* held = singleBody();
  if (!held || !offsetBodyInBox(held, distance)) return Mvad::eInvalidInput;
  bodyChanged();
  return Mvad::eOk;
}

// Thickens a copy, so the held sheet keeps its shape. The output is cleared first, so no failure
// leaves an earlier solid in it.
Mvad::ErrorStatus KvModelerGeometryFull::thicken(double thickness, bool bothSides, MvDb3dSolidPtr& solid) const {
  solid = nullptr;
  BODY* sheet = firstBody();
  if (!sheet) return Mvad::eModelingFailure;
  if (!exceedsTol(thickness, kLeastOffset)) return Mvad::eInvalidInput;

  Owned<BODY> copy = copyBody(sheet);
  if (!copy) return Mvad::eInvalidInput;
  // The box is measured on the copy because that is the body being thickened.
  const auto [low, high] = offsetBox(copy.get());
  if (!api_sheet_thicken(copy.get(), thickness, bothSides, low, high, true).ok()) return Mvad::eModelingFailure;

  // Ownership of the thickened copy passes to the new solid.
  solid = newSolid(std::move(copy), satVersion);
  return Mvad::eOk;
}

// The faces are made single-sided for the offset and double-sided again after it, whether or not
// it succeeded. They are listed after the first conversion so that the offset works on the faces
// the body then has. A distance not above kLeastOffset is refused before the sheet is touched.
bool KvModelerGeometryFull::offsetSheetFaces(BODY* sheet, double distance) {
  if (!exceedsTol(distance, kLeastOffset) || !api_body_to_1d(sheet).ok()) return false;
  const std::vector<FACE*> faces = entities_of<FACE>(sheet);
  if (faces.empty()) return false;

  const bool succeeded = offsetFacesInBox(faces, distance, offsetBox(sheet));
  api_body_to_2d(sheet);
  setBody(sheet);
  return succeeded;
}
