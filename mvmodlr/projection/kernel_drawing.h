#pragma once

#include <optional>

#include "kernel/entity.h"
#include "mv/ge/point3d.h"
#include "projection/segment_group.h"

// The kernel's raw segments for one view, for the length of a scope.
class KernelDrawing {
 public:
  struct Options {
    bool perspective = false;
    bool withHidden = true;
    // In degrees. Bodies' own refinements stay lowered to it; the default one only while the kernel works.
    std::optional<double> normalToleranceLimit;
  };

  KernelDrawing(const ENTITY_LIST& bodies, const MvGePoint3d& eye, const MvGePoint3d& target, const Options& options);
  KernelDrawing(const KernelDrawing&) = delete;
  KernelDrawing& operator=(const KernelDrawing&) = delete;
  ~KernelDrawing();

  bool failed() const { return failed_; }
  const Segments& segments() const { return segments_; }

 private:
  ENTITY_LIST owned_;
  Segments segments_;
  bool failed_ = false;
};
