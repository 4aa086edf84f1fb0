#pragma once

#include "kernel/save_restore.h"
#include "mv/acis/sat_version.h"
#include "mv/rx/status.h"

class MvStreamBuf;

// The form and version of the data at the stream's position, which stays where it is; 0 for a stream too short to tell.
SatVersionWord readSatHeader(MvStreamBuf* stream);

// The version in which data that came in this version is written again when the caller leaves it open. Versions
// between 7.0 and 208.0 are read but cannot be written, so what came in one of them goes out as 7.0, which their
// readers take; asked for, they are refused.
SatVersionWord storedVersionToWrite(SatVersionWord stored);

// Whether data of this version goes through the host's data layer instead of straight to or from the kernel.
bool isConvertibleSatVersion(SatVersionWord word, bool kernelWrites);

// Writes the whole source to the destination in the target form and rewinds the destination.
bool reencodeSatStream(MvStreamBuf* source, SatVersionWord target, MvStreamBuf* destination);

// Appends the entities of the whole stream, which the caller then owns. A word of 0 asks for detection. An empty stream
// holds no entities. Data that cannot be restored answers false and leaves `entities` and `info` as they were.
bool restoreEntitiesFromStream(ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo& info);

// Writes the entities and rewinds the stream. A word without a version means 7.0. With `kernelWrites` false the host's
// data layer writes the final form. Answers eModelingFailure when the kernel fails and eInvalidStoredData when the
// conversion does; an exception of the stream passes on.
Mvad::ErrorStatus writeEntitiesToStream(const ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word,
                                        FileInfo info, bool kernelWrites);

// Whether writeEntitiesToStream succeeded.
bool saveEntitiesToStream(const ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo info,
                          bool kernelWrites);
