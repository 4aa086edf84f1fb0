#pragma once

#include <vector>

#include "kernel/topology.h"

// A place where two curves come within SPAresabs of each other. A touch is one place.
struct curve_curve_int {
  SPAposition int_point;
  double param1 = 0;
  double param2 = 0;
  bool coincident = false;  // an end of a stretch that the curves share
};

// These fill `found` in order along the first edge, with points in the world and the edges' own parameters.

// Unless `bounded`, the edges stand for their whole curves, and curves that are one have no intersection.
outcome api_intersect_curves(const EDGE* first, const EDGE* second, bool bounded, std::vector<curve_curve_int>& found);
inline outcome api_inter_ed_ed(const EDGE* first, const EDGE* second, std::vector<curve_curve_int>& found) {
  return api_intersect_curves(first, second, true, found);
}
// The vertex of a closed edge does not count.
outcome api_ed_self_inters(const EDGE* edge, std::vector<curve_curve_int>& found);

struct curve_surf_int {
  SPAposition int_point;
  double param = 0;
  SPApar_pos surf_param;
};

// Where the curve, over its `param_range()`, meets the surface within a finite box. A stretch that lies in the
// surface gives no point.
std::vector<curve_surf_int> int_cur_sur(const curve& path, const surface& target, const SPAbox& region);

// The points, in the world and in order along the edge's curve, where the edge meets the face or its boundary.
outcome api_edfa_int(const EDGE* edge, FACE* face, std::vector<SPAposition>& points);
