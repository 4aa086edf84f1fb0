/*
 * Keeps a two-way map between graph entities and the pieces of a shape. New twins come from
 * `mapped`, which passes both sides through an image function and binds the results afresh: copies
 * of a graph swap the entities and share the shape, the others keep the entities and swap the
 * shape. Their caches start empty.
 */
#include "shape/twin.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRepTools_TrsfModification.hxx>

#include "geometry/occt_geometry.h"
#include "shape/sub_shapes.h"

namespace kernel {

const std::vector<TopoDS_Shape>& Twin::piecesOf(const ENTITY* entity) const {
  static const std::vector<TopoDS_Shape> kNone;
  const auto found = pieces_.find(entity);
  return found == pieces_.end() ? kNone : found->second;
}

TOPOLOGY* Twin::entityOf(const TopoDS_Shape& piece) const {
  TOPOLOGY* const* found = entities_.Seek(piece);
  return found ? *found : nullptr;
}

// Pieces are kept in the order of binding, so those of an edge must be bound in order along it.
// The lookup by piece ignores orientation.
void Twin::bind(TOPOLOGY* entity, const TopoDS_Shape& piece) {
  pieces_[entity].push_back(piece);
  entities_.Bind(piece, entity);
}

template <class EntityImage, class ShapeImage>
Twin Twin::mapped(EntityImage entityImage, ShapeImage shapeImage) const {
  Twin twin(shapeImage(shape_));
  twin.tidy_ = tidy_;
  twin.pieces_.reserve(pieces_.size());
  twin.entities_.ReSize(entities_.Extent());
  for (const auto& [entity, pieces] : pieces_) {
    for (const TopoDS_Shape& piece : pieces) {
      // The image takes the orientation of the old piece, so that it still runs the way its entity
      // runs.
      twin.bind(entityImage(entityOf(piece)), shapeImage(piece).Oriented(piece.Orientation()));
    }
  }
  return twin;
}

std::shared_ptr<Twin> Twin::forCopies(const Copies& copies) const {
  const auto copyOfEntity = [&](TOPOLOGY* entity) { return static_cast<TOPOLOGY*>(copies.at(entity)); };
  return std::make_shared<Twin>(mapped(copyOfEntity, std::identity()));
}

Twin Twin::transformed(const SPAtransf& transform) const {
  const BRepTools_Modifier modifier(shape_, new BRepTools_TrsfModification(toOcct(transform)));
  return mapped(std::identity(), [&](const TopoDS_Shape& shape) { return modifier.ModifiedShape(shape); });
}

Twin Twin::alterableCopy() const {
  const BRepBuilderAPI_Copy copy(shape_);
  return mapped(std::identity(), [&](const TopoDS_Shape& shape) { return copy.ModifiedShape(shape); });
}

}  // namespace kernel
