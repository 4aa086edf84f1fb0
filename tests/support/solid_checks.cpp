/*
 * Measures shapes and compares them for tests, through the geometry's own calls and through direct
 * kernel queries on its body. listOf supplies the entities for counts, centres and snapshots, so
 * they share one order, and an id is a place in that order plus one. Measures throw when a call
 * fails, while the checks answer with an AssertionResult that says what was wrong.
 */
#include "support/solid_checks.h"

#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

#include "kernel/check.h"
#include "kernel/memory_file.h"
#include "kernel/query.h"
#include "kernel/save_restore.h"
#include "mv/gi/shell.h"
#include "mv/rx/error.h"
#include "support/stored_text.h"

namespace {

// A geometry without a body gives an empty list, so its counts are zero.
ENTITY_LIST listOf(const Geometry& geometry, entity_type type) {
  ENTITY_LIST entities;
  if (geometry->body()) check_outcome(api_get_entities(geometry->body(), entities, type));
  return entities;
}

SPAbox boxOf(ENTITY* entity) {
  SPAposition low, high;
  check_outcome(api_get_entity_box(entity, low, high));
  return {low, high};
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// coordinates.
std::string textOf(const MvGePoint3d& p) {
  std::ostringstream text;
  text << std::setprecision(17) << '(' << p.x << ", " << p.y << ", " << p.z << ')';
  return text.str();
}

MvGePoint3d pointOf(const SPAposition& p) { return {p.x(), p.y(), p.z()}; }

// The body's records as stored, which hold its attributes and its transform as well.
std::string storedRecordsOf(const Geometry& geometry) {
  if (!geometry->body()) return {};
  ENTITY_LIST entities;
  entities.add(geometry->body());
  MemoryTextFile file;
  check_outcome(api_save_entity_list_file(file, entities));
  return recordsOf(file.bytes());
}

// Where several centres coincide, the lowest id wins. Finding none throws, so a test can't go on
// with an id that names nothing.
MvDbSubentId subentAt(const Geometry& geometry, MvDb::SubentType type, const MvGePoint3d& centre) {
  const MvGePoint3dArray centres = subentCentres(geometry, type);
  for (size_t i = 0; i < centres.size(); ++i) {
    if (isAt(centres[i], centre, 1e-5)) return {type, static_cast<int64_t>(i) + 1};
  }
  throw std::runtime_error("nothing is centred at " + textOf(centre));
}

}  // namespace

// An empty geometry is answered here, without asking for mass properties.
double volumeOf(const Geometry& geometry) { return geometry->isNull() ? 0 : massPropertiesOf(geometry).volume; }

double areaOf(const Geometry& geometry) {
  double area = 0;
  throwOnFailure(geometry->getArea(area));
  return area;
}

MvGePoint3d centroidOf(const Geometry& geometry) { return massPropertiesOf(geometry).centroid; }

MvMassProperties massPropertiesOf(const Geometry& geometry) {
  MvMassProperties properties;
  throwOnFailure(geometry->getMassProperties(properties));
  return properties;
}

MvDbExtents extentsOf(const Geometry& geometry) {
  MvDbExtents extents;
  throwOnFailure(geometry->getGeomExtents(extents));
  return extents;
}

std::ostream& operator<<(std::ostream& out, const Counts& counts) {
  return out << counts.faces << " faces, " << counts.edges << " edges, " << counts.vertices << " vertices";
}

Counts countsOf(const Geometry& geometry) {
  return {listOf(geometry, FACE_TYPE).count(), listOf(geometry, EDGE_TYPE).count(),
          listOf(geometry, VERTEX_TYPE).count()};
}

int lumpCountOf(const Geometry& geometry) { return listOf(geometry, LUMP_TYPE).count(); }
int shellCountOf(const Geometry& geometry) { return listOf(geometry, SHELL_TYPE).count(); }

// A box centre need not lie on the entity: a half circle of radius 2 over the x axis has its box
// centre at (0, 1), inside the arc.
MvGePoint3dArray subentCentres(const Geometry& geometry, MvDb::SubentType type) {
  // The subentity type is the index, so the order here must follow the values of that enum.
  constexpr entity_type kKernelTypes[] = {BODY_TYPE, FACE_TYPE, EDGE_TYPE, VERTEX_TYPE};
  MvGePoint3dArray centres;
  for (ENTITY* entity : listOf(geometry, kKernelTypes[type])) centres.append(pointOf(boxOf(entity).mid()));
  return centres;
}

MvDbSubentId faceAt(const Geometry& geometry, const MvGePoint3d& centre) {
  return subentAt(geometry, MvDb::kFaceSubentType, centre);
}

MvDbSubentId edgeAt(const Geometry& geometry, const MvGePoint3d& centre) {
  return subentAt(geometry, MvDb::kEdgeSubentType, centre);
}

MvDbSubentId vertexAt(const Geometry& geometry, const MvGePoint3d& centre) {
  return subentAt(geometry, MvDb::kVertexSubentType, centre);
}

// A missing body is a failure here, unlike in the counts and the volume.
testing::AssertionResult isValid(const Geometry& geometry) {
  if (!geometry->body()) return testing::AssertionFailure() << "no body";
  insanity_list insanities;
  check_outcome(api_check_entity(geometry->body(), insanities));
  // Only errors fail the check, but once there is one the message lists everything found, lesser
  // findings included.
  if (insanities.count(ERROR_TYPE) == 0) return testing::AssertionSuccess();

  testing::AssertionResult failure = testing::AssertionFailure();
  for (const insanity_data& insanity : insanities.found) failure << insanity.text() << "; ";
  return failure;
}

// Validity comes first, so that a broken body is reported as such and not as a wrong volume.
testing::AssertionResult isSolidOfVolume(const Geometry& geometry, double volume, double tolerance) {
  if (const testing::AssertionResult valid = isValid(geometry); !valid) return valid;
  if (geometry->getBodyKind() != BodyKind::kSolid) return testing::AssertionFailure() << "not a closed solid";
  return isClose(volumeOf(geometry), volume, tolerance);
}

// Sides are compared by vertex index, not by position: faces that meet must share their vertices,
// or the seam counts as open.
testing::AssertionResult hasClosedMesh(const Geometry& geometry) {
  MvGePoint3dArray vertices;
  MvIntArray faceList;
  std::unique_ptr<MvGiFaceData> faceData;
  if (const Mvad::ErrorStatus status = geometry->getMeshData(nullptr, vertices, faceList, faceData);
      status != Mvad::eOk)
    return testing::AssertionFailure() << "no mesh: status " << status;
  // Counts each side by its direction. A closed cube of six squares has 12 edges and so 24
  // entries, each used once.
  std::map<std::pair<int, int>, int> sides;
  double sixfoldVolume = 0;
  // Taken about a point of the mesh, since far out the products of coordinates lose the volume to rounding.
  const MvGePoint3d centre = vertices.empty() ? MvGePoint3d() : vertices[0];
  for (const std::span<const int> polygon : polygonsOf<const int>(faceList)) {
    for (size_t i = 0; i < polygon.size(); ++i) ++sides[{polygon[i], polygon[(i + 1) % polygon.size()]}];
    const auto at = [&](size_t i) { return vertices[polygon[i]] - centre; };
    // Splits the polygon into a fan of triangles, each adding six times the signed volume of its
    // tetrahedron with the centre. For a unit cube the three faces at the centre add 0 and the
    // others 2 each, 6 in all. Only the sign is used.
    for (size_t i = 2; i < polygon.size(); ++i) sixfoldVolume += at(0).dotProduct(at(i - 1).crossProduct(at(i)));
  }
  // A side is bad when it is used twice the same way, joins a vertex to itself, or has no partner
  // running back.
  const auto open = std::ranges::count_if(sides, [&](const auto& side) {
    const auto& [from, to] = side.first;
    return side.second != 1 || from == to || !sides.contains({to, from});
  });
  if (open > 0) return testing::AssertionFailure() << open << " sides of the mesh are not used once each way";
  // A mesh without polygons has no open sides, but its volume of zero makes it fail here.
  if (sixfoldVolume <= 0) return testing::AssertionFailure() << "the mesh faces inward";
  return testing::AssertionSuccess();
}

testing::AssertionResult isClose(double actual, double expected, double tolerance) {
  // The tolerance scales with the expected value: 1000 at 1e-6 allows 0.001 either way. An
  // expected zero therefore demands an exact zero. A result that is not a number fails, since the
  // comparison is false.
  if (std::abs(actual - expected) <= tolerance * std::abs(expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " instead of " << expected;
}

// The distance is absolute, so unlike isClose it works for points at the origin.
testing::AssertionResult isAt(const MvGePoint3d& actual, const MvGePoint3d& expected, double distance) {
  if (actual.distanceTo(expected) <= distance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << textOf(actual) << " instead of " << textOf(expected);
}

std::string snapshotOf(const Geometry& geometry) {
  std::ostringstream text;
  text << std::setprecision(17) << countsOf(geometry) << ", area " << areaOf(geometry) << '\n';
  // Entities are written in list order and not sorted, so a mere renumbering changes the snapshot
  // too.
  for (const entity_type type : {FACE_TYPE, EDGE_TYPE, VERTEX_TYPE}) {
    for (ENTITY* entity : listOf(geometry, type)) {
      const SPAbox box = boxOf(entity);
      text << entity->type_name() << ' ' << textOf(pointOf(box.low())) << textOf(pointOf(box.high())) << '\n';
    }
  }
  return text.str() + storedRecordsOf(geometry);
}
