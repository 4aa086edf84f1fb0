#pragma once

#include "kernel/topology.h"

// Each constructor makes an edge without an owner, with a curve and vertices of its own; null on failure. A closed
// edge has one vertex, and an edge no longer than SPAresabs is refused.

outcome api_mk_ed_line(const SPAposition& start, const SPAposition& end, EDGE*& edge);

// Counter-clockwise about the normal from one polar angle to the other, at most once round.
outcome api_mk_ed_ellipse(const SPAposition& centre, const SPAunit_vector& normal, const SPAvector& major_axis,
                          double radius_ratio, double start_angle, double end_angle, EDGE*& edge);

// Counter-clockwise about the normal; the whole circle when the ends are one point.
outcome api_curve_arc_center_edge(const SPAposition& centre, const SPAposition& start, const SPAposition& end,
                                  const SPAunit_vector& normal, EDGE*& edge);

outcome api_mk_ed_bs3_curve(const bs3_curve& spline, EDGE*& edge);

// Takes the knots as `bs3_curve_from_ctrlpts` does, or with each end knot counted once less.
outcome api_mk_ed_int_ctrlpts(bs_curve_data data, double knot_tolerance, EDGE*& edge);

// Over the curve's `param_range()`, which must be finite.
outcome api_make_edge_from_curve(const curve& source, EDGE*& edge);

// A copy of any edge, in world coordinates.
outcome api_edge(EDGE* source, EDGE*& copy);

// Appends new edges for the stretches between the corners of the edge's curve; none when it has no corner.
outcome api_split_edge_at_disc(const EDGE* edge, ENTITY_LIST& pieces);

// These two follow the edge's direction, in its body's own space.
outcome api_get_curve_ends(const EDGE* edge, SPAposition& start, SPAposition& end);
// `start` and `end` are curve parameters, not polar angles.
outcome api_get_ellipse_parameters(const EDGE* edge, SPAposition& centre, SPAunit_vector& normal, SPAvector& major_axis,
                                   double& radius_ratio, double& start, double& end);
