#pragma once

#include <memory>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_XYZ.hxx>

namespace kernel {

// Where a ray meets a surface: the surface's parameters and the distance along the ray.
struct Hit {
  gp_Pnt2d uv;
  double distance;
};

// Where rays meet a spline surface, within the face's parameter range but regardless of its edges. The surface is
// held as its Bezier spans, in a tree of their boxes. A span that the ray may meet is cut in halves until each piece
// is met at most once, and that place is solved for on the exact surface. A ray that grazes a fold of the surface
// keeps the pieces at the fold until they are points seen along it, so a crossing there is not lost. The pieces that
// rays along one direction were cut into are kept for the next ray along it, for the last few directions.
class SplineHits {
 public:
  explicit SplineHits(const TopoDS_Face& face);
  ~SplineHits();

  // Each place where the ray meets the surface between the two distances, nearest first.
  std::vector<Hit> perform(const gp_Lin& ray, double from, double to);

  // A control point times its weight, and the weight.
  struct Pole {
    gp_XYZ weighted;
    double weight;
  };

 private:
  struct Node {
    Bnd_Box box;
    int span;           // of a leaf; -1 for a node with children
    int first, second;  // children
  };
  class Ray;
  class Sight;

  int addNode(int uFirst, int uLast, int vFirst, int vLast);
  std::vector<Pole> polesOfSpan(int uSpan, int vSpan) const;
  Sight& sightAlong(const gp_Dir& direction);
  void visit(const Node& node, Sight& sight, const Ray& ray, std::vector<Hit>& found) const;
  void meetSpan(int span, Sight& sight, const Ray& ray, std::vector<Hit>& found) const;

  int uDegree_ = 0, vDegree_ = 0;
  std::vector<double> uKnots_, vKnots_;  // the ends of the spans
  std::vector<Pole> poles_;              // of all spans, sharing their borders; along v first
  int vPoles_ = 0;
  double size_ = 0;        // of the box round the poles
  double reach_ = 0;       // of the coordinates of the poles
  bool weighted_ = false;  // whether the weights differ
  std::vector<Node> nodes_;
  std::vector<std::unique_ptr<Sight>> sights_;  // the last used last
};

}  // namespace kernel
