/*
 * Replaces the chords of a circle or ellipse by exact arcs. rebuildGroup looks at the first
 * record: an edge supplies its own ellipse, which is projected, and a face supplies the circles of
 * its silhouette. The chords merely tell which parameter ranges are covered, while the shape comes
 * from the exact conic. Ranges are collected over all chains and united before arcs are made from
 * them.
 */
#include "projection/arc_rebuilding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "geometry/conversions.h"
#include "kernel/curve.h"
#include "kernel/hidden_lines.h"
#include "kernel/query.h"
#include "kernel/surface.h"
#include "projection/spline_fitting.h"

namespace {

// The owner's curve or surface, placed in the world as the segments are, if it is an Equation.
template <class Equation, class Topology>
std::optional<Equation> worldEquation(const SegmentGroup& group) {
  const Equation* own = equation_of<Equation>(entity_cast<Topology>(group.owner));
  if (!own) return {};
  // Placing changes the equation, so it is done to a copy and the model keeps its own.
  Equation placed = *own;
  placed *= get_owner_transf(group.owner);
  return placed;
}

bool isValidEllipse(const MvGeConicArc3d& arc) {
  // This comes first because the radius is the divisor below.
  if (std::abs(arc.majorRadius()) <= 1e-10) return false;
  const double ratio = arc.minorRadius() / arc.majorRadius();
  // An ellipse seen nearly edge-on is refused: radii of 10 and 1e-7 give a ratio of 1e-8. The
  // upper bound leaves room for rounding in a circle.
  return ratio >= 1e-7 && ratio <= 1 + 1e-7 && isSpanSignificant(arc.startAng(), arc.endAng());
}

// Needs at least one circle. Of equal gaps the first wins.
std::size_t nearestCircleByRadius(std::span<const MvGeCircArc3d> circles, double radius) {
  const auto gap = [radius](const MvGeCircArc3d& circle) { return std::abs(circle.radius() - radius); };
  return std::ranges::min_element(circles, {}, gap) - circles.begin();
}

void appendArcs(SegmentGroup& group, const MvGeConicArc3d& conic, const AngleIntervalList& ranges) {
  // Uniting first keeps chains that overlap from giving the same stretch twice.
  for (const Interval& range : uniteIntervals(ranges)) group.curves.push_back(arcPiece(conic, range));
}

void rebuildConicGroup(SegmentGroup& group, const Projector& projector, const MvGeTol& tol) {
  const std::optional<ellipse> edge = worldEquation<ellipse, EDGE>(group);
  if (!edge) return;
  // The length of the major axis is the major radius. An axis of length 2 along x with normal z
  // and ratio 0.5 gives a minor axis along y and a minor radius of 1.
  const double radius = edge->major_axis.len();
  const CurvePtr projected = projector.projectCurve(
      std::make_unique<MvGeEllipArc3d>(toHost(edge->centre), toHost(edge->major_axis),
                                       toHost(edge->normal * edge->major_axis), radius, radius * edge->radius_ratio));

  const auto* conic = dynamic_cast<const MvGeConicArc3d*>(projected.get());
  if (!conic || !isValidEllipse(*conic)) return;
  // The choice is made after projection, since a tilted circle becomes an ellipse and a tilted
  // ellipse can look circular.
  if (!conic->isCircular(tol)) return rebuildEllipticalArcs(group, MvGeEllipArc3d(*conic), tol);
  rebuildCircularArcs(group, std::array{MvGeCircArc3d(conic->center(), conic->normal(), conic->majorRadius())}, tol);
}

// A sphere's silhouette is a circle, and so are those of a torus, cylinder or cone that is seen along its axis.
void rebuildSilhouetteGroup(SegmentGroup& group, const Projector& projector, const MvGeTol& tol) {
  const bool inPlaneCoords = projector.isProjectToPlaneCoords();
  // In plane coordinates the view runs along z, so an axis has to be projected before it is
  // compared with the view.
  const MvGeVector3d view = inPlaneCoords ? MvGeVector3d::kZAxis : projector.direction;
  const auto isSeenAlong = [&](const SPAvector& axis) {
    return (inPlaneCoords ? projector.projectVector(toHost(axis)) : toHost(axis)).isParallelTo(view, tol);
  };
  const auto rebuildCircles = [&](const SPAposition& centre, std::initializer_list<double> radii) {
    std::vector<MvGeCircArc3d> circles;
    // The centre is projected but the radius is used as it stands, because a circle square to the
    // view keeps its size.
    for (const double radius : radii) circles.emplace_back(projector.projectPoint(toHost(centre)), view, radius);
    rebuildCircularArcs(group, circles, tol);
  };

  if (const auto ball = worldEquation<sphere, FACE>(group)) {
    rebuildCircles(ball->centre, {std::abs(ball->radius)});
  } else if (const auto ring = worldEquation<torus, FACE>(group)) {
    const double major = ring->major_radius, minor = ring->minor_radius;
    // Two plain circles need a ring with a real hole, seen along its axis: radii 5 and 2 give
    // circles of 7 and 3. Other tori get fitted splines.
    if (minor <= 0 || major <= minor || !isSeenAlong(ring->normal)) {
      group.curves = fitGroupSplines(group, tol);
    } else {
      rebuildCircles(ring->centre, {major + minor, major - minor});
    }
  } else if (const auto tube = worldEquation<cone, FACE>(group); tube && isSeenAlong(tube->base.normal)) {
    // A cylinder is a cone here. One that is tilted against the view does not get this far and
    // receives no arcs.
    const double radius = tube->base.major_axis.len();
    if (radius > 0) rebuildCircles(tube->base.centre, {radius, radius * tube->base.radius_ratio});
  }
}

}  // namespace

void rebuildGroup(SegmentGroup& group, const Projector& projector, const MvGeTol& tol) {
  // The exchange stands first, so the group is marked even when nothing is rebuilt, and a second
  // call returns at once.
  if (std::exchange(group.processed, true) || group.records.empty() || projector.isProjectSilhouette2d()) return;
  if (group.records.front().segment->on_edge()) return rebuildConicGroup(group, projector, tol);
  rebuildSilhouetteGroup(group, projector, tol);
}

void rebuildCircularArcs(SegmentGroup& group, std::span<const MvGeCircArc3d> circles, const MvGeTol& tol) {
  if (circles.empty()) return;
  std::vector<AngleIntervalList> ranges(circles.size());
  for (const Chain& chain : chainGroupSegments(group, tol)) {
    // The circles share a centre, so the first one's serves for all. With radii 7 and 3, a chain
    // that starts 6.9 away goes to the circle of 7.
    const std::size_t nearest = nearestCircleByRadius(circles, chain.front().distanceTo(circles.front().center()));
    collectChainRanges(ranges[nearest], circles[nearest], chain);
  }
  for (std::size_t i = 0; i < circles.size(); ++i) appendArcs(group, circles[i], ranges[i]);
}

void rebuildEllipticalArcs(SegmentGroup& group, const MvGeEllipArc3d& ellipse, const MvGeTol& tol) {
  AngleIntervalList ranges;
  for (const Chain& chain : chainGroupSegments(group, tol)) collectChainRanges(ranges, ellipse, chain);
  appendArcs(group, ellipse, ranges);
}

CurvePtr arcPiece(const MvGeConicArc3d& conic, const Interval& range) {
  // This applies to ellipses alone; a circle stays an arc however short the range.
  if (conic.type() == MvGe::kEllipArc3d && !isSpanSignificant(range.start, range.end)) {
    return std::make_unique<MvGeLineSeg3d>(conic.evalPoint(range.start), conic.evalPoint(range.end));
  }
  CurvePtr piece = conic.copy();
  // The copy has the type of `conic`, which makes the cast valid, and just its angles change.
  static_cast<MvGeConicArc3d&>(*piece).setAngles(range.start, range.end);
  return piece;
}

bool isSpanSignificant(double a, double b) { return std::abs(a - b) >= 1e-6; }
