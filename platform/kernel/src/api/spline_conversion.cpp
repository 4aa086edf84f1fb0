#include "kernel/spline_conversion.h"

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/surface_patch.h"
#include "kernel/copy.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/carriers.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

// The values that one parameter of `equation` takes on the line across the middle of those bounds of its lowered form.
SPAinterval rangeAcross(const BRepAdaptor_Surface& lowered, const SPApar_box& bounds, const surface& equation,
                        bs_direction direction) {
  constexpr int kSteps = 8;
  // On all but a plane, Open CASCADE's u is our v.
  const bool alongU = (direction == bs_u) == is_plane(equation);
  const SPApar_pos middle = equation.param(fromOcct(lowered.Value(bounds.mid().u, bounds.mid().v)));
  SPAinterval range;
  for (double end : {0.0, 1.0}) {
    SPApar_pos uv = middle;
    for (int step = 0; step <= kSteps; ++step) {
      const double share = std::lerp(0.5, end, double(step) / kSteps);
      const gp_Pnt point = lowered.Value(bounds.u_range().interpolate(alongU ? share : 0.5),
                                         bounds.v_range().interpolate(alongU ? 0.5 : share));
      uv = equation.param(fromOcct(point), uv);
      range |= SPAinterval(direction == bs_u ? uv.u : uv.v);
    }
  }
  return range;
}

SPAinterval atMostOneTurn(const SPAinterval& range, double period) {
  const bool goesRound = period > 0 && range.length() > period * (1 - 1e-7);
  return goesRound ? SPAinterval(range.start_pt(), range.start_pt() + period) : range;
}

// The parameters that the face takes up. Where it goes all round they start at the twin's seam, which cuts least.
SPApar_box rangeOf(const FACE* face, const Twin& twin, double twist) {
  const surface& equation = face->geometry()->equation();
  // A twist moves a sphere's poles too, so its twin tells nothing of its parameters.
  if (twist != 0 && is_sphere(equation))
    return {equation.natural_range().u_range(), SPAinterval(twist * SPA_2PI, (twist + 1) * SPA_2PI)};
  const BRepAdaptor_Surface lowered(TopoDS::Face(twin.piecesOf(face).front()), false);
  SPApar_box bounds;
  for (const TopoDS_Shape& piece : twin.piecesOf(face)) bounds |= parameterBoundsOf(TopoDS::Face(piece));
  return {atMostOneTurn(rangeAcross(lowered, bounds, equation, bs_u), equation.param_period_u()),
          atMostOneTurn(rangeAcross(lowered, bounds, equation, bs_v), equation.param_period_v())};
}

void convertSurface(FACE* face, const Twin& twin, double twist) {
  if (is_spline_face(face)) return;
  const bs3_surface patch =
      exactPatchOf(face->geometry()->equation(), rangeOf(face, twin, twist), face->sense() == REVERSED);
  face->set_geometry(new SURFACE(spline(patch)));
  face->set_sense(FORWARD);
  for (COEDGE* coedge : entities_of<COEDGE>(face)) coedge->set_geometry(nullptr);
}

void convertCurve(EDGE* edge) {
  if (is_intcurve_edge(edge) || !edge->geometry()) return;
  const intcurve path(bs3_curve_make_cur(edge->geometry()->equation(), edge->curve_range()));
  edge->set_geometry(new CURVE(path));
  edge->set_curve_range(path.natural_range());
  for (COEDGE* coedge : coedgesOf(edge)) coedge->set_geometry(nullptr);
}

BODY* splineBodyOf(ENTITY* entity, double twist) {
  ENTITY* inWorld = nullptr;
  check_outcome(api_down_copy_entity(entity, inWorld));
  Held<ENTITY> copy(inWorld);
  // A fresh twin has the axes of the graph's own surfaces.
  const std::shared_ptr<Twin> analytic = twistedTwinOf(inWorld, twist);
  for (FACE* face : entities_of<FACE>(inWorld)) convertSurface(face, *analytic, twist);
  for (EDGE* edge : entities_of<EDGE>(inWorld)) convertCurve(edge);

  // Going through the twin makes edges of the seams.
  const TopoDS_Shape splines = shapeOf(inWorld);
  requireSound(splines);
  BODY* body = entity_cast<BODY>(inWorld);
  if (!body) return adoptNew(splines, {.keepSplines = true}).release();
  const Twin twin = twinOf(body);
  adopt({{body, &twin}}, splines, {}, {.keepSplines = true});
  return static_cast<BODY*>(copy.release());
}

}  // namespace

outcome api_convert_to_spline(ENTITY* entity, BODY*& converted) {
  outcome plain = apiCall([&] { converted = splineBodyOf(entity, 0); });
  // A spline's seam cannot be moved afterwards, and one through a vertex may leave no way to close the loops.
  if (plain.ok() || !apiCall([&] { converted = splineBodyOf(entity, kTwists.front()); }).ok()) return plain;
  return {};
}
