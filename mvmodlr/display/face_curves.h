#pragma once

// Curves on faces. They have their face's colour and selection marker, so that picking one selects the face.

class ENTITY;
class FACE;
class MvGiCommonDraw;
class MvGiViewportDraw;
struct IsolineCounts;

// Without counts, the kind of each face and the host's setting decide.
void drawIsolines(const ENTITY* entity, MvGiCommonDraw& draw, const IsolineCounts* counts);
// Leaves colour and marker as they are.
void drawFaceIsolines(FACE* face, MvGiCommonDraw& draw, const IsolineCounts* counts);

// The body's transform must be the draw's model transform.
void drawFaceSilhouettes(const ENTITY* entity, MvGiViewportDraw& draw);
