/*
 * Builds the tree of a solid model and keeps its links, curve ranges and shared geometry in step.
 * A constructor takes the first child of a chain or ring and becomes the owner of those it finds
 * there, so children must be linked to each other before their parent is made. Geometry lists its
 * users and is deleted when the last one lets go. A change of geometry climbs the owner links to
 * drop cached results.
 */
#include "kernel/topology.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "topology/graph.h"

namespace {

// The user must be in the list, since erasing the end iterator is undefined. The list belongs to
// the geometry, so neither may be touched after the delete.
void release(GEOMETRY* geometry, std::vector<TOPOLOGY*>& users, TOPOLOGY* user) {
  users.erase(std::ranges::find(users, user));
  if (users.empty()) delete geometry;
}

// From `from` to `to` along the curve: once round when a closed curve ends where it starts.
SPAinterval rangeBetween(const curve& path, const SPAposition& from, const SPAposition& to) {
  const double start = path.param(from);
  double end = path.param(to);
  if (path.closed() && same_point(from, to)) {
    return path.periodic() ? SPAinterval(start, start + path.param_period()) : path.natural_range();
  }
  // Moves the end by whole periods to within one period after the start: with period 2π, start 5
  // and end 1, the target is 8.14 and the end becomes 7.28.
  if (path.periodic()) end = nearest_in_period(end, start + path.param_period() / 2, path.param_period());
  // The seam of a closed curve has two parameters. With a natural range of 0 to 1 and a start of
  // 0.4, an end found at 0 is taken as 1, so that the range does not run backwards.
  if (path.closed() && end <= start) end = path.natural_range().end_pt();
  return {start, end};
}

}  // namespace

TOPOLOGY::~TOPOLOGY() {
  if (geometry_) release(geometry_, geometry_->users_, this);
}

// Cached results depend on what lies below an entity, so they go here and in each owner up to the
// root. An entity without extras is passed over, but the climb goes on.
void TOPOLOGY::changed() {
  for (TOPOLOGY* entity = this; entity; entity = static_cast<TOPOLOGY*>(entity->owner())) {
    if (!entity->extras_) continue;
    entity->extras_->twin.reset();
    entity->extras_->edgesAtVertices.reset();
  }
}

void TOPOLOGY::use_geometry(GEOMETRY* geometry) {
  if (geometry == geometry_) return;
  changed();
  if (geometry) geometry->users_.push_back(this);
  if (GEOMETRY* old = std::exchange(geometry_, geometry)) release(old, old->users_, this);
}

ENTITY* VERTEX::owner() const { return edge_; }

EDGE::EDGE(VERTEX* start, VERTEX* end, CURVE* geometry, REVBIT sense, EDGE_cvty convexity, const SPAinterval& range)
    : start_(start), end_(end), sense_(sense), convexity_(convexity) {
  if (!range.empty()) {
    // curve_range_ follows the curve, not the edge: a reversed edge given 1 to 3 stores -3 to -1.
    curve_range_ = sense == FORWARD ? range : -range;
  } else if (geometry) {
    const auto [from, to] = sense == FORWARD ? std::pair(start_pos(), end_pos()) : std::pair(end_pos(), start_pos());
    curve_range_ = rangeBetween(geometry->equation(), from, to);
  }
  use_geometry(geometry);
  for (VERTEX* vertex : {start, end}) {
    if (vertex && !vertex->edge()) vertex->set_edge(this);
  }
}

EDGE* EDGE::make_copy() const { return new EDGE(nullptr, nullptr, nullptr, sense_, convexity_, param_range()); }

ENTITY* EDGE::owner() const { return coedge_; }

SPAposition EDGE::position_at(double param) const {
  return geometry() ? geometry()->equation().eval_position(sense_ == FORWARD ? param : -param) : start_pos();
}

SPAvector EDGE::derivative_at(double param) const {
  if (!geometry()) return {};
  // By the chain rule the derivative of c(-t) is -c'(-t), so both the parameter and the result
  // change sign.
  return sense_ == FORWARD ? geometry()->equation().eval_deriv(param) : -geometry()->equation().eval_deriv(-param);
}

double EDGE::length(bool /*approximate*/) const {
  if (!geometry()) return 0;
  const BODY* body = entity_cast<BODY>(kernel::rootOf(this));
  // The curve is measured in the body's own space, so the scale of the body's transform is applied
  // afterwards. An edge outside a body counts at scale 1.
  const double scale = body && body->transform() ? body->transform()->transform().scaling() : 1;
  return scale * geometry()->equation().length(curve_range_.start_pt(), curve_range_.end_pt());
}

void EDGE::set_param_range(const SPAinterval& range) {
  set_curve_range(sense_ == FORWARD ? range : -range);
  if (!start_ || !end_) return;
  const SPAposition from = position_at(range.start_pt());
  const SPAposition to = position_at(range.end_pt());
  // A closed edge with a single vertex needs a second one when the new range opens it, or both
  // ends would land on one point.
  if (start_ == end_ && !same_point(from, to)) {
    end_ = new VERTEX;
    end_->set_edge(this);
  }
  end_->set_geometry(new APOINT(to));
  start_->set_geometry(new APOINT(from));
}

void EDGE::clear_links() {
  start_ = end_ = nullptr;
  coedge_ = nullptr;
}

COEDGE::COEDGE(EDGE* edge, REVBIT sense, COEDGE* previous, COEDGE* next)
    : next_(next), previous_(previous), sense_(sense) {
  if (previous) previous->set_next(this);
  if (next) next->set_previous(this);
  if (edge) attach_to(edge);
}

COEDGE* COEDGE::make_copy() const { return new COEDGE(nullptr, sense_); }

LOOP* COEDGE::loop() const { return entity_cast<LOOP>(owner_); }

WIRE* COEDGE::wire() const { return entity_cast<WIRE>(owner_); }

FACE* COEDGE::face() const { return loop() ? loop()->face() : nullptr; }

void COEDGE::attach_to(EDGE* edge) {
  set_edge(edge);
  // Partners form a ring once there are two: adding B to A sets B's partner to A, then A's to B. A
  // lone coedge has a null partner.
  partner_ = edge->coedge();
  if (partner_) {
    kernel::coedgesOf(edge).back()->set_partner(this);
  } else {
    edge->set_coedge(this);
  }
}

void COEDGE::clear_links() {
  next_ = previous_ = partner_ = nullptr;
  edge_ = nullptr;
  owner_ = nullptr;
}

LOOP::LOOP(COEDGE* start, LOOP* next) : start_(start), next_(next) {
  for (COEDGE* coedge : coedges()) coedge->set_owner(this);
}

ENTITY* LOOP::owner() const { return face_; }

// Stops at a null link or back at the start. If c0, c1, c2 lead back to c1, the fourth step
// compares c1 with ring[3 / 2], which is c1, and ends. With other lengths some coedges may be
// listed more than once before the match.
std::vector<COEDGE*> LOOP::coedges() const {
  std::vector<COEDGE*> ring;
  for (COEDGE* coedge = start_; coedge; coedge = coedge->next() == start_ ? nullptr : coedge->next()) {
    // A ring that runs into itself away from its start meets, at some step, the coedge of half as many steps.
    if (!ring.empty() && coedge == ring[ring.size() / 2]) break;
    ring.push_back(coedge);
  }
  return ring;
}

void LOOP::reverse() {
  for (COEDGE* coedge : coedges()) {
    COEDGE* next = coedge->next();
    coedge->set_next(coedge->previous());
    coedge->set_previous(next);
    coedge->set_sense(!coedge->sense());
    // The pcurve is copied before it is negated, so an entity that shares the old PCURVE keeps its
    // direction.
    if (coedge->geometry()) coedge->set_geometry(new PCURVE(pcurve(coedge->geometry()->equation()).negate()));
  }
}

void LOOP::clear_links() {
  start_ = nullptr;
  next_ = nullptr;
  face_ = nullptr;
}

FACE::FACE(LOOP* loop, FACE* next, SURFACE* geometry, REVBIT sense) : loop_(loop), next_(next), sense_(sense) {
  use_geometry(geometry);
  for (LOOP* each : chain_from(loop)) each->set_face(this);
}

FACE* FACE::make_copy() const {
  auto* copy = new FACE(nullptr, nullptr, nullptr, sense_);
  copy->sides_ = sides_;
  copy->cont_ = cont_;
  return copy;
}

ENTITY* FACE::owner() const { return shell_; }

void FACE::set_sides(SIDESBIT sides) {
  if (sides != sides_) set(sides_, sides);
}

void FACE::clear_links() {
  loop_ = nullptr;
  next_ = nullptr;
  shell_ = nullptr;
}

WIRE::WIRE(COEDGE* coedge, WIRE* next) : coedge_(coedge), next_(next) {
  for (COEDGE* each : coedges()) each->set_owner(this);
}

WIRE* WIRE::make_copy() const {
  auto* copy = new WIRE;
  copy->cont_ = cont_;
  return copy;
}

// A wire may branch, so a walk along next() alone could miss coedges. Both neighbours are
// followed, and the set of those seen ends the search on rings.
std::vector<COEDGE*> WIRE::coedges() const {
  std::vector<COEDGE*> found;
  std::unordered_set<const COEDGE*> seen;
  std::vector<COEDGE*> pending{coedge_};
  while (!pending.empty()) {
    COEDGE* coedge = pending.back();
    pending.pop_back();
    if (!coedge || !seen.insert(coedge).second) continue;
    found.push_back(coedge);
    pending.insert(pending.end(), {coedge->previous(), coedge->next()});
  }
  return found;
}

void WIRE::clear_links() {
  coedge_ = nullptr;
  next_ = nullptr;
  owner_ = nullptr;
}

SHELL::SHELL(FACE* face, WIRE* wire, SHELL* next) : face_(face), wire_(wire), next_(next) {
  for (FACE* each : chain_from(face)) each->set_shell(this);
  for (WIRE* each : chain_from(wire)) each->set_owner(this);
}

ENTITY* SHELL::owner() const { return lump_; }

void SHELL::clear_links() {
  face_ = nullptr;
  wire_ = nullptr;
  next_ = nullptr;
  lump_ = nullptr;
}

LUMP::LUMP(SHELL* shell, LUMP* next) : shell_(shell), next_(next) {
  for (SHELL* each : chain_from(shell)) each->set_lump(this);
}

ENTITY* LUMP::owner() const { return body_; }

void LUMP::clear_links() {
  shell_ = nullptr;
  next_ = nullptr;
  body_ = nullptr;
}

BODY::BODY(LUMP* lump) : lump_(lump) {
  for (LUMP* each : chain_from(lump)) each->set_body(this);
}

BODY* BODY::make_copy() const {
  auto* copy = new BODY;
  copy->stored_tolerance_ = stored_tolerance_;
  return copy;
}

// Hands the former transform to the caller, who now owns it; its link back to the body is cut
// first.
std::unique_ptr<TRANSFORM> BODY::set_transform(std::unique_ptr<TRANSFORM> transform) {
  if (transform) transform->body_ = this;
  if (transform_) transform_->body_ = nullptr;
  return std::exchange(transform_, std::move(transform));
}

// Takes an entity out of the model without deleting it here: its links go, its geometry is
// released, and buried_ keeps it, marked as lost.
void BODY::bury(TOPOLOGY* entity) {
  entity->clear_links();
  entity->use_geometry(nullptr);
  entity->lost_ = true;
  buried_.emplace_back(entity);
}

void BODY::clear_links() {
  lump_ = nullptr;
  wire_ = nullptr;
}
