#pragma once

// Cutting a body in two. The body is never changed.

#include "kernel/topology.h"
#include "mv/rx/status.h"
#include "runtime/owned.h"

class MvDbEntity;
class MvGePlane;

// A side on which nothing lies is null. There is no other half without a kept one, and neither after a failure.
struct SliceHalves {
  Owned<BODY> kept;
  Owned<BODY> other;
};

// A one-sided sheet that faces against the plane's normal and cuts right through the body: the body's own section, or
// else a disk around that. eNoIntersection when the plane misses the body.
Mvad::ErrorStatus makeCuttingSheet(Owned<BODY>& sheet, BODY* body, const MvGePlane& plane);

// Whether the sheet passes through the inside of the body as far as its faces.
bool sheetClashesBody(BODY* sheet, BODY* body);

// Keeps what lies behind the one-sided sheet. False when a half that is wanted cannot be made.
bool sliceBodyBySheet(BODY* body, BODY* sheet, bool wantOther, SliceHalves& halves);

// Keeps the side that the normal points to. A plane that misses the body gives no halves and is no failure.
Mvad::ErrorStatus sliceBodyByPlane(BODY* body, const MvGePlane& plane, bool wantOther, SliceHalves& halves);

// Keeps what lies behind the surface. eInvalidInput for an entity that has no body.
Mvad::ErrorStatus sliceBodyBySurface(BODY* body, const MvDbEntity* surface, bool wantOther, SliceHalves& halves);
