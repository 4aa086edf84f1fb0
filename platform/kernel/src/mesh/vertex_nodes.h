#pragma once

#include <TopoDS_Shape.hxx>

namespace kernel {

// Where the mesh of one face has one node for two vertices, as where a boolean leaves them a hair apart, gives the
// nodes at those vertices one point in the meshes of every face, so that the meshes still fit together there.
void joinVerticesMeshedAsOne(const TopoDS_Shape& meshed);

}  // namespace kernel
