#pragma once

// How far apart two points, and two vectors, may be and still count as equal.
class MvGeTol {
 public:
  constexpr MvGeTol() = default;
  constexpr MvGeTol(double equalPoint, double equalVector) : equalPoint_(equalPoint), equalVector_(equalVector) {}

  constexpr double equalPoint() const { return equalPoint_; }
  constexpr double equalVector() const { return equalVector_; }

 private:
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-12;
};

struct MvGeContext {
  static constexpr MvGeTol gTol{};
};
