#pragma once

#include <functional>
#include <vector>

#include <BRepTools_History.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include "shape/twin.h"

namespace kernel {

// The shapes that an algorithm made of a face, edge or vertex of its input, by trimming, splitting or moving it.
// One that stands in the result as it was need not be named, and shapes that are not in the result do no harm.
using History = std::function<TopTools_ListOfShape(const TopoDS_Shape&)>;

History historyOf(const Handle(BRepTools_History) & history);

// For an algorithm with `Modified`; it must outlive the history.
template <class Algorithm>
History modifiedBy(Algorithm& algorithm) {
  return [&algorithm](const TopoDS_Shape& shape) { return TopTools_ListOfShape(algorithm.Modified(shape)); };
}

// `first`, then `second` on what that left.
History chained(History first, History second);

// What an algorithm has made.
struct Modelled {
  TopoDS_Shape shape;
  History history;
};

struct AdoptOptions {
  // Merge neighbours on one surface or curve. Otherwise only what a seam has split is joined again.
  bool merge = false;
  // For an imprint: edges that stay although they part nothing. New vertices that split an old edge then stay too.
  const TopTools_MapOfShape* marks = nullptr;
  // Leave splines as they are, even flat or round ones.
  bool keepSplines = false;
  // For faces of a sheet that descend from none.
  SIDESBIT newSides = SINGLE_SIDED;
};

// A body whose entities the result may take over. `twin` is what the algorithm was given: the body's own twin or an
// alterable copy of it.
struct Operand {
  BODY* body;
  const Twin* twin;
};

// Makes `result`, which lies in the first operand's own space, the shape of that body. Faces, edges and vertices
// that `history` carries into the result keep their identity, order and attributes, and the rest are lost. Further
// operands are left empty. Raises, with nothing changed, when the result cannot be held. The result becomes the
// body's twin, so the caller must not alter it afterwards, and the operands' old twins are gone.
void adopt(const std::vector<Operand>& operands, const TopoDS_Shape& result, const History& history,
           const AdoptOptions& options = {});

// A new body of solids, shells, faces, wires, edges or vertices.
Held<BODY> adoptNew(const TopoDS_Shape& shape, const AdoptOptions& options = {});

}  // namespace kernel
