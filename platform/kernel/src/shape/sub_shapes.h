/*
 * Takes shapes apart into typed lists and puts shapes together in compounds, so that callers need
 * not handle Open CASCADE's maps and explorers.
 */
#pragma once

#include <vector>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

namespace kernel {

// Each once, in the order of exploration, oriented as first met.
template <class Shape>
std::vector<Shape> subShapes(const TopoDS_Shape& shape, TopAbs_ShapeEnum type) {
  // The map takes a shape met again with another orientation for the same one, so an edge shared
  // by two faces is listed once.
  TopTools_IndexedMapOfShape found;
  TopExp::MapShapes(shape, type, found);
  std::vector<Shape> shapes;
  // The map counts from 1. The cast is unchecked, so Shape has to be the class that belongs to the
  // type, or TopoDS_Shape itself.
  for (int i = 1; i <= found.Extent(); ++i) shapes.push_back(static_cast<const Shape&>(found(i)));
  return shapes;
}

inline auto solidsOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Solid>(shape, TopAbs_SOLID); }
inline auto shellsOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Shell>(shape, TopAbs_SHELL); }
inline auto facesOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Face>(shape, TopAbs_FACE); }
inline auto wiresOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Wire>(shape, TopAbs_WIRE); }
inline auto edgesOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Edge>(shape, TopAbs_EDGE); }
inline auto verticesOf(const TopoDS_Shape& shape) { return subShapes<TopoDS_Vertex>(shape, TopAbs_VERTEX); }

inline bool hasAny(const TopoDS_Shape& shape, TopAbs_ShapeEnum type) { return TopExp_Explorer(shape, type).More(); }

// The default argument lets a caller pass a braced list. No shapes give an empty compound, not a
// null one.
template <class Shapes = std::initializer_list<TopoDS_Shape>>
TopoDS_Compound compoundOf(const Shapes& shapes) {
  TopoDS_Compound compound;
  BRep_Builder().MakeCompound(compound);
  for (const TopoDS_Shape& shape : shapes) BRep_Builder().Add(compound, shape);
  return compound;
}

}  // namespace kernel
