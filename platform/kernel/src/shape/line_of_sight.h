#pragma once

#include <memory>
#include <span>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Face.hxx>

#include "shape/viewpoint.h"

namespace kernel {

// Tells whether single points of a drawing's lines can be seen, by casting rays at the faces.
class LineOfSight {
 public:
  enum Verdict {
    kClear,
    kGrazing,       // clear on one side of the line, and on the other after a short way
    kUnderOutline,  // clear on one side only
    kBlocked,
    kEndOn,  // the line has no sides there
  };

  LineOfSight(const TopoDS_Shape& scene, const Viewpoint& viewpoint);
  ~LineOfSight();

  // The rays pass through the faces `passable`, which cannot hide the line.
  Verdict test(const gp_Pnt& point, const gp_Vec& tangent, std::span<const TopoDS_Face> passable);
  // Whether a ray from the point itself meets a face other than those.
  bool isHidden(const gp_Pnt& point, std::span<const TopoDS_Face> passable);
  // The diagonal of the box round the scene.
  double size() const { return size_; }

 private:
  class Target;
  struct Obstacle {
    TopoDS_Face face;
    Bnd_Box box;
    std::unique_ptr<Target> target;  // made when the first ray meets the box
  };

  // The distance to the last face that the ray to the eye passes through; 0 for none.
  double farthestHit(const gp_Pnt& from, std::span<const TopoDS_Face> passable);

  const Viewpoint& viewpoint_;
  std::vector<Obstacle> obstacles_;
  double size_ = 0;
};

}  // namespace kernel
