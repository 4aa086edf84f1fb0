#pragma once

#include <span>
#include <vector>

#include "mv/ge/curve.h"

// Ranges of the parameter of a circle or ellipse. A range that wraps past the seam ends beyond 2 pi.

struct Interval {
  double middle() const { return (start + end) / 2; }
  bool operator==(const Interval&) const = default;

  double start;
  double end;
};
using AngleIntervalList = std::vector<Interval>;

bool isInAnyInterval(std::span<const Interval> intervals, double t);

// The pieces into which all the intervals' ends cut the line, rising, but for those without length.
std::vector<Interval> piecesBetweenEnds(std::span<const Interval> intervals);

// Lengthens the first interval that ends at `a`, if there is one.
void appendInterval(AngleIntervalList& list, double a, double b);

// These add a range that runs through the seam as two intervals.
void addAngleRange(AngleIntervalList& list, double a, double b);
void addArcRangeThroughMid(AngleIntervalList& list, double a, double b, double mid);

// These take a full circle or ellipse and add the part of it that lies beside an arc, a chord or a chain of chords.
void addCurveSpan(AngleIntervalList& list, const MvGeCurve3d& curve, const MvGeCurve3d& arc);
void addCurveSpanBetween(AngleIntervalList& list, const MvGeCurve3d& curve, const MvGePoint3d& p, const MvGePoint3d& q);
void collectChainRanges(AngleIntervalList& list, const MvGeCurve3d& curve, std::span<const MvGePoint3d> points);

// The union, joined across the seam.
AngleIntervalList uniteIntervals(const AngleIntervalList& list);

// What `b` leaves of `a`, not joined across the seam. Both must start within the first turn.
AngleIntervalList subtractIntervals(const Interval& a, const Interval& b);

// The range of a full circle or ellipse that an arc of it covers, whichever way the arc runs.
Interval arcParamRange(const MvGeCurve3d& curve, const MvGeCurve3d& arc);

// Moved by whole turns to start within the first.
Interval normalizeAngleRange(const Interval& range);

Interval curveParamRange(const MvGeCurve3d& curve);
MvGePoint3d curveParamMidPoint(const MvGeCurve3d& curve);

// Whether a circular or elliptical arc goes all the way round. A speck of one also has its ends together.
bool isWholeTurn(const MvGeCurve3d& arc);
