/*
 * Finds a point that lies at given heights over several surfaces, by repeated linear steps. In
 * each round settle has every surface, and every pair that touches, stated as conditions on the
 * next step, and shortestStep solves them together. The last foot on each surface is kept as the
 * guess for the next projection, even in const methods, so threads must not share a Contact.
 * settle does not tell whether it succeeded; gapAt does.
 */
#include "edit/contact.h"

#include <algorithm>
#include <array>

#include <math_SVD.hxx>

#include "runtime/errors.h"

namespace kernel::edit {
namespace {

constexpr int kMostSteps = 40;
constexpr std::array<SPAvector, 3> kAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

}  // namespace

void Contact::add(const surface& sheet, double height) {
  // Sheets are told apart by address, and one that is added again keeps its first height.
  if (std::ranges::count(members_, &sheet, &Member::sheet) == 0) members_.push_back({&sheet, height});
}

void Contact::addTangency(const surface& one, const surface& other) {
  // A spline touches its neighbour only as well as it was fitted, and may end there.
  if (!is_spline(one) && !is_spline(other)) tangencies_.emplace_back(&one, &other);
}

bool Contact::hasSplines() const {
  return std::ranges::any_of(members_, [](const Member& member) { return is_spline(*member.sheet); });
}

surface_foot Contact::footOn(const Member& member, const SPAposition& point) {
  const surface_foot foot = member.sheet->point_perp(point, member.lastFoot);
  member.lastFoot = foot.param;
  return foot;
}

double Contact::gapAt(const SPAposition& point) const {
  double gap = 0;
  for (const Member& member : members_) {
    const surface_foot foot = footOn(member, point);
    gap = std::max(gap, distance_to_point(point, foot.position + foot.normal * member.height));
  }
  return gap;
}

SPAposition Contact::settle(SPAposition guess) const {
  // The round-off to expect, from the body's size and the distance to the origin. Size 100 at 1000
  // from the origin gives 1.1e-11.
  const double noise = 1e-13 * size_ + 1e-15 * (guess - SPAposition()).len();
  for (int count = 0; count < kMostSteps; ++count) {
    const std::vector<Condition> conditions = conditionsAt(guess);
    if (std::ranges::all_of(conditions, [&](const Condition& each) { return std::abs(each.miss) <= noise; })) break;
    const SPAvector step = shortestStep(conditions);
    if (!isUsable(step.len())) break;
    guess += step;
    // Where the surfaces do not quite meet, the misses never sink to the noise, but the steps
    // still die away, and this ends the search.
    if (step.len() <= 100 * noise) break;
  }
  return guess;
}

std::vector<Contact::Condition> Contact::conditionsAt(const SPAposition& point) const {
  std::vector<Condition> conditions;
  for (const Member& member : members_) {
    const surface_foot foot = footOn(member, point);
    // The miss is the height still lacking: for height 2 and a point 1.5 above the sheet, the step
    // must go 0.5 along the normal.
    conditions.push_back({foot.normal, member.height - (point - foot.position) % foot.normal});
  }
  for (const auto& [one, other] : tangencies_) addTangencyConditions(*one, *other, point, conditions);
  return conditions;
}

// The normals must agree. The conditions are scaled to weigh as much as a distance.
void Contact::addTangencyConditions(const surface& one, const surface& other, const SPAposition& point,
                                    std::vector<Condition>& conditions) const {
  const auto kink = [&](const SPAposition& at) { return one.point_normal(at) - other.point_normal(at); };
  const double h = 1e-6 * size_;
  std::array<SPAvector, 3> rates;
  for (int i = 0; i < 3; ++i) rates[i] = (kink(point + kAxes[i] * h) - kink(point - kAxes[i] * h)) / (2 * h);
  const double steepest = std::max({rates[0].len(), rates[1].len(), rates[2].len()});
  // Normals that keep the same difference all over the body, as those of two planes do, cannot pin
  // a point down, and the division by `steepest` below would blow up.
  if (steepest * size_ < kSmoothAngle) return;
  const SPAvector here = kink(point);
  for (const SPAvector& axis : kAxes) {
    conditions.push_back(
        {SPAvector(rates[0] % axis, rates[1] % axis, rates[2] % axis) / steepest, -here % axis / steepest});
  }
}

// Least squares. Directions that the conditions hardly constrain, as along an edge, are left alone.
SPAvector Contact::shortestStep(const std::vector<Condition>& conditions) {
  // With fewer than three conditions the spare rows stay zero. They read 0 == 0 and constrain
  // nothing.
  const int rows = std::max(3, static_cast<int>(conditions.size()));
  math_Matrix gradients(1, rows, 1, 3, 0);
  math_Vector misses(1, rows, 0), step(1, 3);
  for (int row = 0; row < std::ssize(conditions); ++row) {
    for (int i = 0; i < 3; ++i) gradients(row + 1, i + 1) = conditions[row].gradient % kAxes[i];
    misses(row + 1) = conditions[row].miss;
  }
  // The limit is relative to the largest singular value. Two unit normals at a small angle a have
  // values in the ratio a / 2, so surfaces that cut at kSmoothAngle give 0.0005, still above the
  // limit of 0.00025.
  math_SVD(gradients).Solve(misses, step, kSmoothAngle / 4);
  return {step(1), step(2), step(3)};
}

}  // namespace kernel::edit
