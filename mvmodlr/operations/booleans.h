#pragma once

// A subtraction is the blank less the tool. Where the operands are Owned, success leaves the result in the blank and
// consumes the tool, and a failure leaves both as they were.

#include <vector>

#include "kernel/topology.h"
#include "mv/db/entity.h"
#include "mv/db/modeler_types.h"
#include "runtime/owned.h"

// What a boolean leaves when nothing remains.
inline bool isEmptyBody(const BODY& body) { return !body.lump() && !body.wire(); }

// At the kernel's current tolerance, or at the given one.
Mvad::ErrorStatus booleanPlain(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank);
Mvad::ErrorStatus booleanWithTolerance(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank,
                                       double tolerance);

// For two open sheets. A subtraction goes face by face.
Mvad::ErrorStatus booleanSheets(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank);

// In the way and at the tolerance that suit the operands, and after a failure once more at a coarse tolerance.
Mvad::ErrorStatus booleanWithRetry(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank);

// Keeps both operands and adds the result to `results`. When that is empty, the curves along which the operands touch
// are appended instead, and eNotApplicable says that there are none. A failure is shown to the user.
Mvad::ErrorStatus booleanToEntityList(BooleanOperation operation, BODY* tool, BODY* blank, OwnedEntityList& results,
                                      MvDbEntityArray& curves);

// A copy of each face as a body of its own; false when one cannot be made.
bool splitSheetIntoFaceSheets(BODY* body, std::vector<Owned<BODY>>& sheets);
