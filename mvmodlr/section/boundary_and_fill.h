#pragma once

// What shows the cut itself: its outline as plain curves, and a hatch on each of its faces.

#include "mv/db/hatch.h"
#include "mv/db/section.h"
#include "mv/ge/curve.h"

class MvBrBrep;
class MvBrFace;
class MvGeMatrix2d;
class MvGeNurbCurve2d;

// Fills and styles the record's boundary and fill, as far as they are wanted, from its `cutResults`.
void buildBoundaryAndFill(SectionGeometryRecord& record);

// Appends the entity; a solid, region, body or surface is taken apart until only other entities are left.
void explodeToPlainEntities(const MvDbEntityPtr& entity, MvDbEntityArray& plain);

// Appends a hatch for each face, with a loop for each of its loops.
void addHatchLoopsFromFaces(const MvBrBrep& brep, const MvDbSectionSettings& settings,
                            MvDbSectionSettings::SectionType sectionType, MvDbEntityArray& hatches);

// A hatch without loops in the plane of the face. `matrix` takes the face's parameters to the hatch's coordinates.
MvDbHatchPtr makeSectionFillHatch(const MvBrFace& face, MvGeMatrix2d& matrix, const MvGeCurve2d& firstCurve,
                                  const MvDbSectionSettings& settings, MvDbSectionSettings::SectionType sectionType);

void reverseCurveLoop(MvGeCurve2dPtrArray& loop);
void transformCurveLoop(MvGeCurve2dPtrArray& loop, const MvGeMatrix2d& matrix);
bool isStraightNurbCurve2d(const MvGeNurbCurve2d& curve);
