#include "geometry/stretches.h"

#include <algorithm>
#include <array>

namespace kernel {
namespace {

// Visits Gauss points with their weights, for integrals over the parameter.
template <class Visit>
void forEachNode(const bounded_curve& stretch, Visit visit) {
  constexpr std::array<std::pair<double, double>, 3> kNodes{
      {{0.1127016653792583, 5.0 / 18}, {0.5, 8.0 / 18}, {0.8872983346207417, 5.0 / 18}}};
  const std::vector<double> samples = samplesOf(stretch);
  for (size_t i = 1; i < samples.size(); ++i) {
    const SPAinterval piece(samples[i - 1], samples[i]);
    for (const auto& [fraction, weight] : kNodes)
      visit(stretch.get_curve().eval(piece.interpolate(fraction)), weight * piece.length());
  }
}

// The chord stands for the piece once the point is clear of both.
double angleOver(const curve& path, const SPAinterval& piece, const SPAposition& point, const SPAunit_vector& normal,
                 int halvings) {
  const SPAvector from = path.eval_position(piece.start_pt()) - point;
  const SPAvector to = path.eval_position(piece.end_pt()) - point;
  if (halvings == 0 || is_straight(path) || (to - from).len() < std::min(from.len(), to.len()))
    return std::atan2((from * to) % normal, from % to);
  return angleOver(path, {piece.start_pt(), piece.mid_pt()}, point, normal, halvings - 1) +
         angleOver(path, {piece.mid_pt(), piece.end_pt()}, point, normal, halvings - 1);
}

}  // namespace

std::vector<SPAbox> boxesOf(std::span<const bounded_curve> stretches) {
  std::vector<SPAbox> boxes;
  for (const bounded_curve& stretch : stretches) boxes.push_back(stretch.bound());
  return boxes;
}

double toleranceAt(const SPAposition& point, double tolerance) {
  return std::max(tolerance, 1e-14 * (point - SPAposition()).len());
}

Stretches cutAt(const bounded_curve& stretch, std::vector<double> params, double tolerance) {
  const curve& path = stretch.get_curve();
  std::ranges::sort(params);
  Stretches pieces;
  double from = stretch.start_param();
  for (const double param : params) {
    if (path.length(from, param) <= tolerance || path.length(param, stretch.end_param()) <= tolerance) continue;
    pieces.emplace_back(path, SPAinterval(from, param));
    from = param;
  }
  pieces.emplace_back(path, SPAinterval(from, stretch.end_param()));
  return pieces;
}

SPAvector sweptArea(const bounded_curve& stretch, const SPAposition& apex) {
  SPAvector area;
  forEachNode(stretch,
              [&](const curve_point& at, double weight) { area += (at.position - apex) * at.first * (weight / 2); });
  return area;
}

double sweptAngle(const bounded_curve& stretch, const SPAposition& point, const SPAunit_vector& normal) {
  constexpr int kMaxHalvings = 40;
  const std::vector<double> samples = samplesOf(stretch);
  double angle = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    angle += angleOver(stretch.get_curve(), {samples[i - 1], samples[i]}, point, normal, kMaxHalvings);
  return angle;
}

PlaneFit fitPlane(std::span<const bounded_curve> stretches, double tolerance) {
  if (stretches.empty()) return {};
  const SPAposition origin = stretches.front().start_point();
  std::vector<SPAvector> offsets;
  SPAvector moment;
  SPAvector area;
  double length = 0;
  for (const bounded_curve& stretch : stretches) {
    offsets.insert(offsets.end(), {stretch.start_point() - origin, stretch.end_point() - origin});
    forEachNode(stretch, [&](const curve_point& at, double weight) {
      offsets.push_back(at.position - origin);
      moment += offsets.back() * (at.first.len() * weight);
      length += at.first.len() * weight;
      area += offsets.back() * at.first * weight;
    });
  }

  // The widest triangle at hand gives the steadiest normal.
  const SPAvector farthest = std::ranges::max(offsets, {}, &SPAvector::len_sq);
  const SPAunit_vector along = normalise(farthest);
  const SPAvector across =
      along * std::ranges::max(offsets, {}, [&](const SPAvector& v) { return (along * v).len_sq(); });
  tolerance = std::max(toleranceAt(origin, tolerance), toleranceAt(origin + farthest, tolerance));
  if (across.is_zero(tolerance)) return {};
  const SPAunit_vector normal = normalise(across % area < 0 ? -across : across);
  const bool flat = std::ranges::all_of(offsets, [&](const SPAvector& v) { return std::abs(v % normal) <= tolerance; });
  return {flat ? PlaneFit::kFlat : PlaneFit::kTwisted, plane(origin + moment / length, normal)};
}

}  // namespace kernel
