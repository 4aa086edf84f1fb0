#include "geometry/doubling_back.h"

#include <algorithm>

namespace kernel {
namespace {

// In each knot span. A fit puts short spans where its path turns round, so a stretch run over again spans several.
constexpr int kProbesPerSpan = 16;

struct Probe {
  gp_XYZ point;
  gp_XYZ direction;
};

std::vector<Probe> probesOf(const Geom_BSplineCurve& path) {
  const auto probeAt = [&](double param) {
    gp_Pnt point;
    gp_Vec derivative;
    path.D1(param, point, derivative);
    return Probe{point.XYZ(), derivative.XYZ()};
  };
  std::vector<Probe> probes{probeAt(path.FirstParameter())};
  for (int knot = path.FirstUKnotIndex(); knot < path.LastUKnotIndex(); ++knot) {
    const double low = path.Knot(knot), high = path.Knot(knot + 1);
    for (int i = 1; i <= kProbesPerSpan; ++i) {
      probes.push_back(probeAt(std::lerp(low, high, double(i) / kProbesPerSpan)));
    }
  }
  return probes;
}

bool turnsRound(const Probe& before, const Probe& after) { return before.direction.Dot(after.direction) < 0; }

}  // namespace

bool doublesBack(const Geom_BSplineCurve& path) {
  const std::vector<Probe> probes = probesOf(path);
  return std::ranges::adjacent_find(probes, turnsRound) != probes.end();
}

std::vector<gp_XYZ> advancingPoints(const Geom_BSplineCurve& path, int count) {
  // A probe counts where it lies ahead of the last one that did. Past a turn, ahead is against the path's direction.
  const std::vector<Probe> probes = probesOf(path);
  std::vector<gp_XYZ> ahead{probes.front().point};
  std::vector<double> lengths{0};
  double sense = 1;
  for (size_t i = 1; i < probes.size(); ++i) {
    if (turnsRound(probes[i - 1], probes[i])) sense = -sense;
    const gp_XYZ step = probes[i].point - ahead.back();
    if (step.Dot(probes[i].direction) * sense <= 0) continue;
    ahead.push_back(probes[i].point);
    lengths.push_back(lengths.back() + step.Modulus());
  }
  if (ahead.size() < 2 || !ahead.back().IsEqual(probes.back().point, 0)) return {};

  std::vector<gp_XYZ> points;
  for (int i = 0; i < count; ++i) {
    const double wanted = lengths.back() * i / (count - 1);
    const size_t after =
        std::clamp<size_t>(std::ranges::lower_bound(lengths, wanted) - lengths.begin(), 1, lengths.size() - 1);
    const double share = (wanted - lengths[after - 1]) / (lengths[after] - lengths[after - 1]);
    points.push_back(ahead[after - 1] + (ahead[after] - ahead[after - 1]) * share);
  }
  return points;
}

}  // namespace kernel
