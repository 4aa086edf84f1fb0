#pragma once

#include <span>

#include "kernel/topology.h"

// A body of copies of the faces, in world coordinates, with their sidedness. Faces that shared an edge still do.
outcome api_sheet_from_ff(std::span<FACE* const> faces, BODY*& sheet);

// Takes the face out of its body and hands out a body of it, in the space of the body that it came from.
// The face itself is lost.
outcome api_unhook_face(FACE* face, BODY*& piece);
// The same for faces of one body, with one new body for each connected group of them.
outcome api_unhook_faces(const ENTITY_LIST& faces, ENTITY_LIST& pieces);

// Make all faces single-sided, or double-sided and outside.
outcome api_body_to_1d(BODY* body);
outcome api_body_to_2d(BODY* body);

// Turn the normals round.
outcome api_reverse_body(BODY* body);
outcome api_reverse_face(FACE* face);

// Covers each wire of the body, which must be closed and planar, with a double-sided face that lies to its left.
outcome api_cover_wires(BODY* body, ENTITY_LIST& faces);
