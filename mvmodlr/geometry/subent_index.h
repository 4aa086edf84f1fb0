#pragma once

#include <array>
#include <optional>

#include "kernel/entity.h"
#include "mv/db/subent.h"
#include "mv/rx/status.h"

class BODY;
class EDGE;

constexpr GsMarker gsMarkerOf(MvDb::SubentType type, int64_t index) { return 4 * index + type; }

// Numbers the faces, edges and vertices of a body, from 1, in the order of the kernel's lists. Each list is made on
// first use, so whoever changes the body must reset the index.
class SubentIndex {
 public:
  SubentIndex() = default;
  explicit SubentIndex(BODY* body) : indexedBody(body) {}
  // A copy takes the body alone.
  SubentIndex(const SubentIndex& other) : indexedBody(other.indexedBody) {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the lists are merely made again
  SubentIndex& operator=(const SubentIndex& other) { return *this = other.indexedBody; }
  SubentIndex& operator=(BODY* body);

  BODY* body() const { return indexedBody; }
  void reset() { lists = {}; }

  // Empty for a type other than face, edge and vertex.
  const ENTITY_LIST& list(MvDb::SubentType type) const;

  // The index is 0 for an entity that the body lacks, and so is the type for one that is no face, edge or vertex.
  MvDbSubentId idOf(const ENTITY* entity) const;
  // Null when the id names nothing.
  ENTITY* entityOf(const MvDbSubentId& id) const;
  // Takes every id to be of `type`, and stops at the first that is out of range.
  Mvad::ErrorStatus entitiesOf(const MvDbSubentIdArray& ids, ENTITY_LIST& entities, MvDb::SubentType type) const;

 private:
  BODY* indexedBody = nullptr;
  mutable std::array<std::optional<ENTITY_LIST>, 3> lists;
};

ENTITY* subentEntityUncached(BODY* body, const MvDbSubentId& id);

// The face of the edge's first coedge, then that of its partner when it is another.
ENTITY_LIST facesBeside(const EDGE& edge);

// Appends the face or edge that the marker names, or the faces on both sides of its edge. `objectIds` lead from the
// body's entity outwards, the other way than in a path.
Mvad::ErrorStatus getSubentPathsAtGsMarker(const SubentIndex& index, MvDb::SubentType type, GsMarker marker,
                                           MvDbFullSubentPathArray& paths, const MvDbObjectIdArray& objectIds);

// Appends the marker of an edge, or that of a face and then those of its edges.
Mvad::ErrorStatus getGsMarkersAtSubentPath(const SubentIndex& index, const MvDbFullSubentPath& path,
                                           GsMarkerArray& markers);
