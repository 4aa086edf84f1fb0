#pragma once

// To be called from a debugger, or from code under investigation.

#include <cstdint>

#include "mv/rx/string.h"

class ENTITY;
class FACE;

// As SAT text of version 7.0.
bool saveEntityToSatFile(ENTITY* entity, const MvString& path);

// Writes the face and then, loop by loop, each coedge with all that hangs on it.
void dumpFaceTopology(const FACE* face, const char* path);

struct DebugTimer {
  uint32_t ticks = 0;
};

DebugTimer& debugTimerStart(DebugTimer& timer);
uint32_t debugTimerRestart(DebugTimer& timer);
// Shows the ticks since the start.
void debugTimerReport(const DebugTimer& timer, const char* name);
