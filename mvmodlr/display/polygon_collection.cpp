#include "display/polygon_collection.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <utility>

#include "display/directed_edges.h"

namespace {

// The corner that lies that many steps after the first, round and round.
int cornerAt(std::span<const int> corners, size_t steps) { return corners[steps % corners.size()]; }

// Nothing for a triangle without area.
std::optional<double> angleAt(const MvGePoint3d& corner, const MvGePoint3d& a, const MvGePoint3d& b) {
  if (corner.isEqualTo(a) || corner.isEqualTo(b) || a.isEqualTo(b) || (a - b).isParallelTo(corner - b)) return {};
  return (a - corner).angleTo(b - corner);
}

}  // namespace

void PolygonCollection::add(std::span<const int> corners) {
  if (!planar_) {
    polygons_.emplace_back(corners.begin(), corners.end());
    return;
  }

  std::vector<std::pair<size_t, size_t>> neighbours;  // a polygon, and the edge of ours that it shares
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto across = polygonOfEdge_.find(edgeKey(cornerAt(corners, i + 1), corners[i]));
    if (across != polygonOfEdge_.end()) neighbours.emplace_back(across->second, i);
  }
  std::ranges::sort(neighbours);
  const auto joined = std::ranges::find_if(neighbours, [&](const auto& neighbour) {
    return mergePolygonInto(corners, neighbour.second, polygons_[neighbour.first]);
  });

  const size_t index = joined != neighbours.end() ? joined->first : polygons_.size();
  if (index == polygons_.size()) polygons_.emplace_back(corners.begin(), corners.end());
  for (size_t i = 0; i < corners.size(); ++i) polygonOfEdge_[edgeKey(corners[i], cornerAt(corners, i + 1))] = index;
}

// The edge runs from a to b here, and from b to a in the target, where our other corners take its place.
bool PolygonCollection::mergePolygonInto(std::span<const int> corners, size_t edge, Polygon& target) const {
  const int a = corners[edge];
  const int b = cornerAt(corners, edge + 1);
  const size_t atB = std::ranges::find(target, b) - target.begin();
  if (cornerAt(target, atB + 1) != a) return false;
  if (cornerTooWide(a, cornerAt(corners, edge + corners.size() - 1), cornerAt(target, atB + 2), b) ||
      cornerTooWide(b, cornerAt(corners, edge + 2), cornerAt(target, atB + target.size() - 1), a)) {
    return false;
  }
  for (size_t i = 2; i < corners.size(); ++i) target.insert(target.begin() + atB + i - 1, cornerAt(corners, edge + i));
  return true;
}

bool PolygonCollection::cornerTooWide(int corner, int oneSide, int otherSide, int shared) const {
  constexpr double kWidestCorner = 3 * std::numbers::pi / 4;
  const std::optional<double> one = angleAt(vertices_[corner], vertices_[oneSide], vertices_[shared]);
  const std::optional<double> other = angleAt(vertices_[corner], vertices_[otherSide], vertices_[shared]);
  return one && other && *one + *other > kWidestCorner;
}
