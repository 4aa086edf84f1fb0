#pragma once

#include "mv/db/section.h"
#include "mv/ge/plane.h"

class MvModelerGeometry;

bool isSinglePlane(const MvDbSection& section);
// Its normal points away from the viewer.
MvGePlane sectionPlaneOf(const MvDbSection& section);

// Appends the section to the record's `cutResults`, the source with the half that it keeps to the background, and the
// half that is cut away to the foreground. A body that is not cut goes to its side whole. `reachesForeground` tells
// whether the body was cut or lies on the viewer's side; it is not written when a 2D section only draws the body.
Mvad::ErrorStatus cutBySectionPlane(MvModelerGeometry& geometry, SectionGeometryRecord& record, MvDbEntity* source,
                                    bool* reachesForeground);

// Whether a body that the plane does not cut lies on its negative side. False for one that lies in the plane.
bool classifyBodyAgainstSectionPlane(MvModelerGeometry& geometry, const MvGePlane& plane);
