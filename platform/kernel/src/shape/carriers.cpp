/*
 * Turns surveyed Open CASCADE faces and edges into bare FACE and EDGE carriers, and joins chains
 * of edge carriers into one. A shape that descends from an entity takes over that entity's
 * geometry where it can; otherwise the geometry is adopted from the shape itself. Senses combine
 * by exclusive or, so two reversals cancel. The chain overload of carrierOf relies on neighbours
 * that pass continues, since it extends the first piece's curve over the whole chain unless that
 * curve is a spline.
 */
#include "shape/carriers.h"

#include <algorithm>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "geometry/meeting_curve.h"
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/measure.h"

namespace kernel {
namespace {

constexpr double kSmoothAngle = 1e-3;
// As a multiple of the merging tolerance, or as a share of the edge's own size, whichever is less: an edge that may lie
// farther than this off its faces is loose. Where a thin body is cut, what the merging tolerance allows is no small
// share of the faces that the cut bounds.
constexpr double kLooseEdge = 10;
constexpr double kLooseShare = 1e-5;
// As a multiple of a loose edge's tolerance: where its faces meet farther off, they meet along another branch.
constexpr double kFarthestMeeting = 10;

REVBIT senseOf(bool reversed) { return reversed ? REVERSED : FORWARD; }

// Compares handles, not forms: equal surfaces stored apart count as different. The locations must
// agree too, since one surface under two placements lies in two places.
bool onOneGeometry(const TopoDS_Face& a, const TopoDS_Face& b) {
  TopLoc_Location placeOfA, placeOfB;
  return BRep_Tool::Surface(a, placeOfA) == BRep_Tool::Surface(b, placeOfB) && placeOfA == placeOfB;
}

// The sense of the face on an analytic surface, if it lies on it.
std::optional<REVBIT> senseOn(const surface& equation, const TopoDS_Face& face) {
  const BRepAdaptor_Surface shape(face, false);
  const SPApar_box bounds = parameterBoundsOf(face);
  double agreement = 0;
  // The sixteen samples spread over the face's parameter box, so some may fall in a hole or
  // outside the trimmed boundary. One sample off the surface settles the matter.
  for (double across : {0.03, 0.31, 0.58, 0.96}) {
    for (double up : {0.05, 0.37, 0.71, 0.98}) {
      gp_Pnt point;
      gp_Vec du, dv;
      shape.D1(bounds.u_range().interpolate(across), bounds.v_range().interpolate(up), point, du, dv);
      const surface_foot foot = equation.point_perp(fromOcct(point));
      if (!same_point(foot.position, fromOcct(point), Precision::Confusion())) return {};
      // Du x Dv is not normalized, so samples near a pole, where it shrinks to nothing, hardly
      // sway the sum.
      agreement += foot.normal % fromOcct(du.Crossed(dv));
    }
  }
  // A surface that runs against the equation (agreement below 0) under a reversed face gives
  // FORWARD, as the two reversals cancel.
  return senseOf((agreement < 0) != (face.Orientation() == TopAbs_REVERSED));
}

// The first origin that yields a sense wins, and the new FACE points to that origin's SURFACE
// instead of a copy. Null means that the caller has to adopt the shape's own surface.
std::unique_ptr<FACE> inheritedCarrier(const Survey::Face& face, const AdoptOptions& options) {
  for (const auto& [entity, piece, isWhole] : face.origins) {
    const auto* origin = static_cast<const FACE*>(entity);
    std::optional<REVBIT> sense;
    if (onOneGeometry(face.shape, TopoDS::Face(piece))) {
      sense = origin->sense() ^ senseOf(face.shape.Orientation() != piece.Orientation());
    } else if (!options.keepSplines && !is_spline_face(origin)) {
      sense = senseOn(origin->geometry()->equation(), face.shape);
    }
    if (sense) return std::make_unique<FACE>(nullptr, nullptr, origin->geometry(), *sense);
  }
  return nullptr;
}

// An edge's parameters rise along the edge, so against its curve they are the curve's negated: a
// curve range of [2, 5] becomes [-5, -2] on a REVERSED edge.
std::unique_ptr<EDGE> makeCarrier(CURVE* geometry, REVBIT sense, const SPAinterval& curveRange) {
  const SPAinterval range = sense == FORWARD ? curveRange : -curveRange;
  return std::make_unique<EDGE>(nullptr, nullptr, geometry, sense, EDGE_cvty_unknown, range);
}

double endParam(const Link& link) { return link.reversed ? link.carrier->start_param() : link.carrier->end_param(); }

SPAposition endOf(const Link& link) { return link.carrier->position_at(endParam(link)); }

SPAvector directionAtEnd(const Link& link) {
  return link.carrier->derivative_at(endParam(link)) * (link.reversed ? -1 : 1);
}

// The start of a link is found as the end of the flipped one, so endOf and directionAtEnd serve
// for both ends. The direction of a flipped link points back out of its start.
Link flipped(const Link& link) { return {link.carrier, !link.reversed}; }

Handle(Geom_BSplineCurve) splineOf(const Link& link) {
  Handle(Geom_BSplineCurve) piece =
      toOcct(bs3_curve_make_cur(link.carrier->geometry()->equation(), link.carrier->curve_range()));
  // The spline is cut in the direction of the curve. It has to run along the chain, so it turns if
  // just one of link and carrier is reversed.
  if (link.reversed != (link.carrier->sense() == REVERSED)) piece->Reverse();
  return piece;
}

std::unique_ptr<EDGE> carrierOn(const Handle(Geom_Curve) & path, const SPAinterval& range,
                                const AdoptOptions& options) {
  AdoptedCurve adopted = adoptCurve(path, range.start_pt(), range.end_pt(), options.keepSplines);
  return makeCarrier(new CURVE(std::move(adopted.curve)), FORWARD, adopted.range);
}

// The entity that the edge is all of, as it was.
const Survey::Origin* wholeOriginOf(const Survey::Edge& edge) {
  // IsSame ignores orientation, so a match may still run the other way; carrierOf allows for that.
  // The result points into edge.origins and lasts no longer than that list.
  const auto found = std::ranges::find_if(
      edge.origins, [&](const Survey::Origin& origin) { return origin.piece.IsSame(edge.shape) && origin.isWhole; });
  return found == edge.origins.end() ? nullptr : &*found;
}

std::unique_ptr<EDGE> concatenated(const std::vector<Link>& chain) {
  GeomConvert_CompCurveToBSplineCurve joined(splineOf(chain.front()));
  for (size_t i = 1; i < chain.size(); ++i) {
    // The tolerance follows the measured gap, so that a gap alone does not make the join fail:
    // 1e-6 allows 2.05e-6, and pieces that meet exactly still get 5e-8.
    const double gap = distance_to_point(endOf(chain[i - 1]), endOf(flipped(chain[i])));
    // The last argument asks for the piece to go after the end. It matters where a piece touches
    // both ends of what is joined so far, as the one that closes a loop does.
    require(joined.Add(splineOf(chain[i]), 2 * gap + Precision::Confusion() / 2, true), API_INVALID_RESULT,
            "the pieces of an edge do not meet");
  }
  const intcurve path(fromOcct(*joined.BSplineCurve()));
  return makeCarrier(new CURVE(path), FORWARD, path.natural_range());
}

}  // namespace

SPApar_box parameterBoundsOf(const TopoDS_Face& face) {
  SPApar_pos low, high;
  BRepTools::UVBounds(face, low.u, high.u, low.v, high.v);
  return {low, high};
}

double mergingTolerance() { return std::max(SPAresabs, Precision::Confusion()); }

bool liesOn(const TopoDS_Face& face, const FACE& carrier) {
  if (is_spline_face(&carrier)) return false;
  const surface& equation = carrier.geometry()->equation();
  // Most faces have a vertex off the surface, which tells at once; sampling the face costs far more.
  for (TopExp_Explorer vertices(face, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
    const TopoDS_Vertex& vertex = TopoDS::Vertex(vertices.Current());
    const SPAposition corner = fromOcct(BRep_Tool::Pnt(vertex));
    // A vertex may lie off its surface by its own tolerance, so a loose vertex does not rule the
    // face out here. The sampling in senseOn is held to Confusion alone.
    const double reach = std::max(Precision::Confusion(), BRep_Tool::Tolerance(vertex));
    if (!same_point(equation.point_perp(corner).position, corner, reach)) return false;
  }
  // An empty result equals neither sense, so a face that leaves the surface gives false here as
  // well.
  return senseOn(equation, face) == carrier.sense();
}

std::unique_ptr<FACE> carrierOf(const Survey::Face& face, const AdoptOptions& options) {
  std::unique_ptr<FACE> carrier = inheritedCarrier(face, options);
  if (!carrier) {
    AdoptedSurface adopted =
        adoptSurface(BRep_Tool::Surface(face.shape), parameterBoundsOf(face.shape), options.keepSplines);
    const REVBIT sense = senseOf(adopted.reversed != (face.shape.Orientation() == TopAbs_REVERSED));
    carrier = std::make_unique<FACE>(nullptr, nullptr, new SURFACE(std::move(adopted.surface)), sense);
  }
  // The first origin alone decides the sides, even if the geometry came from a later one. A face
  // of a solid is single-sided whatever its origin says.
  const SIDESBIT sides = face.origins.empty() ? options.newSides : static_cast<FACE*>(face.origins[0].entity)->sides();
  carrier->set_sides(face.solid >= 0 ? SINGLE_SIDED : sides);
  return carrier;
}

std::unique_ptr<EDGE> carrierOf(const Survey::Edge& edge, const AdoptOptions& options) {
  if (const Survey::Origin* origin = wholeOriginOf(edge)) {
    const auto* kept = static_cast<const EDGE*>(origin->entity);
    // The curve and its range stay as they were, without a conversion. Only the sense may change,
    // because the origin was matched regardless of orientation.
    const REVBIT sense = kept->sense() ^ senseOf(origin->piece.Orientation() == TopAbs_REVERSED);
    return makeCarrier(kept->geometry(), sense, kept->curve_range());
  }
  double first = 0, last = 0;
  const Handle(Geom_Curve) path = BRep_Tool::Curve(edge.shape, first, last);
  // Open CASCADE returns a null curve for a degenerated edge, which has no curve in space.
  require(!path.IsNull() && first < last, API_INVALID_RESULT, "an edge has no curve");
  return carrierOn(path, {first, last}, options);
}

bool isLooseBetween(const Survey::Edge& edge, const FACE& one, const FACE& other) {
  // Two faces on the same SURFACE have no curve of intersection to redraw, and an edge that is a
  // whole original keeps its own curve.
  if (wholeOriginOf(edge) || is_spline_face(&one) || is_spline_face(&other) || one.geometry() == other.geometry())
    return false;
  const double tolerance = BRep_Tool::Tolerance(edge.shape);
  if (tolerance <= mergingTolerance()) return false;
  // With a merging tolerance of 1e-6 the first limit is 1e-5. An edge whose box measures 0.5
  // across is loose from 5e-6 by the second; at 10 across, the second would be 1e-4, so the first
  // decides.
  return tolerance > kLooseEdge * mergingTolerance() || tolerance > kLooseShare * roughBoxOf(edge.shape).diagonal();
}

std::unique_ptr<EDGE> redrawnCarrierOf(const Survey::Edge& edge, const FACE& one, const FACE& other,
                                       const AdoptOptions& options) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) path = BRep_Tool::Curve(edge.shape, first, last);
  // Unlike carrierOf, this gives null for an edge without a usable curve, as redrawing is
  // optional.
  if (path.IsNull() || !(first < last)) return nullptr;
  const double reach = kFarthestMeeting * BRep_Tool::Tolerance(edge.shape);
  const Handle(Geom_BSplineCurve) meeting =
      meetingCurveNear(path, {first, last}, one.geometry()->equation(), other.geometry()->equation(), reach);
  return meeting ? carrierOn(meeting, {first, last}, options) : nullptr;
}

bool continues(const Link& first, const Link& second, bool joinDifferentSplines) {
  // Only directions are compared, not whether the ends touch. Where both links run along +x, the
  // first gives +x and the flipped second gives -x, hence antiparallel.
  if (!antiparallel(directionAtEnd(first), directionAtEnd(flipped(second)), kSmoothAngle)) return false;
  const curve &a = first.carrier->geometry()->equation(), &b = second.carrier->geometry()->equation();
  return (joinDifferentSplines && is_intcurve(a) && is_intcurve(b)) || same_curve(a, b, mergingTolerance());
}

std::unique_ptr<EDGE> carrierOf(const std::vector<Link>& chain) {
  const EDGE& first = *chain.front().carrier;
  const curve& path = first.geometry()->equation();
  // A lone spline goes on below and keeps its CURVE; only a real chain is converted and joined.
  if (chain.size() > 1 && is_intcurve(path)) return concatenated(chain);

  const REVBIT sense = first.sense() ^ senseOf(chain.front().reversed);
  double beyond = 0;
  for (size_t i = 1; i < chain.size(); ++i) {
    const EDGE& piece = *chain[i].carrier;
    // Lines may differ in speed. A piece of length 3 at speed 2 adds 6 to a path of speed 1. For
    // other curves the lengths are added as they are.
    const double scale = is_straight(path) ? piece.derivative_at(0).len() / path.eval_deriv(0).len() : 1;
    beyond += piece.curve_range().length() * scale;
  }
  if (path.periodic()) {
    const double rest = path.param_period() - first.curve_range().length();
    // A chain that returns to its start takes exactly one period, so that rounding in the summed
    // lengths cannot leave a gap or an overlap. If the first arc of a circle spans 2, the rest is
    // 2 pi - 2.
    if (chain.size() > 1 && same_point(endOf(flipped(chain.front())), endOf(chain.back()), 1e-4 * first.length()))
      beyond = rest;
  }
  const double low = first.curve_range().start_pt(), high = first.curve_range().end_pt();
  // The range grows where the chain goes on, which is downwards on a reversed edge. From [1, 2]
  // with 3 beyond, FORWARD gives [1, 5] and REVERSED gives [-2, 2].
  return makeCarrier(first.geometry(), sense,
                     sense == FORWARD ? SPAinterval(low, high + beyond) : SPAinterval(low - beyond, high));
}

std::unique_ptr<pcurve> parameterCurveOf(const TopoDS_Edge& use, const TopoDS_Face& shape, const EDGE& edge,
                                         bool edgeAgainstShape, const FACE& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) source = BRep_Tool::CurveOnSurface(use, shape, first, last);
  if (source.IsNull()) return nullptr;
  const Handle(Geom2d_BSplineCurve) spline = toOcct(adoptParameterCurve(source, first, last));
  // Turn it before the knots are mapped: they then rise along the edge, as its parameters do.
  if (edgeAgainstShape) spline->Reverse();
  TColStd_Array1OfReal knots = spline->Knots();
  // Maps the knots linearly onto the edge's parameters, so that one parameter should name one
  // place on both curves. It changes only the array, which must be set on the spline again.
  BSplCLib::Reparametrize(edge.start_param(), edge.end_param(), knots);
  spline->SetKnots(knots);

  const double tolerance = 2 * BRep_Tool::Tolerance(use);
  const auto fits = [&](double share) {
    const double param = edge.param_range().interpolate(share);
    const SPAposition onFace = face.geometry()->equation().eval_position(fromOcct(spline->Value(param)));
    return same_point(onFace, edge.position_at(param), tolerance);
  };
  // A linear map matches the ends but not necessarily the speed between them, so inner points are
  // tried too. One misfit drops the curve.
  if (!std::ranges::all_of(std::array{0.0, 0.13, 0.42, 0.79, 1.0}, fits)) return nullptr;
  return std::make_unique<pcurve>(fromOcct(*spline), BRep_Tool::Tolerance(use));
}

bool isSimplerThan(const FACE& carrier, const TopoDS_Face& shape) {
  const auto* conical = equation_of<cone>(&carrier);
  const auto* ring = equation_of<torus>(&carrier);
  if (is_spline_face(&carrier) || (conical && !conical->circular()) || (ring && ring->lemon())) return false;
  // Open CASCADE's box of a torus leaves out whatever lies at a negative v.
  if (ring && parameterBoundsOf(shape).low().v < -1e-6) return true;
  // The enumeration lists plane, cylinder, cone, sphere and torus first, so anything above is a
  // general surface.
  return BRepAdaptor_Surface(shape, false).GetType() > GeomAbs_Torus;
}

bool isSimplerThan(const EDGE& carrier, const TopoDS_Edge& shape) {
  if (is_intcurve_edge(&carrier)) return false;
  TopLoc_Location place;
  double first = 0, last = 0;
  // Hyperbolas and parabolas come after the ellipse in the enumeration, so they count as general
  // curves here.
  return GeomAdaptor_Curve(BRep_Tool::Curve(shape, place, first, last)).GetType() > GeomAbs_Ellipse;
}

}  // namespace kernel
