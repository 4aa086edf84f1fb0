#include "display/touching_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// The corners of the polygons, by their place in the face list.
class Corners {
 public:
  Corners(const MvIntArray& faceList, const std::vector<int>& faceOfPolygon)
      : faceList_(faceList), next_(faceList.size(), -1), face_(faceList.size(), -1) {
    int polygon = 0;
    for (size_t at = 0; at < faceList.size(); at += faceList[at] + 1, ++polygon) {
      const int count = faceList[at];
      for (int i = 0; i < count; ++i) {
        next_[at + 1 + i] = static_cast<int>(at + 1 + (i + 1) % count);
        face_[at + 1 + i] = faceOfPolygon[polygon];
        polygonAt_.emplace(static_cast<int>(at + 1 + i), static_cast<int>(at));
      }
    }
    std::iota(group_.begin(), group_.end(), 0);
  }

  int vertex(int corner) const { return faceList_[corner]; }
  int face(int corner) const { return face_[corner]; }
  int next(int corner) const { return next_[corner]; }
  std::vector<int> polygonOf(int corner) const {
    const int at = polygonAt_.at(corner);
    return {faceList_.begin() + at + 1, faceList_.begin() + at + 1 + faceList_[at]};
  }

  // The sides from each corner to the next, with the corners that start them.
  std::map<std::pair<int, int>, std::vector<int>> sides() const {
    std::map<std::pair<int, int>, std::vector<int>> sides;
    for (int corner = 0; corner < std::ssize(next_); ++corner) {
      if (next_[corner] >= 0) sides[{vertex(corner), vertex(next(corner))}].push_back(corner);
    }
    return sides;
  }

  // Corners at one vertex that stay one vertex of the mesh.
  void join(int a, int b) { group_[find(a)] = find(b); }
  int find(int corner) {
    while (group_[corner] != corner) corner = group_[corner] = group_[group_[corner]];
    return corner;
  }

 private:
  const MvIntArray& faceList_;
  std::vector<int> next_;
  std::vector<int> face_;
  std::unordered_map<int, int> polygonAt_;
  std::vector<int> group_ = std::vector<int>(faceList_.size());
};

MvGeVector3d outwardOf(const std::vector<int>& polygon, const std::vector<MvGePoint3d>& points) {
  MvGeVector3d sum;
  for (size_t i = 0; i < polygon.size(); ++i) {
    sum += points[polygon[i]].asVector().crossProduct(points[polygon[(i + 1) % polygon.size()]].asVector());
  }
  return sum;
}

MvGePoint3d centreOf(const std::vector<int>& polygon, const std::vector<MvGePoint3d>& points) {
  MvGeVector3d sum;
  for (const int vertex : polygon) sum += points[vertex].asVector();
  return MvGePoint3d() + sum / static_cast<double>(polygon.size());
}

// Pairs each use of a side from a to b with the use from b to a that bounds the same wedge of the solid: the first one
// met when turning about the side from the polygon into the solid.
std::vector<std::pair<int, int>> pairedAcross(const std::vector<int>& forward, const std::vector<int>& backward,
                                              Corners& corners, const std::vector<MvGePoint3d>& points) {
  const MvGePoint3d& from = points[corners.vertex(forward.front())];
  const MvGeVector3d axis = (points[corners.vertex(corners.next(forward.front()))] - from).normal();
  const auto towards = [&](int corner) {
    const MvGeVector3d reach = centreOf(corners.polygonOf(corner), points) - from;
    return (reach - axis * reach.dotProduct(axis)).normal();
  };
  const MvGeVector3d reference = towards(forward.front()), across = axis.crossProduct(reference);
  const auto angleOf = [&](int corner) {
    const MvGeVector3d way = towards(corner);
    return std::atan2(way.dotProduct(across), way.dotProduct(reference));
  };

  std::vector<std::pair<int, int>> pairs;
  std::vector<bool> taken(backward.size());
  for (const int use : forward) {
    const MvGeVector3d way = towards(use);
    const double turn = axis.crossProduct(way).dotProduct(outwardOf(corners.polygonOf(use), points)) < 0 ? 1 : -1;
    std::optional<size_t> nearest;
    double least = INFINITY;
    for (size_t i = 0; i < backward.size(); ++i) {
      const double angle = std::remainder(turn * (angleOf(backward[i]) - angleOf(use)), 2 * std::numbers::pi);
      const double ahead = angle <= 0 ? angle + 2 * std::numbers::pi : angle;
      if (!taken[i] && ahead < least) nearest = i, least = ahead;
    }
    if (!nearest) return {};
    taken[*nearest] = true;
    pairs.emplace_back(use, backward[*nearest]);
  }
  return pairs;
}

// Whether the polygons run through the same vertices in turns opposite to one another.
bool isReverseOf(const std::vector<int>& one, const std::vector<int>& other) {
  const size_t count = one.size();
  const auto start = std::ranges::find(other, one.front());
  if (other.size() != count || start == other.end()) return false;
  const size_t offset = start - other.begin();
  for (size_t i = 1; i < count; ++i) {
    if (one[i] != other[(offset + count - i) % count]) return false;
  }
  return true;
}

// Pairs the uses of a side whose polygons are one another reversed, and takes them out of the lists. Where two faces
// lie on one another, as over a sliver between tangent faces, they may be meshed alike; such polygons enclose nothing,
// and no turn about the side tells which of them is met first.
std::vector<std::pair<int, int>> takeReversedPairs(std::vector<int>& forward, std::vector<int>& backward,
                                                   const Corners& corners) {
  std::vector<std::pair<int, int>> pairs;
  for (auto use = forward.begin(); use != forward.end();) {
    const auto partner = std::ranges::find_if(
        backward, [&](int corner) { return isReverseOf(corners.polygonOf(*use), corners.polygonOf(corner)); });
    if (partner == backward.end()) {
      ++use;
      continue;
    }
    pairs.emplace_back(*use, *partner);
    backward.erase(partner);
    use = forward.erase(use);
  }
  return pairs;
}

// Pairs each use of a side with the use the other way from the same face, where every face that uses the side runs
// along it both ways, or answers none. Such faces are smooth across the side and touch there, tangent along that line;
// each stays whole. The facets' own planes may tilt either face past the other, and turning about the side would join
// each part of one face to a part of the other. Where a face ends at the side, as at an edge that touches another face,
// the uses are paired by turning.
std::vector<std::pair<int, int>> pairedWithinFaces(const std::vector<int>& forward, const std::vector<int>& backward,
                                                   const Corners& corners) {
  std::vector<int> unpaired = backward;
  std::vector<std::pair<int, int>> pairs;
  for (const int use : forward) {
    const auto partner =
        std::ranges::find_if(unpaired, [&](int corner) { return corners.face(corner) == corners.face(use); });
    if (partner == unpaired.end()) return {};
    pairs.emplace_back(use, *partner);
    unpaired.erase(partner);
  }
  return pairs;
}

// Pairs each use of a side with the one use the other way that already goes round one of the side's ends with it, where
// every use has such a partner, or answers none. Pairing it with any other would join two fans at that end into one
// that passes the side twice.
std::vector<std::pair<int, int>> pairedAroundFans(const std::vector<int>& forward, const std::vector<int>& backward,
                                                  Corners& corners) {
  const auto aroundOneEnd = [&](int use, int partner) {
    return corners.find(use) == corners.find(corners.next(partner)) ||
           corners.find(corners.next(use)) == corners.find(partner);
  };
  std::vector<std::pair<int, int>> pairs;
  std::vector<bool> taken(backward.size());
  for (const int use : forward) {
    std::optional<size_t> partner;
    for (size_t i = 0; i < backward.size(); ++i) {
      if (!aroundOneEnd(use, backward[i])) continue;
      if (partner || taken[i]) return {};
      partner = i;
    }
    if (!partner) return {};
    taken[*partner] = true;
    pairs.emplace_back(use, backward[*partner]);
  }
  return pairs;
}

// Whether some side runs more than once in one direction.
bool hasSharedSides(const MvIntArray& faceList) {
  std::unordered_set<uint64_t> sides;
  sides.reserve(faceList.size());
  for (size_t at = 0; at < faceList.size(); at += faceList[at] + 1) {
    const int count = faceList[at];
    for (int i = 0; i < count; ++i) {
      const uint32_t from = faceList[at + 1 + i], to = faceList[at + 1 + (i + 1) % count];
      if (!sides.insert(uint64_t{from} << 32 | to).second) return true;
    }
  }
  return false;
}

}  // namespace

void separateTouchingParts(std::vector<MvGePoint3d>& points, MvIntArray& faceList,
                           const std::vector<int>& faceOfPolygon) {
  if (!hasSharedSides(faceList)) return;
  Corners corners(faceList, faceOfPolygon);
  const auto sides = corners.sides();
  const auto join = [&](const std::vector<std::pair<int, int>>& pairs) {
    for (const auto& [use, partner] : pairs) {
      corners.join(use, corners.next(partner));
      corners.join(corners.next(use), partner);
    }
  };

  // Sides used once each way join the polygons around each vertex into fans first, so that the sides that more
  // polygons use can be paired to close those fans.
  std::vector<std::pair<const std::vector<int>*, const std::vector<int>*>> shared;
  for (const auto& [side, forward] : sides) {
    if (side.first > side.second) continue;
    const auto backward = sides.find({side.second, side.first});
    if (backward == sides.end() || backward->second.size() != forward.size()) continue;
    if (forward.size() == 1) {
      join({{forward[0], backward->second[0]}});
    } else {
      shared.emplace_back(&forward, &backward->second);
    }
  }
  for (const auto& [forward, backward] : shared) {
    std::vector<int> ahead = *forward, behind = *backward;
    std::vector<std::pair<int, int>> pairs = takeReversedPairs(ahead, behind, corners);
    if (ahead.size() == 1) pairs.emplace_back(ahead[0], behind[0]);
    if (ahead.size() > 1) {
      std::vector<std::pair<int, int>> chosen = pairedAroundFans(ahead, behind, corners);
      if (chosen.empty()) chosen = pairedWithinFaces(ahead, behind, corners);
      if (chosen.empty()) chosen = pairedAcross(ahead, behind, corners, points);
      std::ranges::copy(chosen, std::back_inserter(pairs));
    }
    join(pairs);
  }

  // The first group of corners at a vertex keeps it; each further one gets a copy.
  std::map<int, std::map<int, int>> copies;
  for (size_t at = 0; at < faceList.size(); at += faceList[at] + 1) {
    for (int corner = static_cast<int>(at) + 1; corner <= static_cast<int>(at) + faceList[at]; ++corner) {
      std::map<int, int>& groups = copies[faceList[corner]];
      const auto [copy, isNew] = groups.try_emplace(corners.find(corner), faceList[corner]);
      if (isNew && groups.size() > 1) {
        copy->second = static_cast<int>(points.size());
        points.push_back(points[faceList[corner]]);
      }
      faceList[corner] = copy->second;
    }
  }
}
