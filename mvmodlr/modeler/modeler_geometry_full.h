#pragma once

#include <functional>
#include <span>

#include "bridge/entity_holder.h"
#include "display/facet_settings.h"
#include "display/renderer.h"
#include "geometry/subent_index.h"
#include "kernel/save_restore.h"
#include "kernel/topology.h"
#include "modeler/modeler_geometry_base.h"
#include "runtime/owned.h"

class MvSpaBrFile;

// The object behind every solid, region, body and surface of the host. It owns kernel entities, as a rule one body.
// Each group of operations below is defined in the source file that it names.
class KvModelerGeometryFull : public KvModelerGeometryBase, public KvEntityHolder {
 public:
  KV_DECLARE_MEMBERS(KvModelerGeometryFull);

  KvModelerGeometryFull();
  KvModelerGeometryFull(const KvModelerGeometryFull&) = delete;
  KvModelerGeometryFull& operator=(const KvModelerGeometryFull&) = delete;
  ~KvModelerGeometryFull() override;

  // Object snap for each kind of body: body_properties.cpp
  virtual Status getOsnapPointsSolid(OsnapMode mode, MvGePoint3dArray& points) const;
  virtual Status getOsnapPointsRegion(OsnapMode, MvGePoint3dArray&) const { return Mvad::eOk; }
  virtual Status getOsnapPointsSurface(OsnapMode, MvGePoint3dArray&) const { return Mvad::eOk; }

  // The held entities: modeler_geometry_full.cpp
  void setEntities(const ENTITY_LIST& entities, SatVersionWord version) override;
  const ENTITY_LIST& entities() const override { return entityList; }
  BODY* body() const override { return entityList.count() == 1 ? firstBody() : nullptr; }
  bool isNull() const override { return hasNoEntities(); }
  Status clear() override;
  Status defaultGeometryOp165() override;
  Status defaultGeometryOp166() override;
  // `body`, after giving the calling thread its kernel context.
  BODY* singleBody() const;
  // The first entity if it is a body, however many follow.
  BODY* firstBody() const { return entity_cast<BODY>(entityList.first()); }
  bool hasNoEntities() const { return entityList.empty(); }
  SatVersionWord getSatVersion() const { return satVersion; }
  // Replaces what is held by the result of an operation. Null changes nothing.
  void setBody(Owned<BODY> result);
  // The same for a new body, or for the single body itself after an edit in place.
  void setBody(BODY* result);
  void clearBody();
  // Moves the single body's transform into its geometry.
  void applyBodyTransform();

  // Stored data: stored_form.cpp
  Status readSat(MvStreamBuf* stream, SatVersionWord* version, bool kernelReads) override;
  Status writeSat(MvStreamBuf* stream, SatVersionWord version, bool kernelWrites) const override;
  void setFileInfo(const FileInfo& info) override { fileInfo = info; }

  // Primitives and the body as a whole: whole_body.cpp
  void createBox(double xLength, double yLength, double zLength) override;
  void createFrustum(double height, double xRadius, double yRadius, double topXRadius) override;
  void createSphere(double radius) override;
  void createTorus(double majorRadius, double minorRadius) override;
  void createWedge(double xLength, double yLength, double zLength) override;
  Status createPyramid(double height, int32_t sides, double radius, double topRadius) override;
  void transformBy(const MvGeMatrix3d& matrix) override;
  Status cleanBody() override;
  Status separateBody(MvArray<MvSmartPtr<MvDb3dSolid>>& solids) override;

  // Booleans: body_booleans.cpp
  Status booleanOper(BooleanOperation operation, const MvModelerGeometry* other, MvDbEntityArray* pieces,
                     const MvCmColor* color, const MvCmColor* otherColor, bool mustKeep) override;
  Status checkInterference(const MvDbEntity* otherSolid, bool makeCommonSolid, bool& interferes,
                           MvSmartPtr<MvDb3dSolid>& commonSolid) const override;

  // Measures and characteristic points: body_properties.cpp
  bool getTransform(MvGeMatrix3d& matrix) const override;
  Status getPlane(MvGePlane& plane) const override;
  BodyKind getBodyKind() const override;
  Status getArea(double& area) const override;
  Status getPerimeter(double& perimeter) const override;
  Status getAreaProperties(const MvGePoint3d& origin, const MvGeVector3d& xAxis, const MvGeVector3d& yAxis,
                           MvAreaProperties& properties) const override;
  Status getMassProperties(MvMassProperties& properties) const override;
  Status getGeomExtents(MvDbExtents& extents) const override;
  Status getBodyBoundBlock(MvDbExtents& extents) const;
  Status getKeyPoints(MvGePoint3dArray& points) const override;
  Status getOsnapPoints(OsnapMode mode, MvGePoint3dArray& points) const override;

  // Drawing and meshes: body_drawing.cpp
  bool setFacetResolution(double resolution) override;
  bool worldDraw(MvGiCommonDraw* draw, DrawMode mode, const IsolineCounts* isolines,
                 const MvCmColor* defaultColor) const override;
  bool viewportDraw(MvGiViewportDraw* draw) const override;
  Status getMeshData(const MeshParameters* parameters, MvGePoint3dArray& vertices, MvIntArray& faceList,
                     std::unique_ptr<MvGiFaceData>& faceData) const override;

  // The B-rep: brep_binding.cpp
  bool attachBrep(MvBrBrep& brep) override;

  // Bodies from profiles: profile_bodies.cpp
  Status extrude(const MvDbRegion* region, double height, double taperAngle, bool solid) override;
  Status revolve(const MvDbEntity* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                 double angle) override;
  Status extrudeAlongPath(const MvDbRegion* region, const MvDbEntity* path, double taperAngle, bool solid) override;
  Status createExtrudedObject(const MvDbEntity* profile, const MvGeVector3d& direction, MvDbSweepOptions& options,
                              bool solid, bool align) override;
  Status createLoftedObject(const MvArray<MvDbEntity*>& crossSections, const MvArray<MvDbEntity*>& guides,
                            const MvDbEntity* path, MvDbLoftOptions& options, bool solid) override;
  Status createRevolvedObject(MvDbEntity* profile, MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                              double angle, double startAngle, MvDbRevolveOptions& options, bool solid,
                              bool adjust) override;
  Status createSweptObject(MvDbEntity* profile, MvDbEntity* path, MvDbSweepOptions& options, bool solid,
                           bool writeBackTransforms) override;
  Status createFromEntity(const MvDbEntity* entity, bool asSolid) override;
  Status extrudeFacesByDistance(const MvDbSubentIdArray& faces, double height, double taperAngle) override;
  Status extrudeFacesAlongCurve(const MvDbSubentIdArray& faces, const MvDbEntity* path) override;
  Status validateLoftSections(const MvArray<MvDbEntity*>& crossSections) const override;
  Status checkCrossSectionCurves(const MvArray<MvDbEntity*>& crossSections, bool& allOpen, bool& allClosed,
                                 bool& allPlanar, bool displayErrors) const override;
  Status checkGuideCurves(const MvArray<MvDbEntity*>& guides, bool displayErrors) const override;
  Status checkPathCurve(const MvDbEntity* path, bool displayErrors) const override;
  Status checkProfileCurve(const MvDbEntity* profile, ProfileKind& kind, MvGePoint3d& point, MvGeVector3d& direction,
                           bool& closed, double& length, bool displayErrors) const override;
  Status checkCurveForSweep(const MvDbEntity* curve, bool displayErrors) const override;
  Status checkRevolveCurve(const MvDbEntity* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                           bool& closed, bool& endPointsOnAxis, bool& planar) const override;

  // Edits of faces and edges: face_edits.cpp
  Status taperFaces(const MvDbSubentIdArray& faceIds, const MvGePoint3d& basePoint, const MvGeVector3d& draftVector,
                    double draftAngle) override;
  Status deleteFaces(const MvDbSubentIdArray& faceIds) override;
  Status offsetFaces(const MvDbSubentIdArray& faceIds, double distance) override;
  Status shellBody(const MvDbSubentIdArray& openFaceIds, double thickness) override;
  Status transformFaces(const MvDbSubentIdArray& faceIds, const MvGeMatrix3d& matrix) override;
  Status chamfer(const MvDbSubentIdArray& edgeIds, const MvDbSubentId& baseFaceId, double baseDistance,
                 double otherDistance) override;
  Status fillet(const MvDbSubentIdArray& edgeIds, const MvDoubleArray& radii) override;
  Status setDoubleSided(bool doubleSided) override;
  void markFacesDoubleSided();
  Status offset(double distance) override;
  Status thicken(double thickness, bool bothSides, MvSmartPtr<MvDb3dSolid>& solid) const override;
  // Once the offset has been tried, the object holds the sheet, whether it worked or not.
  bool offsetSheetFaces(BODY* sheet, double distance);

  // Pieces as host entities: body_pieces.cpp. The faces that become pieces leave the held body.
  bool explode(MvDbEntityArray& entities) override;
  Status convertToRegions(MvDbEntityArray& regions) override;
  // A region, surface or body of copies of the pieces. `place` says that they lie in the held body's own space.
  bool pieceToDbEntity(const ENTITY_LIST& pieces, MvSmartPtr<MvDbEntity>& entity, bool place) const;
  // A surface or body of a copy of the held body, for one that has no smaller pieces.
  bool bodyToDbEntity(BODY* whole, MvSmartPtr<MvDbEntity>& entity) const;

  // Projection: body_projection.cpp
  Status projectOntoPlane(const MvGePlane& plane, MvDbEntityArray& entities, bool withHidden) const override;

  // Sections and slices: body_sections.cpp
  Status getSection(const MvGePlane& plane, MvSmartPtr<MvDbRegion>& region, MvDbEntityArray& curves) const override;
  Status getSectionSurface(const MvGePlane& plane, MvDbEntityArray& entities) const override;
  Status sliceBySurface(const MvDbEntity* surface, bool wantOtherHalf, MvSmartPtr<MvDb3dSolid>& otherHalf) override;
  Status sliceByPlane(const MvGePlane& plane, bool wantOtherHalf, MvSmartPtr<MvDb3dSolid>& otherHalf) override;
  Status sliceSurfaceByPlane(const MvGePlane& plane, MvSmartPtr<MvDbSurface>& otherHalf,
                             MvSmartPtr<MvDbSurface>& keptHalf, bool keepAsNew) override;
  Status sliceSurfaceBySurface(const MvDbSurface* tool, MvSmartPtr<MvDbSurface>& otherHalf,
                               MvSmartPtr<MvDbSurface>& keptHalf, bool keepAsNew) override;
  Status getSectionGeometry(SectionGeometryRecord& record, MvDbEntity* source, bool* reachesForeground) override;

  // Sub-entities and their attributes: subentities.cpp
  MvDbSubentId getSubentIdOf(const ENTITY* entity) const override;
  ENTITY* getAcisEntityOf(const MvDbSubentId& id) const override;
  Status getSubentPathsFromGsMarker(MvDb::SubentType type, GsMarker marker, MvDbFullSubentPathArray& paths,
                                    const MvDbObjectIdArray& objectIds) const override;
  Status getGsMarkersFromSubentPath(const MvDbFullSubentPath& path, GsMarkerArray& markers) const override;
  Status copySubentity(const MvDbSubentId& id, MvSmartPtr<MvDbEntity>& entity) override;
  bool getEdgeCurves(MvArray<std::shared_ptr<MvGeCurve3d>>& curves) const override;
  Status removeColorAttributes() override;
  Status removeMaterialAttributes() override;
  Status removeMaterialMapperAttributes() override;
  bool hasTrueColorAttributes() const override;
  bool hasColorAttributes() const override;
  Status setSubentColor(const MvDbSubentId& id, const MvCmColor& color) override;
  Status getSubentColor(const MvDbSubentId& id, MvCmColor& color) const override;
  Status setSubentMaterial(const MvDbSubentId& id, const MvDbObjectId& material) override;
  Status getSubentMaterial(const MvDbSubentId& id, uint64_t& materialHandle) const override;
  Status setSubentMaterialMapper(const MvDbSubentId& id, const MvGiMapper& mapper) override;
  Status getSubentMaterialMapper(const MvDbSubentId& id, MvGiMapper& mapper) const override;
  Status setColor(const MvCmColor& color) override;
  Status setMaterial(const MvDbObjectId& material) override;
  Status setMaterialMapper(const MvGiMapper& mapper) override;

  // Picking: subentity_picking.cpp
  Status selectSubentities(SelectionMode mode, const MvGePoint3dArray& points, const MvGeVector3d& viewDirection,
                           MvDbSubentIdArray& ids, const double* aperture) const override;
  Status rayTest(const MvGePoint3d& start, const MvGeVector3d& direction, double radius, MvDbSubentIdArray& ids,
                 MvDoubleArray& parameters) const override;

  // Intersections and imprints: body_intersections.cpp
  Status intersectWith(const MvDbEntity* entity, IntersectionKind kind, MvGePoint3dArray& points, GsMarker marker,
                       GsMarker otherMarker) const override;
  Status intersectWithProjected(const MvDbEntity* entity, IntersectionKind kind, const MvGePlane& onto,
                                MvGePoint3dArray& points, GsMarker marker, GsMarker otherMarker) const override;
  Status createIntersectionEntities(const MvDbEntity* entity, const MvGeVector3d& direction,
                                    MvDbEntityArray& entities) const override;
  Status imprintEntity(const MvDbEntity* entity) override;

  // NURBS surfaces as a whole: nurbs_data.cpp
  enum class NurbsTrimState : uint32_t { kUnknown = 0, kUntrimmed = 1, kTrimmed = 2 };
  Status convertToNurbSurfaces(MvArray<MvSmartPtr<MvDbNurbSurface>>& surfaces) const override;
  Status getNurbSurfaceData(MvNurbSurfaceData& data) const override;
  Status createNurbSurface(const MvNurbSurfaceData& data) override;
  // A trimmed face keeps its trim; any other body is replaced as by createNurbSurface.
  virtual Status setNurbSurfaceData(const MvNurbSurfaceData& data);
  // Measured once for each body. A face that covers 99 % of its surface counts as untrimmed.
  NurbsTrimState getNurbsTrimState();

  // Queries of a NURBS surface: nurbs_queries.cpp
  Status getNumControlPointsInU(int& count) const override;
  Status getNumControlPointsInV(int& count) const override;
  Status getNumKnotsInU(int& count) const override;
  Status getNumKnotsInV(int& count) const override;
  Status getUKnots(MvGeKnotVector& knots) const override;
  Status getVKnots(MvGeKnotVector& knots) const override;
  Status getDegreeInU(int& degree) const override;
  Status getDegreeInV(int& degree) const override;
  Status isClosedInU(bool& closed) const override;
  Status isClosedInV(bool& closed) const override;
  Status isPeriodicInU(bool& periodic) const override;
  Status isPeriodicInV(bool& periodic) const override;
  Status getPeriodInU(double& period) const override;
  Status getPeriodInV(double& period) const override;
  Status evaluateDerivatives(double u, double v, int order, MvGePoint3d& point,
                             MvGeVector3dArray& derivatives) const override;
  Status evaluateSecondDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du, MvGeVector3d& dv,
                                   MvGeVector3d& duu, MvGeVector3d& duv, MvGeVector3d& dvv) const override;
  Status evaluateFirstDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du,
                                  MvGeVector3d& dv) const override;
  Status evaluatePoint(double u, double v, MvGePoint3d& point) const override;
  Status isRational(bool& rational) const override;
  Status isPlanar(bool& planar, MvGePoint3d& point, MvGeVector3d& normal) const override;
  Status isPointOnSurface(const MvGePoint3d& point, bool& onSurface) const override;
  Status getNormal(double u, double v, MvGeVector3d& normal) const override;
  Status getNumSpansInU(int& count) const override;
  Status getNumSpansInV(int& count) const override;
  Status getParameterOfPoint(const MvGePoint3d& point, double& u, double& v) const override;
  Status getControlPoints(int& countU, int& countV, MvGePoint3dArray& points) const override;
  Status getControlPointAt(int i, int j, MvGePoint3d& point, double& weight, bool& rational) const override;

  // Edits of a NURBS surface: nurbs_edits.cpp
  Status insertKnot(double param, SurfaceDirection direction) override;
  Status insertControlPointsAtU(double u, const MvGePoint3dArray& points, const MvDoubleArray& weights) override;
  Status insertControlPointsAtV(double v, const MvGePoint3dArray& points, const MvDoubleArray& weights) override;
  Status removeControlPointsAtU(int index) override;
  Status removeControlPointsAtV(int index) override;
  Status setControlPoints(int countU, int countV, const MvGePoint3dArray& points) override;
  Status setControlPointAt(int i, int j, const MvGePoint3d& point, double weight) override;

  // Curves and points taken from surfaces: surface_samples.cpp
  Status extractIsoSplineAtUStart(double flag, MvDbEntityArray& entities) const override;
  Status extractIsoSplineAtVStart(double flag, MvDbEntityArray& entities) const override;
  Status getFaceSamplePoints(const IsolineCounts& counts, MvGePoint3dArray& points,
                             MvGeVector3dArray& normals) const override;
  Status getIsoControlPoints(double param, SurfaceDirection direction, MvGePoint3dArray& points,
                             MvDoubleArray& weights) override;

 private:
  // Drops all that was derived from the held entities. Every change of them, or of their shape, ends here.
  void bodyChanged();
  // Ends a kernel call that works on the held body in place. A failure is shown to the user.
  Status finishEdit(const outcome& result);
  // Runs an edit on the faces of the single body that the ids name, provided that each names one.
  Status editFaces(const MvDbSubentIdArray& faceIds, const std::function<bool(BODY*, std::span<FACE* const>)>& edit);
  // Runs an edit on a copy of the single spline face's surface, after the body has lost its transform.
  Status editSpline(const std::function<Status(bs3_surface&)>& edit);
  // The same for an edit of the surface that may refuse, which then leaves the body as it was. The edit is given the
  // object whose body it changes.
  Status editSplineOf(const std::function<Status(KvModelerGeometryFull&, bs3_surface&)>& edit);
  Status insertNetLine(SurfaceDirection direction, double param, const MvGePoint3dArray& points,
                       const MvDoubleArray& weights);
  Status removeNetLine(SurfaceDirection direction, int index);
  // `bodyChanged` for an edit that leaves the face trimmed as it was.
  void splineChanged();
  MvModelerGeometryPtr getDefaultModelerGeometry();
  // Null when the pieces cannot be stored.
  MvSmartPtr<KvModelerGeometryFull> geometryOfCopies(const ENTITY_LIST& pieces) const;
  void explodeFaces(const std::vector<FACE*>& faces, MvDbEntityArray& entities);
  bool explodeOnlyFace(BODY* whole, MvDbEntityArray& entities) const;

  OwnedEntityList entityList;
  SatVersionWord satVersion = 0;  // the form in which the entities came
  FileInfo fileInfo;
  MvModelerGeometryPtr defaultGeometry;
  mutable KvModelerRendererImpl renderer{entityList, defaultFacetSettings};

  // Derived from the entities.
  MvSmartPtr<MvSpaBrFile> brepFile;
  SubentIndex subentIndex;
  NurbsTrimState nurbsTrimState = NurbsTrimState::kUnknown;
};
