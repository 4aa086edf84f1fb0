#pragma once

// Several shapes in one SAT or SAB stream.

#include "mv/db/modeler_creator.h"

// Appends a geometry for each body; one geometry when there is no stream, no data or no body. A failure appends
// nothing.
Mvad::ErrorStatus readGeometriesFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream, bool kernelReads);

// Up to the first null geometry.
Mvad::ErrorStatus writeGeometriesToSat(const MvModelerGeometryArray& geometries, MvStreamBuf* stream,
                                       SatVersionWord word, bool kernelWrites);

// With their colours and their drawing's units. Entities that hold no shape are left out.
Mvad::ErrorStatus writeEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream, SatVersionWord word);
