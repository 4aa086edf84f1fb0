#pragma once

#include <cstddef>
#include <limits>

#include "mesh/facet_gauge.h"

namespace kernel {

// The most facets that one request may make: about five seconds of work and 400 megabytes.
inline constexpr size_t kMostFacets = 1'000'000;

// Whether the limits are no finer than the usual ones. Such a request is never refused.
bool isUsual(const FacetLimits& limits);

// The fewest facets that a mesh of the shape can have and keep the limits: none is larger than the largest triangle
// whose sides all keep them. A face with an apex counts what Open CASCADE's mesher makes of it, at its cost.
double fewestFacets(const TopoDS_Shape& shape, const FacetLimits& limits);

// Counts the facets of one request as they are made, so that the request stops as soon as they pass the budget.
class FacetTally {
 public:
  explicit FacetTally(const FacetLimits& limits)
      : most_(isUsual(limits) ? std::numeric_limits<size_t>::max() : kMostFacets) {}

  size_t left() const { return most_ - made_; }
  // Whether that many more facets fit. Once some do not, the request is refused.
  bool allows(size_t facets) {
    exceeded_ |= facets > left();
    return !exceeded_;
  }
  // Counts the facets that are made; answers whether they fit.
  bool take(size_t facets) {
    if (allows(facets)) made_ += facets;
    return !exceeded_;
  }
  bool isExceeded() const { return exceeded_; }

 private:
  size_t most_;
  size_t made_ = 0;
  bool exceeded_ = false;
};

}  // namespace kernel
