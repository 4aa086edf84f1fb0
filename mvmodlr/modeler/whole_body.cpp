// Primitives, and the operations that change the held body as a whole.

#include <utility>
#include <vector>

#include "bridge/entity_bodies.h"
#include "geometry/entity_edits.h"
#include "kernel/booleans.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/primitives.h"
#include "runtime/thread_context.h"

// The thread context comes first because makeBox calls the kernel. The new body passes straight to
// setBody, and no status reaches the caller; the other void makers work the same way.
void KvModelerGeometryFull::createBox(double xLength, double yLength, double zLength) {
  kvEnsureThreadContext();
  setBody(makeBox(xLength, yLength, zLength));
}

void KvModelerGeometryFull::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
  kvEnsureThreadContext();
  setBody(makeFrustum(MvGePoint3d::kOrigin, height, xRadius, yRadius, topXRadius));
}

void KvModelerGeometryFull::createSphere(double radius) {
  kvEnsureThreadContext();
  setBody(makeSphere(MvGePoint3d::kOrigin, radius));
}

void KvModelerGeometryFull::createTorus(double majorRadius, double minorRadius) {
  kvEnsureThreadContext();
  setBody(makeTorus(MvGePoint3d::kOrigin, majorRadius, minorRadius));
}

void KvModelerGeometryFull::createWedge(double xLength, double yLength, double zLength) {
  kvEnsureThreadContext();
  setBody(makeWedge(xLength, yLength, zLength));
}

Mvad::ErrorStatus KvModelerGeometryFull::createPyramid(double height, int32_t sides, double radius, double topRadius) {
  kvEnsureThreadContext();
  Owned<BODY> pyramid = makePyramid(height, radius, radius, sides, topRadius);
  // The result is tested before setBody, so a pyramid that cannot be made leaves the present body
  // in place.
  if (!pyramid) return Mvad::eModelingFailure;
  setBody(std::move(pyramid));
  return Mvad::eOk;
}

void KvModelerGeometryFull::transformBy(const MvGeMatrix3d& matrix) {
  BODY* held = singleBody();
  // bodyChanged is called only when the transformation has taken place. Without a single body
  // nothing happens, and the caller is not told.
  if (held && transformEntity(held, matrix)) bodyChanged();
}

Mvad::ErrorStatus KvModelerGeometryFull::cleanBody() {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  // The body is edited in place, and finishEdit turns the kernel's outcome into the status.
  return finishEdit(api_regularise_entity(held));
}

Mvad::ErrorStatus KvModelerGeometryFull::separateBody(MvArray<MvDb3dSolidPtr>& solids) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;

  std::vector<BODY*> bodies;
  const Status status = finishEdit(api_separate_body(held, bodies));
  for (BODY* separated : bodies) {
    // The list can contain the held body, which the geometry already owns; wrapping it in Owned
    // would give it a second owner. If the list holds that body and two others, two solids are
    // appended.
    if (separated != held) solids.append(newSolid(Owned(separated), satVersion));
  }
  return status;
}
