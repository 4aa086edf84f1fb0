#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "mv/ge/point3d.h"

// The polygons of one shell, each as its vertex indices in boundary order. On a flat shell a new polygon joins the
// earliest neighbour with which it makes no corner wider than 135 degrees, so all of them stay convex.
class PolygonCollection {
 public:
  using Polygon = std::vector<int>;

  PolygonCollection(std::span<const MvGePoint3d> vertices, bool planar) : vertices_(vertices), planar_(planar) {}

  void add(std::span<const int> corners);
  const std::vector<Polygon>& polygons() const { return polygons_; }

 private:
  bool mergePolygonInto(std::span<const int> corners, size_t edge, Polygon& target) const;
  bool cornerTooWide(int corner, int oneSide, int otherSide, int shared) const;

  std::span<const MvGePoint3d> vertices_;
  bool planar_;
  std::vector<Polygon> polygons_;
  std::unordered_map<uint64_t, size_t> polygonOfEdge_;
};
