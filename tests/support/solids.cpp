/*
 * Builds shapes by two routes and derives new ones from them. Primitives are created in an empty
 * geometry around the origin and then moved to their centre; bodies made with kernel calls are
 * handed to a new geometry by `holding`. Geometry is a smart pointer, so copying the pointer would
 * share the shape. The functions that transform or combine therefore go through `copyOf` first and
 * change the copy, while `combine` itself works directly on its first argument.
 */
#include "support/solids.h"

#include <stdexcept>
#include <vector>

#include "bridge/entity_holder.h"
#include "kernel/copy.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/stream.h"

namespace {

// Takes the body over.
Geometry holding(BODY* body) {
  Geometry geometry = emptyGeometry();
  // The cast to a reference throws std::bad_cast if the geometry does not implement
  // KvEntityHolder, so a wrong implementation cannot go unnoticed.
  dynamic_cast<KvEntityHolder&>(*geometry).setEntities({body}, kSab700);
  return geometry;
}

// `create` is a pointer to a member function, and the sizes reach it in the order given. Numeric
// types convert silently in that call, so the compiler does not notice swapped arguments; each
// caller must match the order its create method expects.
template <class Create, class... Sizes>
Geometry primitive(const MvGePoint3d& centre, Create create, Sizes... sizes) {
  Geometry geometry = emptyGeometry();
  (geometry.get()->*create)(sizes...);
  // A refusal is recognised by the geometry still being null after the call. This has to come
  // before the translation, which needs a body.
  if (geometry->isNull()) throw std::runtime_error("the primitive was refused");
  if (centre != MvGePoint3d::kOrigin) geometry->transformBy(MvGeMatrix3d::translation(centre.asVector()));
  return geometry;
}

// The Boolean operation changes its blank in place, so it runs on a copy of `a`. eNoIntersection
// is accepted as an ordinary outcome; any other status except eOk is thrown as an MvError.
Geometry combined(const Geometry& a, BooleanOperation operation, const Geometry& b) {
  Geometry result = copyOf(a);
  const Mvad::ErrorStatus status = combine(result, operation, b);
  if (status != Mvad::eOk && status != Mvad::eNoIntersection) throw MvError(status);
  return result;
}

}  // namespace

MvModelerGeometryCreatorPtr geometryCreator() { return mvrxCreateService<MvModelerGeometryCreator>(); }
Geometry emptyGeometry() { return mvdbCreateModelerGeometry(); }

Geometry newBox(double x, double y, double z, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createBox, x, y, z);
}

// Turns two opposite corners into sizes and a midpoint. Corners (0,0,0) and (2,4,6) give sizes 2,
// 4, 6 and centre (1,2,3). Each coordinate of `low` must lie below that of `high`, or a size is
// not positive.
Geometry newBox(const MvGePoint3d& low, const MvGePoint3d& high) {
  const MvGeVector3d size = high - low;
  return newBox(size.x, size.y, size.z, low + size / 2);
}

// A cylinder is a cone with equal radii, which is in turn a frustum: radius 2 and height 5 end as
// createFrustum(5, 2, 2, 2).
Geometry newCylinder(double radius, double height, const MvGePoint3d& centre) {
  return newCone(radius, radius, height, centre);
}

Geometry newCone(double radius, double topRadius, double height, const MvGePoint3d& centre) {
  return newFrustum(radius, radius, topRadius, height, centre);
}

// Height comes last among the sizes here but first in createFrustum. The top takes just an x
// radius; no y radius is passed for it.
Geometry newFrustum(double xRadius, double yRadius, double topXRadius, double height, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createFrustum, height, xRadius, yRadius, topXRadius);
}

Geometry newSphere(double radius, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createSphere, radius);
}

Geometry newTorus(double majorRadius, double minorRadius, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createTorus, majorRadius, minorRadius);
}

Geometry newWedge(double x, double y, double z, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createWedge, x, y, z);
}

Geometry newPyramid(int sides, double radius, double topRadius, double height, const MvGePoint3d& centre) {
  return primitive(centre, &MvModelerGeometry::createPyramid, height, sides, radius, topRadius);
}

// An empty geometry has no body to copy, so it yields a fresh empty one instead of reaching the
// kernel's copy call.
Geometry copyOf(const Geometry& geometry) {
  return geometry->isNull() ? emptyGeometry() : geometryOfBody(geometry->body());
}

std::string storedFormOf(const Geometry& geometry, SatVersionWord version) {
  const auto stream = MvMemoryStream::createNew();
  throwOnFailure(geometry->writeSat(stream.get(), version, true));
  return std::string(stream->bytes());
}

Geometry geometryFrom(const std::string& bytes) {
  Geometry geometry = emptyGeometry();
  // The temporary stream lives until the end of this full expression, so the raw pointer stays
  // valid throughout readSat.
  throwOnFailure(geometry->readSat(MvMemoryStream::createFrom(bytes).get(), nullptr, true));
  return geometry;
}

Geometry restoredCopyOf(const Geometry& geometry, SatVersionWord version) {
  return geometryFrom(storedFormOf(geometry, version));
}

Geometry transformed(const Geometry& geometry, const MvGeMatrix3d& matrix) {
  Geometry result = copyOf(geometry);
  result->transformBy(matrix);
  return result;
}

Geometry moved(const Geometry& geometry, const MvGeVector3d& offset) {
  return transformed(geometry, MvGeMatrix3d::translation(offset));
}

Geometry rotated(const Geometry& geometry, double angle, const MvGeVector3d& axis) {
  return transformed(geometry, MvGeMatrix3d::rotation(angle, axis));
}

Geometry unionOf(const Geometry& a, const Geometry& b) { return combined(a, BooleanOperation::kUnite, b); }
Geometry intersectionOf(const Geometry& a, const Geometry& b) { return combined(a, BooleanOperation::kIntersect, b); }
Geometry differenceOf(const Geometry& a, const Geometry& b) { return combined(a, BooleanOperation::kSubtract, b); }

// The const applies to the smart pointer, not to the geometry behind it: `blank` holds the result
// afterwards. The status is returned rather than thrown, so a test can look at a failure itself.
Mvad::ErrorStatus combine(const Geometry& blank, BooleanOperation operation, const Geometry& tool, bool mustKeep) {
  return blank->booleanOper(operation, tool.get(), nullptr, nullptr, nullptr, mustKeep);
}

// The given body stays with the caller; the new geometry takes over the copy alone.
Geometry geometryOfBody(BODY* body) {
  BODY* copy = nullptr;
  check_outcome(api_copy_body(body, copy));
  return holding(copy);
}

Geometry sheetOfFaces(const Geometry& geometry, const MvIntArray& faceIndices) {
  const std::vector<FACE*> all = entities_of<FACE>(geometry->body());
  std::vector<FACE*> chosen;
  // Index 1 selects all[0] and index 3 selects all[2]. An index of 0 or one beyond the last face
  // makes at() throw before any sheet is made.
  for (const int index : faceIndices) chosen.push_back(all.at(index - 1));
  BODY* sheet = nullptr;
  check_outcome(api_sheet_from_ff(chosen, sheet));
  return holding(sheet);
}

Geometry newPolygon(const MvGePoint3dArray& corners) {
  std::vector<SPAposition> ring;
  for (const MvGePoint3d& corner : corners) ring.emplace_back(corner.x, corner.y, corner.z);
  // Repeating the first position closes the wire, so four corners give five positions. At least
  // one corner is required, because front() reads it.
  ring.push_back(ring.front());
  BODY* body = nullptr;
  check_outcome(api_make_wire(ring, body));
  // The geometry takes the wire body before it is covered, so the body already has an owner if
  // covering fails and throws. Covering works on that same body, which is how the returned polygon
  // comes to have its face.
  Geometry polygon = holding(body);
  ENTITY_LIST faces;
  check_outcome(api_cover_wires(body, faces));
  return polygon;
}

Geometry geometryOf(const MvDbEntityPtr& entity) {
  const MvSmartPtr<MvDbModelerEntity> holder = MvDbModelerEntity::cast(entity);
  // An entity of another class and a modeler entity without geometry both end in this error.
  if (!holder || !holder->geometry()) throw std::runtime_error("the entity has no geometry");
  return holder->geometry();
}
