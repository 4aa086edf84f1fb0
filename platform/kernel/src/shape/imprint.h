#pragma once

#include "shape/twin.h"

namespace kernel {

// Splits the body's faces and edges where the tool, which lies in the body's own space, meets them. `blank` is a twin
// of the body. Raises, with nothing changed, when the tool leaves no mark.
void imprint(BODY* body, const Twin& blank, const Twin& tool);

}  // namespace kernel
