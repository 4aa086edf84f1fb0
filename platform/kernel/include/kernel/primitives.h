#pragma once

#include <span>

#include "kernel/topology.h"

// The solids are centred on the origin, half their height on either side, with z as their axis. Sizes must be
// positive; only a top radius may be zero. On failure `body` is null.

outcome api_body(BODY*& body);
outcome api_make_cuboid(double x, double y, double z, BODY*& body);
// `top` is the radius of the top along x.
outcome api_make_frustum(double height, double x_radius, double y_radius, double top, BODY*& body);
// The corners of the base lie on the ellipse of the two radii, the first on the x axis.
outcome api_make_pyramid(double height, double x_radius, double y_radius, double top, int sides, BODY*& body);
outcome api_make_sphere(double radius, BODY*& body);
// A minor radius above the major gives the outer part of the self-crossing torus.
outcome api_make_torus(double major, double minor, BODY*& body);

// A single-sided face without an owner.
outcome api_make_planar_disk(const SPAposition& centre, const SPAunit_vector& normal, double radius, FACE*& disk);

// Straight edges from point to point, closed when the last is the first. One point gives a wire of one vertex.
outcome api_make_wire(std::span<const SPAposition> points, BODY*& body);
