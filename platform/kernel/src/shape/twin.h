#pragma once

#include <array>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

#include "topology/graph.h"

namespace kernel {

// An entity graph as an Open CASCADE shape, in the body's own space, with the map between the two.
//
// The shape is a compound of solids, of shells (sheets), of wires and of lone vertices. Copies of a body share it, so
// nothing may alter it: an algorithm that alters its input works on `alterableCopy`.
//
// Seams and pole edges belong to no entity, and where they split a face or an edge, that entity has several pieces.
// Pieces run the way their entity runs, but their parameters need not be the entity's.
class Twin {
 public:
  explicit Twin(TopoDS_Shape shape = {}) : shape_(std::move(shape)) {}

  const TopoDS_Shape& shape() const { return shape_; }
  void setShape(const TopoDS_Shape& shape) { shape_ = shape; }

  // The pieces of a FACE, an EDGE (in order along it) or a VERTEX. None for an edge without a curve.
  const std::vector<TopoDS_Shape>& piecesOf(const ENTITY* entity) const;
  // The FACE, EDGE or VERTEX that a sub-shape is a piece of, or null.
  TOPOLOGY* entityOf(const TopoDS_Shape& piece) const;
  void bind(TOPOLOGY* entity, const TopoDS_Shape& piece);

  // False while the shape still has splits that the graph has merged away, surfaces that the graph knows better, or
  // faces that end elsewhere than the graph's edges.
  bool isTidy() const { return tidy_; }
  void setTidy(bool tidy) { tidy_ = tidy; }

  // The twin of a copy of the graph.
  std::shared_ptr<Twin> forCopies(const Copies& copies) const;
  // The same shape moved rigidly.
  Twin transformed(const SPAtransf& transform) const;
  // A twin of the same graph whose shape shares nothing with this one.
  Twin alterableCopy() const;

  // One T, made on first use, that lives as long as the graph is unchanged: meshes, a classifier, measures.
  template <class T>
  T& cache() const {
    std::shared_ptr<void>& slot = caches_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  template <class EntityImage, class ShapeImage>
  Twin mapped(EntityImage entityImage, ShapeImage shapeImage) const;

  TopoDS_Shape shape_;
  std::unordered_map<const ENTITY*, std::vector<TopoDS_Shape>> pieces_;
  NCollection_DataMap<TopoDS_Shape, TOPOLOGY*, TopTools_ShapeMapHasher> entities_;
  bool tidy_ = true;
  mutable std::map<std::type_index, std::shared_ptr<void>> caches_;
};

// The twin of the body, or other ownerless entity, that `entity` belongs to, lowered now if there is none.
// The reference holds until that graph changes.
const Twin& twinOf(const ENTITY* entity);

// The same with whole faces and edges as far as seams allow, for algorithms that splits would lead astray:
// blends, offsets, tapers and sweeps.
const Twin& tidyTwinOf(const ENTITY* entity);

// Shares of a turn that are worth trying.
inline constexpr std::array kTwists{0.137, 0.611};

// A fresh twin whose seams and poles lie elsewhere, by `twist` of a turn, for an algorithm that stumbled over them.
std::shared_ptr<Twin> twistedTwinOf(const ENTITY* entity, double twist);

// The part of the twin that is `entity`, which may be any topology: one shape or a compound of its pieces.
TopoDS_Shape shapeOf(const ENTITY* entity);
// The same, tidy and in world coordinates, sharing nothing with the twin.
TopoDS_Shape worldShapeOf(const ENTITY* entity);

}  // namespace kernel
