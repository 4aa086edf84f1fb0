#pragma once

#include "mv/ge/curve.h"

// One loop of a bounded surface.
class MvGeCurveBoundary {
 public:
  // The flags tell whether a curve runs the way of the loop.
  struct Element {
    std::unique_ptr<MvGeCurve3d> curve3d;
    std::unique_ptr<MvGeCurve2d> curve2d;  // in the surface's parameters; null in a loop that has none
    bool orientation3d = true;
    bool orientation2d = true;
  };

  void set(std::vector<Element> elements) { elements_ = std::move(elements); }
  const std::vector<Element>& elements() const { return elements_; }

 private:
  std::vector<Element> elements_;
};
