#pragma once

#include <functional>
#include <span>
#include <vector>

#include "shape/adopt.h"
#include "topology/graph.h"

namespace kernel::edit {

// A copy of a body for an edit to work on, so that one which fails half way has changed nothing.
class Draft {
 public:
  explicit Draft(BODY* original);

  BODY* body() const { return copy_.get(); }

  // The copy of an entity of the original. The edit may have lost it.
  template <class T>
  T* of(const T* original) const {
    return static_cast<T*>(copies_.at(original));
  }
  std::vector<FACE*> of(std::span<FACE* const> originals) const;

  // Raises unless the copy is a sound body whose faces do not cross.
  void requireSound() const;
  // Gives the original the copy's shape.
  void commit() const;
  // The same, if it lies in `room`, a box in the world.
  void commit(const SPAbox& room) const;

 private:
  BODY* original_;
  Copies copies_;
  Held<BODY> copy_;
};

// The draft of the first way that works. When none does, the first one's error is raised.
Draft firstThatWorks(std::initializer_list<std::function<Draft()>> ways);

}  // namespace kernel::edit
