/*
 * Cuts the held body with a plane or a surface. The section queries leave the body in place and
 * hand back regions, curves or surfaces made from the cut. The slicing methods take the single
 * held body, have a slice function fill a SliceHalves, and give that to one of the two handOut
 * overloads, which distribute the halves between this geometry and new host entities. The halves
 * are handed out before the status is returned, whatever that status is.
 */
#include <utility>

#include "bridge/entity_bodies.h"
#include "bridge/stored_copies.h"
#include "geometry/measures.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/ge/plane.h"
#include "operations/properties.h"
#include "operations/sections.h"
#include "operations/slices.h"
#include "section/live_section.h"

namespace {

MvDbSurfacePtr surfaceOf(Owned<BODY> body, SatVersionWord version) {
  return mvrxCheckedCast<MvDbSurface>(dbEntityFromAcisEntity(DbEntityKind::kSurface, std::move(body), version).get());
}

// Parallel normals alone are not enough. A body in z = 0 and a cutting plane z = 5 have parallel
// normals, but the body's point is not on the cutting plane, so the answer is false. A body
// without a plane of its own also gives false.
bool liesIn(BODY* body, const MvGePlane& plane) {
  MvGePlane own;
  return getPlanarBodyPlane(body, own) == Mvad::eOk && own.normal().isParallelTo(plane.normal()) &&
         plane.isOn(own.pointOnPlane());
}

void handOut(SliceHalves halves, KvModelerGeometryFull& geometry, MvDb3dSolidPtr& otherHalf) {
  geometry.setBody(std::move(halves.kept));
  if (halves.other) otherHalf = newSolid(std::move(halves.other), geometry.getSatVersion());
}

// With keepAsNew the held body is not replaced and the kept half goes out through keptHalf.
// Otherwise it becomes the held body and keptHalf is not touched.
void handOut(SliceHalves halves, KvModelerGeometryFull& geometry, MvDbSurfacePtr& otherHalf, MvDbSurfacePtr& keptHalf,
             bool keepAsNew) {
  if (!keepAsNew) {
    geometry.setBody(std::move(halves.kept));
  } else if (halves.kept) {
    keptHalf = surfaceOf(std::move(halves.kept), geometry.getSatVersion());
  }
  if (halves.other) otherHalf = surfaceOf(std::move(halves.other), geometry.getSatVersion());
}

}  // namespace

Mvad::ErrorStatus KvModelerGeometryFull::getSection(const MvGePlane& plane, MvDbRegionPtr& region,
                                                    MvDbEntityArray& curves) const {
  if (!firstBody()) return Mvad::eModelingFailure;
  Owned<BODY> section;
  bool hit = false;
  if (const Status status = sectionBodyByPlane(firstBody(), plane, section, &curves, hit); status != Mvad::eOk)
    return status;
  // The flag separates a plane that misses the body from one that meets it without giving a
  // section body, and the two get different statuses.
  if (!hit) return Mvad::eNoIntersection;
  if (!section) return Mvad::eInvalidInput;

  double area = 0;
  entityArea(section.get(), area, kFineAccuracy);
  // A section without area makes no region. The call still succeeds, and the curves gathered by
  // sectionBodyByPlane are then the whole result.
  return area != 0 ? regionFromBody(region, section.get(), satVersion, fileInfo) : Mvad::eOk;
}

// Unlike getSection, this does not look at the hit flag, and it appends a section body as a
// surface whatever the status says.
Mvad::ErrorStatus KvModelerGeometryFull::getSectionSurface(const MvGePlane& plane, MvDbEntityArray& entities) const {
  if (!firstBody()) return Mvad::eModelingFailure;
  Owned<BODY> section;
  bool hit = false;
  const Status status = sectionBodyByPlane(firstBody(), plane, section, &entities, hit);
  if (section) entities.append(surfaceOf(std::move(section), satVersion));
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::sliceBySurface(const MvDbEntity* surface, bool wantOtherHalf,
                                                        MvDb3dSolidPtr& otherHalf) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  SliceHalves halves;
  const Status status = sliceBodyBySurface(held, surface, wantOtherHalf, halves);
  handOut(std::move(halves), *this, otherHalf);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::sliceByPlane(const MvGePlane& plane, bool wantOtherHalf,
                                                      MvDb3dSolidPtr& otherHalf) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  SliceHalves halves;
  const Status status = sliceBodyByPlane(held, plane, wantOtherHalf, halves);
  handOut(std::move(halves), *this, otherHalf);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::sliceSurfaceByPlane(const MvGePlane& plane, MvDbSurfacePtr& otherHalf,
                                                             MvDbSurfacePtr& keptHalf, bool keepAsNew) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  // A plane that contains the surface cannot divide it, so this is settled before slicing and the
  // held body stays as it is.
  if (liesIn(held, plane)) return Mvad::eNoIntersection;
  SliceHalves halves;
  const Status status = sliceBodyByPlane(held, plane, true, halves);
  handOut(std::move(halves), *this, otherHalf, keptHalf, keepAsNew);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::sliceSurfaceBySurface(const MvDbSurface* tool, MvDbSurfacePtr& otherHalf,
                                                               MvDbSurfacePtr& keptHalf, bool keepAsNew) {
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  SliceHalves halves;
  const Status status = sliceBodyBySurface(held, tool, true, halves);
  handOut(std::move(halves), *this, otherHalf, keptHalf, keepAsNew);
  // An empty tool misses the body.
  return status == Mvad::eInvalidInput ? Mvad::eOk : status;
}

Mvad::ErrorStatus KvModelerGeometryFull::getSectionGeometry(SectionGeometryRecord& record, MvDbEntity* source,
                                                            bool* reachesForeground) {
  return generateSectionGeometry(*this, record, source, reachesForeground);
}
