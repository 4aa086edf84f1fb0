/*
 * Gives the modeler geometry interface default answers, so that a derived class overrides only
 * what it supports. A status of eNotProvided or a result of false stands for an operation that is
 * not there, and void operations do nothing; the exceptions are noted where they occur. Real work
 * is done by clear, which runs through the hooks at the end of the class, and by bindBrEntity,
 * which checks a path before storing it. The refusing defaults leave their output arguments as
 * they were, so a caller must test the status before reading them.
 */
#pragma once

#include "mv/db/modeler_geometry.h"
#include "runtime/runtime_class.h"

// A modeler geometry that holds nothing and provides nothing.
class KvModelerGeometryBase : public MvModelerGeometry {
 public:
  // Needs the matching KV_DEFINE_MEMBERS in the source file, which names the parent class. It also
  // declares pseudoConstructor, which is defined there but not written out in this class.
  KV_DECLARE_MEMBERS(KvModelerGeometryBase);

  // Neither the stream nor the version is touched, so the caller's position in the stream stays
  // where it was.
  Status readSat(MvStreamBuf*, SatVersionWord*, bool) override { return Mvad::eNotProvided; }
  Status writeSat(MvStreamBuf*, SatVersionWord, bool) const override { return Mvad::eNotProvided; }

  bool attachBrep(MvBrBrep&) override { return false; }
  // Works without held geometry, because its checks look only at the path and at the B-rep object
  // that receives it.
  Status bindBrEntity(MvBrEntity& entity, const MvDbFullSubentPath& path) override;  // brep_binding.cpp
  bool setFacetResolution(double) override { return false; }
  // Returns true although nothing is drawn, unlike viewportDraw, which returns false.
  bool worldDraw(MvGiCommonDraw*, DrawMode, const IsolineCounts*, const MvCmColor*) const override { return true; }
  bool viewportDraw(MvGiViewportDraw*) const override { return false; }
  Status reservedOp16() override { return Mvad::eNotProvided; }
  Status reservedOp17() override { return Mvad::eNotProvided; }
  bool explode(MvDbEntityArray&) override { return false; }
  // False tells the caller that the matrix was not written. pieceToDbEntity, for one, applies its
  // matrix only after a true result.
  bool getTransform(MvGeMatrix3d&) const override { return false; }
  // Has no status to return, so a caller cannot learn from the call that nothing was moved.
  void transformBy(const MvGeMatrix3d&) override {}

  // The primitives return nothing, so a refusal is silent. A caller that has to know can ask
  // getBodyKind afterwards, which still gives kNone in this class.
  void createBox(double, double, double) override {}
  void createFrustum(double, double, double, double) override {}
  void createSphere(double) override {}
  void createTorus(double, double) override {}
  void createWedge(double, double, double) override {}
  // In contrast to the primitives above, extrusion and revolution can report that they did
  // nothing.
  Status extrude(const MvDbRegion*, double, double, bool) override { return Mvad::eNotProvided; }
  Status revolve(const MvDbEntity*, const MvGePoint3d&, const MvGeVector3d&, double) override {
    return Mvad::eNotProvided;
  }

  // With no geometry there are no attributes to remove, so the request is already fulfilled and
  // succeeds. A caller that strips attributes before another step is not stopped by an error.
  Status removeColorAttributes() override { return Mvad::eOk; }
  Status removeMaterialAttributes() override { return Mvad::eOk; }
  Status removeMaterialMapperAttributes() override { return Mvad::eOk; }
  // These are true answers and not refusals: a geometry that holds nothing has no colours. They
  // agree with the successful removals above.
  bool hasTrueColorAttributes() const override { return false; }
  bool hasColorAttributes() const override { return false; }

  // KvModelerGeometryFull answers eInvalidInput when it has no body, so the status shows whether
  // the operation or the body is lacking.
  Status getPlane(MvGePlane&) const override { return Mvad::eNotProvided; }
  bool reservedOp35() override { return false; }
  bool reservedOp36() override { return false; }
  // The same answer as KvModelerGeometryFull gives without a body, so code that tests the kind
  // treats both cases alike.
  BodyKind getBodyKind() const override { return BodyKind::kNone; }
  int32_t reservedOp38() override { return 5; }
  Status booleanOper(BooleanOperation, const MvModelerGeometry*, MvDbEntityArray*, const MvCmColor*, const MvCmColor*,
                     bool) override {
    return Mvad::eNotProvided;
  }
  // Differs from KvModelerGeometryFull, which reports success and an area of 0 when it has no
  // body. Here the caller's variable keeps its value.
  Status getArea(double&) const override { return Mvad::eNotProvided; }
  Status getPerimeter(double&) const override { return Mvad::eNotProvided; }
  Status getAreaProperties(const MvGePoint3d&, const MvGeVector3d&, const MvGeVector3d&,
                           MvAreaProperties&) const override {
    return Mvad::eNotProvided;
  }
  Status clear() override;
  Status extrudeAlongPath(const MvDbRegion*, const MvDbEntity*, double, bool) override { return Mvad::eNotProvided; }
  Status imprintEntity(const MvDbEntity*) override { return Mvad::eNotProvided; }
  // The flag is not set to false, so it must not be read as a finding that the bodies are apart.
  Status checkInterference(const MvDbEntity*, bool, bool&, MvSmartPtr<MvDb3dSolid>&) const override {
    return Mvad::eNotProvided;
  }
  Status getMassProperties(MvMassProperties&) const override { return Mvad::eNotProvided; }
  Status getSection(const MvGePlane&, MvSmartPtr<MvDbRegion>&, MvDbEntityArray&) const override {
    return Mvad::eNotProvided;
  }
  Status projectOntoPlane(const MvGePlane&, MvDbEntityArray&, bool) const override { return Mvad::eNotProvided; }
  // The pointer for the other half is not reset, so one that was set before the call still is
  // afterwards.
  Status sliceBySurface(const MvDbEntity*, bool, MvSmartPtr<MvDb3dSolid>&) override { return Mvad::eNotProvided; }
  Status sliceByPlane(const MvGePlane&, bool, MvSmartPtr<MvDb3dSolid>&) override { return Mvad::eNotProvided; }
  Status reservedOp52() override { return Mvad::eNotProvided; }
  Status cleanBody() override { return Mvad::eNotProvided; }
  Status offset(double) override { return Mvad::eNotProvided; }
  Status separateBody(MvArray<MvSmartPtr<MvDb3dSolid>>&) override { return Mvad::eNotProvided; }

  // The options are passed by non-const reference here and in the loft, revolve and sweep calls,
  // but these defaults do not alter them.
  Status createExtrudedObject(const MvDbEntity*, const MvGeVector3d&, MvDbSweepOptions&, bool, bool) override {
    return Mvad::eNotProvided;
  }
  Status createLoftedObject(const MvArray<MvDbEntity*>&, const MvArray<MvDbEntity*>&, const MvDbEntity*,
                            MvDbLoftOptions&, bool) override {
    return Mvad::eNotProvided;
  }
  // Refusing says nothing about the sections themselves. An eOk here would wrongly pass them as
  // usable.
  Status validateLoftSections(const MvArray<MvDbEntity*>&) const override { return Mvad::eNotProvided; }
  Status createPyramid(double, int32_t, double, double) override { return Mvad::eNotProvided; }
  Status createRevolvedObject(MvDbEntity*, MvGePoint3d&, const MvGeVector3d&, double, double, MvDbRevolveOptions&, bool,
                              bool) override {
    return Mvad::eNotProvided;
  }
  Status createSweptObject(MvDbEntity*, MvDbEntity*, MvDbSweepOptions&, bool, bool) override {
    return Mvad::eNotProvided;
  }
  Status checkCrossSectionCurves(const MvArray<MvDbEntity*>&, bool&, bool&, bool&, bool) const override {
    return Mvad::eNotProvided;
  }
  Status checkGuideCurves(const MvArray<MvDbEntity*>&, bool) const override { return Mvad::eNotProvided; }
  Status checkPathCurve(const MvDbEntity*, bool) const override { return Mvad::eNotProvided; }
  // The profile's kind, point, vector and other results come back through references, none of
  // which is set here.
  Status checkProfileCurve(const MvDbEntity*, ProfileKind&, MvGePoint3d&, MvGeVector3d&, bool&, double&,
                           bool) const override {
    return Mvad::eNotProvided;
  }
  Status checkCurveForSweep(const MvDbEntity*, bool) const override { return Mvad::eNotProvided; }
  Status checkRevolveCurve(const MvDbEntity*, const MvGePoint3d&, const MvGeVector3d&, bool&, bool&,
                           bool&) const override {
    return Mvad::eNotProvided;
  }
  Status createFromEntity(const MvDbEntity*, bool) override { return Mvad::eNotProvided; }
  // KvModelerGeometryFull returns eOk with no regions for a body without flat faces, so only the
  // status separates that case from this refusal.
  Status convertToRegions(MvDbEntityArray&) override { return Mvad::eNotProvided; }
  // KvModelerGeometryFull clears the solid before its first check. This default does not, so an
  // earlier solid stays in the pointer.
  Status thicken(double, bool, MvSmartPtr<MvDb3dSolid>&) const override { return Mvad::eNotProvided; }

  // Differs from intersectWith in taking a plane as well. In both, the point array is neither
  // emptied nor extended.
  Status intersectWithProjected(const MvDbEntity*, IntersectionKind, const MvGePlane&, MvGePoint3dArray&, GsMarker,
                                GsMarker) const override {
    return Mvad::eNotProvided;
  }
  Status intersectWith(const MvDbEntity*, IntersectionKind, MvGePoint3dArray&, GsMarker, GsMarker) const override {
    return Mvad::eNotProvided;
  }

  Status copySubentity(const MvDbSubentId&, MvSmartPtr<MvDbEntity>&) override { return Mvad::eNotProvided; }
  // Callers can tell this refusal from a failed edit: KvModelerGeometryFull uses eModelingFailure
  // for an absent body and eInvalidInput for faces that cannot be resolved.
  Status taperFaces(const MvDbSubentIdArray&, const MvGePoint3d&, const MvGeVector3d&, double) override {
    return Mvad::eNotProvided;
  }
  Status deleteFaces(const MvDbSubentIdArray&) override { return Mvad::eNotProvided; }
  Status offsetFaces(const MvDbSubentIdArray&, double) override { return Mvad::eNotProvided; }
  Status shellBody(const MvDbSubentIdArray&, double) override { return Mvad::eNotProvided; }
  Status transformFaces(const MvDbSubentIdArray&, const MvGeMatrix3d&) override { return Mvad::eNotProvided; }
  Status getSubentPathsFromGsMarker(MvDb::SubentType, GsMarker, MvDbFullSubentPathArray&,
                                    const MvDbObjectIdArray&) const override {
    return Mvad::eNotProvided;
  }
  Status getGsMarkersFromSubentPath(const MvDbFullSubentPath&, GsMarkerArray&) const override {
    return Mvad::eNotProvided;
  }
  // There is no status here, so a default-constructed id has to stand for an entity that was not
  // found.
  MvDbSubentId getSubentIdOf(const ENTITY*) const override { return {}; }
  // Null is the only sign that nothing matches the id, so the result must be tested before use.
  ENTITY* getAcisEntityOf(const MvDbSubentId&) const override { return nullptr; }
  // The setters refuse instead of quietly dropping the value, and the getters leave their output
  // alone, so it must not be taken for a default colour or material.
  Status setSubentColor(const MvDbSubentId&, const MvCmColor&) override { return Mvad::eNotProvided; }
  Status getSubentColor(const MvDbSubentId&, MvCmColor&) const override { return Mvad::eNotProvided; }
  Status setSubentMaterial(const MvDbSubentId&, const MvDbObjectId&) override { return Mvad::eNotProvided; }
  Status getSubentMaterial(const MvDbSubentId&, uint64_t&) const override { return Mvad::eNotProvided; }
  Status setSubentMaterialMapper(const MvDbSubentId&, const MvGiMapper&) override { return Mvad::eNotProvided; }
  Status getSubentMaterialMapper(const MvDbSubentId&, MvGiMapper&) const override { return Mvad::eNotProvided; }
  Status chamfer(const MvDbSubentIdArray&, const MvDbSubentId&, double, double) override { return Mvad::eNotProvided; }
  Status fillet(const MvDbSubentIdArray&, const MvDoubleArray&) override { return Mvad::eNotProvided; }

  Status getSectionSurface(const MvGePlane&, MvDbEntityArray&) const override { return Mvad::eNotProvided; }
  Status reservedOp99() override { return Mvad::eNotProvided; }
  // Neither surface pointer is assigned, whichever way the last argument asks for the kept half.
  Status sliceSurfaceByPlane(const MvGePlane&, MvSmartPtr<MvDbSurface>&, MvSmartPtr<MvDbSurface>&, bool) override {
    return Mvad::eNotProvided;
  }
  Status sliceSurfaceBySurface(const MvDbSurface*, MvSmartPtr<MvDbSurface>&, MvSmartPtr<MvDbSurface>&, bool) override {
    return Mvad::eNotProvided;
  }
  Status extrudeFacesByDistance(const MvDbSubentIdArray&, double, double) override { return Mvad::eNotProvided; }
  Status extrudeFacesAlongCurve(const MvDbSubentIdArray&, const MvDbEntity*) override { return Mvad::eNotProvided; }
  Status setDoubleSided(bool) override { return Mvad::eNotProvided; }

  // From here to setControlPointAt each function answers eNotProvided, so a class without NURBS
  // support can leave the whole group alone.
  Status convertToNurbSurfaces(MvArray<MvSmartPtr<MvDbNurbSurface>>&) const override { return Mvad::eNotProvided; }
  Status getNurbSurfaceData(MvNurbSurfaceData&) const override { return Mvad::eNotProvided; }
  Status createNurbSurface(const MvNurbSurfaceData&) override { return Mvad::eNotProvided; }
  // The counts are not set to zero. A loop bounded by one of them must not start before the status
  // has been checked.
  Status getNumControlPointsInU(int&) const override { return Mvad::eNotProvided; }
  Status getNumControlPointsInV(int&) const override { return Mvad::eNotProvided; }
  Status getNumKnotsInU(int&) const override { return Mvad::eNotProvided; }
  Status getNumKnotsInV(int&) const override { return Mvad::eNotProvided; }
  Status getUKnots(MvGeKnotVector&) const override { return Mvad::eNotProvided; }
  Status getVKnots(MvGeKnotVector&) const override { return Mvad::eNotProvided; }
  Status getDegreeInU(int&) const override { return Mvad::eNotProvided; }
  Status getDegreeInV(int&) const override { return Mvad::eNotProvided; }
  // For the closed and periodic queries the refusal means that the question was not answered, not
  // that the surface is open.
  Status isClosedInU(bool&) const override { return Mvad::eNotProvided; }
  Status isClosedInV(bool&) const override { return Mvad::eNotProvided; }
  Status isPeriodicInU(bool&) const override { return Mvad::eNotProvided; }
  Status isPeriodicInV(bool&) const override { return Mvad::eNotProvided; }
  Status getPeriodInU(double&) const override { return Mvad::eNotProvided; }
  Status getPeriodInV(double&) const override { return Mvad::eNotProvided; }
  // The derivative array keeps its old size and contents, so its length says nothing about the
  // order that was asked for.
  Status evaluateDerivatives(double, double, int, MvGePoint3d&, MvGeVector3dArray&) const override {
    return Mvad::eNotProvided;
  }
  Status evaluateSecondDerivatives(double, double, MvGePoint3d&, MvGeVector3d&, MvGeVector3d&, MvGeVector3d&,
                                   MvGeVector3d&, MvGeVector3d&) const override {
    return Mvad::eNotProvided;
  }
  Status evaluateFirstDerivatives(double, double, MvGePoint3d&, MvGeVector3d&, MvGeVector3d&) const override {
    return Mvad::eNotProvided;
  }
  Status evaluatePoint(double, double, MvGePoint3d&) const override { return Mvad::eNotProvided; }
  Status isRational(bool&) const override { return Mvad::eNotProvided; }
  // The flag, the point and the vector are all left unset, so none of them describes a plane after
  // this call.
  Status isPlanar(bool&, MvGePoint3d&, MvGeVector3d&) const override { return Mvad::eNotProvided; }
  Status isPointOnSurface(const MvGePoint3d&, bool&) const override { return Mvad::eNotProvided; }
  Status getNormal(double, double, MvGeVector3d&) const override { return Mvad::eNotProvided; }
  Status getNumSpansInU(int&) const override { return Mvad::eNotProvided; }
  Status getNumSpansInV(int&) const override { return Mvad::eNotProvided; }
  Status extractIsoSplineAtUStart(double, MvDbEntityArray&) const override { return Mvad::eNotProvided; }
  Status extractIsoSplineAtVStart(double, MvDbEntityArray&) const override { return Mvad::eNotProvided; }
  Status insertKnot(double, SurfaceDirection) override { return Mvad::eNotProvided; }
  Status insertControlPointsAtU(double, const MvGePoint3dArray&, const MvDoubleArray&) override {
    return Mvad::eNotProvided;
  }
  Status insertControlPointsAtV(double, const MvGePoint3dArray&, const MvDoubleArray&) override {
    return Mvad::eNotProvided;
  }
  Status removeControlPointsAtU(int) override { return Mvad::eNotProvided; }
  Status removeControlPointsAtV(int) override { return Mvad::eNotProvided; }
  Status reservedOp139() override { return Mvad::eNotProvided; }
  Status reservedOp140() override { return Mvad::eNotProvided; }
  Status getParameterOfPoint(const MvGePoint3d&, double&, double&) const override { return Mvad::eNotProvided; }
  // Both sizes and the array are outputs. As none is written, the sizes cannot be used to index
  // the array.
  Status getControlPoints(int&, int&, MvGePoint3dArray&) const override { return Mvad::eNotProvided; }
  Status setControlPoints(int, int, const MvGePoint3dArray&) override { return Mvad::eNotProvided; }
  Status getControlPointAt(int, int, MvGePoint3d&, double&, bool&) const override { return Mvad::eNotProvided; }
  Status setControlPointAt(int, int, const MvGePoint3d&, double) override { return Mvad::eNotProvided; }

  // Setting a colour, material or mapper cannot be honoured without geometry, so it is refused,
  // while the removals further up succeed because there is nothing to remove.
  Status setColor(const MvCmColor&) override { return Mvad::eNotProvided; }
  Status setMaterial(const MvDbObjectId&) override { return Mvad::eNotProvided; }
  Status setMaterialMapper(const MvGiMapper&) override { return Mvad::eNotProvided; }

  Status getSectionGeometry(SectionGeometryRecord&, MvDbEntity*, bool*) override { return Mvad::eNotProvided; }
  Status reservedOp152() override { return Mvad::eNotProvided; }
  Status reservedOp153() override { return Mvad::eNotProvided; }
  Status createIntersectionEntities(const MvDbEntity*, const MvGeVector3d&, MvDbEntityArray&) const override {
    return Mvad::eNotProvided;
  }
  Status reservedOp155() override { return Mvad::eNotProvided; }
  // Success with empty arrays would read as a ray that misses the body, so the refusal keeps the
  // two cases apart.
  Status rayTest(const MvGePoint3d&, const MvGeVector3d&, double, MvDbSubentIdArray&, MvDoubleArray&) const override {
    return Mvad::eNotProvided;
  }
  Status reservedOp157() override { return Mvad::eNotProvided; }
  Status reservedOp158() override { return Mvad::eNotProvided; }
  // The caller's unique_ptr is taken by reference and neither released nor replaced, so face data
  // it already owns survives the call.
  Status getMeshData(const MeshParameters*, MvGePoint3dArray&, MvIntArray&,
                     std::unique_ptr<MvGiFaceData>&) const override {
    return Mvad::eNotProvided;
  }
  // KvModelerGeometryFull reports a box at the origin for a null geometry. Here no box is given,
  // so the extents must not be merged into others.
  Status getGeomExtents(MvDbExtents&) const override { return Mvad::eNotProvided; }
  Status defaultGeometryOp165() override { return Mvad::eNotProvided; }
  Status defaultGeometryOp166() override { return Mvad::eNotProvided; }
  bool reservedOp167() override { return false; }
  void reservedOp169() override {}

  // How `clear` empties a derived class that does not replace it.
  virtual void clearWithHooks();
  // Called by clearWithHooks after setCleared(true), so an override that empties its state runs
  // with the cleared mark already set.
  virtual void onClear() {}
  // clearWithHooks passes only true, so a derived class that keeps this mark has to reset it
  // itself when it is filled again.
  virtual void setCleared(bool /*cleared*/) {}
  // Checked before the other two hooks. A derived class that overrides onClear but leaves this at
  // false is never emptied by clear, although clear still returns eOk.
  virtual bool canClear() const { return false; }
};
