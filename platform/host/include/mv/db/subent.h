#pragma once

#include <cstdint>
#include <utility>

#include "mv/db/object_id.h"
#include "mv/rx/array.h"

namespace MvDb {

// Hosts store these numbers, and a selection marker is 4 x index + type.
enum SubentType : uint32_t { kBodySubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3 };

}  // namespace MvDb

// What the graphics system reports for a picked piece of a drawing.
using GsMarker = int64_t;
using GsMarkerArray = MvArray<GsMarker>;

// A face, edge or vertex by its position, counted from 1, among its kind in the body.
class MvDbSubentId {
 public:
  constexpr MvDbSubentId() = default;
  constexpr MvDbSubentId(MvDb::SubentType type, int64_t index) : type_(type), index_(index) {}

  MvDb::SubentType type() const { return type_; }
  int64_t index() const { return index_; }

  bool operator==(const MvDbSubentId&) const = default;

 private:
  MvDb::SubentType type_ = MvDb::kBodySubentType;
  int64_t index_ = 0;
};

using MvDbSubentIdArray = MvArray<MvDbSubentId>;

// A sub-entity with the objects that lead to it; the entity that holds the body is the last.
class MvDbFullSubentPath {
 public:
  MvDbFullSubentPath() = default;
  MvDbFullSubentPath(MvDbObjectIdArray objectIds, MvDbSubentId subentId)
      : objectIds_(std::move(objectIds)), subentId_(subentId) {}

  const MvDbObjectIdArray& objectIds() const { return objectIds_; }
  const MvDbSubentId& subentId() const { return subentId_; }

 private:
  MvDbObjectIdArray objectIds_;
  MvDbSubentId subentId_;
};

using MvDbFullSubentPathArray = MvArray<MvDbFullSubentPath>;
