/*
 * drawEdge picks a primitive by the type of the edge's curve: circle or arc, ellipse, spline, and
 * a straight chord for anything else. The functions for whole bodies differ in how they walk the
 * topology, by edge, by wire or by loop, and set a selection marker before each edge. An edge is
 * drawn in reverse when its coedge runs against the curve, so the output follows the wire or loop.
 */
#include "display/edge_drawing.h"

#include <array>

#include "display/trait_scopes.h"
#include "geometry/conversions.h"
#include "geometry/native_curves.h"
#include "geometry/subent_index.h"
#include "kernel/query.h"
#include "mv/gi/curve_drawing.h"

namespace {

// Works on its own copy, so the caller's curve keeps its direction.
template <class Curve>
Curve directed(Curve curve, bool reversed) {
  if (reversed) curve.reverseParam();
  return curve;
}

void drawCircularArc(const MvGeConicArc3d& arc, MvGiGeometry& geometry) {
  // The start vector is the major axis turned to the start angle. An arc from 30 to 120 degrees
  // starts at 30 and sweeps 90.
  const MvGeVector3d startVector = MvGeVector3d(arc.majorAxis()).rotateBy(arc.startAng(), arc.normal());
  geometry.circularArc(arc.center(), arc.majorRadius(), arc.normal(), startVector, arc.endAng() - arc.startAng());
}

void drawCircularEdge(const EDGE* edge, bool reversed, MvGiGeometry& geometry) {
  const MvGeCircArc3d arc = circularArcOf(edge);
  // A full circle is drawn without regard to `reversed`.
  if (isFullTurn(edge)) {
    geometry.circle(arc.center(), arc.radius(), arc.normal());
  } else {
    drawCircularArc(directed(arc, reversed), geometry);
  }
}

void drawEllipticalIsoline(const MvGeEllipArc3d& arc, MvGiCommonDraw& draw) {
  constexpr double kAngleTol = 1e-8;
  if (!arc.isCircular()) {
    // Only a true ellipse is sampled, with a deviation taken at its centre; a circular one still
    // goes out as an exact circle or arc.
    mvgiDrawSampled(draw.rawGeometry(), arc, draw.deviation(MvGiDeviationType::kForCurve, arc.center()));
  } else if (arc.endAng() - arc.startAng() + kAngleTol >= kTwoPi) {
    draw.rawGeometry().circle(arc.center(), arc.majorRadius(), arc.normal());
  } else {
    drawCircularArc(arc, draw.rawGeometry());
  }
}

void drawMarkedEdge(const EDGE* edge, int position, bool reversed, MvGiCommonDraw& draw) {
  // Markers count from 1, so position 0 gets index 1. The marker has to be set first, as it
  // applies to what is drawn after it.
  draw.subEntityTraits().setSelectionMarker(gsMarkerOf(MvDb::kEdgeSubentType, position + 1));
  drawEdge(edge, reversed, draw);
}

// An edge without a coedge is drawn in its own direction.
bool runsAgainstCurve(const COEDGE* coedge) { return coedge && coedge->opposes_curve(); }

}  // namespace

void drawEdge(const EDGE* edge, bool reversed, MvGiCommonDraw& draw, bool isoline) {
  // Lives until the function returns, so the colour covers whichever primitive is drawn below.
  const FaceColorScope color(edge, draw.subEntityTraits());
  if (is_circular_edge(edge)) {
    drawCircularEdge(edge, reversed, draw.rawGeometry());
  } else if (is_elliptical_edge(edge)) {
    const MvGeEllipArc3d arc = directed(ellipticalArcOf(edge), reversed);
    // `isoline` changes ellipses and splines only; circles and straight edges look the same either
    // way.
    isoline ? drawEllipticalIsoline(arc, draw) : mvgiDrawEllipArc(draw.rawGeometry(), arc);
  } else if (is_intcurve_edge(edge)) {
    drawNurbsCurve(draw, directed(nurbCurveOf(edge), reversed), isoline);
  } else {
    drawStraightEdge(edge, reversed, draw);
  }
}

void drawStraightEdge(const EDGE* edge, bool reversed, MvGiCommonDraw& draw) {
  // An edge without end points draws nothing.
  if (!hasEndPoints(edge)) return;
  std::array ends{toHost(edge->start_pos()), toHost(edge->end_pos())};
  if (reversed) std::swap(ends[0], ends[1]);
  draw.rawGeometry().polyline(ends);
}

void drawNurbsCurve(MvGiCommonDraw& draw, const MvGeNurbCurve3d& curve, bool sampled) {
  if (sampled) {
    mvgiDrawSampled(draw.rawGeometry(), curve, draw.deviation(MvGiDeviationType::kForCurve, curve.startPoint()));
  } else if (dynamic_cast<MvGiViewportDraw*>(&draw)) {
    DbNurbsUtils::nurbsCurveGiViewport(draw.rawGeometry(), curve);
  } else {
    DbNurbsUtils::nurbsCurveGiWorld(draw.rawGeometry(), curve);
  }
}

void drawAllEdges(const BODY* body, MvGiCommonDraw& draw) {
  int position = 0;
  for (const EDGE* edge : entities_of<EDGE>(body)) drawMarkedEdge(edge, position++, false, draw);
}

void drawWireEdges(ENTITY* entity, MvGiCommonDraw& draw) {
  const std::vector<WIRE*> wires = entities_of<WIRE>(entity);
  // Edges are numbered over the whole entity and not within each wire, so two wires cannot give
  // the same marker to different edges.
  ENTITY_LIST edges;
  if (wires.empty() || !api_get_edges(entity, edges).ok()) return;
  for (const WIRE* wire : wires) {
    for (const EDGE* edge : entities_of<EDGE>(wire)) {
      drawMarkedEdge(edge, edges.lookup(edge), runsAgainstCurve(edge->coedge()), draw);
    }
  }
}

void drawLoopEdges(BODY* body, MvGiCommonDraw& draw) {
  ENTITY_LIST edges;
  api_get_edges(body, edges);
  for (const LOOP* loop : entities_of<LOOP>(body)) {
    for (const COEDGE* coedge : loop->coedges()) {
      // An edge shared by two loops gets the same marker both times, but its direction comes from
      // each loop's own coedge. Coedges without an edge are skipped.
      if (const EDGE* edge = coedge->edge()) drawMarkedEdge(edge, edges.lookup(edge), runsAgainstCurve(coedge), draw);
    }
  }
}
