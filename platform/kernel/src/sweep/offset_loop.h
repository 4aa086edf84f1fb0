#pragma once

#include <memory>
#include <vector>

#include "sweep/chain.h"

namespace kernel::sweep {

// A planar chain moved sideways, to its right about `normal`, with its corners kept sharp.
class OffsetLoop {
 public:
  OffsetLoop(Chain chain, const gp_XYZ& normal);

  const Chain& chain() const { return chain_; }
  gp_XYZ point(size_t segment, double u, double offset) const;

  // Whether every segment still runs forward and meets its neighbours.
  bool survives(double offset) const;
  // The loop that goes on from an offset at which segments have shrunk to nothing. Fails if none has, or too many.
  OffsetLoop withoutSpentSegments(double offset) const;

 private:
  // What is left of a segment, and how far its ends then are from the corners.
  struct Trim {
    double from = 0;
    double to = 1;
    gp_XYZ startGap;
    gp_XYZ endGap;
  };

  CurveFunction shifted(size_t segment, double offset) const;
  const std::vector<Trim>& trimsAt(double offset) const;

  Chain chain_;
  gp_XYZ normal_;
  mutable std::map<double, std::vector<Trim>> trims_;
};

// The forms that a loop takes as it is offset further and further, edges dropping out on the way.
class OffsetStages {
 public:
  // Fails if the loop does not last from `least` to `most`.
  OffsetStages(const Chain& chain, const gp_XYZ& normal, double least, double most);

  // The offsets at which one form gives way to the next, ascending.
  const std::vector<double>& changes() const { return changes_; }
  std::shared_ptr<const OffsetLoop> at(double offset) const;

 private:
  void follow(double limit);

  std::vector<double> changes_;
  std::vector<std::shared_ptr<const OffsetLoop>> loops_;
};

}  // namespace kernel::sweep
