#pragma once

#include "kernel/entity.h"
#include "kernel/math.h"
#include "kernel/outcome.h"

class EDGE;

// The fields of a segment's flag word. A field is set when either of its two bits is.
enum ihl_flag : unsigned { IHL_VISIBLE = 0x3, IHL_ON_EDGE = 0xc, IHL_ON_SILHOUETTE = 0x30 };

// A straight piece of a hidden-line drawing. Its ends lie on the true edge or silhouette.
class IHL_SEGMENT : public ENTITY {
 public:
  struct end_point {
    SPAposition position;  // in the world
    double x = 0;          // in the view plane
    double y = 0;
  };

  IHL_SEGMENT(ENTITY* model_entity, const end_point& start, const end_point& end, unsigned flags)
      : model_ent_(model_entity), start_(start), end_(end), flags_(flags) {}

  const char* type_name() const override { return "ihl_segment"; }

  // The EDGE that it lies on, or the FACE whose silhouette it is.
  ENTITY* model_ent() const { return model_ent_; }

  const SPAposition& start_pos() const { return start_.position; }
  const SPAposition& end_pos() const { return end_.position; }
  double x_start() const { return start_.x; }
  double y_start() const { return start_.y; }
  double x_end() const { return end_.x; }
  double y_end() const { return end_.y; }

  bool visible() const { return flags_ & IHL_VISIBLE; }
  bool on_edge() const { return flags_ & IHL_ON_EDGE; }
  // Also true on an edge along which one of its curved faces turns away from the eye.
  bool on_silhouette() const { return flags_ & IHL_ON_SILHOUETTE; }

 private:
  ENTITY* model_ent_;
  end_point start_;
  end_point end_;
  unsigned flags_;
};

// Appends the IHL_SEGMENTs of bodies that hide one another, those of one edge or face together, each body's as short
// as its refinement asks. The view plane has its origin at the target and its x axis by the arbitrary-axis rule.
// In a parallel view only the direction of the eye counts; a perspective view needs the bodies in front of it.
outcome api_ihl_compute_entity_silhouette(const ENTITY_LIST& bodies, const SPAposition& eye, const SPAposition& target,
                                          bool perspective, bool with_hidden, ENTITY_LIST& segments);

// Deletes the segments and empties the list.
outcome api_ihl_clean(ENTITY_LIST& segments);

// Whether the edge joins two faces whose normals agree, within an angle, all along it.
outcome api_edge_tangent(EDGE* edge, bool& tangent, double tolerance);
