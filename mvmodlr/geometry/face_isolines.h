#pragma once

// The curves of constant parameter on a face, and the edges round it.

#include "mv/rx/array.h"

class EDGE;
class ENTITY_LIST;
class FACE;

// Appends `nu` curves along u and `nv` along v, trimmed to the face, as new edges in the body's own space. They belong
// to the caller. A failure appends nothing.
void getFaceIsolines(FACE* face, int nu, int nv, ENTITY_LIST& edges);

// The kernel tolerance for work on the face; `preferred` unless its size or place asks for another.
double faceTolerance(FACE* face, double preferred);

// Whether the face is a bent tube: the part of a torus between two full cross-sections.
bool isToroidalBandFace(const FACE* face);
// Spreads the curves over the whole torus rather than over the face, so that those of a bent pipe's pieces line up.
void bandFaceIsolines(ENTITY_LIST& edges, FACE* face, int nu, int nv);

// The faces of the edge's first coedge and of its partner; null where there is none.
void edgeFacesOfCoedge(const EDGE* edge, FACE*& first, FACE*& second);
// Appends, loop by loop, the edges that the array does not hold yet.
void collectFaceEdges(const FACE* face, MvArray<EDGE*>& edges);
