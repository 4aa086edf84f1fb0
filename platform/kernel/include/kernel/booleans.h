#pragma once

#include <vector>

#include "kernel/topology.h"

enum BOOL_TYPE { UNION = 0, INTERSECTION = 1, SUBTRACTION = 2 };
enum NDBOOL_KEEP { NDBOOL_KEEP_NEITHER = 0, NDBOOL_KEEP_BOTH = 3 };

// Combines solids, sheets or wires; subtraction is the blank less the tool. Faces that end up side by side on one
// surface merge. An open single-sided sheet cuts as the half-space behind its normal, unless the other operand
// lies wholly on its surfaces or it is the blank of a subtraction. An empty result is a body without lumps.
//
// With NDBOOL_KEEP_NEITHER the blank becomes the result and the tool is deleted; with NDBOOL_KEEP_BOTH the result is
// a new body. Operands of different dimensions cannot be united, nor the lower subtracted from the higher.
outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE operation, NDBOOL_KEEP keep, BODY*& result);

outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE operation);
inline outcome api_unite(BODY* tool, BODY* blank) { return api_boolean(tool, blank, UNION); }

// A new wire body, in world coordinates, along which the faces of the two bodies meet; null when they meet in no edge.
outcome api_slice(BODY* tool, BODY* blank, BODY*& graph);

// Splits the blank's faces and edges where the tool, of any dimension, meets them; the tool stays as it is. A curve
// that ends inside a face becomes an edge with that face on both sides. Fails when the tool leaves no mark, as a wire
// that only pierces faces does.
outcome api_imprint(BODY* tool, BODY* blank);

// Removes the edges and vertices of a body that part nothing, apart from edges marked no-merge.
outcome api_regularise_entity(ENTITY* entity);
outcome api_clean_wire(BODY* wire);

// Moves every lump but the first into a body of its own. `bodies` starts with the body itself.
outcome api_separate_body(BODY* body, std::vector<BODY*>& bodies);
