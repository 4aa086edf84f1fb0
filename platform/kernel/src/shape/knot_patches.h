#pragma once

#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS_Face.hxx>

namespace kernel {

// The knots of a spline surface that lie within the adaptor's range one way, with both ends of the range, ascending.
std::vector<double> knotsWithin(const BRepAdaptor_Surface& surface, bool alongU);

// Whether the face lies on a spline surface with more spans one way than the outliner follows on it whole.
bool hasManySpans(const TopoDS_Face& face);

// Faces on pieces of a spline face's surface, cut at its knots where it has many spans one way, that together cover
// the face's parameter box and keep the surface's parameters. Empty for a face that needs no cutting. The outliner
// traces on them what it misses of the silhouette of the whole face.
std::vector<TopoDS_Face> knotPatchesOf(const TopoDS_Face& face);

}  // namespace kernel
