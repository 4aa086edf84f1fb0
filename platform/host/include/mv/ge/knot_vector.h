/*
 * Stores a knot sequence together with its tolerance. Nothing here sorts, merges or checks the
 * knots, so the caller must supply them in order.
 */
#pragma once

#include <span>

#include "mv/rx/array.h"

// Rising knots, each listed as often as it counts. Knots within the tolerance of each other are one knot.
class MvGeKnotVector {
 public:
  static constexpr double globalKnotTolerance = 1e-9;

  MvGeKnotVector() = default;
  explicit MvGeKnotVector(double tolerance) : tolerance_(tolerance) {}
  MvGeKnotVector(std::initializer_list<double> knots) : knots_(knots) {}
  explicit MvGeKnotVector(std::span<const double> knots, double tolerance = globalKnotTolerance)
      : knots_(knots.begin(), knots.end()), tolerance_(tolerance) {}

  // Replaces the tolerance too: leaving it out resets it to 1e-9.
  void set(std::span<const double> knots, double tolerance = globalKnotTolerance) {
    *this = MvGeKnotVector(knots, tolerance);
  }

  int length() const { return static_cast<int>(knots_.size()); }
  bool isEmpty() const { return knots_.empty(); }
  double operator[](int index) const { return knots_[index]; }
  const MvDoubleArray& values() const { return knots_; }
  const double* asArrayPtr() const { return knots_.data(); }
  double tolerance() const { return tolerance_; }
  // An empty vector gives 0 for both ends, as front() and back() need an element. For 0, 0, 1, 1
  // the ends are 0 and 1.
  double startParam() const { return isEmpty() ? 0 : knots_.front(); }
  double endParam() const { return isEmpty() ? 0 : knots_.back(); }

 private:
  MvDoubleArray knots_;
  double tolerance_ = globalKnotTolerance;
};
