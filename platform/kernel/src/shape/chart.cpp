/*
 * Lays a curved face out as a rectangle of parameters and converts between points in space and (u,
 * v), where axis 0 is u and axis 1 is v. The constructor settles surface, ranges and closed sides
 * before it looks for poles, which depend on all three. To locate a point, elementary surfaces use
 * formulas and others descend from a neighbour or from a global search; the result is then brought
 * onto the right turn. The evaluator and the cached search both mirror the surface, so whatever
 * changes it must renew them.
 */
#include "shape/chart.h"

#include <algorithm>

#include <ElSLib.hxx>
#include <Geom_ElementarySurface.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"

namespace kernel {
namespace {

constexpr int kMostNewtonSteps = 30;

}  // namespace

Chart::Chart(const FACE* face, double twist) {
  const ::surface& equation = face->geometry()->equation();
  SPAbox region;
  for (const EDGE* edge : entities_of<EDGE>(face)) region |= get_edge_box(edge);
  // Grows with the face but has a floor: a region 10 across gives 1e-5, while one 0.01 across gets
  // 2e-7 instead of 1e-8.
  poleTolerance_ = std::max(2e-7, 1e-6 * region.diagonal());
  // No loop says whether a conical face reaches its apex.
  if (const auto* conical = equation_of<cone>(face); conical && !conical->cylinder()) region |= conical->get_apex();

  const LoweredSurface lowered = lowerSurface(equation, region);
  surface_ = lowered.surface;
  if (const auto* ball = equation_of<sphere>(face); ball && twist != 0) {
    // Turning a sphere about an axis through its centre leaves its form alone and moves only poles
    // and seam. A twist of 0.25 is a quarter turn.
    surface_->Rotate({toOcct(ball->centre), {3, 5, 7}}, twist * SPA_2PI);
  }
  evaluator_.Load(surface_);
  reversed_ = lowered.reversed != (face->sense() == REVERSED);
  isSpline_ = is_spline(equation);
  ranges_ = {lowered.bounds.u_range(), lowered.bounds.v_range()};
  // The equation's u runs round the tube of a torus, which is v in the chart. Other analytic
  // surfaces close in u alone.
  closed_ = isSpline_ ? std::array{equation.closed_u(), equation.closed_v()}
                      : std::array{true, is_torus(equation) && equation.periodic_u()};
  // A tube that just touches its axis ends there on either side: two poles in one point.
  if (const auto* ring = equation_of<torus>(face);
      ring && std::abs(ring->major_radius - std::abs(ring->minor_radius)) < poleTolerance_ / 2) {
    // With equal radii of 2, the distance from the axis is 2 + 2 cos v, which is 0 at v = pi. The
    // range starts and ends there, and v must count as open or findPoles would skip it.
    closed_[1] = false;
    ranges_[1] = {SPA_PI, 3 * SPA_PI};
  }
  findPoles();
}

void Chart::findPoles() {
  poles_.clear();
  for (int axis : {0, 1}) {
    if (closed_[axis]) continue;
    for (double value : {ranges_[axis].start_pt(), ranges_[axis].end_pt()}) {
      const auto onSide = [&](double fraction) {
        const double other = ranges_[1 - axis].interpolate(fraction);
        return pointAt(axis == 0 ? gp_XY(value, other) : gp_XY(other, value));
      };
      const gp_Pnt point = onSide(0);
      const auto isThere = [&](double fraction) { return onSide(fraction).Distance(point) < poleTolerance_; };
      // A side is a pole if five points along it fall together.
      if (std::ranges::all_of(std::array{0.23, 0.5, 0.81, 1.0}, isThere)) poles_.push_back({point, axis, value});
    }
  }
}

const Chart::Pole* Chart::poleAt(const gp_Pnt& point) const {
  // Where a tube touches its axis, both poles match the point and the first is returned, the one
  // at the start of the range.
  const auto found =
      std::ranges::find_if(poles_, [&](const Pole& pole) { return pole.point.Distance(point) < poleTolerance_; });
  return found == poles_.end() ? nullptr : &*found;
}

// Open CASCADE's algorithms do best where u starts at the surface's own origin, so the surface turns if it can.
void Chart::moveSeam(int axis, double value) {
  const double span = period(axis);
  // Aiming just below the middle breaks the tie between the two ends: on [0, 2 pi], a value of 2
  // pi becomes 0, and nothing needs to move.
  value = nearest_in_period(value, ranges_[axis].mid_pt() - 1e-9, span);
  if (std::abs(value - ranges_[axis].start_pt()) < 1e-12) return;
  const auto elementary = Handle(Geom_ElementarySurface)::DownCast(surface_);
  if (elementary && axis == 0) {
    // The surface turns under a fixed range: what lay at `value` now lies at the start of the
    // range.
    elementary->Rotate(elementary->Axis(), value - ranges_[0].start_pt());
  } else {
    if (const auto patch = Handle(Geom_BSplineSurface)::DownCast(surface_)) {
      int knot = 0, above = 0;
      // An origin can only be set at a knot, so one is inserted first. With false, a knot that is
      // already there is not multiplied.
      patch->InsertUKnot(value, 1, Precision::PConfusion(), false);
      patch->LocateU(value, Precision::PConfusion(), knot, above);
      patch->SetUOrigin(knot);
      value = patch->UKnot(1);
    }
    ranges_[axis] = {value, value + span};
  }
  evaluator_ = GeomAdaptor_Surface(surface_);
  search_.Nullify();
}

gp_XY Chart::withinRange(gp_XY uv) const {
  for (int axis : {0, 1}) {
    const SPAinterval& range = ranges_[axis];
    // On [0, 2 pi], 7 becomes about 0.717. An open axis is left as it is.
    if (closed_[axis]) uv.SetCoord(axis + 1, nearest_in_period(along(uv, axis), range.mid_pt(), range.length()));
  }
  return uv;
}

gp_Pnt Chart::pointAt(gp_XY uv) const {
  uv = withinRange(uv);
  return evaluator_.Value(uv.X(), uv.Y());
}

gp_XY Chart::locate(const gp_Pnt& point, std::optional<gp_XY> neighbour) const {
  gp_XY uv = withinRange(nearestAnywhere(point, neighbour));
  for (int axis : {0, 1}) {
    if (!closed_[axis] || !neighbour) continue;
    // This may leave the range on purpose: beside a neighbour at 6.2, a point at 0.1 gets about
    // 6.383, so a path across the seam stays continuous.
    uv.SetCoord(axis + 1, nearest_in_period(along(uv, axis), along(*neighbour, axis), period(axis)));
  }
  return uv;
}

gp_XY Chart::nearestAnywhere(const gp_Pnt& point, std::optional<gp_XY> neighbour) const {
  double u = 0, v = 0;
  switch (evaluator_.GetType()) {
    case GeomAbs_Cylinder: ElSLib::Parameters(evaluator_.Cylinder(), point, u, v); return {u, v};
    case GeomAbs_Cone: ElSLib::Parameters(evaluator_.Cone(), point, u, v); return {u, v};
    case GeomAbs_Sphere: ElSLib::Parameters(evaluator_.Sphere(), point, u, v); return {u, v};
    case GeomAbs_Torus: {
      const gp_Torus ring = evaluator_.Torus();
      const gp_Vec offset(ring.Location(), point);
      const double x = offset.Dot(ring.XAxis().Direction()), y = offset.Dot(ring.YAxis().Direction());
      // The angle is taken about the tube's centre on the point's own side of the axis. With a
      // major radius of 5, (8, 0, 3) gives atan2(3, 3), or pi / 4.
      v = std::atan2(offset.Dot(ring.Axis().Direction()), std::hypot(x, y) - ring.MajorRadius());
      return {std::atan2(y, x), nearest_in_period(v, ranges_[1].mid_pt(), SPA_2PI)};
    }
    default: break;
  }
  const auto gap = [&](const gp_XY& uv) { return pointAt(uv).Distance(point); };
  const std::optional<gp_XY> nearby = neighbour ? std::optional(descend(point, *neighbour)) : std::nullopt;
  // A close enough foot near the neighbour spares the global search.
  if (nearby && gap(*nearby) < 100 * poleTolerance_) return *nearby;
  if (!search_) search_ = new ShapeAnalysis_Surface(surface_);
  const gp_XY anywhere = descend(point, search_->ValueOfUV(point, Precision::Confusion()).XY());
  // The foot near the neighbour is kept unless the other is less than half as far: 0.03 stays
  // against 0.02, so the path does not jump between branches for a small gain.
  return nearby && gap(*nearby) <= 2 * gap(anywhere) ? *nearby : anywhere;
}

// Gauss-Newton steps, halved until they bring the point nearer.
gp_XY Chart::descend(const gp_Pnt& point, gp_XY uv) const {
  const auto inBounds = [&](gp_XY moved) {
    for (int axis : {0, 1}) {
      if (!closed_[axis]) moved.SetCoord(axis + 1, ranges_[axis].clamp(along(moved, axis)));
    }
    return withinRange(moved);
  };
  uv = inBounds(uv);
  for (int step = 0; step < kMostNewtonSteps; ++step) {
    gp_Pnt here;
    gp_Vec du, dv;
    evaluator_.D1(uv.X(), uv.Y(), here, du, dv);
    const gp_Vec miss(here, point);
    // Keeps the system solvable where one derivative vanishes, as at a pole. If both vanish, the
    // determinant is 0 and the descent stops.
    const double damping = 1e-18 * (du.SquareMagnitude() + dv.SquareMagnitude());
    const double e = du.SquareMagnitude() + damping, f = du.Dot(dv), g = dv.SquareMagnitude() + damping;
    if (!(e * g - f * f > 0)) break;
    gp_XY move = gp_XY(g * du.Dot(miss) - f * dv.Dot(miss), e * dv.Dot(miss) - f * du.Dot(miss)) / (e * g - f * f);
    if ((du * move.X() + dv * move.Y()).Magnitude() < 1e-6 * poleTolerance_) break;
    int halvings = 0;
    // Tries the full step and then halves down to 1/128 of it. A step is taken only if it brings
    // the point nearer, so the result is no worse than the start.
    for (; halvings < 8 && pointAt(inBounds(uv + move)).Distance(point) >= miss.Magnitude(); ++halvings) move /= 2;
    if (halvings == 8) break;
    uv = inBounds(uv + move);
  }
  return uv;
}

}  // namespace kernel
