/*
 * Turns a patch of an Open CASCADE surface into one of the kernel's own, analytic where possible.
 * Wrappers are stripped first, then elementary kinds are translated directly. For other surfaces a
 * grid of points is sampled and tested against proposed planes, cones, spheres and tori; splines
 * skip this step when the caller wants them kept. What remains becomes a spline, exact or fitted.
 * The result also says whether its normal runs against that of the source, and for a spline
 * whether the parameters still agree.
 */
#include <algorithm>
#include <array>
#include <optional>

#include <GeomAdaptor_Surface.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/recognition.h"
#include "geometry/spline_definition.h"
#include "runtime/errors.h"

namespace kernel {
namespace {

using Surface = std::unique_ptr<surface>;

// An angle or a ratio below this is rounding error.
constexpr double kRounding = 1e-9;

// The part of a source surface that is being adopted.
struct Patch {
  Handle(Geom_Surface) source;
  SPApar_box bounds;

  SPApar_pos at(double u, double v) const { return {bounds.u_range().interpolate(u), bounds.v_range().interpolate(v)}; }
  SPAposition point(const SPApar_pos& uv) const { return fromOcct(source->Value(uv.u, uv.v)); }
};

// The bounds stay valid, as a trimmed surface shares the parameters of its basis. Open CASCADE
// offers an equivalent for an offset surface when a simple one exists, such as a plane for an
// offset plane; otherwise the offset itself is kept.
Handle(Geom_Surface) unwrapped(const Handle(Geom_Surface) & source) {
  if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(source)) {
    return unwrapped(trimmed->BasisSurface());
  }
  const auto offset = Handle(Geom_OffsetSurface)::DownCast(source);
  const Handle(Geom_Surface) equivalent = offset ? offset->Surface() : nullptr;
  return equivalent ? unwrapped(equivalent) : source;
}

// The nappe that the patch lies on. The base is the source's unless that is at the apex or beyond it.
Surface adoptCone(const gp_Cone& source, const Patch& patch) {
  const double sine = std::sin(source.SemiAngle());
  const double cosine = std::cos(source.SemiAngle());
  const auto radiusAt = [&](double v) { return source.RefRadius() + v * sine; };
  // The radius changes sign at the apex, so its sign in the middle of the patch tells which nappe
  // is meant.
  const double side = std::copysign(1.0, radiusAt(patch.bounds.mid().v));
  const double widest = side * sine > 0 ? patch.bounds.high().v : patch.bounds.low().v;
  // With a reference radius of 0, a half angle of 30 degrees and v from 2 to 4, the radius at 0 is
  // not above a thousandth of the 1 * 2 at the wide end. The base therefore moves to v = 4, which
  // is 3.46 along the axis.
  const double v = side * radiusAt(0) > 1e-3 * side * radiusAt(widest) ? 0 : widest;
  const SPAunit_vector axis = fromOcct(source.Axis().Direction());
  // Beyond the apex radiusAt(v) is negative, which turns the major axis round, so that the base
  // still starts where the source has u = 0.
  const ellipse base(fromOcct(source.Location()) + axis * (v * cosine), axis,
                     fromOcct(source.Position().XDirection()) * radiusAt(v));
  return std::make_unique<cone>(base, side * sine, cosine);
}

// The surface that a circle sweeps about an axis in its plane. `reach` is negative when the part that is used lies
// across the axis from the circle's centre.
Surface tubeSurface(const SPAposition& centre, const SPAunit_vector& axis, const SPAunit_vector& x, double reach,
                    double radius) {
  // A torus whose tube is centred on the axis is a sphere, and a sphere reaches this point with a
  // reach of 0.
  if (std::abs(reach) <= kRounding * radius) {
    auto ball = std::make_unique<sphere>(centre, radius);
    ball->pole_dir = axis;
    ball->uv_oridir = x;
    return ball;
  }
  auto ring = std::make_unique<torus>(centre, axis, reach, radius);
  ring->uv_oridir = x;
  return ring;
}

Surface tubeIn(const gp_Ax3& frame, double reach, double radius) {
  return tubeSurface(fromOcct(frame.Location()), fromOcct(frame.Direction()), fromOcct(frame.XDirection()), reach,
                     radius);
}

Surface elementarySurface(const GeomAdaptor_Surface& source, const Patch& patch) {
  switch (source.GetType()) {
    case GeomAbs_Plane: {
      const gp_Ax3 frame = source.Plane().Position();
      const SPAunit_vector x = fromOcct(frame.XDirection());
      const SPAunit_vector z = fromOcct(frame.Direction());
      // In a left-handed frame the product of the X and Y directions points against the main
      // direction, so the normal is turned to follow the parameters.
      return std::make_unique<plane>(fromOcct(frame.Location()), frame.Direct() ? z : -z, x);
    }
    case GeomAbs_Cylinder: {
      const gp_Ax3 frame = source.Cylinder().Position();
      return std::make_unique<cone>(ellipse(fromOcct(frame.Location()), fromOcct(frame.Direction()),
                                            fromOcct(frame.XDirection()) * source.Cylinder().Radius()));
    }
    case GeomAbs_Cone: return adoptCone(source.Cone(), patch);
    case GeomAbs_Sphere: return tubeIn(source.Sphere().Position(), 0, source.Sphere().Radius());
    case GeomAbs_Torus: {
      const gp_Torus ring = source.Torus();
      // A torus with radii 1 and 3 crosses its own axis. Around v = pi the distance from the axis
      // is 1 - 3 = -2, so a patch there gets the reach -1.
      const bool acrossAxis = ring.MajorRadius() + ring.MinorRadius() * std::cos(patch.bounds.mid().v) < -kRounding;
      return tubeIn(ring.Position(), acrossAxis ? -ring.MajorRadius() : ring.MajorRadius(), ring.MinorRadius());
    }
    default: return nullptr;
  }
}

// Parameters in every knot span that the range meets.
std::vector<double> trialParams(const SPAinterval& range, const TColStd_Array1OfReal* knots) {
  std::vector<double> breaks{range.start_pt()};
  if (knots) {
    std::copy_if(knots->begin(), knots->end(), std::back_inserter(breaks),
                 [&](double knot) { return knot > range.start_pt() && knot < range.end_pt(); });
  }
  breaks.push_back(range.end_pt());
  // Few spans are cut finely and many coarsely, but never into fewer than three steps: one span
  // gets 23, four get 5 each, and ten get 3 each.
  return subdivide(breaks, std::max(3, 23 / static_cast<int>(breaks.size() - 1)));
}

// Proposes analytic surfaces for a patch of a general one, and accepts the first that a grid of its points lies on.
class Recogniser {
 public:
  explicit Recogniser(const Patch& patch) {
    const auto spline = Handle(Geom_BSplineSurface)::DownCast(patch.source);
    // The knots matter because a spline may follow an analytic shape in one span and leave it in
    // the next.
    u_ = trialParams(patch.bounds.u_range(), spline ? &spline->UKnots() : nullptr);
    v_ = trialParams(patch.bounds.v_range(), spline ? &spline->VKnots() : nullptr);
    for (double u : u_) {
      for (double v : v_) points_.push_back(patch.point({u, v}));
    }
    tolerance_ = recognitionTolerance(points_);
  }

  // A ruled or turned proposal comes from a few grid lines, so it counts for nothing until
  // accepted() has measured it against the whole grid. Both directions are tried, since the round
  // sections may run along either.
  Surface recognise() const {
    if (Surface flat = accepted(flatSurface())) return flat;
    for (bs_direction along : {bs_u, bs_v}) {
      if (Surface ruled = accepted(ruledSurface(along))) return ruled;
      if (Surface turned = accepted(turnedSurface(along))) return turned;
    }
    return nullptr;
  }

 private:
  Surface accepted(Surface candidate) const {
    const auto liesOn = [&](const SPAposition& point) { return candidate->test_point(point, tolerance_); };
    // The null check comes first because liesOn() dereferences the candidate.
    return candidate && std::ranges::all_of(points_, liesOn) ? std::move(candidate) : nullptr;
  }

  size_t count(bs_direction along) const { return (along == bs_u ? u_ : v_).size(); }
  static bs_direction across(bs_direction along) { return along == bs_u ? bs_v : bs_u; }

  // Point i of line k of the grid.
  const SPAposition& point(bs_direction along, size_t k, size_t i) const {
    return points_[along == bs_u ? i * v_.size() + k : k * v_.size() + i];
  }

  // The shape of the grid line that lies so far across the patch, if it is a `Curve`.
  template <class Curve>
  std::optional<Curve> line(bs_direction along, double fraction) const {
    const auto k = static_cast<size_t>(fraction * static_cast<double>(count(across(along)) - 1));
    std::vector<SPAposition> points;
    for (size_t i = 0; i < count(along); ++i) points.push_back(point(along, k, i));
    const std::unique_ptr<curve> shape = recogniseCurve(points);
    const auto* wanted = dynamic_cast<const Curve*>(shape.get());
    return wanted ? std::optional(*wanted) : std::nullopt;
  }

  Surface flatSurface() const {
    SPAvector area;
    for (size_t i = 1; i < u_.size(); ++i) {
      for (size_t j = 1; j < v_.size(); ++j) {
        // The product of a cell's diagonals is twice its area, directed along its normal: a unit
        // square gives (1, 1) x (-1, 1) = 2. The sum follows the overall lie of the patch, and a
        // degenerate cell adds nothing to it.
        area += (point(bs_v, i, j) - point(bs_v, i - 1, j - 1)) * (point(bs_v, i - 1, j) - point(bs_v, i, j - 1));
      }
    }
    return area.len() > 0 ? std::make_unique<plane>(points_.front(), normalise(area)) : nullptr;
  }

  // A cylinder or cone whose sections run in that direction.
  Surface ruledSurface(bs_direction along) const {
    const std::optional<straight> generator = line<straight>(across(along), 0.5);
    if (!generator) return nullptr;
    std::optional<ellipse> base = line<ellipse>(along, 0);
    std::optional<ellipse> other = line<ellipse>(along, 1);
    // One end may be the apex.
    if (!base || (other && other->GetMajorAxisLength() > base->GetMajorAxisLength() + tolerance_)) base.swap(other);
    // The slope needs two sections, so the middle one stands in for an end that has shrunk to a
    // point.
    if (!other) other = line<ellipse>(along, 0.5);
    if (!base || !other) return nullptr;

    const SPAvector rise = other->centre - base->centre;
    const SPAunit_vector& direction = generator->direction;
    if (biparallel(rise, direction, 1e-7)) {
      const auto flattened = [&](const SPAvector& v) { return v - direction * (v % direction); };
      // The patch may be cut off at a slant. Pressing the axes of the cut flat along the generator
      // gives the section square to it, which is the base that a cylinder needs.
      const ellipse section =
          ellipseFromRadii(base->centre, flattened(base->major_axis), flattened(base->minor_axis()));
      return section.radius_ratio > kRounding ? std::make_unique<cone>(section) : nullptr;
    }
    const double height = rise % base->normal;
    // Two sections at the same height would leave the slope below to a division by zero.
    if (std::abs(height) <= tolerance_) return nullptr;
    // With major axes of 3 and 1 and a height of 4 the angle is atan(-2 / 4), about -26.6 degrees;
    // the negative sine means that the cone narrows along the normal.
    const double angle = std::atan((other->GetMajorAxisLength() - base->GetMajorAxisLength()) / height);
    return std::make_unique<cone>(*base, std::sin(angle), std::cos(angle));
  }

  // A sphere or torus whose parallels run in that direction.
  Surface turnedSurface(bs_direction along) const {
    constexpr double kFraction = 0.4;
    const std::optional<ellipse> parallel = line<ellipse>(along, kFraction);
    if (!parallel || !parallel->circular()) return nullptr;
    const std::optional<ellipse> profile = line<ellipse>(across(along), 0);
    if (!profile || !profile->circular()) return nullptr;

    // The parallel starts on the profile.
    const SPAunit_vector x = normalise(parallel->major_axis);
    const SPAvector offset = profile->centre - parallel->centre;
    // The sign is kept, since it tells on which side of the axis the profile has its centre. A
    // distance within the tolerance becomes 0 and so leads to a sphere.
    const double reach = std::abs(offset % x) > tolerance_ ? offset % x : 0;
    // If the parallel is centred at the origin about z and the profile at (5, 0, 2) with radius 1,
    // x is (1, 0, 0) and the result is a torus centred at (0, 0, 2) with radii 5 and 1.
    return tubeSurface(parallel->centre + parallel->normal * (offset % parallel->normal), parallel->normal, x, reach,
                       profile->GetMajorAxisLength());
  }

  std::vector<double> u_;
  std::vector<double> v_;
  std::vector<SPAposition> points_;  // v varies fastest
  double tolerance_ = 0;
};

spline splineSurface(const GeomAdaptor_Surface& source, const Patch& patch) {
  if (source.GetType() == GeomAbs_BSplineSurface) return spline(fromOcct(*source.BSpline()));
  if (source.GetType() == GeomAbs_BezierSurface) {
    return spline(fromOcct(*GeomConvert::SurfaceToBSplineSurface(patch.source)));
  }
  const SPApar_pos low = patch.bounds.low();
  const SPApar_pos high = patch.bounds.high();
  // A swept surface may have no end in one direction, so it is cut to the bounds before it is
  // converted.
  const Handle(Geom_Surface) piece = new Geom_RectangularTrimmedSurface(patch.source, low.u, high.u, low.v, high.v);
  const bool swept = source.GetType() == GeomAbs_SurfaceOfExtrusion || source.GetType() == GeomAbs_SurfaceOfRevolution;
  // The kind is tested first because Open CASCADE has no basis curve to give for a surface that is
  // not swept. An offset basis has no exact spline and goes on to the fit.
  if (swept && source.BasisCurve()->GetType() != GeomAbs_OffsetCurve) {
    return spline(fromOcct(*GeomConvert::SurfaceToBSplineSurface(piece)));
  }

  constexpr double kFit = 1e-7;
  constexpr int kMaxDegree = 9;
  constexpr int kMaxPatches = 400;
  const GeomConvert_ApproxSurface fit(piece, kFit, GeomAbs_C1, GeomAbs_C1, kMaxDegree, kMaxDegree, kMaxPatches, 1);
  // A fit can return a result that misses its tolerance, so the error is checked as well; one that
  // passes goes into the spline.
  require(fit.HasResult() && fit.MaxError() <= SPAresfit, GEOMETRY_DEGENERATE, "the surface cannot be made a spline");
  return spline(fromOcct(*fit.Surface()), fit.MaxError());
}

// Conversion can keep the shape but shift the parameters, so points are compared at equal
// parameters. The fractions are uneven so that a symmetric shift does not slip through, and the
// allowance grows with the error of the fit.
bool hasSameParameters(const spline& adopted, const Patch& patch) {
  return std::ranges::all_of(std::array{0.0, 0.137, 0.419, 0.773, 1.0}, [&](double fraction) {
    const SPApar_pos uv = patch.at(fraction, fraction);
    return same_point(adopted.eval_position(uv), patch.point(uv), kClosureFound + 2 * adopted.fitol());
  });
}

// Several points vote, since one of them may be a pole.
bool opposes(const surface& adopted, const Patch& patch) {
  double agreement = 0;
  for (double fraction : {0.29, 0.53, 0.71}) {
    const SPApar_pos uv = patch.at(fraction, fraction);
    gp_Pnt point;
    gp_Vec du;
    gp_Vec dv;
    patch.source->D1(uv.u, uv.v, point, du, dv);
    // The product of the derivatives is not normalised, so a point at a pole, where it vanishes,
    // has no say.
    agreement += adopted.point_normal(fromOcct(point)) % fromOcct(du.Crossed(dv));
  }
  return agreement < 0;
}

}  // namespace

AdoptedSurface adoptSurface(const Handle(Geom_Surface) & source, const SPApar_box& bounds, bool keepSplines) {
  require(!source.IsNull() && !bounds.empty(), API_BAD_ARGUMENT, "there is no surface to adopt");
  requireUsable(bounds.low().u, bounds.low().v, bounds.high().u, bounds.high().v);
  const Patch patch{unwrapped(source), bounds};
  const GeomAdaptor_Surface adaptor(patch.source);
  const bool isSpline = adaptor.GetType() == GeomAbs_BSplineSurface || adaptor.GetType() == GeomAbs_BezierSurface;

  Surface analytic = elementarySurface(adaptor, patch);
  if (!analytic && !(isSpline && keepSplines)) analytic = Recogniser(patch).recognise();
  if (analytic) {
    // This has to be settled before the pointer is moved into the result.
    const bool reversed = opposes(*analytic, patch);
    return {std::move(analytic), reversed};
  }
  const spline general = splineSurface(adaptor, patch);
  const bool sameParameters = isSpline || hasSameParameters(general, patch);
  // Where the parameters agree the normals do too, so the vote is taken just for a spline that may
  // have been reparametrised.
  return {general.copy(), !sameParameters && opposes(general, patch), sameParameters};
}

}  // namespace kernel
