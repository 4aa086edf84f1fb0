/*
 * Finds the points where two curves meet, or where one curve crosses itself. Two linear entities
 * are solved directly; other pairs go to a finder that cuts the curves into nearly straight
 * pieces, halves those whose chords come close and refines the candidates with Newton's steps. The
 * candidates gather in one list, which is then thinned out: near-duplicates merge, and stretches
 * that the curves share give no point. The finder returns parameters on the first curve, and the
 * constructor turns them into distinct points.
 */
#include "mv/ge/curve_intersection.h"

#include <algorithm>
#include <array>

#include "ge/gentle_breaks.h"
#include "ge/lift.h"
#include "ge/numerics.h"
#include "mv/ge/line.h"

namespace {

// Curves that come from the kernel meet no more exactly than this.
constexpr double kKernelGap = 1e-7;

// A place where the curves meet, by the parameter on each.
struct Meeting {
  double first;
  double second;
  // Distance between the two points; -1 marks an exact curve end, so that it wins any comparison
  // for the smallest gap.
  double gap;
};

// A stretch of a curve, which lies within `sag` of its chord.
struct Piece {
  double from;
  double to;
  MvGePoint3d start;
  MvGeVector3d chord;
  double sag;
};

// The steps from a parameter that stay on the piece, clear of the corners at its ends.
MvGeInterval stepsWithin(const Piece& piece, double param) {
  const auto [low, high] = ge::justInside(piece.from, piece.to);
  return {low - param, high - param};
}

template <class Curve>
Piece pieceOf(const Curve& curve, double from, double to) {
  // The fields not named here start at zero, which the maximum below relies on for the sag.
  Piece piece{from, to, ge::lift(curve.evalPoint(from))};
  piece.chord = ge::lift(curve.evalPoint(to)) - piece.start;
  for (const double share : {0.25, 0.5, 0.75}) {
    const MvGeVector3d offset = ge::lift(curve.evalPoint(std::lerp(from, to, share))) - piece.start;
    // Only three points are sampled, so the largest distance from the chord is doubled as a
    // margin: 0.3, 0.4 and 0.3 give a sag of 0.8.
    piece.sag = std::max(piece.sag, 2 * offset.orthoProject(piece.chord).length());
  }
  return piece;
}

template <class Curve>
std::vector<Piece> piecesOf(const Curve& curve, const MvGeInterval& range) {
  const std::vector<double> breaks = ge::gentleBreaks(curve, range);
  std::vector<Piece> pieces;
  for (size_t i = 1; i < breaks.size(); ++i) pieces.push_back(pieceOf(curve, breaks[i - 1], breaks[i]));
  return pieces;
}

// The interval of a curve; of an unbounded one, the stretch that passes the other curve.
template <class Curve>
MvGeInterval rangeNear(const Curve& curve, const Curve& other) {
  const MvGeInterval range = curve.interval();
  if (range.isBounded()) return range;
  // On a line, the point nearest to a box corner is at most one diagonal away from any place where
  // the line meets the box. Twice the diagonal leaves room, so a diagonal of 5 gives 10 each way,
  // and the added gap keeps the range from being empty when the box is a single point.
  const auto box = other.boundBlock();
  const double nearest = curve.closestParamTo(box.minPoint());
  const double reach = 2 * box.minPoint().distanceTo(box.maxPoint()) + kKernelGap;
  return {curve.paramAtLength(nearest, reach, false), curve.paramAtLength(nearest, reach, true)};
}

// Halves the pieces whose chords come close, and finishes each pair with Newton's steps.
template <class Curve>
class MeetingFinder {
 public:
  // Holds references, so both curves must outlive the finder. The list of meetings is not cleared
  // between calls; use a finder for one search.
  MeetingFinder(const Curve& first, const Curve& second, double tolerance)
      : first_(first), second_(second), tolerance_(tolerance) {}

  std::vector<double> crossings() {
    const std::vector<Piece> pieces = piecesOf(first_, rangeNear(first_, second_));
    const std::vector<Piece> others = piecesOf(second_, rangeNear(second_, first_));
    addEnds();
    for (const Piece& piece : pieces) {
      for (const Piece& other : others) search(piece, other, kHalvings);
    }
    return isolated();
  }

  // Expects both references to name the same curve. The ends are not added as in crossings, since
  // an end trivially lies on its own curve. An unbounded curve gives nothing.
  std::vector<double> selfCrossings() {
    if (first_.interval().isBounded()) {
      const std::vector<Piece> pieces = piecesOf(first_, first_.interval());
      for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) search(pieces[i], pieces[j], kHalvings);
      }
    }
    // A place meets itself, also across the seam of a closed curve.
    const auto staysPut = [&](double s, double t) {
      return std::abs(first_.length(s, t)) <= kTouchLength * tolerance_;
    };
    std::vector<double> params;
    for (const auto& [s, t, gap] : meetings_) {
      // The first parameter comes from the earlier piece, so the seam needs testing in one order
      // only: start with s, end with t. Neighbouring pieces also meet at their common break, which
      // the second test removes.
      const bool atSeam = staysPut(first_.startParam(), s) && staysPut(t, first_.endParam());
      if (!atSeam && !staysPut(s, t)) params.push_back(s);
    }
    std::ranges::sort(params);
    return params;
  }

 private:
  // One budget for both curves together, so a pair of pieces splits into at most 2^8 = 256 pairs.
  static constexpr int kHalvings = 8;
  // In tolerances along the curve: with a tolerance of 1e-7, meetings within 1e-5 of themselves do
  // not count.
  static constexpr double kTouchLength = 100;

  double gapAt(double s, double t) const { return first_.evalPoint(s).distanceTo(second_.evalPoint(t)); }

  // The ends of the curves are exact, so they win over what is found close to them.
  void addEnds() {
    const MvGeTol tol(tolerance_, 0);
    for (const double s : {first_.startParam(), first_.endParam()}) {
      double t = 0;
      // An infinite parameter has no point to test. On success isOn has filled in the parameter on
      // the other curve.
      if (std::isfinite(s) && second_.isOn(first_.evalPoint(s), t, tol)) meetings_.push_back({s, t, -1});
    }
    for (const double t : {second_.startParam(), second_.endParam()}) {
      double s = 0;
      if (std::isfinite(t) && first_.isOn(second_.evalPoint(t), s, tol)) meetings_.push_back({s, t, -1});
    }
  }

  void search(const Piece& a, const Piece& b, int halvings) {
    const MvGeVector3d offset = b.start - a.start;
    const auto [s, t] = ge::closestOnLines(a.chord, {0, 1}, offset, b.chord, {0, 1});
    // Curves that meet have chords no farther apart than their sags together. With sags of 0.2 and
    // 0.1, chords 0.5 apart end the search here. The negated form also drops a distance that is
    // not a number.
    if (!((offset + b.chord * t - a.chord * s).length() <= a.sag + b.sag + tolerance_)) return;
    // Once both pieces are as straight as the tolerance, or the budget is spent, the nearest
    // places on the chords serve as the starting guess.
    if (halvings == 0 || std::max(a.sag, b.sag) <= tolerance_) {
      refine(a, b, std::lerp(a.from, a.to, s), std::lerp(b.from, b.to, t));
    } else if (a.sag >= b.sag) {
      // The piece with the larger sag is the one split, because it loosens the bound the most.
      search(pieceOf(first_, a.from, (a.from + a.to) / 2), b, halvings - 1);
      search(pieceOf(first_, (a.from + a.to) / 2, a.to), b, halvings - 1);
    } else {
      search(a, pieceOf(second_, b.from, (b.from + b.to) / 2), halvings - 1);
      search(a, pieceOf(second_, (b.from + b.to) / 2, b.to), halvings - 1);
    }
  }

  // Replaces both curves by their tangents, moves to where these come closest, and repeats. The
  // steps are held within the two pieces, so a tangent from beyond a corner is not used.
  void refine(const Piece& a, const Piece& b, double s, double t) {
    Meeting best{s, t, gapAt(s, t)};
    // A step may make the gap worse, so the best pair is kept apart from the current one. The
    // first eight rounds may fail to improve; after that, the first failure ends the loop.
    for (int i = 0; i < 40 && best.gap > 0; ++i) {
      const auto onFirst = first_.evaluate(s);
      const auto onSecond = second_.evaluate(t);
      const auto [ds, dt] = ge::closestOnLines(ge::lift(onFirst.firstDerivative), stepsWithin(a, s),
                                               ge::lift(onSecond.point - onFirst.point),
                                               ge::lift(onSecond.firstDerivative), stepsWithin(b, t));
      s += ds;
      t += dt;
      const double gap = gapAt(s, t);
      if (gap < best.gap) {
        best = {s, t, gap};
      } else if (i >= 8) {
        break;
      }
    }
    if (best.gap <= tolerance_) meetings_.push_back(best);
  }

  // Probes two places between the meetings: from 0 to 10 these are 3.7 and 7.1. Equal shares of
  // the parameters need not match when the curves run at different speeds, so lying anywhere on
  // the second curve also counts.
  bool stayTogether(const Meeting& a, const Meeting& b) const {
    return std::ranges::all_of(std::array{0.37, 0.71}, [&](double share) {
      const double s = std::lerp(a.first, b.first, share);
      return gapAt(s, std::lerp(a.second, b.second, share)) <= tolerance_ ||
             second_.isOn(first_.evalPoint(s), MvGeTol(tolerance_, 0));
    });
  }

  // Meetings between which the curves never part are one: a touch when they are close, else a shared stretch.
  std::vector<double> isolated() {
    // Sorted by the first parameter, the meetings of one touch or shared stretch stand side by
    // side, and comparing neighbours is enough.
    std::ranges::sort(meetings_, {}, &Meeting::first);
    // For curves of length 10 and 50, a run of up to 0.2 still counts as a touch.
    const double longestTouch = 0.02 * std::min(first_.length(), second_.length());
    std::vector<double> params;
    for (auto run = meetings_.begin(); run != meetings_.end();) {
      auto last = run;
      while (last + 1 != meetings_.end() && stayTogether(last[0], last[1])) ++last;
      // A short run gives its meeting with the smallest gap; a longer one is an overlap and adds
      // nothing.
      if (first_.length(run->first, last->first) <= longestTouch) {
        params.push_back(std::ranges::min_element(run, last + 1, {}, &Meeting::gap)->first);
      }
      run = last + 1;
    }
    return params;
  }

  const Curve& first_;
  const Curve& second_;
  double tolerance_;
  std::vector<Meeting> meetings_;
};

}  // namespace

template <class Space>
MvGeCurveCurveInt<Space>::MvGeCurveCurveInt(const Curve& first, const Curve& second, const MvGeTol& tol) {
  // A finer tolerance is raised to the kernel's gap: 1e-10 becomes 1e-7.
  const MvGeTol reach(std::max(tol.equalPoint(), kKernelGap), tol.equalVector());
  const auto* firstLine = dynamic_cast<const MvGeLinearEnt<Space>*>(&first);
  const auto* secondLine = dynamic_cast<const MvGeLinearEnt<Space>*>(&second);
  if (firstLine && secondLine) {
    Point point;
    // Parallel lines give no point, even where they overlap.
    if (firstLine->intersectWith(*secondLine, point, reach)) points_.append(point);
    return;
  }
  MeetingFinder<Curve> finder(first, second, reach.equalPoint());
  // Identity decides, not equal shape: a curve and its copy are treated as two curves.
  for (const double param : &first == &second ? finder.selfCrossings() : finder.crossings()) {
    const Point point = first.evalPoint(param);
    // The finder tells meetings apart by parameter, so a curve that passes one place twice would
    // add the same point twice.
    if (std::ranges::none_of(points_, [&](const Point& known) { return known.isEqualTo(point, reach); })) {
      points_.append(point);
    }
  }
}

template class MvGeCurveCurveInt<MvGeSpace2d>;
template class MvGeCurveCurveInt<MvGeSpace3d>;
