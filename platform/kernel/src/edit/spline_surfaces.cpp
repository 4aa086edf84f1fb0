/*
 * Makes splines by fitting moved samples of a face's surface or by growing an existing patch. For
 * a displaced face, a parameter box is chosen first, then points are sampled across it, moved
 * along the normal and fitted, and the fit is compared with its source before its direction is
 * set. The sampler and its breaks work in fractions from 0 to 1 of that box, so the fitted patch
 * has its parameters there too.
 */
#include "edit/spline_surfaces.h"

#include <algorithm>

#include <GeomLib.hxx>
#include <Precision.hxx>

#include "edit/neighbours.h"
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "sweep/spline_fit.h"

namespace kernel::edit {
namespace {

constexpr int kProbes = 17;

sweep::Breaks breaksWithin(const TColStd_Array1OfReal& knots, const SPAinterval& range) {
  return sweep::breaksWithin({knots.begin(), knots.end()}, range.start_pt(), range.end_pt());
}

// The band of a cone that holds the face, with room for its neighbours to move as far as it does.
SPApar_box bandOf(const FACE* face, const cone& conical, const std::function<double(const SPAposition&)>& distanceAt) {
  // Edges without geometry add nothing to the band. With a band 40 long in u, a reach of 3 and a
  // scale of 10, the margin is 40 / 20 + 2 * 3 / 10 = 2.6.
  SPAinterval band;
  double reach = 0;
  for (const EDGE* edge : entities_of<EDGE>(face)) {
    for (int i = 0; edge->geometry() && i <= kProbes; ++i) {
      const SPAposition point = pointAlong(edge, 1.0 * i / kProbes);
      band |= SPAinterval(conical.param(point).u);
      reach = std::max(reach, std::abs(distanceAt(point)));
    }
  }
  const double margin = band.length() / 20 + 2 * reach / conical.u_param_scale;
  return {band.enlarged(margin) & conical.param_range_u(), conical.param_range_v()};
}

SPApar_pos within(const SPApar_box& range, double u, double v) {
  return {range.u_range().interpolate(u), range.v_range().interpolate(v)};
}

// Past a centre of curvature the displaced surface runs against the original.
void requireUnfolded(const spline& fitted, const surface& source, const SPApar_box& range) {
  for (int i = 0; i <= 4 * kProbes; ++i) {
    for (int j = 0; j <= 4 * kProbes; ++j) {
      // The small shift keeps the samples off the borders, at about 0.00015 to 0.99985, because a
      // derivative that vanishes at a pole would fail the strict tests.
      const double u = (i + 0.01) / (4 * kProbes + 0.02), v = (j + 0.01) / (4 * kProbes + 0.02);
      const surface_point before = source.eval(within(range, u, v)), after = fitted.eval({u, v});
      // Both tests are needed: where du and dv flip together, their cross product keeps its
      // direction and only the first test notices.
      require(before.du % after.du > 0 && (before.du * before.dv) % (after.du * after.dv) > 0, EDIT_SURFACE_COLLAPSES,
              "a face is too sharply curved for the distance");
    }
  }
}

// A side counts as a pole when all its control points coincide with the first. For u at the end,
// that is the last u row, followed over every v.
bool isPole(const Geom_BSplineSurface& patch, bool alongU, bool atEnd) {
  const int count = alongU ? patch.NbVPoles() : patch.NbUPoles();
  const int side = !atEnd ? 1 : alongU ? patch.NbUPoles() : patch.NbVPoles();
  const auto pole = [&](int i) { return alongU ? patch.Pole(side, i) : patch.Pole(i, side); };
  for (int i = 2; i <= count; ++i) {
    if (pole(i).Distance(pole(1)) > Precision::Confusion()) return false;
  }
  return true;
}

}  // namespace

// Up to a size of 5 the floor of 5e-8 holds; a size of 100 gives 1e-6.
double fittingTolerance(double size) { return std::max(Precision::Confusion() / 2, 1e-8 * size); }

sweep::Breaks breaksOf(const EDGE* edge) {
  const auto* general = equation_of<intcurve>(edge);
  return general ? breaksWithin(toOcct(general->cur())->Knots(), edge->curve_range()) : sweep::Breaks();
}

spline displacedSurface(const FACE* face, const std::function<double(const SPAposition&)>& distanceAt) {
  const std::unique_ptr<surface> source = outwardSurface(face);
  const auto* general = equation_of<spline>(face);
  const SPApar_box range = general ? source->natural_range() : bandOf(face, *equation_of<cone>(face), distanceAt);
  sweep::Patch patch{[&](double u, double v) {
    const SPAposition point = source->eval_position(within(range, u, v));
    return toOcct(point + source->eval_normal(within(range, u, v)) * distanceAt(point)).XYZ();
  }};
  if (general) {
    const Handle(Geom_BSplineSurface) knotted = toOcct(general->sur());
    patch.uBreaks = breaksWithin(knotted->UKnots(), range.u_range());
    patch.vBreaks = breaksWithin(knotted->VKnots(), range.v_range());
  }
  const double tolerance = fittingTolerance(get_face_box(face).diagonal());
  spline fitted(fromOcct(*sweep::fitSurface(patch, tolerance)), tolerance);
  requireUnfolded(fitted, *source, range);
  // The fold check compares raw parameter directions, so it has to come before the fit is negated
  // to match the source's normal.
  if (source->left_handed_uv()) fitted.negate();
  return fitted;
}

spline extendedSurface(const spline& source, double length) {
  // Poles are looked up on this unchanged patch, since the other one gains control points with
  // each extension.
  const Handle(Geom_BSplineSurface) original = toOcct(source.sur());
  Handle(Geom_BoundedSurface) grown = toOcct(source.sur());
  for (bool alongU : {true, false}) {
    if (alongU ? source.closed_u() : source.closed_v()) continue;
    for (bool atEnd : {false, true}) {
      if (!isPole(*original, alongU, atEnd)) GeomLib::ExtendSurfByLength(grown, length, 1, alongU, atEnd);
    }
  }
  spline extended(fromOcct(*Handle(Geom_BSplineSurface)::DownCast(grown)), source.fitol());
  extended.reversed = source.reversed;
  return extended;
}

}  // namespace kernel::edit
