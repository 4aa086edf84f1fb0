#pragma once

// The kernel's side of a sweep under the host's options, once profile and path are in place. The meeting points are
// the path's start and end, followed by the point in which it meets the profile if there is one.

#include "kernel/sweep.h"
#include "kernel/topology.h"
#include "mv/db/curve.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/arrays.h"
#include "runtime/owned.h"

// Sweeps the profile in place. Only a scaled sweep without a draft law, not even an empty one, makes a new body: that
// one is lofted. A failure of the kernel's sweep is shown to the user.
Mvad::ErrorStatus sweepAlongPathWithOptions(BODY* profileBody, const MvGeMatrix3d& placement, BODY* pathBody,
                                            const MvDbCurve& path, const MvGePoint3dArray& meetingPoints,
                                            const MvDbSweepOptions& options, bool meets, bool solid,
                                            Owned<BODY>& newBody, const MvString* draftLaw);

// Without meeting points the options keep the kernel's defaults, apart from the rails.
sweep_options setupPathSweepOptions(const MvDbSweepOptions& options, const MvGePoint3dArray& meetingPoints,
                                    const MvDbCurve& path, BODY* pathBody);

// With `allowPortion` a twisted or scaled sweep runs from the profile to the reference point only.
sweep_options makeSweepOptions(const MvDbSweepOptions& options, const SPAposition& reference, bool allowPortion);
