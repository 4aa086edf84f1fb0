#pragma once

#include "mv/ge/tolerance.h"

// How far a point may be from a curve or a plane and still lie on it: as far as the modeler lets it.
inline constexpr MvGeTol kIncidenceTol(1e-8, MvGeContext::gTol.equalVector());
