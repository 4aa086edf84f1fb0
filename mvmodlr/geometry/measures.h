#pragma once

// Measures in world space. A function that answers false has left its results as they were, unless it says otherwise.

#include "kernel/math.h"
#include "mv/db/modeler_types.h"
#include "mv/ge/bound_block.h"

class BODY;
class ENTITY;
class ENTITY_LIST;

// The relative accuracies that callers ask for.
inline constexpr double kRoughAccuracy = 0.01;
inline constexpr double kFineAccuracy = 1e-8;

bool entityArea(ENTITY* entity, double& area, double accuracy);
// The length is zero after a failure.
bool totalEdgeLength(ENTITY* entity, double& length);

// Empty when the entity has no box.
SPAbox entityBox(ENTITY* entity);
bool entityExtents(ENTITY* entity, MvGeBoundBlock3d& box);
bool entityExtents(ENTITY* entity, MvDbExtents& extents);
// Always true; a list without a box leaves `box` as it was.
bool entityListExtents(const ENTITY_LIST& entities, MvGeBoundBlock3d& box);

struct BoxCorners {
  SPAposition low;
  SPAposition high;
};

// The entity's box, grown on each side by `factor` times its diagonal: the room that a local operation may use.
BoxCorners grownBox(ENTITY* entity, double factor);

bool bodyVolume(BODY* body, double& volume);
bool bodyCentroid(BODY* body, MvGePoint3d& centroid);
// Fills all but the extents.
bool bodyMassProps(BODY* body, MvMassProperties& properties, double accuracy, double* achievedAccuracy = nullptr);
// For a sheet in the plane z = 0. Fills all but the perimeter, the area and the extents.
bool regionAreaProps(BODY* body, MvAreaProperties& properties);
