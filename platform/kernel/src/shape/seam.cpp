#include "shape/seam.h"

#include <algorithm>
#include <optional>

#include "topology/graph.h"

namespace kernel {
namespace {

// As shares of the period.
constexpr double kSameAngle = 1e-9;
constexpr double kClearance = 5e-3;

constexpr int kGrazingCost = 100;
constexpr size_t kMostVertexCandidates = 16;
constexpr int kFreeCandidates = 24;

class SeamChoice {
 public:
  SeamChoice(const Chart& chart, const std::vector<Track>& tracks, int axis)
      : tracks_(tracks), axis_(axis), origin_(chart.range(axis).start_pt()), period_(chart.period(axis)) {}

  // Data from elsewhere may come with an edge for its seam; a face that touches another along an isoline has one too.
  // Either will do unless another edge grazes that isoline.
  std::optional<double> alongSeamEdge() const {
    for (const Track& track : tracks_) {
      const COEDGE* partner = track.coedge()->partner();
      const SPAinterval extent = track.extent(axis_);
      if (!partner || partner->face() != track.coedge()->face() || !isFlat(extent)) continue;
      if (costOf(extent.mid_pt(), track.coedge()->edge()) < kGrazingCost) return extent.mid_pt();
    }
    return {};
  }

  // The middle of a stretch that no edge reaches. One outside the face is best, and then the widest.
  std::optional<double> inGap() const {
    std::vector<SPAinterval> extents;
    double reached = -SPA_INFINITY;
    for (const Track& track : tracks_) {
      const SPAinterval extent = track.extent(axis_);
      const double start = nearest_in_period(extent.start_pt(), origin_ + period_ / 2, period_);
      extents.emplace_back(start, start + extent.length());
      reached = std::max(reached, extents.back().end_pt() - period_);
    }
    std::ranges::sort(extents, {}, &SPAinterval::start_pt);
    std::optional<double> best;
    double bestMerit = 0;
    for (const SPAinterval& extent : extents) {
      const double width = extent.start_pt() - reached;
      const double merit = width > 2 * kClearance * period_ ? width + (faceEndsAt(reached) ? period_ : 0) : 0;
      if (merit > bestMerit) {
        best = reached + width / 2;
        bestMerit = merit;
      }
      reached = std::max(reached, extent.end_pt());
    }
    return best;
  }

  double acrossFewestEdges(bool throughVertex, double twist) const {
    std::vector<double> candidates;
    for (size_t i = 0; throughVertex && i < std::min(tracks_.size(), kMostVertexCandidates); ++i) {
      candidates.push_back(along(tracks_[i].samples().front().uv, axis_));
    }
    for (int i = 0; i < kFreeCandidates; ++i)
      candidates.push_back(origin_ + period_ * (twist + (i + 0.382) / kFreeCandidates));
    double best = origin_;
    int leastCost = std::numeric_limits<int>::max();
    for (size_t i = 0; i < candidates.size() && leastCost > 0; ++i) {
      if (const int cost = costOf(candidates[i]); cost < leastCost) {
        best = candidates[i];
        leastCost = cost;
      }
    }
    return best;
  }

 private:
  bool isFlat(const SPAinterval& extent) const { return extent.length() < 100 * kSameAngle * period_; }

  double apart(double a, double b) const { return std::abs(nearest_in_period(a, b, period_) - b) / period_; }

  // Whether the face lies below the edges that reach up to `value`.
  bool faceEndsAt(double value) const {
    double rise = 0;
    for (const Track& track : tracks_) {
      if (apart(track.extent(axis_).end_pt(), value) > kClearance) continue;
      const gp_XY travel = track.samples().back().uv - track.samples().front().uv;
      rise += (axis_ == 0 ? travel.Y() : -travel.X()) * (track.backwards() ? -1 : 1);
    }
    return rise > 0;
  }

  // The edge that the seam runs along, if any, is left out.
  int costOf(double seam, const EDGE* alongSeam = nullptr) const {
    int cost = 0;
    std::unordered_map<const LOOP*, int> sideBalance;
    for (const Track& track : tracks_) {
      if (track.coedge()->edge() == alongSeam) continue;
      const std::vector<Track::Sample>& samples = track.samples();
      const auto value = [&](size_t i) { return along(samples[i].uv, axis_); };
      for (size_t i = 0; i < samples.size(); ++i) {
        const double distance = apart(value(i), seam);
        if (i == 0 || i + 1 == samples.size()) {
          // At a vertex on the seam one edge must arrive and another leave on the far side, both at a clear angle.
          const size_t next = i == 0 ? 1 : i - 1;
          const double away = value(next) - value(i);
          const double atOnce =
              along(track.at(std::lerp(samples[i].param, samples[next].param, 0.01)), axis_) - value(i);
          if (atOnce * away < 0 && distance < kClearance + std::abs(away) / period_) cost += kGrazingCost;
          if (distance < kSameAngle) sideBalance[track.coedge()->loop()] += away > 0 ? 1 : -1;
          const bool isClear = distance < kSameAngle && std::abs(away) > 1e-4 * period_;
          if (distance < kClearance && !isClear) cost += kGrazingCost;
        } else if ((value(i) - value(i - 1)) * (value(i + 1) - value(i)) <= 0) {
          const double step = std::max(std::abs(value(i) - value(i - 1)), std::abs(value(i + 1) - value(i)));
          if (distance < kClearance + step / period_) cost += kGrazingCost;
        }
      }
      const SPAinterval inner = track.extent(axis_).enlarged(-kSameAngle * period_);
      if (!inner.empty() && inner.contains(nearest_in_period(seam, inner.mid_pt(), period_))) ++cost;
    }
    for (const auto& [loop, balance] : sideBalance) cost += kGrazingCost * std::abs(balance);
    return cost;
  }

  const std::vector<Track>& tracks_;
  int axis_;
  double origin_;
  double period_;
};

}  // namespace

double chooseSeam(const Chart& chart, const std::vector<Track>& tracks, int axis, double twist) {
  if (tracks.empty()) return chart.range(axis).interpolate(twist);
  const SeamChoice choice(chart, tracks, axis);
  if (const std::optional<double> seam = choice.alongSeamEdge()) return *seam;
  if (const std::optional<double> seam = choice.inGap()) return *seam;
  // The two seams of a torus must not cross at a vertex.
  return choice.acrossFewestEdges(twist == 0 && (axis == 0 || SeamChoice(chart, tracks, 0).inGap()), twist);
}

}  // namespace kernel
