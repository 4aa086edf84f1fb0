#pragma once

#include <span>

#include "projection/projector.h"

// Operations on two arcs of one circle or of one ellipse. For any other pair they answer false and change nothing.

// When the arcs touch, `b` becomes their union and `a` null.
bool mergeArc(CurvePtr& a, CurvePtr& b, const MvGeTol& tol);

// Cuts `b` out of `a`, which becomes the first piece that is left, or null. Further pieces are appended to `extra`.
bool subtractArc(CurvePtr& a, const MvGeCurve3d& b, Curves& extra, const MvGeTol& tol);

// The same with each curve of a list, for as long as something is left of `a`.
void mergeArcs(CurvePtr& a, std::span<CurvePtr> others, const MvGeTol& tol);
void subtractArcs(CurvePtr& a, std::span<const CurvePtr> others, Curves& extra, const MvGeTol& tol);

// The whole circle or ellipse of an arc; null for any other curve.
CurvePtr wholeConic(const MvGeCurve3d& arc);
