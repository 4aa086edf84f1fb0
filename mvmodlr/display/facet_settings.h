#pragma once

#include <cstdint>

#include "kernel/refinement.h"

// What the renderer makes the kernel's refinement from.
struct FacetSettings {
  AF_ADJUST_MODE adjustMode = AF_ADJUST_NONE;
  AF_GRID_MODE gridMode = AF_GRID_INTERIOR;
  AF_TRIANG_MODE triangMode = AF_TRIANG_ALL;
  double surfaceTol = -1;
  double normalTol = 15;  // degrees
  double maxEdgeLength = 0;
  double gridAspectRatio = 0;
  uint32_t maxGridLines = 512;
  uint32_t minUGridLines = 0;
  uint32_t minVGridLines = 0;
  bool resolutionEnabled = true;  // whether the host's facet resolution counts

  bool operator==(const FacetSettings&) const = default;
};

// The settings of every body's display. There is no lock: the host changes them between draws.
inline constinit FacetSettings defaultFacetSettings;

inline FacetSettings* getFacetSettings() { return &defaultFacetSettings; }
inline void initFacetSettings(FacetSettings& settings) { settings = {}; }
