#pragma once

// Rows and columns of a spline's control points. A line of the net has one index in the direction named: a row for u,
// a column for v.

#include <optional>

#include "kernel/bs3_surface.h"
#include "mv/db/modeler_types.h"
#include "mv/db/nurb_surface_data.h"

inline bs_direction toKernel(SurfaceDirection direction) { return direction == SurfaceDirection::kU ? bs_u : bs_v; }

inline bool isInNet(const bs3_surface& source, int i, int j) {
  return i >= 0 && i < bs3_surface_ncu(source) && j >= 0 && j < bs3_surface_ncv(source);
}

struct NetLine {
  MvGePoint3dArray points;
  MvDoubleArray weights;
};

// The weights of a surface that is not rational are 1.
NetLine netLineOf(const bs3_surface& source, SurfaceDirection direction, int index);

// The line that a knot of full multiplicity would put on the surface at that parameter. Empty where no knot can be
// added.
NetLine isoLineOf(const bs3_surface& source, SurfaceDirection direction, double param);

// The data with a new knot, and the line between the two whose first points lie on either side of it. Nothing where no
// knot can be added. Throws eInvalidInput for a line that is too short, and eModelingFailure when it has no place.
std::optional<MvNurbSurfaceData> withLineInserted(const bs3_surface& source, SurfaceDirection direction, double param,
                                                  const NetLine& line);

// The data without that line and a knot near it; a single span loses a degree. Nothing for an index outside the net.
std::optional<MvNurbSurfaceData> withLineRemoved(const bs3_surface& source, SurfaceDirection direction, int index);
