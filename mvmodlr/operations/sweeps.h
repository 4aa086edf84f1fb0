#pragma once

// Bodies swept from a profile entity along a path entity. With `recordTransforms` the options receive the coordinate
// systems of the two, and whatever the alignment moves is moved in the host as well.

#include "kernel/topology.h"
#include "operations/sweep_alignment.h"
#include "runtime/owned.h"

// `result` is null after a failure.
Mvad::ErrorStatus sweepFromEntities(MvDbEntity* profile, MvDbEntity* path, MvDbSweepOptions& options, bool solid,
                                    bool recordTransforms, Owned<BODY>& result);

// The systems of the profile at its base point, and of the path at the end that the options choose. A path that has a
// system in the options keeps its axes.
void computeSweepEntityTransforms(const MvDbEntity& profile, const MvDbCurve& path, const MvDbSweepOptions& options,
                                  const MvGePoint3d& basePoint, MvGeMatrix3d& profileSystem, MvGeMatrix3d& pathSystem);

// The size that a scale factor multiplies. A sweep scales by offsetting its outline, which is exact for a circle.
double profileSizeForScale(const MvDbEntity* profile, const MvGePoint3d& basePoint);

// False when the options ask for no alignment.
bool applySweepAlignment(SweepAlignment& record, MvDbEntity& profile, MvDbCurve& path, BODY* profileBody,
                         BODY* pathBody, const MvDbSweepOptions& options, bool recordTransforms);
