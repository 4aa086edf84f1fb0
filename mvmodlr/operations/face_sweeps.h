#pragma once

// Pulls planar faces out of a solid or pushes them in. Each face is swept into a solid, which is added to a copy of the
// body or taken from it. Ids that name no planar face are passed over, and eInvalidInput says that none did. `result`
// is null after a failure.

#include "geometry/subent_index.h"
#include "kernel/topology.h"
#include "mv/db/curve.h"
#include "operations/path_extrusion.h"
#include "runtime/owned.h"

// Outwards for a positive distance. A positive taper narrows the boss or the pocket.
Mvad::ErrorStatus sweepFacesByDistance(BODY* body, const SubentIndex& index, const MvDbSubentIdArray& faceIds,
                                       double distance, double taper, Owned<BODY>& result);
Mvad::ErrorStatus sweepFacesAlongPath(BODY* body, const SubentIndex& index, const MvDbSubentIdArray& faceIds,
                                      const MvDbEntity* path, Owned<BODY>& result);

// These two sweep a sheet made of the face. `reversed` tells that the path leads into the face's material.
Mvad::ErrorStatus sweepFaceAlongPathCurve(BODY* sheet, FACE* face, const MvDbCurve& path, bool& reversed);
Mvad::ErrorStatus sweepFaceAlongPathCurves(BODY* sheet, FACE* face, const MvDbCurve& path,
                                           const MvDbEntityArray& segments, double draft, bool& reversed);

// Brings the path to the face's centroid. `normal` is the face's outward one, in the world.
PathOffset planarFaceOffsetToPath(FACE* face, const MvDbCurve& path, SPAunit_vector& normal);
