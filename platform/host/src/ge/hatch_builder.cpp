/*
 * Collects boundary curves for a hatch and joins them into loops. The add methods turn their input
 * into elements, each a path of one or more curves with the caller's data, and drop unusable input
 * without a report. Call evaluateHatch after the last addition: it lets ge::findLoops find the
 * closed loops and keeps the leftover elements as loops of their own.
 */
#include "mv/ge/hatch_builder.h"

#include <algorithm>

#include "ge/loop_finder.h"
#include "mv/ge/arc.h"
#include "mv/ge/line.h"
#include "mv/ge/nurb_curve.h"

namespace {

std::unique_ptr<MvGeCurve2d> makeSegment(const MvGePoint2d& start, const MvGePoint2d& end, double bulge) {
  constexpr double kStraight = 1e-8;
  // An almost straight arc would have a huge radius, so it becomes a segment.
  if (std::abs(bulge) <= kStraight) return std::make_unique<MvGeLineSeg2d>(start, end);
  return std::make_unique<MvGeCircArc2d>(start, end, bulge);
}

bool isLongerThan(const MvGeCurve2d& curve, double tolerance) {
  if (!curve.interval().isBounded()) return false;
  // The start point is added in so that an infinite or undefined coordinate shows up in the sum.
  // Unbounded curves have already been turned away, since they may have no start.
  const double size = curve.length() + curve.startPoint().asVector().length();
  return std::isfinite(size) && curve.length() > tolerance;
}

}  // namespace

void MvGeHatchBuilder::add(std::unique_ptr<MvGeCurve2d> curve, void* userData) {
  if (!isLongerThan(*curve, tolerance_)) return;
  elements_.push_back({{}, userData});
  elements_.back().curves.append(std::move(curve));
}

void MvGeHatchBuilder::addLineSeg(const MvGePoint2d& start, const MvGePoint2d& end, void* userData) {
  add(makeSegment(start, end, 0), userData);
}

void MvGeHatchBuilder::addCirArc(const MvGePoint2d& start, const MvGePoint2d& through, const MvGePoint2d& end,
                                 void* userData) {
  // With equal ends the arc is a full circle, and the middle point is taken as the opposite one:
  // (0, 0) and (4, 0) give center (2, 0) and radius 2.
  if (start.isEqualTo(end)) {
    addCircle(start + (through - start) / 2, start.distanceTo(through) / 2, userData);
    return;
  }
  // The two chords turn by half the sweep.
  const MvGeVector2d first = through - start;
  const MvGeVector2d second = end - through;
  // The bulge is the tangent of a quarter of the sweep. From (1, 0) through (0, 1) to (-1, 0) the
  // chords turn by pi/2, so the bulge is tan(pi/4) = 1, a half circle; a right turn gives a
  // negative one.
  const double turn = std::atan2(first.perpVector().dotProduct(second), first.dotProduct(second));
  add(makeSegment(start, end, std::tan(turn / 2)), userData);
}

void MvGeHatchBuilder::addCircle(const MvGePoint2d& center, double radius, void* userData) {
  add(std::make_unique<MvGeCircArc2d>(center, radius), userData);
}

void MvGeHatchBuilder::addEllipArc(const MvGePoint2d& center, const MvGeVector2d& majorAxis,
                                   const MvGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                   double startAngle, double endAngle, void* userData) {
  add(std::make_unique<MvGeEllipArc2d>(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle),
      userData);
}

void MvGeHatchBuilder::addNurb(int degree, const MvGePoint2dArray& controlPoints, const MvDoubleArray& weights,
                               const MvGeKnotVector& knots, void* userData) {
  std::unique_ptr<MvGeCurve2d> curve;
  try {
    curve = std::make_unique<MvGeNurbCurve2d>(degree, knots, controlPoints, weights);
  } catch (const MvError&) {
    // Data that makes no valid spline is skipped, like a curve that is too short.
    return;
  }
  add(std::move(curve), userData);
}

void MvGeHatchBuilder::addPolyline(const MvGePoint2dArray& points, const MvDoubleArray& bulges, void* userData) {
  MvGeCurve2dPtrArray curves;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Missing bulges count as straight.
    auto segment = makeSegment(points[i], points[i + 1], i < bulges.size() ? bulges[i] : 0);
    // Only segments without length are dropped here; the builder's tolerance is not applied to
    // polylines.
    if (isLongerThan(*segment, 0)) curves.append(std::move(segment));
  }
  if (!curves.empty()) elements_.push_back({std::move(curves), userData});
}

void MvGeHatchBuilder::appendTo(Loop& loop, const Element& element, bool reversed) {
  const size_t count = element.curves.size();
  for (size_t i = 0; i < count; ++i) {
    // For a reversed element both the order of the curves and the direction of each must flip, or
    // the ends would not join. The loop gets copies, so the elements can be evaluated again.
    loop.curves.append(element.curves[reversed ? count - 1 - i : i]->copy());
    if (reversed) loop.curves.back()->reverseParam();
    // One entry for each curve keeps the two lists in step.
    loop.userData.push_back(element.userData);
  }
}

bool MvGeHatchBuilder::evaluateHatch() {
  std::vector<const MvGeCurve2dPtrArray*> paths;
  // These pointers reach into the elements, which must not change until the loops are built.
  for (const Element& element : elements_) paths.push_back(&element.curves);
  loops_.clear();
  std::vector<bool> inLoop(elements_.size());
  for (const std::vector<ge::LoopStep>& steps : ge::findLoops(paths, tolerance_)) {
    loops_.push_back({.closed = true});
    for (const ge::LoopStep& step : steps) {
      appendTo(loops_.back(), elements_[step.path], step.reversed);
      inLoop[step.path] = true;
    }
  }
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (!inLoop[i]) appendTo(loops_.emplace_back(), elements_[i], false);
  }
  // True as soon as there is an element, even if no loop closed.
  return !elements_.empty();
}
