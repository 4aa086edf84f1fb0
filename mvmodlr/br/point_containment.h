#pragma once

#include "br/entity_base.h"

// How a point stands to the wrapper's entity. A point outside leaves `container` alone.
Mvad::ErrorStatus pointEntityRelation(const MvSpaBrEntity& wrapper, const MvGePoint3d& point,
                                      MvBr::PointContainment& containment, ENTITY*& container);

// The same, but the container of a point on the boundary is looked for face by face, and so is that of a point that
// the kernel fails to classify.
Mvad::ErrorStatus findBoundaryContainer(const MvSpaBrEntity& wrapper, const MvGePoint3d& point,
                                        MvBr::PointContainment& containment, ENTITY*& container);

// The wrapper and the type of a body, a face, an edge or a vertex.
Mvad::ErrorStatus makeBrEntity(MvIBrEntity*& wrapper, MvDb::SubentType& type, ENTITY* entity, MvSpaBrFile& file);
