#pragma once

#include <string>

#include "mv/rx/status.h"

// Reads the bytes as SAT or SAB data, then checks, measures, draws and saves whatever was accepted. Answers the
// status of the reading; the later steps may fail as they please.
Mvad::ErrorStatus useStoredData(const std::string& bytes);
