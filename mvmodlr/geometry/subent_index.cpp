/*
 * Translates between kernel entities, numbered sub-entity ids and the markers used in drawing.
 * SubentIndex fills a list per type on demand and answers in both directions from it, so an id
 * keeps its meaning as long as the body is unchanged. A marker packs index and type into one
 * number, and the two functions at the end unpack or build it with the help of the index.
 */
#include "geometry/subent_index.h"

#include <algorithm>

#include "kernel/query.h"

namespace {

using MvDb::kEdgeSubentType;
using MvDb::kFaceSubentType;
using MvDb::kVertexSubentType;

// For faces, edges and vertices, in the order of their sub-entity types.
constexpr std::array<entity_type, 3> kKernelTypes = {FACE_TYPE, EDGE_TYPE, VERTEX_TYPE};

ENTITY* entryAt(const ENTITY_LIST& list, int64_t index) {
  // The range is tested on the 64-bit value, so the narrowing to int cannot wrap a large index
  // into a valid one.
  return index >= 1 && index <= list.count() ? list[static_cast<int>(index - 1)] : nullptr;
}

// An entity list takes an entity once, so a seam edge, which the loop passes twice, appears at its
// first place alone.
ENTITY_LIST edgesInLoopOrder(const FACE& face) {
  ENTITY_LIST edges;
  for (const LOOP* loop : chain_from(face.loop())) {
    for (const COEDGE* coedge : loop->coedges()) edges.add(coedge->edge());
  }
  return edges;
}

}  // namespace

SubentIndex& SubentIndex::operator=(BODY* body) {
  indexedBody = body;
  reset();
  return *this;
}

const ENTITY_LIST& SubentIndex::list(MvDb::SubentType type) const {
  static const ENTITY_LIST spare;
  if (type < kFaceSubentType || type > kVertexSubentType) return spare;

  const size_t slot = type - kFaceSubentType;
  if (!lists[slot]) api_get_entities(indexedBody, lists[slot].emplace(), kKernelTypes[slot]);
  return *lists[slot];
}

MvDbSubentId SubentIndex::idOf(const ENTITY* entity) const {
  if (!entity) return {};
  // Level 1 is the class directly below ENTITY, so a type derived from FACE, EDGE or VERTEX is
  // recognised by its base.
  const auto found = std::ranges::find(kKernelTypes, entity->identity(1));
  if (found == kKernelTypes.end()) return {};
  const auto type = static_cast<MvDb::SubentType>(kFaceSubentType + (found - kKernelTypes.begin()));
  // The lookup gives -1 for an entity that is not in the list, which becomes index 0; the first
  // entry, at 0, becomes 1.
  return {type, list(type).lookup(entity) + 1};
}

ENTITY* SubentIndex::entityOf(const MvDbSubentId& id) const {
  if (!indexedBody || id.index() < 1) return nullptr;
  return id.type() == MvDb::kBodySubentType ? indexedBody : entryAt(list(id.type()), id.index());
}

Mvad::ErrorStatus SubentIndex::entitiesOf(const MvDbSubentIdArray& ids, ENTITY_LIST& entities,
                                          MvDb::SubentType type) const {
  const ENTITY_LIST& all = list(type);
  if (all.empty()) return Mvad::eInvalidInput;
  for (const MvDbSubentId& id : ids) {
    ENTITY* entity = entryAt(all, id.index());
    // Entities found before a bad id stay in the caller's list.
    if (!entity) return Mvad::eModelingFailure;
    entities.add(entity);
  }
  return Mvad::eOk;
}

ENTITY* subentEntityUncached(BODY* body, const MvDbSubentId& id) { return SubentIndex(body).entityOf(id); }

ENTITY_LIST facesBeside(const EDGE& edge) {
  ENTITY_LIST faces;
  if (const COEDGE* coedge = edge.coedge()) {
    faces.add(coedge->face());
    if (coedge->partner()) faces.add(coedge->partner()->face());
  }
  return faces;
}

Mvad::ErrorStatus getSubentPathsAtGsMarker(const SubentIndex& index, MvDb::SubentType type, GsMarker marker,
                                           MvDbFullSubentPathArray& paths, const MvDbObjectIdArray& objectIds) {
  if (type != kFaceSubentType && type != kEdgeSubentType) return Mvad::eWrongSubentityType;
  if (marker < gsMarkerOf(kFaceSubentType, 1)) return Mvad::eInvalidInput;

  // For index 5 the marker is 20 plus the type, so dividing by 4 gives back 5 and the remainder is
  // the type. This needs types smaller than 4.
  const MvDbSubentId marked(static_cast<MvDb::SubentType>(marker % 4), marker / 4);
  MvDbObjectIdArray inwards = objectIds;
  std::ranges::reverse(inwards);
  // The id is taken from the marker as it stands, without a look at the body.
  if (marked.type() == type) {
    paths.append(MvDbFullSubentPath(inwards, marked));
    return Mvad::eOk;
  }

  // The types differ from here on, and the one case that can succeed is an edge marker with faces
  // wanted. A face marker with edges wanted yields no EDGE and fails.
  const EDGE* edge = entity_cast<EDGE>(index.entityOf(marked));
  if (!edge) return Mvad::eInvalidInput;
  for (const ENTITY* face : facesBeside(*edge)) {
    // A face outside the indexed body has index 0 and is left out.
    if (const MvDbSubentId id = index.idOf(face); id.index() > 0) paths.append(MvDbFullSubentPath(inwards, id));
  }
  return paths.empty() ? Mvad::eInvalidInput : Mvad::eOk;
}

Mvad::ErrorStatus getGsMarkersAtSubentPath(const SubentIndex& index, const MvDbFullSubentPath& path,
                                           GsMarkerArray& markers) {
  const MvDbSubentId& id = path.subentId();
  const ENTITY* entity = index.entityOf(id);
  if (!is_FACE(entity) && !is_EDGE(entity)) return Mvad::eWrongSubentityType;

  markers.append(gsMarkerOf(id.type(), id.index()));
  if (const FACE* face = entity_cast<FACE>(entity)) {
    for (const ENTITY* edge : edgesInLoopOrder(*face)) {
      markers.append(gsMarkerOf(kEdgeSubentType, index.idOf(edge).index()));
    }
  }
  return Mvad::eOk;
}
