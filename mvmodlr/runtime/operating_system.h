#pragma once

#include <cstdint>

#include "mv/rx/module.h"
#include "mv/rx/string.h"

// The file from which this module was loaded.
MvString modulePath(MvModuleHandle handle);

// The smaller of the address space and the physical memory plus swap space, in bytes; 0 when the system does not say.
uint64_t getTotalMemory();

// What getTotalMemory answered when the module was loaded.
extern const uint64_t memoryCeiling;
