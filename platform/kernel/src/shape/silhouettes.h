#pragma once

#include <HLRTopoBRep_OutLiner.hxx>
#include <TopoDS_Shape.hxx>

#include "shape/viewpoint.h"

namespace kernel {

// The shape with the silhouettes of its faces, ready for the hidden-line algorithm. The outliner misses the whole
// silhouette of some large spline faces, or all but a few pieces of it, so on a face of many spans it is traced on
// patches of the face.
// A torus or free-form face that turns both towards and away from the eye, and has no silhouette even so, fails the
// drawing rather than leave a hole in it.
Handle(HLRTopoBRep_OutLiner) outlinedShape(const TopoDS_Shape& shape, const Viewpoint& viewpoint);

}  // namespace kernel
