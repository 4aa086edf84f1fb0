#pragma once

// Positions closer than this are one position. Each thread has its own value.
extern thread_local double SPAresabs;

// How closely an approximating spline follows the true curve or surface. Each thread has its own value.
extern thread_local double SPAresfit;

// Directions that differ by less than this are one direction.
inline constexpr double SPAresnor = 1e-10;
