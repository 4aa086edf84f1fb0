/*
 * Measures, splits and joins pieces of curves. A segment maps 0 to 1 onto a range of a curve, and
 * its constructor tabulates arc lengths at even steps; lengthTo, atLength and the step counts used
 * by Chain all rest on that table. Chain strings segments together and answers for the whole by
 * going through them. segmentsOf cuts a curve at its corners, and planeThrough finds the plane of
 * sampled points.
 */
#include "sweep/chain.h"

#include <algorithm>
#include <array>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Line.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS.hxx>

#include "kernel/tolerance.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"

namespace kernel::sweep {
namespace {

// The parameters inside a range at which a curve is less smooth than `continuity`.
Breaks jointsOf(const GeomAdaptor_Curve& curve, GeomAbs_Shape continuity) {
  // There is one more end than there are intervals, and the outermost two are the ends of the
  // range itself. A curve that is smooth throughout has two ends and so no joints.
  TColStd_Array1OfReal ends(1, curve.NbIntervals(continuity) + 1);
  curve.Intervals(ends, continuity);
  return {std::next(ends.begin()), std::prev(ends.end())};
}

gp_XYZ farthestFromFirst(const std::vector<gp_XYZ>& points) {
  return *std::ranges::max_element(points, {}, [&](const gp_XYZ& p) { return distance(p, points[0]); }) - points[0];
}

}  // namespace

// Follows SPAresabs when that is coarser, but does not go below 1e-6.
double contactTolerance() { return std::max(SPAresabs, 1e-6); }

Segment::Segment(Handle(Geom_Curve) curve, double from, double to) : curve_(std::move(curve)), from_(from), to_(to) {
  // The adaptor wants an ascending range; from_ and to_ keep the direction. A trimmed curve comes
  // back from it as its basis curve, with the same parameters.
  const GeomAdaptor_Curve adaptor(curve_, std::min(from, to), std::max(from, to));
  curve_ = adaptor.Curve();
  const GeomAbs_CurveType type = adaptor.GetType();
  // The enumeration runs line, circle, ellipse, hyperbola, parabola. So the last two count as
  // splines here and go on straight beyond their ends.
  kind_ = type == GeomAbs_Line ? Kind::line : type <= GeomAbs_Ellipse ? Kind::conic : Kind::spline;
  breaks_ = breaksWithin(jointsOf(adaptor, GeomAbs_CN), from, to);

  // At least four steps for each smooth stretch: 10 breaks make 11 stretches and 44 steps, while 7
  // or fewer stay at 32.
  const int steps = isStraight() ? 1 : std::max(32, 4 * int(breaks_.size() + 1));
  // Entry i is the length up to t = i / steps. The leading 0 must be there first, as length()
  // reads the last entry; kind_ and breaks_ must be set too, as lengthBetween uses them.
  lengths_ = {0};
  for (int i = 0; i < steps; ++i) lengths_.push_back(length() + lengthBetween(double(i) / steps, (i + 1.0) / steps));
}

// The points must differ, since a zero vector makes no gp_Dir.
Segment Segment::line(const gp_XYZ& from, const gp_XYZ& to) {
  return {new Geom_Line(from, to - from), 0, distance(from, to)};
}

gp_XYZ Segment::point(double t) const {
  const double inside = kind_ == Kind::spline ? std::clamp(t, 0.0, 1.0) : t;
  const gp_XYZ point = curve_->Value(std::lerp(from_, to_, inside)).XYZ();
  // Past an end a spline moves on with the velocity it has there: from (10, 0, 0) at velocity (4,
  // 0, 0), t = 1.5 gives (12, 0, 0).
  return t == inside ? point : point + velocity(inside) * (t - inside);
}

gp_XYZ Segment::velocity(double t) const {
  // Just inside the ends, as the spline may have a corner there.
  if (kind_ == Kind::spline) t = std::clamp(t, 1e-12, 1 - 1e-12);
  gp_Pnt point;
  gp_Vec derivative;
  curve_->D1(std::lerp(from_, to_, t), point, derivative);
  // The derivative is by t, not by the curve's parameter. A range from 6 down to 2 gives the
  // factor -4, which also turns the vector round.
  return derivative.XYZ() * (to_ - from_);
}

gp_XYZ Segment::tangent(double t) const {
  // A spline with a doubled pole stands still there.
  const gp_XYZ moving = velocity(t);
  // The substitute lies a millionth of the way towards the middle, which is inside the segment
  // from either end: t = 0 becomes 0.0000005.
  return direction(moving.Modulus() > 1e-7 * length() ? moving : velocity(std::lerp(t, 0.5, 1e-6)));
}

double Segment::lengthBetween(double from, double to) const {
  static constexpr std::array<std::array<double, 2>, 5> kGauss = {{{0, 0.5688888888888889},
                                                                   {-0.5384693101056831, 0.4786286704993665},
                                                                   {0.5384693101056831, 0.4786286704993665},
                                                                   {-0.9061798459386640, 0.2369268850561891},
                                                                   {0.9061798459386640, 0.2369268850561891}}};
  // Gauss integration needs a smooth integrand, so the range is split at each break strictly
  // inside it. A `to` below `from` gives a negative length, which lengthTo relies on for t below
  // 0.
  const auto inner = std::ranges::upper_bound(breaks_, from);
  if (inner != breaks_.end() && *inner < to) return lengthBetween(from, *inner) + lengthBetween(*inner, to);
  double sum = 0;
  for (const auto& [node, weight] : kGauss) sum += weight * velocity(std::lerp(from, to, (node + 1) / 2)).Modulus();
  return sum * (to - from) / 2;
}

double Segment::lengthTo(double t) const {
  if (isStraight()) return t * length();
  // Only the rest of a step is integrated. With 32 steps, t = 0.4 takes entry 12 and adds the
  // stretch from 0.375 to 0.4. Beyond 1 the last entry is the base.
  const int step = int(std::clamp(t * steps(), 0.0, double(steps())));
  return lengths_[step] + lengthBetween(double(step) / steps(), t);
}

double Segment::atLength(double length) const {
  // Leaving out the first and last entries keeps step + 1 inside the table even for lengths beyond
  // the ends. In a table of 0, 2, 5, 9 the length 6 falls into step 2, and the first guess is (2 +
  // 1/4) / 3 = 0.75.
  const auto step = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, length) - lengths_.begin() - 1;
  double t = (double(step) + (length - lengths_[step]) / (lengths_[step + 1] - lengths_[step])) / steps();
  // Newton's method: the speed is the derivative of lengthTo.
  for (int i = 0; i < 8; ++i) {
    const double missing = length - lengthTo(t);
    if (std::abs(missing) <= 1e-13 * this->length()) break;
    t += missing / velocity(t).Modulus();
  }
  return t;
}

Segment Segment::part(double from, double to) const {
  // The fractions refer to this segment: of a range from 2 to 6, part(0.25, 0.5) is 3 to 4.
  // part(1, 0) is the same stretch run backwards.
  return {curve_, std::lerp(from_, to_, from), std::lerp(from_, to_, to)};
}

TopoDS_Edge Segment::edge() const {
  // The edge is built on an ascending range, and its orientation carries the direction.
  const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve_, std::min(from_, to_), std::max(from_, to_));
  return from_ < to_ ? edge : TopoDS::Edge(edge.Reversed());
}

double Chain::length() const {
  double sum = 0;
  for (const Segment& segment : segments) sum += segment.length();
  return sum;
}

double Chain::gap() const {
  // An open chain has no gap between its end and its start.
  double widest = closed ? distance(start(), end()) : 0;
  for (size_t i = 1; i < segments.size(); ++i) {
    widest = std::max(widest, distance(segments[i - 1].point(1), segments[i].point(0)));
  }
  return widest;
}

gp_XYZ Chain::centre() const {
  gp_XYZ sum;
  double weights = 0;
  for (const Segment& segment : segments) {
    for (int i = 0; i < segment.steps(); ++i) {
      // Speed times the step width approximates the length of the step, so fast stretches count
      // for more. The chain needs some length, or the weights add up to zero.
      const double t = (i + 0.5) / segment.steps(), weight = segment.velocity(t).Modulus() / segment.steps();
      sum += segment.point(t) * weight;
      weights += weight;
    }
  }
  return sum / weights;
}

std::vector<gp_XYZ> Chain::polygon() const {
  std::vector<gp_XYZ> points;
  for (const Segment& segment : segments) {
    // The end of each segment is left out because the next one starts there. A closed chain
    // therefore shows its first point again at the end.
    for (int i = 0; i < segment.steps(); ++i) points.push_back(segment.point(double(i) / segment.steps()));
  }
  points.push_back(end());
  return points;
}

double Chain::distanceTo(const gp_XYZ& point) const {
  double least = distance(start(), point);
  for (const Segment& segment : segments) {
    const auto away = [&](double t) { return distance(segment.point(t), point); };
    least = std::min(least, away(minimizeBySteps(away, segment.steps())));
  }
  return least;
}

TopoDS_Wire Chain::wire() const {
  // Neighbours share a vertex once its tolerance spans the gap between them.
  const double tolerance = std::max(Precision::Confusion(), 2 * gap());
  BRepBuilderAPI_MakeWire wire;
  for (const Segment& segment : segments) {
    const TopoDS_Edge edge = segment.edge();
    // This has to happen before Add, which looks for a shared vertex within the tolerances. A gap
    // of 0.01 gives each vertex 0.02.
    for (const TopoDS_Vertex& vertex : verticesOf(edge)) BRep_Builder().UpdateVertex(vertex, tolerance);
    wire.Add(edge);
  }
  return wire;
}

void Chain::reverse() {
  std::ranges::reverse(segments);
  // Both the order and each segment's own direction have to turn, or the ends would no longer
  // meet.
  for (Segment& segment : segments) segment = segment.part(1, 0);
}

std::vector<Segment> segmentsOf(const Handle(Geom_Curve) & curve, double from, double to) {
  const Segment whole(curve, from, to);
  requireUsable(whole.length(), whole.point(0).Modulus());

  std::vector<Segment> segments;
  double done = 0;
  for (double at : whole.breaks()) {
    // A break in a higher derivative is no corner, so the segment runs on across it. With a corner
    // at 0.25 and a smooth joint at 0.5, the result is 0 to 0.25 and 0.25 to 1.
    if (angleBetween(whole.tangent(at - 1e-11), whole.tangent(at + 1e-11)) < 1e-5) continue;
    segments.push_back(whole.part(done, at));
    done = at;
  }
  segments.push_back(done == 0 ? whole : whole.part(done, 1));
  return segments;
}

bool isStraight(const std::vector<gp_XYZ>& points) {
  const gp_XYZ along = direction(farthestFromFirst(points));
  return std::ranges::all_of(
      points, [&](const gp_XYZ& p) { return across(p - points[0], along).Modulus() <= contactTolerance(); });
}

std::optional<Plane> planeThrough(const std::vector<gp_XYZ>& points) {
  // Straight points lie in many planes, and they would leave no normal to normalise below.
  if (isStraight(points)) return std::nullopt;
  const gp_XYZ along = farthestFromFirst(points);
  const gp_XYZ aside =
      *std::ranges::max_element(points, {}, [&](auto& p) { return along.CrossMagnitude(p - points[0]); });
  gp_XYZ normal = along.Crossed(aside - points[0]).Normalized();
  if (normal.Dot(areaVector(points)) < 0) normal.Reverse();
  const auto onPlane = [&](const gp_XYZ& p) { return std::abs(normal.Dot(p - points[0])) <= contactTolerance(); };
  return std::ranges::all_of(points, onPlane) ? std::optional(Plane{points[0], normal}) : std::nullopt;
}

}  // namespace kernel::sweep
