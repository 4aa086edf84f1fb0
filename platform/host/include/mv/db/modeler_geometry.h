/*
 * Sets out the operations that a modeling module carries out on one shape, so that host entities
 * can use a kernel without depending on its headers. An MvDbModelerEntity holds such a geometry,
 * which is first filled by reading stored data or by a create operation, then changed, queried or
 * drawn. Results come back through reference parameters, with a status or a bool to tell whether
 * they count. Pure operations must be defined by every concrete geometry, while those with a body
 * here give a module without them a ready answer. The pair of functions at the end gives access to
 * a fallback geometry that the application supplies.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "mv/acis/sat_version.h"
#include "mv/db/modeler_types.h"
#include "mv/db/subent.h"
#include "mv/ge/arrays.h"
#include "mv/rx/array.h"
#include "mv/rx/object.h"

// BODY and ENTITY are classes of the kernel. They pass through here only as pointers, so declaring
// the names is enough and a host source can include this header without the kernel's own.
class BODY;
class ENTITY;
class MvBrBrep;
class MvBrEntity;
class MvCmColor;
class MvDb3dSolid;
class MvDbEntity;
class MvDbLoftOptions;
class MvDbNurbSurface;
class MvDbRegion;
class MvDbRevolveOptions;
class MvDbSurface;
class MvDbSweepOptions;
class MvGeCurve3d;
class MvGeKnotVector;
class MvGePlane;
class MvGiCommonDraw;
class MvGiFaceData;
class MvGiMapper;
class MvGiViewportDraw;
class MvStreamBuf;
struct MvGeMatrix3d;
struct MvNurbSurfaceData;
struct SectionGeometryRecord;

using MvDbEntityArray = MvArray<MvSmartPtr<MvDbEntity>>;

// The shape behind a solid, region, body or surface entity. A modeling module implements it.
//
// Modules are built against the order of the operations, so it never changes; a reserved operation only holds its
// place. Angles are in radians, and arrays that receive results are appended to. One object serves one thread at a
// time.
class MvModelerGeometry : public MvRxObject {
 public:
  // This is the plain macro, not MVDB_DECLARE_MEMBERS, whose copyFrom assigns the members of the
  // class. The interface has no fields, so copying a shape is the work of the class that
  // implements it.
  MVRX_DECLARE_MEMBERS(MvModelerGeometry);
  using Status = Mvad::ErrorStatus;

  // Stored data. Without a stream, readSat only tells the version that the geometry holds.
  virtual Status readSat(MvStreamBuf* stream, SatVersionWord* version, bool kernelReads) = 0;
  virtual Status writeSat(MvStreamBuf* stream, SatVersionWord version, bool kernelWrites) const = 0;
  // The call is virtual, so a module that overrides only writeSat gets its own writer here too,
  // with the same arguments. Override this one only where the output has to differ.
  virtual Status writeSatForward(MvStreamBuf* stream, SatVersionWord version, bool kernelWrites) const {
    return writeSat(stream, version, kernelWrites);
  }

  // Topology and drawing.
  virtual bool attachBrep(MvBrBrep& brep) = 0;
  // A reserved operation with a body needs no override. The pure ones further down do: a concrete
  // class cannot be instantiated until it defines them, even if nothing calls them.
  virtual Status reservedOp11() { return Mvad::eNotProvided; }
  virtual Status bindBrEntity(MvBrEntity& /*entity*/, const MvDbFullSubentPath& /*path*/) { return Mvad::eNotProvided; }
  virtual bool setFacetResolution(double resolution) = 0;
  // The values of DrawMode are single bits, but it is a scoped enumeration, so they do not combine
  // without a cast.
  virtual bool worldDraw(MvGiCommonDraw* draw, DrawMode mode, const IsolineCounts* isolines,
                         const MvCmColor* defaultColor) const = 0;
  virtual bool viewportDraw(MvGiViewportDraw* draw) const = 0;
  virtual Status reservedOp16() = 0;
  virtual Status reservedOp17() = 0;
  // Not const, unlike MvDbModelerEntity::explode, so the shape may be used up on the way. An
  // entity that must keep its own works on the result of copyOfGeometry. The bool also has to be
  // turned into a status there.
  virtual bool explode(MvDbEntityArray& entities) = 0;
  virtual bool getTransform(MvGeMatrix3d& matrix) const = 0;
  // Nothing is returned, so a caller cannot learn from the call itself whether the shape was
  // moved. The same goes for the void create operations below.
  virtual void transformBy(const MvGeMatrix3d& matrix) = 0;

  // Primitives are centred at the origin, with z as their axis. One that cannot be made leaves the geometry as it was.
  virtual void createBox(double xLength, double yLength, double zLength) = 0;
  // Being centred, a frustum of height 10 spans z from -5 to 5. To stand it on the plane z = 0,
  // move it up by half its height with transformBy.
  virtual void createFrustum(double height, double xRadius, double yRadius, double topXRadius) = 0;
  virtual void createSphere(double radius) = 0;
  virtual void createTorus(double majorRadius, double minorRadius) = 0;
  virtual void createWedge(double xLength, double yLength, double zLength) = 0;
  // The taper is in radians like every angle here: 5 degrees is passed as about 0.0873.
  virtual Status extrude(const MvDbRegion* region, double height, double taperAngle, bool solid) = 0;
  virtual Status revolve(const MvDbEntity* profile, const MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                         double angle) = 0;

  // Attributes of all faces and edges.
  virtual Status removeColorAttributes() = 0;
  virtual Status removeMaterialAttributes() = 0;
  virtual Status removeMaterialMapperAttributes() = 0;
  virtual Status reservedOp31() { return Mvad::eNotApplicable; }
  virtual bool hasTrueColorAttributes() const = 0;
  virtual bool hasColorAttributes() const = 0;

  // The body as a whole.
  virtual Status getPlane(MvGePlane& plane) const = 0;
  virtual bool reservedOp35() = 0;
  virtual bool reservedOp36() = 0;
  // A body of one planar face is open as well, yet it counts as kRegion; kSheet is for the other
  // open bodies and for those that are not manifold.
  virtual BodyKind getBodyKind() const = 0;
  virtual int32_t reservedOp38() = 0;
  // Combines this body with the other's. With `pieces` the result goes there and this body keeps its shape. Faces and
  // edges without a colour get that of their operand, if given. `mustKeep` refuses an empty result.
  virtual Status booleanOper(BooleanOperation operation, const MvModelerGeometry* other, MvDbEntityArray* pieces,
                             const MvCmColor* color, const MvCmColor* otherColor, bool mustKeep) = 0;
  // As with the other queries, the value means something only when the status reports success.
  virtual Status getArea(double& area) const = 0;
  virtual Status getPerimeter(double& perimeter) const = 0;
  // The results are in the system that the origin and the two axes span. With origin (10, 0, 5)
  // and the world's x and y as axes, a centroid of (2, 3) lies at (12, 3, 5) in the world.
  virtual Status getAreaProperties(const MvGePoint3d& origin, const MvGeVector3d& xAxis, const MvGeVector3d& yAxis,
                                   MvAreaProperties& properties) const = 0;
  virtual Status clear() = 0;
  virtual Status extrudeAlongPath(const MvDbRegion* region, const MvDbEntity* path, double taperAngle, bool solid) = 0;
  virtual Status imprintEntity(const MvDbEntity* entity) = 0;
  // Const, so the common solid is a new entity and this body keeps its shape. Whether the two
  // interfere is answered apart from it, in `interferes`, so a caller who needs only that can
  // leave makeCommonSolid false.
  virtual Status checkInterference(const MvDbEntity* otherSolid, bool makeCommonSolid, bool& interferes,
                                   MvSmartPtr<MvDb3dSolid>& commonSolid) const = 0;
  // The density is one, so the mass equals the volume. For another density scale the moments and
  // products but not the radii: volume 2 and moment 18 give a radius of sqrt(18 / 2) = 3, and at
  // density 7.8 sqrt(140.4 / 15.6) is still 3.
  virtual Status getMassProperties(MvMassProperties& properties) const = 0;
  virtual Status getSection(const MvGePlane& plane, MvSmartPtr<MvDbRegion>& region, MvDbEntityArray& curves) const = 0;
  virtual Status projectOntoPlane(const MvGePlane& plane, MvDbEntityArray& entities, bool withHidden) const = 0;
  // This cuts the geometry itself, so it is not const. The half that does not stay here comes back
  // only when wantOtherHalf asks for it.
  virtual Status sliceBySurface(const MvDbEntity* surface, bool wantOtherHalf, MvSmartPtr<MvDb3dSolid>& otherHalf) = 0;
  virtual Status sliceByPlane(const MvGePlane& plane, bool wantOtherHalf, MvSmartPtr<MvDb3dSolid>& otherHalf) = 0;
  virtual Status reservedOp52() = 0;
  virtual Status cleanBody() = 0;
  virtual Status offset(double distance) = 0;
  // Keeps the first lump and appends a solid for each of the others.
  virtual Status separateBody(MvArray<MvSmartPtr<MvDb3dSolid>>& solids) = 0;

  // Bodies from profiles, and the checks of those profiles.
  virtual Status createExtrudedObject(const MvDbEntity* profile, const MvGeVector3d& direction,
                                      MvDbSweepOptions& options, bool solid, bool align) = 0;
  // These arrays hold plain pointers, unlike MvDbEntityArray, so they do not keep the entities
  // alive. The caller must do that until the call returns.
  virtual Status createLoftedObject(const MvArray<MvDbEntity*>& crossSections, const MvArray<MvDbEntity*>& guides,
                                    const MvDbEntity* path, MvDbLoftOptions& options, bool solid) = 0;
  virtual Status validateLoftSections(const MvArray<MvDbEntity*>& crossSections) const = 0;
  virtual Status createPyramid(double height, int32_t sides, double radius, double topRadius) = 0;
  // The profile, the axis point and the options are not const, so the call may change them. Keep
  // copies of any whose old values are still needed.
  virtual Status createRevolvedObject(MvDbEntity* profile, MvGePoint3d& axisPoint, const MvGeVector3d& axisDirection,
                                      double angle, double startAngle, MvDbRevolveOptions& options, bool solid,
                                      bool adjust) = 0;
  virtual Status createSweptObject(MvDbEntity* profile, MvDbEntity* path, MvDbSweepOptions& options, bool solid,
                                   bool writeBackTransforms) = 0;
  // Each flag speaks for the whole set, so allOpen and allClosed can both be false: two lines and
  // a circle are neither all open nor all closed.
  virtual Status checkCrossSectionCurves(const MvArray<MvDbEntity*>& crossSections, bool& allOpen, bool& allClosed,
                                         bool& allPlanar, bool displayErrors) const = 0;
  virtual Status checkGuideCurves(const MvArray<MvDbEntity*>& guides, bool displayErrors) const = 0;
  virtual Status checkPathCurve(const MvDbEntity* path, bool displayErrors) const = 0;
  // Read `kind` before `direction`. For a circle in the xy plane the kind is kPlanar and the
  // direction is its normal, along z; for a straight line along x it is kLinear and the direction
  // runs along x.
  virtual Status checkProfileCurve(const MvDbEntity* profile, ProfileKind& kind, MvGePoint3d& point,
                                   MvGeVector3d& direction, bool& closed, double& length, bool displayErrors) const = 0;
  virtual Status checkCurveForSweep(const MvDbEntity* curve, bool displayErrors) const = 0;
  // The ends matter because an open profile can still enclose a volume when both lie on the axis:
  // a half circle turned fully about its diameter gives a whole sphere.
  virtual Status checkRevolveCurve(const MvDbEntity* profile, const MvGePoint3d& axisPoint,
                                   const MvGeVector3d& axisDirection, bool& closed, bool& endPointsOnAxis,
                                   bool& planar) const = 0;
  virtual Status createFromEntity(const MvDbEntity* entity, bool asSolid) = 0;
  // Not const, whereas MvDbSurface::convertToRegion is, so that caller needs a copy if its shape
  // is to survive.
  virtual Status convertToRegions(MvDbEntityArray& regions) = 0;
  virtual Status thicken(double thickness, bool bothSides, MvSmartPtr<MvDb3dSolid>& solid) const = 0;

  // Intersections. An edge's marker restricts its side to that edge.
  virtual Status intersectWithProjected(const MvDbEntity* entity, IntersectionKind kind, const MvGePlane& plane,
                                        MvGePoint3dArray& points, GsMarker marker, GsMarker otherMarker) const = 0;
  // Points are added behind those already there: an array of 2 that gains 3 ends with 5. Note the
  // size before the call to tell the new ones apart. In `kind`, kExtendBoth (3) is the bits of
  // kExtendThis (1) and kExtendOther (2) together.
  virtual Status intersectWith(const MvDbEntity* entity, IntersectionKind kind, MvGePoint3dArray& points,
                               GsMarker marker, GsMarker otherMarker) const = 0;

  // Faces, edges and vertices.
  virtual Status copySubentity(const MvDbSubentId& id, MvSmartPtr<MvDbEntity>& entity) = 0;
  virtual Status taperFaces(const MvDbSubentIdArray& faces, const MvGePoint3d& basePoint,
                            const MvGeVector3d& draftVector, double draftAngle) = 0;
  virtual Status deleteFaces(const MvDbSubentIdArray& faces) = 0;
  virtual Status offsetFaces(const MvDbSubentIdArray& faces, double distance) = 0;
  virtual Status shellBody(const MvDbSubentIdArray& openFaces, double thickness) = 0;
  virtual Status transformFaces(const MvDbSubentIdArray& faces, const MvGeMatrix3d& matrix) = 0;
  // This and getGsMarkersFromSubentPath go opposite ways between markers and paths. Each fills an
  // array, so do not count on a single match.
  virtual Status getSubentPathsFromGsMarker(MvDb::SubentType type, GsMarker marker, MvDbFullSubentPathArray& paths,
                                            const MvDbObjectIdArray& objectIds) const = 0;
  virtual Status getGsMarkersFromSubentPath(const MvDbFullSubentPath& path, GsMarkerArray& markers) const = 0;
  // This and getAcisEntityOf translate between the host's ids and the kernel's entities. The const
  // covers only the geometry object: the ENTITY that getAcisEntityOf returns can still be modified
  // through its pointer.
  virtual MvDbSubentId getSubentIdOf(const ENTITY* entity) const = 0;
  virtual ENTITY* getAcisEntityOf(const MvDbSubentId& id) const = 0;
  // The default answers false and leaves the array as it was.
  virtual bool getEdgeCurves(MvArray<std::shared_ptr<MvGeCurve3d>>& /*curves*/) const { return false; }
  virtual bool reservedOp84() { return false; }
  virtual void reservedOp85(bool /*flag*/) {}
  virtual Status reservedOp86() { return Mvad::eNotProvided; }
  // The one kernel body that the geometry holds, if it holds just that. It stays the geometry's.
  virtual BODY* body() const { return nullptr; }
  // The default here and in getOsnapPoints is eInvalidInput, not eNotProvided, so a test for
  // eNotProvided alone does not notice a module that lacks them.
  virtual Status getKeyPoints(MvGePoint3dArray& /*points*/) const { return Mvad::eInvalidInput; }
  virtual Status getOsnapPoints(OsnapMode /*mode*/, MvGePoint3dArray& /*points*/) const { return Mvad::eInvalidInput; }
  virtual Status setSubentColor(const MvDbSubentId& id, const MvCmColor& color) = 0;
  virtual Status getSubentColor(const MvDbSubentId& id, MvCmColor& color) const = 0;
  virtual Status setSubentMaterial(const MvDbSubentId& id, const MvDbObjectId& material) = 0;
  // The setter takes an object id but this gives a bare handle, the number under which the drawing
  // stores the material. The caller has to find the object itself, and 0 is no handle.
  virtual Status getSubentMaterial(const MvDbSubentId& id, uint64_t& materialHandle) const = 0;
  virtual Status setSubentMaterialMapper(const MvDbSubentId& id, const MvGiMapper& mapper) = 0;
  virtual Status getSubentMaterialMapper(const MvDbSubentId& id, MvGiMapper& mapper) const = 0;
  virtual Status chamfer(const MvDbSubentIdArray& edges, const MvDbSubentId& baseFace, double baseDistance,
                         double otherDistance) = 0;
  virtual Status fillet(const MvDbSubentIdArray& edges, const MvDoubleArray& radii) = 0;

  // Surfaces.
  virtual Status getSectionSurface(const MvGePlane& plane, MvDbEntityArray& entities) const = 0;
  virtual Status reservedOp99() = 0;
  // There are two results where sliceByPlane has one: keepAsNew tells whether the kept half is to
  // come back as a surface of its own.
  virtual Status sliceSurfaceByPlane(const MvGePlane& plane, MvSmartPtr<MvDbSurface>& otherHalf,
                                     MvSmartPtr<MvDbSurface>& keptHalf, bool keepAsNew) = 0;
  virtual Status sliceSurfaceBySurface(const MvDbSurface* tool, MvSmartPtr<MvDbSurface>& otherHalf,
                                       MvSmartPtr<MvDbSurface>& keptHalf, bool keepAsNew) = 0;
  virtual Status extrudeFacesByDistance(const MvDbSubentIdArray& faces, double height, double taperAngle) = 0;
  virtual Status extrudeFacesAlongCurve(const MvDbSubentIdArray& faces, const MvDbEntity* path) = 0;
  virtual Status setDoubleSided(bool doubleSided) = 0;

  // NURBS surfaces. All but the conversion and the creation need a body of one spline face.
  virtual Status convertToNurbSurfaces(MvArray<MvSmartPtr<MvDbNurbSurface>>& surfaces) const = 0;
  // Each direction has count + degree + 1 knots, so 4 control points of degree 3 go with 8. As v
  // varies fastest, point (i, j) is at i * numV + j: with numV = 3, point (2, 1) is at 7.
  virtual Status getNurbSurfaceData(MvNurbSurfaceData& data) const = 0;
  // The forms in the data are ignored. Data read from a periodic surface, with formU = 2, makes an
  // open one when passed back.
  virtual Status createNurbSurface(const MvNurbSurfaceData& data) = 0;
  virtual Status getNumControlPointsInU(int& count) const = 0;
  virtual Status getNumControlPointsInV(int& count) const = 0;
  virtual Status getNumKnotsInU(int& count) const = 0;
  virtual Status getNumKnotsInV(int& count) const = 0;
  virtual Status getUKnots(MvGeKnotVector& knots) const = 0;
  virtual Status getVKnots(MvGeKnotVector& knots) const = 0;
  virtual Status getDegreeInU(int& degree) const = 0;
  virtual Status getDegreeInV(int& degree) const = 0;
  virtual Status isClosedInU(bool& closed) const = 0;
  virtual Status isClosedInV(bool& closed) const = 0;
  virtual Status isPeriodicInU(bool& periodic) const = 0;
  virtual Status isPeriodicInV(bool& periodic) const = 0;
  // Only a periodic direction has a period, so ask isPeriodicInU first.
  virtual Status getPeriodInU(double& period) const = 0;
  virtual Status getPeriodInV(double& period) const = 0;
  virtual Status evaluateDerivatives(double u, double v, int order, MvGePoint3d& point,
                                     MvGeVector3dArray& derivatives) const = 0;
  // Five vectors cover both orders, since the two mixed derivatives of a smooth surface are equal
  // and duv serves for both.
  virtual Status evaluateSecondDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du, MvGeVector3d& dv,
                                           MvGeVector3d& duu, MvGeVector3d& duv, MvGeVector3d& dvv) const = 0;
  virtual Status evaluateFirstDerivatives(double u, double v, MvGePoint3d& point, MvGeVector3d& du,
                                          MvGeVector3d& dv) const = 0;
  virtual Status evaluatePoint(double u, double v, MvGePoint3d& point) const = 0;
  virtual Status isRational(bool& rational) const = 0;
  // The point and normal describe the plane only when `planar` is true; success of the call alone
  // does not mean that.
  virtual Status isPlanar(bool& planar, MvGePoint3d& point, MvGeVector3d& normal) const = 0;
  virtual Status isPointOnSurface(const MvGePoint3d& point, bool& onSurface) const = 0;
  // Where du and dv are parallel or one of them is zero, as at the pole of a sphere, their cross
  // product gives no normal, so check the status.
  virtual Status getNormal(double u, double v, MvGeVector3d& normal) const = 0;
  // A span is a knot interval of nonzero length, so this is not the number of knots less one: 0,
  // 0, 0, 0, 0.5, 1, 1, 1, 1 has 9 knots but 2 spans.
  virtual Status getNumSpansInU(int& count) const = 0;
  virtual Status getNumSpansInV(int& count) const = 0;
  virtual Status extractIsoSplineAtUStart(double flag, MvDbEntityArray& entities) const = 0;
  virtual Status extractIsoSplineAtVStart(double flag, MvDbEntityArray& entities) const = 0;
  // Each knot brings one more control point in its direction: 4 points and 8 knots of degree 3
  // become 5 and 9. Counts and indices read before the call are then out of date.
  virtual Status insertKnot(double param, SurfaceDirection direction) = 0;
  // The control points form a full grid, so a row at one u needs as many points as there are in v.
  virtual Status insertControlPointsAtU(double u, const MvGePoint3dArray& points, const MvDoubleArray& weights) = 0;
  virtual Status insertControlPointsAtV(double v, const MvGePoint3dArray& points, const MvDoubleArray& weights) = 0;
  // Later rows move down by one. To remove rows 2 and 3, take 3 first; after removing 2, the old
  // row 3 is itself number 2.
  virtual Status removeControlPointsAtU(int index) = 0;
  virtual Status removeControlPointsAtV(int index) = 0;
  virtual Status reservedOp139() = 0;
  virtual Status reservedOp140() = 0;
  virtual Status getParameterOfPoint(const MvGePoint3d& point, double& u, double& v) const = 0;
  // The points are appended, so countU * countV says how many at the end of the array come from
  // this call: 12 for a 4 by 3 grid.
  virtual Status getControlPoints(int& countU, int& countV, MvGePoint3dArray& points) const = 0;
  // No weights pass through here; a weight is set together with its point by setControlPointAt.
  virtual Status setControlPoints(int countU, int countV, const MvGePoint3dArray& points) = 0;
  virtual Status getControlPointAt(int i, int j, MvGePoint3d& point, double& weight, bool& rational) const = 0;
  virtual Status setControlPointAt(int i, int j, const MvGePoint3d& point, double weight) = 0;

  // Appearance of the faces and edges that have none of their own.
  virtual Status setColor(const MvCmColor& color) = 0;
  virtual Status setMaterial(const MvDbObjectId& material) = 0;
  virtual Status reservedOp148() { return Mvad::eNotProvided; }
  virtual Status setMaterialMapper(const MvGiMapper& mapper) = 0;

  // Picking, sections and meshes. A point pick without an aperture has the smallest.
  virtual Status selectSubentities(SelectionMode /*mode*/, const MvGePoint3dArray& /*points*/,
                                   const MvGeVector3d& /*viewDirection*/, MvDbSubentIdArray& /*ids*/,
                                   const double* /*aperture*/) const {
    // The status, not an empty list, tells that the module has no picking; `ids` is left
    // untouched.
    return Mvad::eNotProvided;
  }
  virtual Status getSectionGeometry(SectionGeometryRecord& record, MvDbEntity* source, bool* reachesForeground) = 0;
  virtual Status reservedOp152() = 0;
  virtual Status reservedOp153() = 0;
  virtual Status createIntersectionEntities(const MvDbEntity* entity, const MvGeVector3d& direction,
                                            MvDbEntityArray& entities) const = 0;
  virtual Status reservedOp155() = 0;
  // The ids and the parameters come back in two arrays that are both appended to. Start with both
  // empty so that their entries stay in step.
  virtual Status rayTest(const MvGePoint3d& start, const MvGeVector3d& direction, double radius, MvDbSubentIdArray& ids,
                         MvDoubleArray& parameters) const = 0;
  virtual Status reservedOp157() = 0;
  virtual Status reservedOp158() = 0;
  // The face list holds, for each facet, its number of vertices and then their indices.
  virtual Status getMeshData(const MeshParameters* parameters, MvGePoint3dArray& vertices, MvIntArray& faceList,
                             std::unique_ptr<MvGiFaceData>& faceData) const = 0;
  virtual Status getGeomExtents(MvDbExtents& extents) const = 0;
  virtual Status reservedOp161() { return Mvad::eNotProvided; }
  virtual Status reservedOp162() { return Mvad::eNotProvided; }
  virtual Status reservedOp163() { return Mvad::eNotProvided; }
  virtual Status reservedOp164() { return Mvad::eNotProvided; }
  virtual Status defaultGeometryOp165() = 0;
  virtual Status defaultGeometryOp166() = 0;
  virtual bool reservedOp167() = 0;
  virtual Status reservedOp168() { return Mvad::eNotProvided; }
  virtual void reservedOp169() = 0;
  virtual Status getFaceSamplePoints(const IsolineCounts& /*counts*/, MvGePoint3dArray& /*points*/,
                                     MvGeVector3dArray& /*normals*/) const {
    return Mvad::eNotProvided;
  }
  virtual Status getIsoControlPoints(double /*param*/, SurfaceDirection /*direction*/, MvGePoint3dArray& /*points*/,
                                     MvDoubleArray& /*weights*/) {
    return Mvad::eNotProvided;
  }
  // A module whose geometry can be empty has to override this, since the default reports a shape
  // even when there is none.
  virtual bool isNull() const { return false; }
};

using MvModelerGeometryPtr = MvSmartPtr<MvModelerGeometry>;

// The geometry that answers what a module's own leave to the host; null until the application sets one.
MvModelerGeometryPtr MvGetModelerDefaultGeometry();
// Set it before a module's operation can need it: MvGetModelerDefaultGeometry answers null until
// then, and its callers have to test for that.
void MvSetModelerDefaultGeometry(MvModelerGeometryPtr geometry);
