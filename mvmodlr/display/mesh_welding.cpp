#include "display/mesh_welding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <tuple>
#include <unordered_map>

#include "display/touching_parts.h"

using ModelerGeometryUtilsQV::MeshCollector_Dummy;

namespace {

bool pointLess(const MvGePoint3d& a, const MvGePoint3d& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }

// Distinct points, found through the cells of a grid. The cells are far wider than the tolerance and centred on round
// numbers, so a point's equals nearly always lie in its own.
class PointIndex {
 public:
  explicit PointIndex(size_t capacity) : cells_(capacity) {}

  // Of the least point that equals this one, which is added when there is none.
  int indexOf(const MvGePoint3d& point) {
    const double tolerance = toleranceAt(point);
    int found = -1;
    for (const Cell& cell : cellsNear(point, tolerance)) {
      for (auto [entry, end] = cells_.equal_range(cell); entry != end; ++entry) {
        const MvGePoint3d& known = points_[entry->second];
        if (known.distanceTo(point) <= tolerance && (found < 0 || pointLess(known, points_[found])))
          found = entry->second;
      }
    }
    if (found >= 0) return found;
    points_.push_back(point);
    return cells_.emplace(cellOf(point), static_cast<int>(points_.size() - 1))->second;
  }

  const std::vector<MvGePoint3d>& points() const { return points_; }

 private:
  using Cell = std::array<double, 3>;

  struct CellHash {
    size_t operator()(const Cell& cell) const {
      const std::hash<double> hash;
      return (hash(cell[0]) * 31 + hash(cell[1])) * 31 + hash(cell[2]);
    }
  };

  static constexpr double kCellsPerUnit = 1e6;

  // Far from the origin, rounding alone parts equal points by more than the usual tolerance.
  static double toleranceAt(const MvGePoint3d& point) {
    const double rounding = 16 * std::numeric_limits<double>::epsilon() * point.asVector().length();
    return std::clamp(rounding, MvGeTol().equalPoint(), 0.25 / kCellsPerUnit);
  }

  static Cell cellOf(const MvGePoint3d& p) {
    return {std::round(p.x * kCellsPerUnit), std::round(p.y * kCellsPerUnit), std::round(p.z * kCellsPerUnit)};
  }

  static std::vector<Cell> cellsNear(const MvGePoint3d& point, double tolerance) {
    const MvGeVector3d reach = MvGeVector3d(1, 1, 1) * tolerance;
    const Cell high = cellOf(point + reach);
    std::vector<Cell> cells{cellOf(point - reach)};
    for (int axis = 0; axis < 3; ++axis) {
      if (cells[0][axis] == high[axis]) continue;
      for (size_t i = 0, count = cells.size(); i < count; ++i) cells.emplace_back(Cell(cells[i]))[axis] = high[axis];
    }
    return cells;
  }

  std::vector<MvGePoint3d> points_;
  std::unordered_multimap<Cell, int, CellHash> cells_;
};

// The polygons with their corners numbered as welded. Where welding makes neighbouring corners one, as across a sliver
// narrower than the tolerance, that side has no length and goes; a polygon left with fewer than three corners encloses
// nothing and goes too. Answers the places of the polygons that stay.
std::vector<size_t> weldedPolygons(std::span<const int> collected, const std::vector<int>& remap,
                                   MvIntArray& faceList) {
  std::vector<size_t> kept;
  std::vector<int> corners;
  const std::vector<std::span<const int>> polygons = polygonsOf(collected);
  for (size_t place = 0; place < polygons.size(); ++place) {
    corners.clear();
    for (const int corner : polygons[place]) {
      if (corners.empty() || corners.back() != remap[corner]) corners.push_back(remap[corner]);
    }
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    if (corners.size() < 3) continue;
    faceList.append(static_cast<int>(corners.size()));
    for (const int corner : corners) faceList.append(corner);
    kept.push_back(place);
  }
  return kept;
}

template <class Trait>
std::vector<Trait> keptOf(const std::vector<Trait>& traits, const std::vector<size_t>& kept) {
  std::vector<Trait> chosen;
  for (const size_t place : kept) chosen.push_back(traits[place]);
  return chosen;
}

// Null when no polygon had a colour, a material or a mapper.
std::unique_ptr<MvGiFaceData> buildMeshFaceData(const MeshCollector_Dummy& collector, const std::vector<size_t>& kept) {
  if (!collector.hasColors && !collector.hasMaterials && !collector.hasMappers) return nullptr;
  auto data = std::make_unique<MvGiFaceData>();
  if (collector.hasColors) data->setTrueColors(keptOf(collector.polygonColors, kept));
  if (collector.hasMaterials) data->setMaterials(keptOf(collector.polygonMaterials, kept));
  if (collector.hasMappers) data->setMappers(keptOf(collector.polygonMappers, kept));
  return data;
}

}  // namespace

void weldMeshVertices(const MeshCollector_Dummy& collector, MvGePoint3dArray& vertices, MvIntArray& faceList,
                      std::unique_ptr<MvGiFaceData>& faceData) {
  PointIndex distinct(collector.positions.size());
  std::vector<int> remap;
  for (const MvGePoint3d& position : collector.positions) remap.push_back(distinct.indexOf(position));

  faceList.clear();
  const std::vector<size_t> kept = weldedPolygons(collector.faceList, remap, faceList);
  std::vector<MvGePoint3d> points = distinct.points();
  separateTouchingParts(points, faceList, keptOf(collector.polygonShells, kept));

  vertices.clear();
  for (const MvGePoint3d& point : points) vertices.append(collector.modelTransform * point);
  // A mirror would turn the polygons inward.
  if (collector.modelTransform.det() < 0) {
    for (const std::span<int> polygon : polygonsOf(std::span<int>(faceList))) std::ranges::reverse(polygon);
  }

  if (!faceData) faceData = buildMeshFaceData(collector, kept);
}
