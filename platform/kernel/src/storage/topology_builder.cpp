/*
 * Turns records that name each other by index into linked entities, one top-level entity at a
 * time. buildTop works from the owner down: the method for a topology record claims it, reads its
 * fields in their stored order and builds what they point to. Partners, an edge's coedge and a
 * vertex's edge may name records that are not built yet, so they are noted in lists and linked at
 * the end. A slot for each record holds its entity and the top-level record that it was built for,
 * which tells permitted sharing from a second owner.
 */
#include "storage/topology_builder.h"

#include <algorithm>

#include "runtime/errors.h"
#include "storage/versions.h"
#include "topology/graph.h"

namespace kernel {
namespace {

using enum RecordKind;

// How far other writers' rounding may take a parameter out of its range.
constexpr double kParameterSlack = 1e-5;

REVBIT readSense(ValueCursor& fields) { return fields.logical(kSense) ? REVERSED : FORWARD; }
CONTBIT readContainment(ValueCursor& fields) { return fields.logical(kContainment) ? BOTH_INSIDE : BOTH_OUTSIDE; }

// Finer kinds of convexity than ours count as unknown.
EDGE_cvty readConvexity(ValueCursor& fields) {
  fields.skipCounters();  // the length of a string from before version 7.0
  if (fields.remaining() == 0) return EDGE_cvty_unknown;
  for (const EDGE_cvty convexity : {EDGE_cvty_convex, EDGE_cvty_concave, EDGE_cvty_tangent}) {
    if (ValueCursor ahead = fields; ahead.word() == kConvexities[convexity]) return convexity;
  }
  return EDGE_cvty_unknown;
}

bool endsAt(const EDGE* edge, const VERTEX* vertex) { return edge->start() == vertex || edge->end() == vertex; }

// Which of its pointers names the record's owner; -1 for a kind that owners share or that has none.
int ownerField(RecordKind kind) {
  // The numbers count fields from zero in the order in which the build methods take them: a lump
  // has next, shell, body, so its owner is field 2.
  switch (kind) {
    case kLump:
    case kWire:
    case kFace:
    case kLoop: return 2;
    case kShell: return 4;
    case kCoedge: return 5;
    default: return -1;
  }
}

}  // namespace

// Records and the entities built from them

const Record& TopologyBuilder::recordAt(int index, RecordKind kind) const {
  expect(index != kNoRecord, "a pointer that is needed is null");
  const Record& record = data_.records[static_cast<size_t>(index)];
  // Comes before the comparison of kinds, so that a foreign record is reported as unsupported and
  // not as bad data.
  require(record.kind != kForeign, STORAGE_UNSUPPORTED, "the model uses a kind of entity that is not known");
  expect(record.kind == kind, "a pointer leads to a record of the wrong kind");
  return record;
}

// The mark is set before any field is read and is never taken back. A chain 3, 7, 3 thus fails
// when 3 comes up again, and so does an edge or vertex that a second top-level entity wants to
// use.
ValueCursor TopologyBuilder::claim(int index, RecordKind kind) {
  const Record& record = recordAt(index, kind);
  expect(slot(index).top == kNoRecord, "an entity has two owners, or a chain runs in a circle");
  slot(index).top = top_;
  return data_.fieldsOf(record);
}

template <class T, class... Arguments>
T* TopologyBuilder::make(int index, Arguments&&... arguments) {
  slot(index).entity = owned_.emplace_back(std::make_unique<T>(std::forward<Arguments>(arguments)...)).get();
  return static_cast<T*>(slot(index).entity);
}

// The record's entity, if it is a T and has been built for the current top-level entity.
template <class T>
T* TopologyBuilder::shared(int index) const {
  return index != kNoRecord && slot(index).top == top_ ? entity_cast<T>(slot(index).entity) : nullptr;
}

// The owner through which a record was reached. The record need not name it, but must not name another.
template <class T>
T* TopologyBuilder::ownerAt(int owner, int named) const {
  // A top-level entity has kNoRecord for its owner, so it may not name one, and it gets a null
  // pointer here.
  expect(named == owner || named == kNoRecord, "an entity names an owner that does not hold it");
  return static_cast<T*>(entityAt(owner));
}

template <class T>
void TopologyBuilder::buildChain(int first, int owner, T* (TopologyBuilder::*build)(int, int, int&),
                                 std::vector<T*>& chain) {
  // The index goes in by value while next is also passed by reference, and the build method puts
  // the following record into it. The kNoRecord at the end stops the loop; a circle is stopped by
  // claim.
  for (int next = first; next != kNoRecord;) chain.push_back((this->*build)(next, owner, next));
}

template <class T>
T* TopologyBuilder::buildChain(int first, int owner, T* (TopologyBuilder::*build)(int, int, int&)) {
  std::vector<T*> chain;
  buildChain(first, owner, build, chain);
  return chainUp(chain);
}

// Each top-level entity gets its own copy of geometry that several share. The caller gives the result a user at once.
template <class T, class Read>
T* TopologyBuilder::buildGeometry(int index, RecordKind kind, Read read) {
  if (T* known = shared<T>(index)) return known;
  T* geometry = new T(read(recordAt(index, kind)));
  // No claim is made, since sharing is allowed. If bodies 0 and 4 both use surface 9, the faces of
  // body 0 share one SURFACE and body 4 reads another, which then takes over the slot, so entityAt
  // gives the latest copy.
  slot(index) = {geometry, top_};
  return geometry;
}

APOINT* TopologyBuilder::buildPoint(int index) {
  return buildGeometry<APOINT>(index, kPoint, [&](const Record& record) { return data_.fieldsOf(record).position(); });
}

CURVE* TopologyBuilder::buildCurve(int index) {
  return buildGeometry<CURVE>(index, kCurve, [&](const Record& record) { return geometry_.readCurve(record); });
}

SURFACE* TopologyBuilder::buildSurface(int index) {
  return buildGeometry<SURFACE>(index, kSurface, [&](const Record& record) { return geometry_.readSurface(record); });
}

// From the body down

BODY* TopologyBuilder::buildBody(int index) {
  ValueCursor fields = claim(index, kBody);
  // Has to be made before its lumps and wires, because ownerAt looks it up in the slot to give
  // them their owner.
  BODY* body = make<BODY>(index);
  body->set_lump(buildChain(fields.pointer(), index, &TopologyBuilder::buildLump));
  body->set_wire(buildChain(fields.pointer(), index, &TopologyBuilder::buildWire));
  if (const int transform = fields.pointer(); transform != kNoRecord) {
    body->set_transform(std::make_unique<TRANSFORM>(geometry_.readTransform(recordAt(transform, kTransform))));
    slot(transform) = {body->transform(), top_};
  }
  return body;
}

LUMP* TopologyBuilder::buildLump(int index, int owner, int& next) {
  ValueCursor fields = claim(index, kLump);
  LUMP* lump = make<LUMP>(index);
  next = fields.pointer();
  lump->set_shell(buildChain(fields.pointer(), index, &TopologyBuilder::buildShell));
  lump->set_body(ownerAt<BODY>(owner, fields.pointer()));
  return lump;
}

// Subshells only group a shell's faces and wires by where they lie, so theirs become the shell's own.
SHELL* TopologyBuilder::buildShell(int index, int owner, int& next) {
  ValueCursor fields = claim(index, kShell);
  SHELL* shell = make<SHELL>(index);
  next = fields.pointer();
  std::vector<int> subshells{fields.pointer()};
  std::vector<FACE*> faces;
  std::vector<WIRE*> wires;
  const auto buildContent = [&](ValueCursor& group) {
    buildChain(group.pointer(), index, &TopologyBuilder::buildFace, faces);
    buildChain(group.pointer(), index, &TopologyBuilder::buildWire, wires);
  };
  buildContent(fields);
  while (!subshells.empty()) {
    const int subshell = subshells.back();
    subshells.pop_back();
    if (subshell == kNoRecord) continue;
    ValueCursor group = claim(subshell, kSubshell);
    group.pointer();                                                        // its parent
    // The child ends up on top and is dealt with before the sibling. Null pointers are pushed too
    // and dropped when they are popped.
    subshells.insert(subshells.end(), {group.pointer(), group.pointer()});  // its sibling and its child
    buildContent(group);
  }
  shell->set_face(chainUp(faces));
  shell->set_wire(chainUp(wires));
  shell->set_lump(ownerAt<LUMP>(owner, fields.pointer()));
  return shell;
}

WIRE* TopologyBuilder::buildWire(int index, int owner, int& next) {
  ValueCursor fields = claim(index, kWire);
  WIRE* wire = make<WIRE>(index);
  next = fields.pointer();
  const int first = fields.pointer();

  std::vector<std::pair<int, Neighbours>> coedges;
  const auto reach = [&](int coedge) {
    // A coedge that already belongs to this wire is done. One that belongs to another owner goes
    // on to buildCoedge, where claim refuses it.
    if (const COEDGE* known = shared<COEDGE>(coedge); known && known->owner() == wire) return;
    Neighbours neighbours;
    buildCoedge(coedge, index, neighbours);
    // Old data marks a free end by null.
    if (neighbours.next == kNoRecord) neighbours.next = coedge;
    if (neighbours.previous == kNoRecord) neighbours.previous = coedge;
    coedges.emplace_back(coedge, neighbours);
  };
  if (first != kNoRecord) reach(first);
  // reach adds to the list while it is walked, which is why the loop goes by index and copies each
  // entry: a reference would not survive the vector growing.
  for (size_t i = 0; i < coedges.size(); ++i) {
    const auto [current, neighbours] = coedges[i];
    for (const int neighbour : {neighbours.next, neighbours.previous}) {
      reach(neighbour);
      // Each of n coedges names two neighbours, which makes 2n uses; with none above two, every
      // coedge is named exactly twice. A lone open coedge is its own next and previous and comes
      // to two.
      expect(++slot(neighbour).uses <= 2, "the coedges at a vertex of a wire form no ring");
    }
    COEDGE* coedge = shared<COEDGE>(current);
    coedge->set_next(shared<COEDGE>(neighbours.next));
    coedge->set_previous(shared<COEDGE>(neighbours.previous));
    // Wire neighbours may run in opposite directions, so either end of the neighbour's edge will
    // do. At a free end the coedge is compared with itself and passes.
    expect(endsAt(coedge->next()->edge(), coedge->end()) && endsAt(coedge->previous()->edge(), coedge->start()),
           "neighbours in a wire do not meet");
  }

  wire->set_coedge(shared<COEDGE>(first));
  wire->set_owner(ownerAt<TOPOLOGY>(owner, fields.pointer()));
  fields.pointer();  // its subshell
  wire->set_cont(readContainment(fields));
  return wire;
}

FACE* TopologyBuilder::buildFace(int index, int owner, int& next) {
  ValueCursor fields = claim(index, kFace);
  FACE* face = make<FACE>(index);
  next = fields.pointer();
  face->set_loop(buildChain(fields.pointer(), index, &TopologyBuilder::buildLoop));
  SHELL* shell = ownerAt<SHELL>(owner, fields.pointer());
  fields.pointer();  // its subshell
  face->set_geometry(buildSurface(fields.pointer()));
  face->set_sense(readSense(fields));
  if (fields.logical(kSides)) {
    face->set_sides(DOUBLE_SIDED);
    face->set_cont(readContainment(fields));
  }
  face->set_shell(shell);
  return face;
}

LOOP* TopologyBuilder::buildLoop(int index, int owner, int& next) {
  ValueCursor fields = claim(index, kLoop);
  LOOP* loop = make<LOOP>(index);
  next = fields.pointer();
  const int first = fields.pointer();

  std::vector<std::pair<COEDGE*, Neighbours>> ring;
  // The test for an empty ring lets the first round run, as current equals first then. A null
  // next, or one that leads back to a coedge other than the first, is refused by claim, so the
  // loop ends.
  for (int current = first; ring.empty() || current != first;) {
    Neighbours neighbours;
    COEDGE* coedge = buildCoedge(current, index, neighbours);
    ring.emplace_back(coedge, neighbours);
    current = neighbours.next;
  }
  COEDGE* previous = ring.back().first;
  for (const auto& [coedge, neighbours] : ring) {
    expect(entityAt(neighbours.previous) == previous, "a loop is not the same both ways round");
    expect(previous->end() == coedge->start(), "neighbours in a loop do not meet");
    previous->set_next(coedge);
    coedge->set_previous(previous);
    previous = coedge;
  }
  loop->set_start(ring.front().first);
  loop->set_face(ownerAt<FACE>(owner, fields.pointer()));
  return loop;
}

COEDGE* TopologyBuilder::buildCoedge(int index, int owner, Neighbours& neighbours) {
  ValueCursor fields = claim(index, kCoedge);
  COEDGE* coedge = make<COEDGE>(index);
  neighbours = {fields.pointer(), fields.pointer()};
  partners_.emplace_back(index, fields.pointer());
  const int edge = fields.pointer();
  coedge->set_edge(buildEdge(edge));
  // linkPartners takes this count as the length of the ring that the edge's partners must form.
  ++slot(edge).uses;
  coedge->set_sense(readSense(fields));
  TOPOLOGY* loopOrWire = ownerAt<TOPOLOGY>(owner, fields.pointer());
  fields.skipCounters();
  if (const int stored = fields.pointer(); stored != kNoRecord) attachPcurve(coedge, stored);
  coedge->set_owner(loopOrWire);
  return coedge;
}

// One that does not span its coedge is left out: it follows from the edge and the surface.
void TopologyBuilder::attachPcurve(COEDGE* coedge, int index) {
  pcurve equation = geometry_.readPcurve(recordAt(index, kPcurve));
  const SPAinterval spanned = equation.param_range();
  const SPAinterval range = coedge->param_range();
  const bool spans =
      spanned.contains(range.start_pt(), kParameterSlack) && spanned.contains(range.end_pt(), kParameterSlack);
  if (!equation.cur() || (coedge->edge()->geometry() && !spans)) return;
  coedge->set_geometry(new PCURVE(std::move(equation)));
  slot(index) = {coedge->geometry(), top_};
}

EDGE* TopologyBuilder::buildEdge(int index) {
  if (EDGE* known = shared<EDGE>(index)) return known;
  ValueCursor fields = claim(index, kEdge);
  const bool hasParameters = data_.header.version >= kEdgeParameterVersion;
  // Each field has a statement of its own because older versions lack the two parameters between
  // the others. Both are then 0, which counts as no range and leads to the calculation below.
  VERTEX* start = buildVertex(fields.pointer());
  const double from = hasParameters ? fields.real() : 0;
  VERTEX* end = buildVertex(fields.pointer());
  const double to = hasParameters ? fields.real() : 0;
  edgeCoedges_.emplace_back(index, fields.pointer());
  const int stored = fields.pointer();
  const REVBIT sense = readSense(fields);

  EDGE* edge = make<EDGE>(index, start, end, nullptr);
  edge->set_sense(sense);
  edge->set_convexity(readConvexity(fields));
  if (stored != kNoRecord) edge->set_geometry(buildCurve(stored));
  // The parameters run along the edge, and a reversed edge runs against its curve, so a stored 2
  // to 5 becomes -5 to -2.
  if (from < to) edge->set_curve_range(sense == FORWARD ? SPAinterval(from, to) : SPAinterval(-to, -from));
  if (!edge->geometry()) {
    expect(start == end, "an edge between two vertices has no curve");
    return edge;
  }
  const curve& equation = edge->geometry()->equation();
  // A temporary edge with the same ends, curve and sense supplies the range that the record did
  // not give.
  if (from >= to) edge->set_curve_range(EDGE(start, end, edge->geometry(), sense).curve_range());
  // The slack is a share of the period: with a period of 2 the range may be up to 2.00002 long.
  expect(!equation.periodic() || edge->curve_range().length() <= equation.param_period() * (1 + kParameterSlack),
         "an edge runs round its curve more than once");
  return edge;
}

VERTEX* TopologyBuilder::buildVertex(int index) {
  if (VERTEX* known = shared<VERTEX>(index)) return known;
  ValueCursor fields = claim(index, kVertex);
  VERTEX* vertex = make<VERTEX>(index);
  vertexEdges_.emplace_back(index, fields.pointer());
  fields.skipCounters();
  vertex->set_geometry(buildPoint(fields.pointer()));
  return vertex;
}

// Links that run sideways and upwards

void TopologyBuilder::linkPartners() {
  for (const auto& [index, named] : partners_) {
    if (named == kNoRecord || named == index) continue;
    COEDGE* coedge = shared<COEDGE>(index);
    COEDGE* partner = shared<COEDGE>(named);
    expect(partner && partner->edge() == coedge->edge(), "a coedge's partner does not use its edge");
    coedge->set_partner(partner);
  }
  for (const auto& [index, named] : edgeCoedges_) {
    const int uses = slot(index).uses;
    // An edge built without any coedge may name none; one that is used has to name one.
    if (uses == 0 && named == kNoRecord) continue;
    EDGE* edge = shared<EDGE>(index);
    COEDGE* first = shared<COEDGE>(named);
    expect(first && first->edge() == edge, "an edge names a coedge that does not use it");
    const COEDGE* last = first;
    // Taking uses - 1 steps without meeting first, and reaching it with one more, shows that the
    // ring holds each use once. With three uses the walk goes from first to the second and third,
    // whose partner must be first.
    for (int step = 1; step < uses; ++step) {
      last = last->partner();
      expect(last && last != first, "the ring of an edge's coedges leaves one out");
    }
    expect(uses == 1 || last->partner() == first, "the ring of an edge's coedges does not close");
    edge->set_coedge(first);
  }
}

// A vertex at which several sheets touch names no edge; it keeps one of those that were built on it.
void TopologyBuilder::linkVertices() {
  for (const auto& [index, named] : vertexEdges_) {
    if (named == kNoRecord) continue;
    VERTEX* vertex = shared<VERTEX>(index);
    EDGE* edge = shared<EDGE>(named);
    expect(edge && endsAt(edge, vertex), "a vertex names an edge that does not end there");
    vertex->set_edge(edge);
  }
}

// Top-level entities

ENTITY* TopologyBuilder::buildOwnerless(int index) {
  int next = kNoRecord;
  switch (data_.records[static_cast<size_t>(index)].kind) {
    case kBody: return buildBody(index);
    case kLump: return buildLump(index, kNoRecord, next);
    case kShell: return buildShell(index, kNoRecord, next);
    case kWire: return buildWire(index, kNoRecord, next);
    case kFace: return buildFace(index, kNoRecord, next);
    case kLoop: return buildLoop(index, kNoRecord, next);
    case kEdge: return buildEdge(index);
    case kVertex: return buildVertex(index);
    // Geometry does not enter owned_ by itself, as an entity that uses it normally holds it. Here
    // there is none, so the builder has to own it.
    case kPoint: return owned_.emplace_back(buildPoint(index)).get();
    case kCurve: return owned_.emplace_back(buildCurve(index)).get();
    case kSurface: return owned_.emplace_back(buildSurface(index)).get();
    default: sys_error(STORAGE_UNSUPPORTED, "an entity that cannot stand alone has no owner");
  }
}

ENTITY* TopologyBuilder::buildTop(int index) {
  // claim stores top_ and shared compares with it, so it is set before anything is built.
  top_ = index;
  partners_.clear();
  edgeCoedges_.clear();
  vertexEdges_.clear();
  ENTITY* entity = buildOwnerless(index);
  linkPartners();
  linkVertices();
  return entity;
}

// To be called once every top-level entity is built, as an owner that is still to come has no
// entity and raises nothing. An unbuilt face that names shell 4 is refused if shell 4 was built,
// and passes if it was not.
void TopologyBuilder::checkNothingIsLeftOut() const {
  for (size_t index = 0; index < built_.size(); ++index) {
    const int field = ownerField(data_.records[index].kind);
    if (built_[index].entity || field < 0) continue;
    ValueCursor fields = data_.fieldsOf(data_.records[index]);
    for (int i = 0; i < field; ++i) fields.skip();
    expect(!entityAt(fields.pointer()), "an entity is missing from its owner's chain");
  }
}

void TopologyBuilder::release() {
  // Empties the pointers without deleting, so the entities outlive the builder and entityAt still
  // finds them.
  for (std::unique_ptr<ENTITY>& entity : owned_) static_cast<void>(entity.release());
}

}  // namespace kernel
