#include "geometry/doubling_back.h"

#include <algorithm>

#include "geometry/occt_geometry.h"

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

std::optional<Polyline> advancingLine(const Geom_BSplineCurve& path) {
  // A probe counts where it lies ahead of the last one that did. Past a turn, ahead is against the path's direction.
  const std::vector<Probe> probes = probesOf(path);
  std::vector<gp_XYZ> ahead{probes.front().point};
  double sense = 1;
  for (size_t i = 1; i < probes.size(); ++i) {
    if (turnsRound(probes[i - 1], probes[i])) sense = -sense;
    if ((probes[i].point - ahead.back()).Dot(probes[i].direction) * sense > 0) ahead.push_back(probes[i].point);
  }
  if (ahead.size() < 2 || !ahead.back().IsEqual(probes.back().point, 0)) return {};
  std::vector<SPAposition> points;
  for (const gp_XYZ& point : ahead) points.push_back(fromOcct(gp_Pnt(point)));
  return Polyline(std::move(points));
}

}  // namespace kernel
