/*
 * Finds where a point lies relative to a body or a part of it, and which entity holds it.
 * pointEntityRelation asks the kernel about the whole entity in one call; findBoundaryContainer
 * starts from that answer and goes on to the single faces when the point is on the boundary or the
 * call fails. The entity found can then go to makeBrEntity, which turns it into a host wrapper and
 * its subentity type.
 */
#include "br/point_containment.h"

#include "br/brep_file.h"
#include "geometry/conversions.h"
#include "kernel/containment.h"
#include "kernel/query.h"
#include "runtime/api_block.h"

namespace {

// The face, or the edge or vertex of it, that the point is on.
ENTITY* holderIn(FACE* face, const SPAposition& point) {
  point_face_containment place = point_outside_face;
  api_point_in_face(point, face, place);
  // Only a point on the face's own boundary needs the second query, which tells its edge from its
  // vertex.
  if (place != point_boundary_face) return place == point_inside_face ? face : nullptr;

  point_entity_rel relation;
  api_ptent_rel(point, face, relation);
  return relation.entity;
}

}  // namespace

Mvad::ErrorStatus pointEntityRelation(const MvSpaBrEntity& wrapper, const MvGePoint3d& point,
                                      MvBr::PointContainment& containment, ENTITY*& container) {
  point_entity_rel relation;
  const outcome result = apiBlock([&] { return api_ptent_rel(toKernel(point), wrapper.getEntity(), relation); });
  if (!result.ok()) return Mvad::eUninitialisedObject;

  if (relation.rel_type == point_outside) {
    containment = MvBr::kOutside;
  } else {
    // A relation that is neither outside nor inside counts as on the boundary.
    containment = relation.rel_type == point_inside ? MvBr::kInside : MvBr::kOnBoundary;
    container = relation.entity;
  }
  return Mvad::eOk;
}

Mvad::ErrorStatus findBoundaryContainer(const MvSpaBrEntity& wrapper, const MvGePoint3d& point,
                                        MvBr::PointContainment& containment, ENTITY*& container) {
  Mvad::ErrorStatus status = pointEntityRelation(wrapper, point, containment, container);
  if (status == Mvad::eOk && containment != MvBr::kOnBoundary) return status;

  // The search does not stop at the first holder: where several faces hold the point, as along a
  // shared edge, the last one in the list decides. If none does, the container and status from the
  // first query stand.
  for (FACE* face : entities_of<FACE>(wrapper.getEntity())) {
    if (ENTITY* holder = holderIn(face, toKernel(point))) {
      container = holder;
      status = Mvad::eOk;
    }
  }
  return status;
}

Mvad::ErrorStatus makeBrEntity(MvIBrEntity*& wrapper, MvDb::SubentType& type, ENTITY* entity, MvSpaBrFile& file) {
  const auto answer = [&](auto* typed, MvDb::SubentType itsType) {
    wrapper = file.getWrapper(typed);
    type = itsType;
    return Mvad::eOk;
  };
  // A file that has forgotten its body may be asked about entities that are gone.
  if (!file.getEntity()) return Mvad::eUninitialisedObject;
  if (auto* vertex = entity_cast<VERTEX>(entity)) return answer(vertex, MvDb::kVertexSubentType);
  if (auto* edge = entity_cast<EDGE>(entity)) return answer(edge, MvDb::kEdgeSubentType);
  if (auto* face = entity_cast<FACE>(entity)) return answer(face, MvDb::kFaceSubentType);
  if (auto* body = entity_cast<BODY>(entity)) return answer(body, MvDb::kBodySubentType);
  // For other kinds of entity both outputs keep their old values.
  return Mvad::eUninitialisedObject;
}
