#pragma once

#include <memory>
#include <vector>

#include "edit/contact.h"
#include "edit/face_change.h"

namespace kernel::edit {

// Where the faces at an edge or a vertex meet once some of them have new surfaces. The changes must outlive it.
class Junction {
 public:
  Junction(const EDGE* edge, const FaceChanges& changes, double size);
  // The vertex at which these edges end.
  Junction(const VERTEX* vertex, const std::vector<const Junction*>& edges, double size);

  // The motions of those faces that move as a whole, with the identity for one that stays.
  const std::vector<SPAtransf>& motions() const { return motions_; }
  double tolerance() const { return tolerance_; }

  // Where a point of the old edge or vertex goes; if the faces no longer meet there, one for which `holds` fails.
  SPAposition imageOf(const SPAposition& point) const;
  SPAposition settle(const SPAposition& guess) const { return contact_.settle(guess); }
  bool holds(const SPAposition& point) const { return contact_.gapAt(point) <= tolerance_; }
  // Where the two faces of an edge cut each other, the cross product of their normals, which runs along the line of
  // contact; by their new surfaces or by their old ones. Zero unless the edge has two faces.
  SPAvector crossingAt(const SPAposition& point) const { return crossingAt(point, false); }
  SPAvector oldCrossingAt(const SPAposition& point) const { return crossingAt(point, true); }

 private:
  struct Side {
    const FACE* face;
    std::shared_ptr<const surface> outward;
  };

  void addSide(const Side& side);
  SPAvector crossingAt(const SPAposition& point, bool before) const;
  void settleSmoothness(const EDGE* edge);
  void findArcPlane(const EDGE* edge);
  void measureTolerance(const std::vector<SPAposition>& points, double size);
  void followApex(const SPAposition& position);

  std::vector<Side> sides_;
  std::vector<const FaceChange*> changes_;
  std::vector<SPAtransf> motions_;
  Contact contact_;
  double tolerance_ = 0;
  bool staysSmooth_ = false;
  // That of a smooth arc. Where fillets run into each other, the faces alone leave its ends free to slide.
  std::shared_ptr<const plane> arcPlane_;
  // Where faces that touched now cut each other twice: the coedges of the rounder ones, which say on which side.
  std::vector<const COEDGE*> creases_;
  std::optional<SPAposition> apex_;
};

}  // namespace kernel::edit
