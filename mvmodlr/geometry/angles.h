#pragma once

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double x);

// The angle moved by whole turns to within half a turn of the reference.
double angleNearReference(double angle, double reference);

// The polar angle, as MvDbEllipse takes it, of the point at the ellipse's parameter t, in the same turn as t. The
// ratio is the minor radius over the major.
double ellipseParamFromAngle(double t, double ratio);

// Maps a display resolution from 0.01 to 10 to the facets' normal tolerance in degrees. False outside that range,
// with the level left alone.
bool logScaleLevel(double x, double& level);
