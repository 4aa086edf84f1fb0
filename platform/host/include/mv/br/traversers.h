#pragma once

#include <iterator>

#include "mv/br/topology.h"

// Visits each item of an owner once; a null owner has none. A traverser is a range as well:
//   for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) ...
template <class Owner, class Item, auto kStep>
class MvBrTraverser {
 public:
  explicit MvBrTraverser(const Owner& owner) : owner_(owner) {
    if (!owner_.isNull()) (owner_.implementation().*kStep)(nullptr, start_);
    current_ = start_;
  }

  bool done() const { return !current_; }
  Item current() const { return Item(current_); }
  void next() {
    if (done()) return;
    const Position previous = current_;
    (owner_.implementation().*kStep)(start_, current_);
    // A step that stays where it is has lost its ring: the body has changed.
    if (current_ == start_ || current_ == previous) current_ = nullptr;
  }

  MvBrTraverser begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }
  Item operator*() const { return current(); }
  void operator++() { next(); }
  bool operator==(std::default_sentinel_t) const { return done(); }

 private:
  using Position = typename Item::Interface*;

  Owner owner_;
  Position start_ = nullptr;
  Position current_ = nullptr;
};

using MvBrBrepComplexTraverser = MvBrTraverser<MvBrBrep, MvBrComplex, &MvIBrFile::getNextComplex>;
using MvBrBrepShellTraverser = MvBrTraverser<MvBrBrep, MvBrShell, &MvIBrFile::getNextShell>;
using MvBrBrepFaceTraverser = MvBrTraverser<MvBrBrep, MvBrFace, &MvIBrFile::getNextFace>;
using MvBrBrepEdgeTraverser = MvBrTraverser<MvBrBrep, MvBrEdge, &MvIBrFile::getNextEdge>;
using MvBrBrepVertexTraverser = MvBrTraverser<MvBrBrep, MvBrVertex, &MvIBrFile::getNextVertex>;
using MvBrComplexShellTraverser = MvBrTraverser<MvBrComplex, MvBrShell, &MvIBrComplex::getNextShell>;
using MvBrShellFaceTraverser = MvBrTraverser<MvBrShell, MvBrFace, &MvIBrShell::getNextFace>;
using MvBrFaceLoopTraverser = MvBrTraverser<MvBrFace, MvBrLoop, &MvIBrFace::getNextLoop>;
using MvBrLoopEdgeTraverser = MvBrTraverser<MvBrLoop, MvBrCoedge, &MvIBrLoop::getNextCoedge>;
using MvBrLoopVertexTraverser = MvBrTraverser<MvBrLoop, MvBrVertex, &MvIBrLoop::getNextVertex>;
using MvBrEdgeLoopTraverser = MvBrTraverser<MvBrEdge, MvBrCoedge, &MvIBrEdge::getNextCoedge>;
using MvBrVertexEdgeTraverser = MvBrTraverser<MvBrVertex, MvBrEdge, &MvIBrVertex::getNextEdge>;
using MvBrVertexLoopTraverser = MvBrTraverser<MvBrVertex, MvBrLoop, &MvIBrVertex::getNextLoop>;
