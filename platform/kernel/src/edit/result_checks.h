#pragma once

#include <TopoDS_Shape.hxx>

#include "kernel/topology.h"

// Tests for results that are valid face by face and yet wrong.
namespace kernel::edit {

// Raises when faces cut or touch each other away from their edges, or a void has left its solid.
void requireUncrossed(const TopoDS_Shape& shape);

// Raises when the body reaches out of a box in the world.
void requireWithin(const SPAbox& room, BODY* body);

}  // namespace kernel::edit
