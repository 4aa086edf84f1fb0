#pragma once

#include <vector>

#include <TopoDS_Solid.hxx>

#include "shape/twin.h"

namespace kernel {

// The compound of solids, shells, wires and lone vertices that the twin's pieces make of the entity. Solids that
// are given stand for all its closed shells.
TopoDS_Shape assemble(const ENTITY* entity, const Twin& twin, const std::vector<TopoDS_Solid>& solids = {});

}  // namespace kernel
