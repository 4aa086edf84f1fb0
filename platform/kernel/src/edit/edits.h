#pragma once

#include <span>

#include "edit/draft.h"

// The edits behind the local operations and blends. Arguments have been checked, and are in the body's own space.
// Those that answer a draft have found it sound, and leave it to the caller to commit.
namespace kernel::edit {

Draft withFacesOffset(BODY* body, std::span<FACE* const> faces, double distance);
Draft withFacesMoved(BODY* body, std::span<FACE* const> faces, const SPAtransf& motion);
Draft withFacesTapered(BODY* body, std::span<FACE* const> faces, const plane& draftPlane, double angle);
Draft withFacesRemoved(BODY* body, std::span<FACE* const> faces);
Draft hollowed(BODY* body, std::span<FACE* const> openFaces, double thickness);
// The solid between two offsets of a sheet; `back` is the lesser.
Draft thickened(BODY* sheet, double back, double front);
// The solid that faces pass through when they are offset.
TopoDS_Shape slabOver(std::span<FACE* const> faces, double distance);

void blendEdges(BODY* body, std::span<EDGE* const> edges, double radius);
void chamferEdges(BODY* body, std::span<EDGE* const> edges, double leftRange, double rightRange);

// Removes faces of a solid in place, by growing their neighbours until they meet.
void healOver(BODY* body, std::span<FACE* const> faces);

}  // namespace kernel::edit
