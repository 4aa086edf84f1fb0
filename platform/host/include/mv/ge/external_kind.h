#pragma once

#include <cstdint>

namespace MvGe {

// What the untyped pointer of an external curve or surface points to.
enum ExternalEntityKind : uint32_t { kAcisEntity = 0, kExternalEntityUndefined = 1 };

}  // namespace MvGe
