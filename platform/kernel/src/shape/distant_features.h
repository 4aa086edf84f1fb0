#pragma once

#include <optional>
#include <vector>

#include "shape/adopt.h"

namespace kernel {

// Sets aside the holes, pockets and bosses in a solid's planar faces that lie clear of a tool. A union or
// subtraction cannot change them, but would take time over each.
class DistantFeatures {
 public:
  DistantFeatures(const TopoDS_Shape& solid, const SPAbox& toolBox);

  bool empty() const { return faces_.empty(); }
  // The solid without them.
  const TopoDS_Shape& core() const { return core_; }

  // Puts them back into what a boolean has made of the core; nothing if it has split a face that they sat in.
  std::optional<Modelled> restoredTo(const Modelled& result) const;

 private:
  // A face that features sat in.
  struct Host {
    TopoDS_Shape whole;
    TopoDS_Shape filled;
    std::vector<TopoDS_Shape> rims;
  };

  TopoDS_Shape core_;
  std::vector<TopoDS_Shape> faces_;
  std::vector<Host> hosts_;
};

}  // namespace kernel
