/*
 * Builds the face of a patch from its four boundary edges, on an analytic surface or on a fitted
 * spline. faceOf takes the surface that analyticSurfaceOf found, or null for a spline. On curved
 * surfaces and splines, curvedFace fits a parameter curve to each side and attaches it to the
 * edge, while planes go through planarFaceOf without any. Both ways end in bounded, which makes
 * the wires and then widens tolerances. Edges are shared shapes, so these changes also reach other
 * faces that use them.
 */
#include "sweep/patch_face.h"

#include <algorithm>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Pln.hxx>

#include "kernel/math.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "sweep/analytic_fit.h"
#include "sweep/chain.h"
#include "sweep/spline_fit.h"

// Places in a surface's parameter space are held as points with z = 0.
namespace kernel::sweep {
namespace {

// analyticSides finds stored places by this same count, so sampling and lookup must agree on it.
constexpr int kSideSamples = 32;

// The last section and the first rail run backwards: the last section at 0.25 is the place (0.75,
// 1).
gp_XYZ placeOnSide(Side side, double t) {
  const std::array<gp_XYZ, 4> corners = {gp_XYZ(0, 0, 0), gp_XYZ(1, 0, 0), gp_XYZ(1, 1, 0), gp_XYZ(0, 1, 0)};
  return lerp(corners[side], corners[(side + 1) % 4], t);
}

// The parameters of a point on a cylinder, cone, sphere or torus that are nearest to `near`.
gp_XYZ placeOf(const GeomAdaptor_Surface& surface, const gp_XYZ& point, const gp_XYZ& near) {
  double u = 0, v = 0;
  switch (surface.GetType()) {
    case GeomAbs_Cylinder: ElSLib::Parameters(surface.Cylinder(), point, u, v); break;
    case GeomAbs_Cone: ElSLib::Parameters(surface.Cone(), point, u, v); break;
    case GeomAbs_Sphere: ElSLib::Parameters(surface.Sphere(), point, u, v); break;
    default: ElSLib::Parameters(surface.Torus(), point, u, v);
  }
  // Where the surface does not move with u, as at a pole, the computed angle means nothing and
  // that of `near` is kept. Elsewhere u shifts by whole periods: 0.1 near 6.2 becomes 6.383.
  const bool onAxis = surface.DN(u, v, 1, 0).Magnitude() <= contactTolerance();
  return {onAxis ? near.X() : nearest_in_period(u, near.X(), SPA_2PI),
          surface.IsVPeriodic() ? nearest_in_period(v, near.Y(), SPA_2PI) : v, 0};
}

using Boundary = std::array<std::vector<gp_XYZ>, 4>;

std::vector<gp_XYZ> joined(const Boundary& sides) {
  std::vector<gp_XYZ> all;
  for (const std::vector<gp_XYZ>& side : sides) all.insert(all.end(), side.begin(), side.end());
  return all;
}

Boundary withinFirstPeriod(Boundary boundary, const GeomAdaptor_Surface& surface) {
  const gp_XYZ middle = average(joined(boundary));
  // A single shift for the whole boundary adds no jumps. A mean u of -1 goes up one period to
  // 5.283, the value nearest to pi.
  const gp_XYZ shift(nearest_in_period(middle.X(), SPA_PI, SPA_2PI) - middle.X(),
                     surface.IsVPeriodic() ? nearest_in_period(middle.Y(), SPA_PI, SPA_2PI) - middle.Y() : 0, 0);
  for (std::vector<gp_XYZ>& side : boundary) {
    for (gp_XYZ& place : side) place += shift;
  }
  return boundary;
}

// The boundary of a patch in the parameters of its surface, side by side, without jumps by a period. It follows a
// track just inside the patch, which passes a pole at a distance.
Boundary boundaryPlaces(const Patch& patch, const GeomAdaptor_Surface& surface) {
  Boundary places;
  gp_XYZ track;
  for (Side side : kSides) {
    for (const gp_XYZ& at : sample([&](double t) { return placeOnSide(side, t); }, kSideSamples)) {
      const gp_XYZ inside = lerp(at, gp_XYZ(0.5, 0.5, 0), 0.01), point = patch.point(at.X(), at.Y());
      // The track is carried over from one side to the next, so the whole boundary stays
      // continuous and not just each side.
      track = placeOf(surface, patch.point(inside.X(), inside.Y()), track);
      places[side].push_back(placeOf(surface, point, track));
    }
  }
  // At a pole the angle is that of the side that leads there.
  for (Side side : kSides) {
    for (const auto& [end, next] : {std::pair(0, 1), std::pair(kSideSamples, kSideSamples - 1)}) {
      places[side][end] = placeOf(surface, sideOf(patch, side)(double(end) / kSideSamples), places[side][next]);
    }
  }
  return withinFirstPeriod(places, surface);
}

// A parameter curve over an edge's range from a function that runs as the oriented edge does.
Handle(Geom2d_Curve) parameterCurve(const TopoDS_Edge& edge, const CurveFunction& place) {
  // A parameter curve follows the edge's own direction whatever its orientation, so for a reversed
  // edge the function is read backwards.
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  const Handle(Geom_BSplineCurve) flat = fitCurve([&](double t) { return place(reversed ? 1 - t : t); }, {}, 2e-9);
  double first = 0, last = 1;
  if (!BRep_Tool::Degenerated(edge)) BRep_Tool::Range(edge, first, last);

  const gp_Vec2d step((flat->EndPoint().X() - flat->StartPoint().X()) / (last - first),
                      (flat->EndPoint().Y() - flat->StartPoint().Y()) / (last - first));
  // A straight image at unit speed can be an exact line, whose parameter is its length. On a
  // cylinder, a straight edge along the axis with the range 0 to 5 has the step (0, 1). Shifting
  // back by `first` puts the start at that parameter.
  if (flat->NbPoles() == 2 && std::abs(step.Magnitude() - 1) < 1e-10) {
    return new Geom2d_Line(gp_Pnt2d(flat->StartPoint().X(), flat->StartPoint().Y()).Translated(step * -first), step);
  }
  TColStd_Array1OfReal knots = flat->Knots();
  // The fit runs from 0 to 1 but must share the edge's range: over 2 to 6, a knot at 0.25 moves to
  // 3.
  for (double& knot : knots) knot = std::lerp(first, last, knot);
  flat->SetKnots(knots);
  return GeomAPI::To2d(flat, gp_Pln());
}

// Needs an edge with a curve in space, so not a degenerate one. Swapping the ends makes 0 to 1
// follow the orientation.
CurveFunction traced(const TopoDS_Edge& edge) {
  CurveSpan span;
  span.curve = BRep_Tool::Curve(edge, span.first, span.last);
  if (edge.Orientation() == TopAbs_REVERSED) std::swap(span.first, span.last);
  return [span](double t) { return span.point(t); };
}

std::array<CurveFunction, 4> analyticSides(const Patch& patch, const GeomAdaptor_Surface& surface,
                                           const std::array<TopoDS_Edge, 4>& edges) {
  const Boundary places = boundaryPlaces(patch, surface);
  std::array<CurveFunction, 4> sides;
  for (Side side : kSides) {
    if (BRep_Tool::Degenerated(edges[side])) {
      // A pole has no curve to trace. Its side runs straight from the end of the side before to
      // the start of the one after, across the angle between them.
      sides[side] = [from = places[(side + 3) % 4].back(), to = places[(side + 1) % 4].front()](double t) {
        return lerp(from, to, t);
      };
    } else {
      // The place comes from the edge's own curve; the stored one nearest in t just settles the
      // period. The surface is held by reference and must outlive the function.
      sides[side] = [&surface, near = places[side], point = traced(edges[side])](double t) {
        return placeOf(surface, point(t), near[std::lround(t * kSideSamples)]);
      };
    }
  }
  return sides;
}

// Widens the tolerances of an edge and its vertices to take in its image on a face.
void cover(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  constexpr int kSteps = 66;
  const BRepAdaptor_Curve image(edge, face), own(edge);
  double widest = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = std::lerp(image.FirstParameter(), image.LastParameter(), double(i) / kSteps);
    const gp_Pnt wanted = BRep_Tool::Degenerated(edge) ? BRep_Tool::Pnt(TopExp::FirstVertex(edge)) : own.Value(t);
    widest = std::max(widest, image.Value(t).Distance(wanted));
  }
  // Doubling leaves room for what happens between the samples. Vertices get twice as much again,
  // since a vertex's tolerance must not be below that of its edges.
  BRep_Builder().UpdateEdge(edge, 2 * widest);
  for (const TopoDS_Vertex& vertex : verticesOf(edge)) BRep_Builder().UpdateVertex(vertex, 4 * widest);
}

TopoDS_Face bounded(const Handle(Geom_Surface) & surface, const std::vector<std::vector<TopoDS_Edge>>& loops) {
  const BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, surface, Precision::Confusion());
  for (const std::vector<TopoDS_Edge>& loop : loops) {
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (const TopoDS_Edge& edge : loop) builder.Add(wire, edge);
    // This sets a flag and checks nothing, so the edges must already join end to end.
    wire.Closed(true);
    builder.Add(face, wire);
    for (const TopoDS_Edge& edge : loop) cover(edge, face);
  }
  return face;
}

TopoDS_Face curvedFace(const Handle(Geom_Surface) & surface, std::array<TopoDS_Edge, 4> edges,
                       const std::array<CurveFunction, 4>& sides) {
  std::array<Handle(Geom2d_Curve), 4> curves;
  Boundary boundary;
  for (Side side : kSides) {
    // Fitted before the edges are turned round below, because the fit reads the orientation that
    // the sides were made for.
    curves[side] = parameterCurve(edges[side], sides[side]);
    boundary[side] = sample(sides[side], 8);
  }
  // A patch that runs clockwise on its surface faces the other way.
  const bool reversed = areaVector(joined(boundary)).Z() < 0;
  if (reversed) std::ranges::for_each(edges, &TopoDS_Edge::Reverse);

  const BRep_Builder builder;
  for (Side side : kSides) {
    const int opposite = (side + 2) % 4;
    if (!edges[side].IsSame(edges[opposite])) {
      // The tolerance is left at 0 here, as the real gap is measured in cover once the face
      // exists.
      builder.UpdateEdge(edges[side], curves[side], surface, {}, 0);
    } else if (edges[side].Orientation() == TopAbs_FORWARD) {
      // A seam takes both curves in one call, the one for its forward use first. Its reversed use
      // is passed over, so the pair is set once.
      builder.UpdateEdge(edges[side], curves[side], curves[opposite], surface, {}, 0);
    }
    if (BRep_Tool::Degenerated(edges[side])) builder.Range(edges[side], 0, 1);
  }
  // With each edge turned, the list has to be turned too, or the loop would not run end to end.
  if (reversed) std::ranges::reverse(edges);
  const TopoDS_Face face = bounded(surface, {{edges.begin(), edges.end()}});
  return reversed ? TopoDS::Face(face.Reversed()) : face;
}

gp_XYZ areaOfLoop(const std::vector<TopoDS_Edge>& loop) {
  std::vector<gp_XYZ> polygon;
  for (const TopoDS_Edge& edge : loop) {
    for (const gp_XYZ& point : sample(traced(edge), 16)) polygon.push_back(point);
  }
  return areaVector(polygon);
}

// A plane needs neither poles nor seams; without its seam a ring has two loops.
TopoDS_Face flatFace(const std::array<TopoDS_Edge, 4>& edges) {
  // On a ring, two opposite sides are one seam edge and each side left is a loop of its own: a
  // flat washer gives two circles.
  const bool ring = edges[0].IsSame(edges[2]) || edges[1].IsSame(edges[3]);
  std::vector<std::vector<TopoDS_Edge>> loops;
  for (Side side : kSides) {
    if (BRep_Tool::Degenerated(edges[side]) || edges[side].IsSame(edges[(side + 2) % 4])) continue;
    if (ring || loops.empty()) loops.emplace_back();
    loops.back().push_back(edges[side]);
  }
  require(!loops.empty(), GEOMETRY_DEGENERATE, "a face folds back on itself");
  // planarFaceOf takes the first loop as the outline, so the largest goes first.
  std::ranges::sort(loops, std::greater(), [](const auto& loop) { return areaOfLoop(loop).Modulus(); });
  return planarFaceOf(loops);
}

}  // namespace

CurveFunction sideOf(const Patch& patch, Side side) {
  // Holds the patch by reference, so the patch must outlive the function.
  return [&patch, side](double t) {
    const gp_XYZ at = placeOnSide(side, t);
    return patch.point(at.X(), at.Y());
  };
}

Breaks breaksOf(const Patch& patch, Side side) {
  const Breaks& breaks = side == kFirstSection || side == kLastSection ? patch.uBreaks : patch.vBreaks;
  // The last two sides run backwards, so a break at 0.3 becomes 0.7.
  return side < kLastSection ? breaks : breaksWithin(breaks, 1, 0);
}

Handle(Geom_ElementarySurface) analyticSurfaceOf(const Patch& patch, double tolerance) {
  Handle(Geom_ElementarySurface) surface = recogniseSurface(patch.point, tolerance);
  if (!surface || surface->IsKind(STANDARD_TYPE(Geom_Plane))) return surface;

  const Boundary places = boundaryPlaces(patch, GeomAdaptor_Surface(surface));
  SPApar_box box;
  for (Side side : kSides) {
    // A side that stays at one point is a pole, whose angles say nothing of the patch's extent.
    // The second place is part-way along because a closed side ends where it starts.
    if (distance(sideOf(patch, side)(0), sideOf(patch, side)(0.43)) <= contactTolerance()) continue;
    for (const gp_XYZ& place : places[side]) box |= SPApar_pos{place.X(), place.Y()};
  }
  constexpr double kOnce = SPA_2PI + 1e-7;
  // Beyond one turn the patch would lie over itself, so null sends it to a spline instead.
  if (box.u_range().length() > kOnce || (surface->IsVPeriodic() && box.v_range().length() > kOnce)) return nullptr;
  // Moves the zero of u to the patch's low end. A patch from 5 to 7 would cross the seam at 6.283;
  // afterwards it runs from 0 to 2.
  surface->Rotate(surface->Axis(), box.low().u);
  return surface;
}

TopoDS_Face faceOf(const Patch& patch, const Handle(Geom_ElementarySurface) & analytic,
                   const std::array<TopoDS_Edge, 4>& edges, double tolerance) {
  if (!analytic) {
    std::array<CurveFunction, 4> sides;
    // The fitted surface has the patch's own unit square as its parameters, so the sides are the
    // straight borders of that square.
    for (Side side : kSides) sides[side] = [side](double t) { return placeOnSide(side, t); };
    return curvedFace(fitSurface(patch, tolerance), edges, sides);
  }
  if (analytic->IsKind(STANDARD_TYPE(Geom_Plane))) return flatFace(edges);
  const GeomAdaptor_Surface adaptor(analytic);
  return curvedFace(analytic, edges, analyticSides(patch, adaptor, edges));
}

TopoDS_Face planarFaceOf(const std::vector<std::vector<TopoDS_Edge>>& loops) {
  const gp_XYZ normal = direction(areaOfLoop(loops.front()));
  // A loop that folds back on itself encloses nothing and gives no normal to build the plane on.
  require(normal.Modulus() > 0, GEOMETRY_DEGENERATE, "a face has no area");
  return bounded(new Geom_Plane(traced(loops.front().front())(0), normal), loops);
}

}  // namespace kernel::sweep
