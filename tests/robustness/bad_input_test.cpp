// Every operation of a modeler geometry, given values that make no sense, on shapes that it was not meant for.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bridge/entity_bodies.h"
#include "display/world_draws.h"
#include "kernel/primitives.h"
#include "kernel/topology.h"
#include "mv/br/topology.h"
#include "mv/db/color.h"
#include "mv/db/loft_options.h"
#include "mv/db/revolve_options.h"
#include "mv/db/section.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/plane.h"
#include "mv/gi/mapper.h"
#include "mv/gi/shell.h"
#include "mv/rx/error.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "support/nurbs_surfaces.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

// An open wire of two straight stretches. The last point is lifted to z = 1, so the plane of the
// wire is tilted against the axes. It has no face, which leaves operations that look for a face,
// an area or a volume with nothing to take hold of.
Geometry newWire() {
  Owned<BODY> wire;
  api_make_wire(std::vector<SPAposition>{{0, 0, 0}, {2, 0, 0}, {2, 2, 1}}, wire.out());
  return geometryOfBody(wire.get());
}

// The damage is done to the stored text before it is loaded, so the modeler receives it as part of
// a finished shape. The piece to replace must be spelled as cone.sat spells it, down to the last
// digit of 6.2831853071795862, so a new cone.sat means going through the callers again.
Geometry damagedCone(const char* from, const char* to) { return geometryFrom(edited(dataFile("cone.sat"), from, to)); }

// Holds a way to make the shape, not the shape itself, because an operation may alter or empty the
// geometry it is called on. The test calls `make` again for each row of arguments.
struct Shape {
  const char* name;
  Geometry (*make)();
};

// Only names and functions stand here, so no geometry is built while static objects are
// initialised. The damaged entries each change one thing in a cone that is otherwise as stored.
const Shape kShapes[] = {
    {"empty", emptyGeometry},
    {"wire", newWire},
    {"region", [] { return regionOf({newRectangle(-1, -1, 2, 2)}); }},
    {"spline", [] { return newNurbSurface(bicubicPatch(1)); }},
    {"solid", [] { return newBox(2, 3, 4); }},
    {"sphere", [] { return newSphere(1); }},
    {"two bodies",
     [] { return geometryFrom(satOf("body $-1 -1 $-1 $-1 $-1 $-1 #\nbody $-1 -1 $-1 $-1 $-1 $-1 #\n", 2)); }},
    {"body of nothing", [] { return geometryFrom(satOf("body $-1 -1 $-1 $-1 $-1 $-1 #\n")); }},
    {"base off its edge",
     [] { return damagedCone("plane-surface $-1 -1 $-1 0 0 0", "plane-surface $-1 -1 $-1 0 0 9"); }},
    {"circle of no radius", [] { return damagedCone("1 3 0 0 1 I I #", "1 1e-9 0 0 1 I I #"); }},
    {"edge without length", [] { return damagedCone("6.2831853071795862", "0"); }},
    {"bare edge",
     [] {
       // Records are counted from 0 and $-1 refers to nothing. Record 0 is an edge whose two ends
       // are both $1, the vertex; the vertex refers back to $0 and on to $2, the point at the
       // origin. No body record stands above them.
       return geometryFrom(
           satOf("edge $-1 -1 $-1 $1 0 $1 0 $-1 $-1 forward @7 unknown #\nvertex $-1 -1 $-1 $0 $2 #\npoint $-1 -1 $-1 "
                 "0 0 0 #\n"));
     }},
    {"edge without curve", [] { return damagedCone("$10 forward", "$-1 forward"); }},
};

// Arguments made of one number and one other entity, and room for the results.
struct Arguments {
  // A row gives only `x`, `n` and `entity`; the initialisers below make the rest.
  double x;
  int n;
  MvDbEntityPtr entity;

  // Members are initialised in the order of their declaration, and the ones from here on read only
  // what stands above them. Moving `plane` before `point` or `vector` would build it from values
  // not yet set.
  MvGePoint3d point{x, x, x};
  MvGeVector3d vector{x, x, x};
  // With x = 0 the normal is the zero vector, so the plane faces nowhere; with NaN neither its
  // place nor its direction is a number.
  MvGePlane plane{point, vector};
  // A factor of 0 flattens everything into one point and cannot be inverted, -1 mirrors through
  // the origin, and 0.25 is an ordinary shrinking.
  MvGeMatrix3d matrix = MvGeMatrix3d::scaling(x);
  // `face` and `edge` have a proper type and a varied index, such as 0, -1 or 99. `any` is the
  // reverse: its index stays 1 and its type is whatever `n` casts to, also far outside the
  // enumeration.
  MvDbSubentId face{MvDb::kFaceSubentType, n}, edge{MvDb::kEdgeSubentType, n}, any{MvDb::SubentType(n), 1};
  // These stay at index 1 in each row, so that a bad number can be paired with a plausible
  // subentity: `offsetFaces` gets the first face together with a distance of 1e300.
  MvDbSubentId firstFace{MvDb::kFaceSubentType, 1}, firstEdge{MvDb::kEdgeSubentType, 1};
  // The cast gives null for an entity of another class, so operations that read `region` or
  // `surface` meet null in many of the rows.
  MvDbRegionPtr region = MvDbRegion::cast(entity);
  MvDbSurfacePtr surface = MvDbSurface::cast(entity);
  MvDbSweepOptions sweep{};
  MvDbLoftOptions loft{};
  MvDbRevolveOptions revolve{};

  // Room for results, shared by the calls of one entry: what an earlier call writes is what a
  // later one finds. The test reads back only `points` and `vectors`.
  bool flag = false;
  double value = 0;
  MvDbEntityArray entities{};
  MvDb3dSolidPtr solid{};
  MvDbSurfacePtr half{};
  MvGePoint3dArray points{};
  MvGeVector3dArray vectors{};
  MvDoubleArray values{};
  MvDbSubentIdArray ids{};
};

// What an operation reads, and so what is varied for it.
enum Reads { kShapeOnly, kNumber, kEntity };

// `reads` must name what the call takes from its arguments. An entry that uses `entity` but is
// marked `kNumber` would get a null entity in each row, and one that uses `x` but is marked
// `kShapeOnly` would see 0.25 alone.
struct Operation {
  const char* text;
  Reads reads;
  std::function<void(MvModelerGeometry&, Arguments&)> call;
};

// CALL(kNumber, g.offset(a.x)) becomes {"g.offset(a.x)", kNumber, a lambda with that call}, so the
// text in a failure message cannot drift from the code. The macro is variadic because the code
// holds commas of its own. The lambda captures nothing: it sees `g`, `a` and names of namespace
// scope.
#define CALL(reads, ...)                                                                            \
  {                                                                                                 \
#__VA_ARGS__, reads, [](MvModelerGeometry & g, [[maybe_unused]] Arguments & a) { __VA_ARGS__; } \
  }

// A direction with nothing wrong in it, for calls where another argument is the odd one.
const MvGeVector3d kUp{0, 0, 1};

// Lofting alone may refuse a section with the host's own exception.
void loftToCircle(MvModelerGeometry& geometry, Arguments& arguments) {
  // A sound second section, well above the origin, so that only the first section is in question.
  const MvDbEntityPtr circle = newCircle(1, {0, 0, 9});
  try {
    // If this throws, the loft below is skipped for that row. A section that passes here goes on
    // to `createLoftedObject`, which may still throw.
    geometry.validateLoftSections({arguments.entity.get(), circle.get()});
    geometry.createLoftedObject({arguments.entity.get(), circle.get()}, {}, nullptr, arguments.loft, true);
  } catch (const MvError& error) {
    // An `MvError` with another code fails the test here. An exception of another type is not
    // caught and fails the caller's check that nothing is thrown.
    EXPECT_EQ(error.code(), Mvad::eInvalidInput);
  }
}

// One object stands in for the traits, the geometry and the viewport that a viewport draw asks
// for, by answering itself to each question. The dummy bases supply the rest of the interfaces, so
// the view direction is the only thing that differs between rows.
class BlindViewport : public TzGiDummySubEntityTraits<MvGiSubEntityTraits>,
                      public TzGiDummyDraw<MvGiViewportDraw>,
                      public TzGiDummyGeometry<MvGiGeometryEx<MvGiViewportGeometry>>,
                      public MvGiViewport {
 public:
  // The direction is kept as given and not normalised. The table passes (1, 0, x), so it may hold
  // NaN or infinity, and at 1e300 its squared length overflows.
  explicit BlindViewport(const MvGeVector3d& view) : view_(view) {}

  MvGiSubEntityTraits& subEntityTraits() override { return *this; }
  MvGiGeometry& rawGeometry() override { return *this; }
  const MvGiViewport& viewport() const override { return *this; }
  MvGeVector3d viewDir() const override { return view_; }

 private:
  MvGeVector3d view_;
};

// The position of an entry is its test parameter, so inserting one renumbers the tests after it.
// Calls joined by commas run from left to right on the same geometry, and the later ones work on
// what the earlier ones left; an exception skips the rest of the entry.
const Operation kOperations[] = {
    CALL(kShapeOnly, g.readSat(nullptr, nullptr, true), g.writeSat(nullptr, 0, true)),
    CALL(kNumber, g.writeSat(MvMemoryStream::createNew().get(), a.n, false)),
    CALL(kShapeOnly, MvBrBrep brep; g.attachBrep(brep)),
    CALL(kShapeOnly, g.viewportDraw(nullptr), g.worldDraw(nullptr, DrawMode::kEdges, nullptr, nullptr)),
    CALL(kShapeOnly, TzGiWorldDraw_Dummy nowhere; const IsolineCounts counts{2, 2};
         for (uint32_t mode = 1; mode <= 32; mode *= 2) g.worldDraw(&nowhere, DrawMode(mode), &counts, nullptr)),
    CALL(kNumber, const MeshParameters fineness{a.x, 60 * a.x, a.x, a.x}; MvIntArray facets;
         std::unique_ptr<MvGiFaceData> data; g.getMeshData(&fineness, a.points, facets, data)),
    CALL(kNumber, BlindViewport viewport({1, 0, a.x}); g.viewportDraw(&viewport)),
    CALL(kShapeOnly, g.explode(a.entities)),
    CALL(kShapeOnly, g.convertToRegions(a.entities)),
    CALL(kNumber, g.transformBy(a.matrix), g.transformBy(MvGeMatrix3d::translation(a.vector))),
    CALL(kNumber, g.createBox(a.x, 1, 1), g.createFrustum(1, a.x, 1, 1), g.createSphere(a.x), g.createTorus(2, a.x),
         g.createWedge(1, a.x, 1), g.createPyramid(a.x, a.n, 1, 0)),
    CALL(kShapeOnly, g.getPlane(a.plane)),
    CALL(kShapeOnly, g.getBodyKind(), g.getTransform(a.matrix), g.getArea(a.value), g.getPerimeter(a.value)),
    CALL(kShapeOnly, MvMassProperties mass; g.getMassProperties(mass), g.getGeomExtents(mass.extents)),
    CALL(kNumber, MvAreaProperties area;
         g.getAreaProperties(a.point, {1, 0, 0}, {0, 1, 0}, area), g.getAreaProperties({}, a.vector, a.vector, area)),
    CALL(kShapeOnly, g.getKeyPoints(a.points)),
    CALL(kNumber, g.getOsnapPoints(OsnapMode(a.n), a.points)),
    CALL(kNumber, g.booleanOper(BooleanOperation(a.n), &g, nullptr, nullptr, nullptr, false)),
    CALL(kShapeOnly, g.booleanOper(BooleanOperation::kUnite, nullptr, nullptr, nullptr, nullptr, false),
         g.booleanOper(BooleanOperation::kIntersect, newSphere(1).get(), &a.entities, nullptr, nullptr, true)),
    CALL(kShapeOnly, newSphere(1)->booleanOper(BooleanOperation::kSubtract, &g, nullptr, nullptr, nullptr, false)),
    CALL(kEntity, g.checkInterference(a.entity.get(), true, a.flag, a.solid)),
    CALL(kEntity, g.imprintEntity(a.entity.get())),
    CALL(kEntity, g.intersectWith(a.entity.get(), IntersectionKind::kExtendBoth, a.points, 0, 4002)),
    CALL(kEntity, g.intersectWithProjected(a.entity.get(), IntersectionKind::kExtendOther, {}, a.points, 0, 0)),
    CALL(kNumber, g.intersectWithProjected(newCircle(1).get(), IntersectionKind(a.n), a.plane, a.points, a.n, a.n)),
    CALL(kEntity, g.createIntersectionEntities(a.entity.get(), kUp, a.entities)),
    CALL(kNumber, g.createIntersectionEntities(newCircle(1).get(), a.vector, a.entities),
         g.createIntersectionEntities(MvDbPoint::createObject(a.point).get(), a.vector, a.entities)),
    CALL(kNumber, g.getSection(a.plane, a.region, a.entities), g.getSectionSurface(a.plane, a.entities)),
    CALL(kNumber, g.projectOntoPlane(a.plane, a.entities, true)),
    CALL(kNumber, g.sliceByPlane(a.plane, true, a.solid)),
    CALL(kNumber, g.sliceSurfaceByPlane(a.plane, a.half, a.half, false)),
    CALL(kEntity, g.sliceBySurface(a.entity.get(), true, a.solid)),
    CALL(kEntity, g.sliceSurfaceBySurface(a.surface.get(), a.half, a.half, true)),
    CALL(kShapeOnly, SectionGeometryRecord record; g.getSectionGeometry(record, nullptr, nullptr)),
    CALL(kShapeOnly, MvArray<MvDb3dSolidPtr> solids; g.cleanBody(), g.separateBody(solids)),
    CALL(kShapeOnly, g.setDoubleSided(true), g.setDoubleSided(false)),
    CALL(kNumber, g.offset(a.x)),
    CALL(kNumber, g.thicken(a.x, true, a.solid)),

    CALL(kEntity, g.extrude(a.region.get(), 1, 0, true), g.extrudeAlongPath(a.region.get(), a.entity.get(), 0, true)),
    CALL(kNumber, const MvDbRegionPtr disk = newRegion({newCircle(1)});
         g.extrude(disk.get(), a.x, 0, true), g.extrude(disk.get(), 1, a.x, true)),
    CALL(kEntity, g.revolve(a.entity.get(), {-9, 0, 0}, {0, 1, 0}, 1)),
    CALL(kNumber, g.revolve(newRegion({newCircle(1)}).get(), a.point, a.vector, a.x)),
    CALL(kEntity, g.createExtrudedObject(a.entity.get(), kUp, a.sweep, true, true)),
    CALL(kNumber, g.createExtrudedObject(newCircle(1).get(), a.vector, a.sweep, true, true)),
    CALL(kEntity, loftToCircle(g, a)),
    CALL(kEntity, g.createRevolvedObject(a.entity.get(), a.point, {0, 1, 0}, 1, 0, a.revolve, true, true)),
    CALL(kNumber, g.createRevolvedObject(newCircle(1).get(), a.point, a.vector, a.x, a.x, a.revolve, true, true)),
    CALL(kEntity, g.createSweptObject(a.entity.get(), newLine({}, {0, 0, 1}).get(), a.sweep, true, true),
         g.createSweptObject(newCircle(1).get(), a.entity.get(), a.sweep, true, true)),
    CALL(kEntity, g.checkCrossSectionCurves({a.entity.get()}, a.flag, a.flag, a.flag, true),
         g.checkGuideCurves({a.entity.get()}, true), g.checkPathCurve(a.entity.get(), true)),
    CALL(kEntity, ProfileKind kind{};
         g.checkProfileCurve(a.entity.get(), kind, a.point, a.vector, a.flag, a.value, true),
         g.checkCurveForSweep(a.entity.get(), true),
         g.checkRevolveCurve(a.entity.get(), {}, kUp, a.flag, a.flag, a.flag)),
    CALL(kEntity, g.createFromEntity(a.entity.get(), true), g.createFromEntity(a.entity.get(), false)),

    CALL(kNumber, g.copySubentity(a.face, a.entity), g.copySubentity(a.edge, a.entity),
         g.copySubentity(a.any, a.entity)),
    CALL(kNumber, g.taperFaces({a.firstFace}, a.point, a.vector, a.x)),
    CALL(kNumber, g.deleteFaces({a.face}), g.deleteFaces({a.any})),
    CALL(kNumber, g.offsetFaces({a.firstFace}, a.x)),
    CALL(kNumber, g.shellBody({a.firstFace}, a.x)),
    CALL(kNumber, g.transformFaces({a.firstFace}, a.matrix)),
    CALL(kNumber, g.chamfer({a.firstEdge}, a.firstFace, a.x, a.x), g.chamfer({a.edge}, a.any, 0.1, 0.1)),
    CALL(kNumber, g.fillet({a.firstEdge}, {a.x}), g.fillet({a.edge}, {})),
    CALL(kNumber, g.extrudeFacesByDistance({a.firstFace}, a.x, 0), g.extrudeFacesByDistance({a.face}, 1, a.x)),
    CALL(kEntity, g.extrudeFacesAlongCurve({a.firstFace}, a.entity.get())),
    CALL(kNumber, MvDbFullSubentPathArray paths; GsMarkerArray markers;
         for (int type = 0; type < 5; ++type) g.getSubentPathsFromGsMarker(MvDb::SubentType(type), a.n, paths, {});
         g.getGsMarkersFromSubentPath({{}, a.face}, markers), g.getGsMarkersFromSubentPath({{}, a.any}, markers)),
    CALL(kNumber, MvArray<std::shared_ptr<MvGeCurve3d>> curves;
         g.getSubentIdOf(g.getAcisEntityOf(a.any)), g.getEdgeCurves(curves)),
    CALL(kNumber, MvCmColor color; g.setSubentColor(a.any, color), g.getSubentColor(a.face, color), g.setColor(color),
                                   g.hasColorAttributes(), g.hasTrueColorAttributes(), g.removeColorAttributes()),
    CALL(kNumber, uint64_t handle = 0; g.setSubentMaterial(a.face, {}), g.getSubentMaterial(a.any, handle),
                                       g.setMaterial({}), g.removeMaterialAttributes()),
    CALL(kNumber, MvGiMapper mapper; g.setSubentMaterialMapper(a.any, mapper),
                                     g.getSubentMaterialMapper(a.face, mapper), g.setMaterialMapper(mapper),
                                     g.removeMaterialMapperAttributes()),
    CALL(kNumber, g.selectSubentities(SelectionMode::kPoint, {a.point}, a.vector, a.ids, &a.x),
         g.selectSubentities(SelectionMode::kFence, {{}, a.point, {5, 1, 0}}, kUp, a.ids, nullptr)),
    CALL(kNumber, g.rayTest(a.point, a.vector, a.x, a.ids, a.values)),

    CALL(kShapeOnly, MvArray<MvDbNurbSurfacePtr> surfaces; g.convertToNurbSurfaces(surfaces)),
    CALL(kNumber, MvNurbSurfaceData data; g.getNurbSurfaceData(data), data.degreeU = a.n, g.createNurbSurface(data),
                                          g.createNurbSurface(bicubicPatch(a.x))),
    CALL(kNumber, g.getNormal(a.x, a.x, a.vector), g.isPointOnSurface(a.point, a.flag),
         g.getParameterOfPoint(a.point, a.value, a.value), g.evaluateDerivatives(a.x, a.x, a.n, a.point, a.vectors),
         g.isPlanar(a.flag, a.point, a.vector), g.getControlPointAt(a.n, a.n, a.point, a.value, a.flag)),
    CALL(kNumber, g.extractIsoSplineAtUStart(a.x, a.entities), g.extractIsoSplineAtVStart(1, a.entities)),
    CALL(kNumber, g.getIsoControlPoints(a.x, SurfaceDirection(a.n), a.points, a.values),
         g.insertKnot(a.x, SurfaceDirection(a.n))),
    CALL(kNumber, g.insertControlPointsAtU(0.5, {a.point, a.point, a.point, a.point}, {}),
         g.removeControlPointsAtV(a.n)),
    CALL(kNumber, g.setControlPoints(a.n, a.n, {a.point}), g.setControlPointAt(0, 0, a.point, a.x)),
    CALL(kShapeOnly, g.getFaceSamplePoints({0, UINT32_MAX}, a.points, a.vectors),
         g.getFaceSamplePoints({2, 2}, a.points, a.vectors)),
};

// Comparisons such as x < 0 and x > 0 are both false for NaN, so a range check that only looks for
// bad values lets it through.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Unlike NaN, this passes a check for x > 0.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Builds new rows at each call, with new entities, so nothing that an operation did to its
// arguments reaches the next shape.
std::vector<Arguments> argumentsFor(Reads reads) {
  if (reads == kShapeOnly) return {{0.25, 1, nullptr}};
  if (reads == kNumber) {
    // The first row is an ordinary one. 1e300 is finite, but its square is beyond the range of a
    // double, and INT32_MIN has no positive counterpart in an int, so negating it overflows.
    return {{0.25, 1, nullptr}, {0, 0, nullptr},          {-1, -1, nullptr},
            {kNan, 3, nullptr}, {kInfinity, 99, nullptr}, {1e300, INT32_MIN, nullptr}};
  }
  // The order gives the row numbers in failure messages: row 0 is null, row 6 the line with both
  // ends at the origin, row 14 the point at NaN. Some are containers of the wrong kind, such as a
  // surface that holds a wire. The circle of radius 1 in row 9 has nothing wrong with it.
  const MvDbEntityPtr entities[] = {nullptr,
                                    MvDbSurface::createObject(),
                                    entityOf<MvDbRegion>(emptyGeometry()),
                                    entityOf<MvDbSurface>(newWire()),
                                    entityOf<MvDbRegion>(damagedCone("6.2831853071795862", "0")),
                                    entityOf<MvDbSurface>(damagedCone("$10 forward", "$-1 forward")),
                                    newLine({}, {}),
                                    newLine({}, {kNan, 0, 0}),
                                    newCircle(kInfinity),
                                    newCircle(1),
                                    newPolyline({}, false),
                                    newPolyline({{0, 0, kNan}, {1, 0}}, false),
                                    MvDbSpline::createObject(),
                                    MvDbRay::createObject(MvGePoint3d(), MvGeVector3d()),
                                    MvDbPoint::createObject(MvGePoint3d(kNan, 0, 0))};
  std::vector<Arguments> all;
  // The numbers stay ordinary, so a failure in these rows points to the entity.
  for (const MvDbEntityPtr& entity : entities) all.push_back({0.25, 1, entity});
  return all;
}

// A missing geometry and one without a body count as sound. An operation may therefore empty a
// shape without failing the test. The order matters: the null check must come before `body()`, and
// `isValid` is asked only about a geometry with a body.
bool isSound(const Geometry& geometry) { return !geometry || !geometry->body() || isValid(geometry); }

class BadInput : public testing::TestWithParam<size_t> {};

// One test runs an operation on 13 shapes with each of its rows: 13 runs for `kShapeOnly`, 78 for
// `kNumber` with 6 rows, 195 for `kEntity` with 15.
TEST_P(BadInput, LetsNoExceptionOutAndSpoilsNothing) {
  const Operation& operation = kOperations[GetParam()];
  for (const Shape& shape : kShapes) {
    int row = 0;
    for (Arguments& arguments : argumentsFor(operation.reads)) {
      // Set before the shape is made, so that a failure while making it is labelled too. Rows
      // count from 0 anew for each shape.
      SCOPED_TRACE(testing::Message() << operation.text << " on " << shape.name << ", arguments " << row++);
      const Geometry geometry = shape.make();
      // Must be taken before the call, which may change the geometry and even replace
      // `arguments.entity`, as `copySubentity` is given it to fill. The entity counts as well: a
      // broken one excuses a broken result.
      const bool wasValid = isSound(geometry) && isSound(modelerGeometryOf(arguments.entity.get()));
      // The returned status is dropped on purpose of the check: refusing bad input is as good an
      // answer as carrying it out, and only an exception fails.
      EXPECT_NO_THROW(operation.call(*geometry, arguments));
      // Reads as "if it was valid, it still is". Nothing is asked of a shape that was already
      // broken.
      EXPECT_TRUE(!wasValid || isSound(geometry));
      // One sum tests three coordinates, since NaN or infinity in one carries into it, and
      // infinity plus minus infinity is NaN. Three coordinates of 1e300 add up to 3e300 and still
      // pass.
      const auto isFinite = [](const auto& p) { return std::isfinite(p.x + p.y + p.z); };
      // Empty arrays pass, so an operation that refuses need not return anything. One that does
      // return points must not hand on the NaN or infinity it was given.
      EXPECT_TRUE(std::ranges::all_of(arguments.points, isFinite) && std::ranges::all_of(arguments.vectors, isFinite));
    }
  }
}

// The range leaves out its end, so the last parameter is the last entry. A new entry in the table
// becomes a test without further registration.
INSTANTIATE_TEST_SUITE_P(EveryOperation, BadInput, testing::Range<size_t>(0, std::size(kOperations)));

}  // namespace
