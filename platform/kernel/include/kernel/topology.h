#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kernel/geometry_entities.h"

class BODY;
class LUMP;
class SHELL;
class WIRE;
class FACE;
class LOOP;
class COEDGE;
class EDGE;
class VERTEX;
class REFINEMENT;

namespace kernel {
class Twin;
class EdgesAtVertices;
}  // namespace kernel

enum REVBIT { FORWARD = 0, REVERSED = 1 };
enum SIDESBIT { SINGLE_SIDED = 0, DOUBLE_SIDED = 1 };
// Where a double-sided face or a wire lies: outside or inside the material.
enum CONTBIT { BOTH_OUTSIDE = 0, BOTH_INSIDE = 1 };
enum EDGE_cvty { EDGE_cvty_unknown, EDGE_cvty_convex, EDGE_cvty_concave, EDGE_cvty_tangent };

constexpr REVBIT operator!(REVBIT sense) { return sense == FORWARD ? REVERSED : FORWARD; }
constexpr REVBIT operator^(REVBIT a, REVBIT b) { return a == b ? FORWARD : REVERSED; }

// The base of BODY down to VERTEX. A constructor links the entities that it is given back to the new one; a setter
// sets its one link only.
class TOPOLOGY : public ENTITY {
 public:
  ~TOPOLOGY() override;

  // Whether an operation has removed the entity. It stays addressable, without links, until its body is deleted.
  bool is_lost() const { return lost_; }

  // Drops all that was derived from the shape of this entity and of its owners: twin, boxes, meshes and the edges
  // found at each vertex.
  void changed();
  void set_bound(std::nullptr_t) { changed(); }

  // The shape that modelling algorithms work on. It is kept by the entity that has no owner.
  std::shared_ptr<kernel::Twin>& twin() const { return extras().twin; }
  // The edges that end at each vertex below the entity that has no owner, kept by that entity.
  std::shared_ptr<const kernel::EdgesAtVertices>& edges_at_vertices() const { return extras().edgesAtVertices; }

  // Null unless it was given one. Copies and stored data do not keep it.
  std::shared_ptr<REFINEMENT>& refinement() { return extras().refinement; }

 protected:
  template <class T>
  void set(T& field, T value) {
    changed();
    field = value;
    changed();
  }

  GEOMETRY* used_geometry() const { return geometry_; }
  void use_geometry(GEOMETRY* geometry);
  virtual void clear_links() = 0;

 private:
  friend class BODY;
  GEOMETRY* geometry_ = nullptr;
  // What few entities keep, mostly the one without an owner. It lies apart, made on first use: in each entity it would
  // take a third of the room that every walk of the graph reads.
  struct Extras {
    std::shared_ptr<kernel::Twin> twin;
    std::shared_ptr<const kernel::EdgesAtVertices> edgesAtVertices;
    std::shared_ptr<REFINEMENT> refinement;
  };
  Extras& extras() const {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }

  mutable std::unique_ptr<Extras> extras_;
  bool lost_ = false;
};

class VERTEX : public TYPED_ENTITY<TOPOLOGY, VERTEX_TYPE> {
 public:
  explicit VERTEX(APOINT* point = nullptr) { use_geometry(point); }

  VERTEX* make_copy() const override { return new VERTEX; }
  const char* type_name() const override { return "vertex"; }
  ENTITY* owner() const override;

  APOINT* geometry() const { return static_cast<APOINT*>(used_geometry()); }
  // The origin for a vertex without a point.
  SPAposition position() const { return geometry() ? geometry()->coords() : SPAposition(); }
  // One of the edges that end here.
  EDGE* edge() const { return edge_; }

  void set_geometry(APOINT* point) { use_geometry(point); }
  void set_edge(EDGE* edge) { set(edge_, edge); }

 private:
  void clear_links() override { edge_ = nullptr; }

  EDGE* edge_ = nullptr;
};

// A reversed edge runs against its curve, and its parameters are the curve's negated. An edge without a curve
// stands for a point, such as the apex of a cone.
class EDGE : public TYPED_ENTITY<TOPOLOGY, EDGE_TYPE> {
 public:
  EDGE() = default;
  // An empty `range` is found from the vertices.
  EDGE(VERTEX* start, VERTEX* end, CURVE* geometry, REVBIT sense = FORWARD, EDGE_cvty convexity = EDGE_cvty_unknown,
       const SPAinterval& range = {});

  EDGE* make_copy() const override;
  const char* type_name() const override { return "edge"; }
  ENTITY* owner() const override;

  VERTEX* start() const { return start_; }
  VERTEX* end() const { return end_; }
  // The first of the ring of partners.
  COEDGE* coedge() const { return coedge_; }
  CURVE* geometry() const { return static_cast<CURVE*>(used_geometry()); }
  REVBIT sense() const { return sense_; }
  EDGE_cvty get_convexity() const { return convexity_; }

  SPAposition start_pos() const { return start_ ? start_->position() : SPAposition(); }
  SPAposition end_pos() const { return end_ ? end_->position() : SPAposition(); }
  // The stretch of the curve, in the curve's own parameters.
  const SPAinterval& curve_range() const { return curve_range_; }
  SPAinterval param_range() const { return sense_ == FORWARD ? curve_range_ : -curve_range_; }
  double start_param() const { return param_range().start_pt(); }
  double end_param() const { return param_range().end_pt(); }
  // At a parameter of the edge, in the body's own space.
  SPAposition position_at(double param) const;
  SPAvector derivative_at(double param) const;
  // In the world.
  double length(bool approximate = true) const;

  void set_start(VERTEX* start) { set(start_, start); }
  void set_end(VERTEX* end) { set(end_, end); }
  void set_coedge(COEDGE* coedge) { set(coedge_, coedge); }
  void set_geometry(CURVE* geometry) { use_geometry(geometry); }
  void set_sense(REVBIT sense) { set(sense_, sense); }
  void set_convexity(EDGE_cvty convexity) { convexity_ = convexity; }
  void set_curve_range(const SPAinterval& range) { set(curve_range_, range); }
  // Moves the vertices to the new ends. A closed edge that opens gets a second vertex.
  void set_param_range(const SPAinterval& range);

 private:
  void clear_links() override;

  VERTEX* start_ = nullptr;
  VERTEX* end_ = nullptr;
  COEDGE* coedge_ = nullptr;
  REVBIT sense_ = FORWARD;
  EDGE_cvty convexity_ = EDGE_cvty_unknown;
  SPAinterval curve_range_{0};
};

// One use of an edge by a loop or a wire. Seen from outside, a face lies to the left of its coedges. In a wire,
// `next` and `previous` lead round the coedges that meet at the end and at the start: at a free end, to itself.
class COEDGE : public TYPED_ENTITY<TOPOLOGY, COEDGE_TYPE> {
 public:
  COEDGE() = default;
  COEDGE(EDGE* edge, REVBIT sense, COEDGE* previous = nullptr, COEDGE* next = nullptr);

  COEDGE* make_copy() const override;
  const char* type_name() const override { return "coedge"; }
  ENTITY* owner() const override { return owner_; }

  COEDGE* next() const { return next_; }
  COEDGE* previous() const { return previous_; }
  // The next in the ring of the edge's coedges; null when there is no other.
  COEDGE* partner() const { return partner_; }
  EDGE* edge() const { return edge_; }
  REVBIT sense() const { return sense_; }
  // Whether it runs against the parameter of its edge's curve.
  bool opposes_curve() const { return sense_ != edge_->sense(); }
  LOOP* loop() const;
  WIRE* wire() const;
  FACE* face() const;
  PCURVE* geometry() const { return static_cast<PCURVE*>(used_geometry()); }

  VERTEX* start() const { return !edge_ ? nullptr : sense_ == FORWARD ? edge_->start() : edge_->end(); }
  VERTEX* end() const { return !edge_ ? nullptr : sense_ == FORWARD ? edge_->end() : edge_->start(); }
  SPAposition start_pos() const { return start() ? start()->position() : SPAposition(); }
  SPAposition end_pos() const { return end() ? end()->position() : SPAposition(); }
  // The edge's parameters, negated for a reversed coedge.
  SPAinterval param_range() const { return sense_ == FORWARD ? edge_->param_range() : -edge_->param_range(); }

  void set_next(COEDGE* next) { set(next_, next); }
  void set_previous(COEDGE* previous) { set(previous_, previous); }
  void set_partner(COEDGE* partner) { set(partner_, partner); }
  void set_edge(EDGE* edge) { set(edge_, edge); }
  void set_sense(REVBIT sense) { set(sense_, sense); }
  void set_owner(TOPOLOGY* loop_or_wire) { set(owner_, loop_or_wire); }
  void set_geometry(PCURVE* geometry) { use_geometry(geometry); }
  // Takes `edge` as its own and joins the end of the ring of its coedges.
  void attach_to(EDGE* edge);

 private:
  void clear_links() override;

  COEDGE* next_ = nullptr;
  COEDGE* previous_ = nullptr;
  COEDGE* partner_ = nullptr;
  EDGE* edge_ = nullptr;
  TOPOLOGY* owner_ = nullptr;
  REVBIT sense_ = FORWARD;
};

class LOOP : public TYPED_ENTITY<TOPOLOGY, LOOP_TYPE> {
 public:
  explicit LOOP(COEDGE* start = nullptr, LOOP* next = nullptr);

  LOOP* make_copy() const override { return new LOOP; }
  const char* type_name() const override { return "loop"; }
  ENTITY* owner() const override;

  COEDGE* start() const { return start_; }
  LOOP* next() const { return next_; }
  FACE* face() const { return face_; }
  // From the start along `next`, until the ring closes or breaks.
  std::vector<COEDGE*> coedges() const;

  void set_start(COEDGE* start) { set(start_, start); }
  void set_next(LOOP* next) { set(next_, next); }
  void set_face(FACE* face) { set(face_, face); }
  // Makes the ring run the other way from the same coedge.
  void reverse();

 private:
  void clear_links() override;

  COEDGE* start_ = nullptr;
  LOOP* next_ = nullptr;
  FACE* face_ = nullptr;
};

// A reversed face's normal opposes its surface's. A face without loops is the whole of a closed surface.
class FACE : public TYPED_ENTITY<TOPOLOGY, FACE_TYPE> {
 public:
  explicit FACE(LOOP* loop = nullptr, FACE* next = nullptr, SURFACE* geometry = nullptr, REVBIT sense = FORWARD);

  FACE* make_copy() const override;
  const char* type_name() const override { return "face"; }
  ENTITY* owner() const override;

  LOOP* loop() const { return loop_; }
  FACE* next() const { return next_; }
  SHELL* shell() const { return shell_; }
  SURFACE* geometry() const { return static_cast<SURFACE*>(used_geometry()); }
  REVBIT sense() const { return sense_; }
  SIDESBIT sides() const { return sides_; }
  CONTBIT cont() const { return cont_; }

  void set_loop(LOOP* loop) { set(loop_, loop); }
  void set_next(FACE* next) { set(next_, next); }
  void set_shell(SHELL* shell) { set(shell_, shell); }
  void set_geometry(SURFACE* geometry) { use_geometry(geometry); }
  void set_sense(REVBIT sense) { set(sense_, sense); }
  void set_sides(SIDESBIT sides);
  void set_cont(CONTBIT cont) { cont_ = cont; }
  void set_uv_bound(std::nullptr_t) { changed(); }

 private:
  void clear_links() override;

  LOOP* loop_ = nullptr;
  FACE* next_ = nullptr;
  SHELL* shell_ = nullptr;
  REVBIT sense_ = FORWARD;
  SIDESBIT sides_ = SINGLE_SIDED;
  CONTBIT cont_ = BOTH_OUTSIDE;
};

// Connected edges that bound no face. Its owner is a shell, or in old data the body.
class WIRE : public TYPED_ENTITY<TOPOLOGY, WIRE_TYPE> {
 public:
  explicit WIRE(COEDGE* coedge = nullptr, WIRE* next = nullptr);

  WIRE* make_copy() const override;
  const char* type_name() const override { return "wire"; }
  ENTITY* owner() const override { return owner_; }

  COEDGE* coedge() const { return coedge_; }
  WIRE* next() const { return next_; }
  CONTBIT cont() const { return cont_; }
  // Along `next` from the first coedge, then the branches.
  std::vector<COEDGE*> coedges() const;

  void set_coedge(COEDGE* coedge) { set(coedge_, coedge); }
  void set_next(WIRE* next) { set(next_, next); }
  void set_owner(TOPOLOGY* shell_or_body) { set(owner_, shell_or_body); }
  void set_cont(CONTBIT cont) { cont_ = cont; }

 private:
  void clear_links() override;

  COEDGE* coedge_ = nullptr;
  WIRE* next_ = nullptr;
  TOPOLOGY* owner_ = nullptr;
  CONTBIT cont_ = BOTH_OUTSIDE;
};

class SHELL : public TYPED_ENTITY<TOPOLOGY, SHELL_TYPE> {
 public:
  explicit SHELL(FACE* face = nullptr, WIRE* wire = nullptr, SHELL* next = nullptr);

  SHELL* make_copy() const override { return new SHELL; }
  const char* type_name() const override { return "shell"; }
  ENTITY* owner() const override;

  FACE* face() const { return face_; }
  WIRE* wire() const { return wire_; }
  SHELL* next() const { return next_; }
  LUMP* lump() const { return lump_; }

  void set_face(FACE* face) { set(face_, face); }
  void set_wire(WIRE* wire) { set(wire_, wire); }
  void set_next(SHELL* next) { set(next_, next); }
  void set_lump(LUMP* lump) { set(lump_, lump); }

 private:
  void clear_links() override;

  FACE* face_ = nullptr;
  WIRE* wire_ = nullptr;
  SHELL* next_ = nullptr;
  LUMP* lump_ = nullptr;
};

// One connected piece of a body: an outer shell and the shells of its voids.
class LUMP : public TYPED_ENTITY<TOPOLOGY, LUMP_TYPE> {
 public:
  explicit LUMP(SHELL* shell = nullptr, LUMP* next = nullptr);

  LUMP* make_copy() const override { return new LUMP; }
  const char* type_name() const override { return "lump"; }
  ENTITY* owner() const override;

  SHELL* shell() const { return shell_; }
  LUMP* next() const { return next_; }
  BODY* body() const { return body_; }

  void set_shell(SHELL* shell) { set(shell_, shell); }
  void set_next(LUMP* next) { set(next_, next); }
  void set_body(BODY* body) { set(body_, body); }

 private:
  void clear_links() override;

  SHELL* shell_ = nullptr;
  LUMP* next_ = nullptr;
  BODY* body_ = nullptr;
};

class BODY : public TYPED_ENTITY<TOPOLOGY, BODY_TYPE> {
 public:
  explicit BODY(LUMP* lump = nullptr);

  BODY* make_copy() const override;
  const char* type_name() const override { return "body"; }

  LUMP* lump() const { return lump_; }
  WIRE* wire() const { return wire_; }
  TRANSFORM* transform() const { return transform_.get(); }
  // How far apart the file that held the body lets positions be and still be one, in the body's own space; 0 unless
  // it was restored. Copies keep it.
  double stored_tolerance() const { return stored_tolerance_; }
  void set_stored_tolerance(double tolerance) { stored_tolerance_ = tolerance; }

  void set_lump(LUMP* lump) { set(lump_, lump); }
  void set_wire(WIRE* wire) { set(wire_, wire); }
  // Hands back the transform that the body had.
  std::unique_ptr<TRANSFORM> set_transform(std::unique_ptr<TRANSFORM> transform);

  // Marks an entity that an operation has removed as lost, and keeps it for those who still point to it.
  void bury(TOPOLOGY* entity);

 private:
  void clear_links() override;

  LUMP* lump_ = nullptr;
  WIRE* wire_ = nullptr;
  std::unique_ptr<TRANSFORM> transform_;
  std::vector<std::unique_ptr<TOPOLOGY>> buried_;
  double stored_tolerance_ = 0;
};

inline bool is_BODY(const ENTITY* entity) { return entity_cast<BODY>(entity) != nullptr; }
inline bool is_FACE(const ENTITY* entity) { return entity_cast<FACE>(entity) != nullptr; }
inline bool is_EDGE(const ENTITY* entity) { return entity_cast<EDGE>(entity) != nullptr; }
inline bool is_VERTEX(const ENTITY* entity) { return entity_cast<VERTEX>(entity) != nullptr; }

// `first` and its successors: the lumps of a body, the shells of a lump, the faces or wires of a shell, the loops
// of a face.
template <class T>
std::vector<T*> chain_from(T* first) {
  std::vector<T*> chain;
  for (T* link = first; link; link = link->next()) chain.push_back(link);
  return chain;
}
