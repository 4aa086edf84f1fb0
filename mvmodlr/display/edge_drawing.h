#pragma once

class BODY;
class EDGE;
class ENTITY;
class MvGeNurbCurve3d;
class MvGiCommonDraw;

// Draws the edge in its colour, as the primitive that suits its curve. The `isoline` form samples ellipses and splines.
void drawEdge(const EDGE* edge, bool reversed, MvGiCommonDraw& draw, bool isoline = false);

// The chord between the edge's vertices.
void drawStraightEdge(const EDGE* edge, bool reversed, MvGiCommonDraw& draw);
void drawNurbsCurve(MvGiCommonDraw& draw, const MvGeNurbCurve3d& curve, bool sampled);

// These give each edge its selection marker.
void drawAllEdges(const BODY* body, MvGiCommonDraw& draw);
void drawWireEdges(ENTITY* entity, MvGiCommonDraw& draw);
// An edge is drawn once for each loop that uses it.
void drawLoopEdges(BODY* body, MvGiCommonDraw& draw);
