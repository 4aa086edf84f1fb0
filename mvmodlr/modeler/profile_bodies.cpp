// Bodies made from profiles, paths and cross sections, and the checks of such entities.

#include "bridge/entity_wires.h"
#include "modeler/modeler_geometry_full.h"
#include "operations/extrusions.h"
#include "operations/face_sweeps.h"
#include "operations/loft_checks.h"
#include "operations/lofts.h"
#include "operations/profile_checks.h"
#include "operations/revolutions.h"
#include "operations/sweeps.h"
#include "runtime/thread_context.h"

namespace {

// The loft functions take an MvDbEntityArray, whose elements are smart pointers, so the raw
// pointers are wrapped in their given order.
MvDbEntityArray sharedArray(const MvArray<MvDbEntity*>& entities) { return {entities.begin(), entities.end()}; }

// Runs a maker, which answers a status and gives a body only when it succeeds, and lets the geometry hold that body.
template <class Maker>
Mvad::ErrorStatus replaceBody(KvModelerGeometryFull& geometry, const Maker& make) {
  // The makers call the kernel, so the thread context has to be in place before make runs.
  kvEnsureThreadContext();
  Owned<BODY> made;
  const Mvad::ErrorStatus status = make(made);
  // The hand-over waits until the maker has returned, so a maker that reads the held body, as in
  // extrudeFacesByDistance, still finds it. It also happens after a failure, then with an empty
  // pointer: a caller must not count on the former body once a maker has failed.
  geometry.setBody(std::move(made));
  return status;
}

}  // namespace

Mvad::ErrorStatus KvModelerGeometryFull::extrude(const MvDbRegion* region, double height, double taperAngle,
                                                 bool solid) {
  // The lambda only binds the arguments. Whatever status extrudeEntity gives passes through
  // replaceBody unchanged, and the same holds for the other makers here that forward to one
  // function.
  return replaceBody(*this, [&](Owned<BODY>& made) { return extrudeEntity(region, height, taperAngle, solid, made); });
}

Mvad::ErrorStatus KvModelerGeometryFull::revolve(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                                 const MvGeVector3d& axisDirection, double angle) {
  return replaceBody(*this,
                     [&](Owned<BODY>& made) { return revolveEntity(profile, axisPoint, axisDirection, angle, made); });
}

Mvad::ErrorStatus KvModelerGeometryFull::extrudeAlongPath(const MvDbRegion* region, const MvDbEntity* path,
                                                          double taperAngle, bool solid) {
  return replaceBody(*this,
                     [&](Owned<BODY>& made) { return extrudeEntityAlongPath(region, path, taperAngle, solid, made); });
}

Mvad::ErrorStatus KvModelerGeometryFull::createExtrudedObject(const MvDbEntity* profile, const MvGeVector3d& direction,
                                                              MvDbSweepOptions& options, bool solid, bool align) {
  return replaceBody(
      *this, [&](Owned<BODY>& made) { return extrudeFromEntity(profile, direction, options, solid, align, made); });
}

Mvad::ErrorStatus KvModelerGeometryFull::createLoftedObject(const MvArray<MvDbEntity*>& crossSections,
                                                            const MvArray<MvDbEntity*>& guides, const MvDbEntity* path,
                                                            MvDbLoftOptions& options, bool solid) {
  // The two arrays are temporaries that live until loftFromEntities returns, which is long enough
  // because the call is complete before the lambda ends.
  const Status status = replaceBody(*this, [&](Owned<BODY>& made) {
    return loftFromEntities(sharedArray(crossSections), sharedArray(guides), path, options, solid, made);
  });
  // A solid has an inside, so only a loft made as a sheet is marked double sided: solid false
  // gives true, and solid true gives false. After a failed loft this step is left out.
  if (status == Mvad::eOk) setDoubleSided(!solid);
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::createRevolvedObject(MvDbEntity* profile, MvGePoint3d& axisPoint,
                                                              const MvGeVector3d& axisDirection, double angle,
                                                              double startAngle, MvDbRevolveOptions& options,
                                                              bool solid, bool adjust) {
  return replaceBody(*this, [&](Owned<BODY>& made) {
    return revolveFromEntity(profile, axisPoint, axisDirection, angle, startAngle, options, solid, adjust, made);
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::createSweptObject(MvDbEntity* profile, MvDbEntity* path,
                                                           MvDbSweepOptions& options, bool solid,
                                                           bool writeBackTransforms) {
  // A missing profile is refused before replaceBody is entered, so this failure leaves the held
  // body in place, unlike one that comes from sweepFromEntities.
  if (!profile) return Mvad::eInvalidInput;
  return replaceBody(*this, [&](Owned<BODY>& made) {
    return sweepFromEntities(profile, path, options, solid, writeBackTransforms, made);
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::createFromEntity(const MvDbEntity* entity, bool asSolid) {
  return replaceBody(*this, [&](Owned<BODY>& made) {
    // bodyFromEntity gives a body or nothing and no status, so the lambda derives the status from
    // the pointer. An entity that yields no body is reported as eInvalidInput.
    made = bodyFromEntity(entity, asSolid);
    return made ? Mvad::eOk : Mvad::eInvalidInput;
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::extrudeFacesByDistance(const MvDbSubentIdArray& faces, double height,
                                                                double taperAngle) {
  // held is a bare pointer to a body that the geometry goes on owning. It is good for use inside
  // the maker, but not after replaceBody has put the new body in its place. Without a single body
  // the method ends before anything is replaced.
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  return replaceBody(*this, [&](Owned<BODY>& made) {
    // The ids in faces have a meaning only through the index of the held body, so the body and
    // subentIndex travel together.
    return sweepFacesByDistance(held, subentIndex, faces, height, taperAngle, made);
  });
}

Mvad::ErrorStatus KvModelerGeometryFull::extrudeFacesAlongCurve(const MvDbSubentIdArray& faces,
                                                                const MvDbEntity* path) {
  // The conditions are those of extrudeFacesByDistance: the single body is needed as the source of
  // the faces, and it stays in place until the sweep has returned.
  BODY* held = singleBody();
  if (!held) return Mvad::eModelingFailure;
  return replaceBody(*this,
                     [&](Owned<BODY>& made) { return sweepFacesAlongPath(held, subentIndex, faces, path, made); });
}

Mvad::ErrorStatus KvModelerGeometryFull::validateLoftSections(const MvArray<MvDbEntity*>& crossSections) const {
  // The checks do not go through replaceBody, since they leave the held body alone, so they set up
  // the thread context themselves.
  kvEnsureThreadContext();
  return checkLoftSections(sharedArray(crossSections));
}

Mvad::ErrorStatus KvModelerGeometryFull::checkCrossSectionCurves(const MvArray<MvDbEntity*>& crossSections,
                                                                 bool& allOpen, bool& allClosed, bool& allPlanar,
                                                                 bool displayErrors) const {
  kvEnsureThreadContext();
  // Calls the longer overload of the check behind validateLoftSections, which also fills the three
  // flags and is told whether to display errors.
  return checkLoftSections(sharedArray(crossSections), allOpen, allClosed, allPlanar, displayErrors);
}

Mvad::ErrorStatus KvModelerGeometryFull::checkGuideCurves(const MvArray<MvDbEntity*>& guides,
                                                          bool displayErrors) const {
  kvEnsureThreadContext();
  return checkLoftGuides(sharedArray(guides), displayErrors);
}

Mvad::ErrorStatus KvModelerGeometryFull::checkPathCurve(const MvDbEntity* path, bool displayErrors) const {
  return checkSweepCurve(path, displayErrors);
}

Mvad::ErrorStatus KvModelerGeometryFull::checkProfileCurve(const MvDbEntity* profile, ProfileKind& kind,
                                                           MvGePoint3d& point, MvGeVector3d& direction, bool& closed,
                                                           double& length, bool displayErrors) const {
  kvEnsureThreadContext();
  // The caller's present values are the starting values, so a field that the analysis does not set
  // comes back as it went in. The initialiser goes by position and has to follow the order of the
  // members of ProfileAnalysis.
  ProfileAnalysis analysis{kind, point, direction, closed, length};
  const Status status = analyseProfileCurve(profile, analysis, displayErrors);
  // The results are copied back whatever the status is, so after a failure the caller sees what
  // the analysis had stored up to then. Test the status before using them.
  kind = analysis.kind;
  point = analysis.basePoint;
  direction = analysis.direction;
  closed = analysis.closed;
  length = analysis.length;
  return status;
}

Mvad::ErrorStatus KvModelerGeometryFull::checkCurveForSweep(const MvDbEntity* curve, bool displayErrors) const {
  // This goes to a different checker from the one behind checkPathCurve, so one method cannot
  // stand in for the other.
  return checkSweepCurveStrict(curve, displayErrors);
}

Mvad::ErrorStatus KvModelerGeometryFull::checkRevolveCurve(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                                           const MvGeVector3d& axisDirection, bool& closed,
                                                           bool& endPointsOnAxis, bool& planar) const {
  kvEnsureThreadContext();
  // The three flags are passed on by reference, so they are written directly by the check, with no
  // copy in between as in checkProfileCurve.
  return checkRevolveProfile(profile, axisPoint, axisDirection, closed, endPointsOnAxis, planar);
}
