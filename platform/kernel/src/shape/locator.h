#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <IntCurvesFace_Intersector.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopoDS_Face.hxx>

#include "kernel/containment.h"

namespace kernel {

// A half-line in the body's own space.
struct HalfLine {
  SPAposition root;
  SPAunit_vector direction;

  SPAposition at(double distance) const { return root + direction * distance; }
  bool mayMeet(const SPAbox& box, double margin) const;
};

// Directions for rays that classify points: spread evenly over the sphere, and along none that a model is likely to
// favour.
SPAunit_vector probingDirection(int attempt);

// A face, made ready for points and rays. Open CASCADE's part of that is built when one first comes near.
class FaceProbe {
 public:
  struct Piercing {
    double distance;
    double cosine;  // between the ray and the face's normal
    bool onRim;     // on an edge or a seam
  };

  explicit FaceProbe(FACE* face);

  FACE* face() const { return face_; }
  bool isNearSurface(const SPAposition& point, double tolerance) const;
  // Its edges and seams included.
  bool holds(const SPAposition& point, double tolerance);
  std::vector<Piercing> piercings(const HalfLine& line, double tolerance);

 private:
  struct Piece {
    IntCurvesFace_Intersector& intersector();
    bool holds(const gp_Pnt& pointOfSurface);

    TopoDS_Face shape;
    std::unique_ptr<IntCurvesFace_Intersector> crossings;
    Handle(ShapeAnalysis_Surface) inversion;
  };

  FACE* face_;
  SPAbox box_;
  double tolerance_ = 0;
  std::vector<Piece> pieces_;
  std::vector<SPAposition> poles_;  // they have no parameters of their own to be classified by
};

// An edge or a vertex, with the room that it takes up.
template <class Entity>
struct Placed {
  Entity* entity;
  SPAbox box;
  double tolerance;
};

// Answers where points and rays meet an entity, in the body's own space. It is kept with the body's twin.
class Locator {
 public:
  static Locator& of(const ENTITY* entity);
  explicit Locator(const ENTITY* entity);

  // The vertex, else the edge, else the face that the point is on; null when it is on none.
  TOPOLOGY* holderOf(const SPAposition& point, double tolerance) const;
  // Whether the closed shells enclose a point that is not on them.
  bool encloses(const SPAposition& point) const;
  // In no order; each place once.
  entity_hit_list hitsOf(const HalfLine& line, double radius, double tolerance) const;

 private:
  std::optional<bool> leavesMaterial(const HalfLine& line) const;

  std::vector<Placed<VERTEX>> vertices_;
  std::vector<Placed<EDGE>> edges_;
  std::vector<FaceProbe*> faces_;
  std::vector<FaceProbe*> boundingFaces_;
  bool isVoid_ = false;  // a shell whose faces look inwards
};

shell_type typeOf(const SHELL* shell);

}  // namespace kernel
