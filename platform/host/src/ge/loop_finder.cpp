#include "ge/loop_finder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace ge {
namespace {

// Path i, walked forward, is dart 2 i; walked backward it is dart 2 i + 1.
using Dart = size_t;
using Walk = std::vector<Dart>;

Dart opposite(Dart dart) { return dart ^ 1; }
bool isBackward(Dart dart) { return dart % 2 == 1; }

// Twice the signed area that the line from `pivot` sweeps as it follows a path.
double sweptArea(const MvGeCurve2dPtrArray& path, const MvGePoint2d& pivot) {
  double area = 0;
  for (const auto& curve : path) {
    MvGeVector2d previous = curve->startPoint() - pivot;
    for (const double t : curve->breakParams(curve->startParam(), curve->endParam())) {
      const MvGeVector2d next = curve->evalPoint(t) - pivot;
      area += std::exchange(previous, next).perpVector().dotProduct(next);
    }
  }
  return area;
}

// The paths as a plane graph, whose faces are traced by always taking the sharpest left turn.
class Graph {
 public:
  Graph(std::span<const MvGeCurve2dPtrArray* const> paths, double tolerance)
      : paths_(paths), tolerance_(tolerance), next_(2 * paths.size()) {
    for (Dart dart = 0; dart < next_.size(); ++dart) {
      next_[dart] = dart;
      tails_.push_back(vertexAt(tailPoint(dart)));
      fans_[tails_.back()].push_back(dart);
    }
    for (Walk& fan : fans_) linkAround(fan);
  }

  std::vector<Walk> loops() const {
    std::vector<Walk> cycles;
    std::vector<bool> walked(next_.size());
    for (Dart dart = 0; dart < next_.size(); ++dart) traceFace(dart, walked, cycles);
    std::erase_if(cycles, [&](const Walk& cycle) { return !enclosesArea(cycle); });
    for (Walk& cycle : cycles) std::rotate(cycle.begin(), std::ranges::min_element(cycle), cycle.end());
    std::ranges::sort(cycles);
    return cycles;
  }

 private:
  const MvGeCurve2d& firstCurve(Dart dart) const {
    return isBackward(dart) ? *paths_[dart / 2]->back() : *paths_[dart / 2]->front();
  }
  double tailParam(Dart dart) const {
    return isBackward(dart) ? firstCurve(dart).endParam() : firstCurve(dart).startParam();
  }
  MvGePoint2d tailPoint(Dart dart) const { return firstCurve(dart).evalPoint(tailParam(dart)); }

  size_t vertexAt(const MvGePoint2d& point) {
    const auto last = vertices_.upper_bound(point.x + tolerance_);
    for (auto known = vertices_.lower_bound(point.x - tolerance_); known != last; ++known) {
      if (known->second.first.distanceTo(point) <= tolerance_) return known->second.second;
    }
    vertices_.emplace(point.x, std::pair(point, fans_.size()));
    fans_.emplace_back();
    return fans_.size() - 1;
  }

  // Orders the darts that leave one vertex counter-clockwise. Each is looked at the same small way along, which also
  // parts those that leave with one tangent. Twins lie side by side, so their order at one end mirrors the other.
  void sortFan(Walk& fan) const {
    double reach = std::numeric_limits<double>::infinity();
    for (const Dart dart : fan) reach = std::min(reach, firstCurve(dart).length() / 100);
    std::map<Dart, std::pair<double, double>> bearings;
    for (const Dart dart : fan) {
      const MvGeCurve2d& curve = firstCurve(dart);
      const MvGePoint2d ahead = curve.evalPoint(curve.paramAtLength(tailParam(dart), reach, !isBackward(dart)));
      const double side = tails_[dart] < tails_[opposite(dart)] ? 1 : -1;
      bearings[dart] = {std::round((ahead - tailPoint(dart)).angle() * 1e8), side * static_cast<double>(dart)};
    }
    std::ranges::sort(fan, {}, [&](Dart dart) { return bearings[dart]; });
  }

  void linkAround(Walk& fan) {
    // A closed path goes on following itself, whatever else starts where it does.
    std::erase_if(fan, [&](Dart dart) { return tails_[dart] == tails_[opposite(dart)]; });
    if (fan.size() > 2) sortFan(fan);
    for (size_t i = 0; i < fan.size(); ++i) next_[opposite(fan[(i + 1) % fan.size()])] = fan[i];
  }

  // A face's border may pass a vertex twice, at a spur, a bridge or a pinch: each return closes a cycle.
  void traceFace(Dart dart, std::vector<bool>& walked, std::vector<Walk>& cycles) const {
    Walk open;
    std::unordered_map<size_t, size_t> leftAt;  // vertex -> position in `open`
    for (; !walked[dart]; dart = next_[dart]) {
      walked[dart] = true;
      leftAt[tails_[dart]] = open.size();
      open.push_back(dart);
      const auto start = leftAt.find(tails_[opposite(dart)]);
      if (start == leftAt.end()) continue;
      const size_t kept = start->second;
      cycles.emplace_back(open.begin() + static_cast<std::ptrdiff_t>(kept), open.end());
      for (const Dart closed : cycles.back()) leftAt.erase(tails_[closed]);
      open.resize(kept);
    }
  }

  // Clockwise cycles are outer borders, and those no wider than the tolerance run there and back.
  bool enclosesArea(const Walk& cycle) const {
    const MvGePoint2d pivot = tailPoint(cycle.front());
    double area = 0;
    double length = 0;
    for (const Dart dart : cycle) {
      area += (isBackward(dart) ? -0.5 : 0.5) * sweptArea(*paths_[dart / 2], pivot);
      for (const auto& curve : *paths_[dart / 2]) length += curve->length();
    }
    return area > tolerance_ * length / 2;
  }

  std::span<const MvGeCurve2dPtrArray* const> paths_;
  double tolerance_;
  std::multimap<double, std::pair<MvGePoint2d, size_t>> vertices_;  // by x
  std::vector<Walk> fans_;                                          // the darts that leave each vertex
  std::vector<size_t> tails_;                                       // the vertex that each dart leaves
  std::vector<Dart> next_;                                          // the dart that follows around its face
};

}  // namespace

std::vector<std::vector<LoopStep>> findLoops(std::span<const MvGeCurve2dPtrArray* const> paths, double tolerance) {
  std::vector<std::vector<LoopStep>> loops;
  for (const Walk& cycle : Graph(paths, tolerance).loops()) {
    std::vector<LoopStep>& steps = loops.emplace_back();
    for (const Dart dart : cycle) steps.push_back({dart / 2, isBackward(dart)});
  }
  return loops;
}

}  // namespace ge
