/*
 * Describes a parameter range by two limits and a tolerance. The setters all rebuild the object
 * through set(), and the boundedness tests ask whether a limit is finite.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// A range of parameters. A side without a bound reads as an infinity.
class MvGeInterval {
 public:
  static constexpr double kDefaultTolerance = 1e-12;

  MvGeInterval() = default;
  explicit MvGeInterval(double tolerance) : tolerance_(tolerance) {}
  MvGeInterval(double lower, double upper, double tolerance = kDefaultTolerance)
      : lower_(lower), upper_(upper), tolerance_(tolerance) {}

  double lowerBound() const { return lower_; }
  double upperBound() const { return upper_; }
  void getBounds(double& lower, double& upper) const {
    lower = lower_;
    upper = upper_;
  }
  double length() const { return upper_ - lower_; }
  double tolerance() const { return tolerance_; }

  // Passes the present tolerance on; without it the default of 1e-12 would take its place.
  MvGeInterval& set(double lower, double upper) { return *this = {lower, upper, tolerance_}; }
  MvGeInterval& setLower(double lower) { return set(lower, upper_); }
  MvGeInterval& setUpper(double upper) { return set(lower_, upper); }

  bool isBoundedBelow() const { return std::isfinite(lower_); }
  bool isBoundedAbove() const { return std::isfinite(upper_); }
  bool isBounded() const { return isBoundedBelow() && isBoundedAbove(); }

  // The tolerance widens this test but not clamp(): for 0 to 1, a value of 1 + 5e-13 is contained,
  // and clamp() brings it back to 1.
  bool contains(double value) const { return value >= lower_ - tolerance_ && value <= upper_ + tolerance_; }
  // If the limits are reversed, the lower one is the result.
  double clamp(double value) const { return std::max(lower_, std::min(value, upper_)); }

  // Whether the value, moved by whole periods, lies inside; if so, it is moved there.
  bool isPeriodicallyOn(double period, double& value) const;

 private:
  double lower_ = -std::numeric_limits<double>::infinity();
  double upper_ = std::numeric_limits<double>::infinity();
  double tolerance_ = kDefaultTolerance;
};
