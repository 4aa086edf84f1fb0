#pragma once

#include "kernel/topology.h"

// Covering puts a double-sided planar face into each space that edges enclose. Edges join at their ends only, within
// SPAresabs, and may lie in several planes. With `nest`, an outline inside a face is a hole in it and one inside a hole
// an island; without, each outline is covered whole. Edges that bound nothing, repeat another, or belong to an outline
// that is not flat or crosses itself stay uncovered; with `nest`, outlines that cross each other leave all so.
// The sheet is null when nothing was covered.

// Takes over the edges, which must have no owner: each is used up or appended to `uncovered`. A face looks along the
// normal of the circle or ellipse that is its outline, and otherwise upwards.
outcome api_cover_planar_edges(const ENTITY_LIST& edges, BODY*& sheet, ENTITY_LIST& uncovered, bool nest);

// The same for wire bodies, which are deleted on success; `uncovered` receives edges in world coordinates. The
// outermost wire of a plane runs counter-clockwise about the normal of its faces.
outcome api_cover_planar_wires(const ENTITY_LIST& wires, BODY*& sheet, ENTITY_LIST& uncovered, bool nest = true);

// Covers edges that do not join cleanly: gaps up to `gap` are closed, edges up to `shortest` left out, and an edge
// is cut where another ends on it. The edges are left as they are. It fails, rather than leave an outline open, when
// one of the outlines that the edges close cannot be covered.
outcome api_heal_edges_to_regions(const ENTITY_LIST& edges, double gap, double shortest, BODY*& sheet,
                                  bool nest = true);

// Whether a loop of a planar face is its outline rather than a hole.
outcome api_loop_external(const LOOP* loop, bool& external);
