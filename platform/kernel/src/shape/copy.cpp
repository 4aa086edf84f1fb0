/*
 * Copies entities with their attributes in two passes. The first gives each topological entity a
 * copy and records the pair in a map; the second sets the links of the copies by looking up in
 * that map what the originals link to. Geometry joins the map when a link first needs it, so
 * entities that share geometry still share it among the copies. The api functions wrap this in
 * apiCall and hand over ownership only once the copying has succeeded.
 */
#include "kernel/copy.h"

#include "kernel/attrib.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/twin.h"
#include "topology/graph.h"

namespace kernel {
namespace {

ENTITY* copyWithAttributes(const ENTITY* entity) {
  ENTITY* copy = entity->make_copy();
  require(copy != nullptr, API_UNSUPPORTED, "the entity cannot be copied");
  for (ATTRIB* attrib = entity->attrib(); attrib; attrib = attrib->next()) attrib->copy_to(copy);
  return copy;
}

// Gives each copy the links of its original. A link that leads out of what was copied is left null.
class Linker {
 public:
  // Keeps a reference, so the map must outlive the linker. Linking adds geometry to it.
  explicit Linker(Copies& copies) : copies_(copies) {}

  void link(const TOPOLOGY* original) { linkAs<BODY, LUMP, SHELL, WIRE, FACE, LOOP, COEDGE, EDGE, VERTEX>(original); }

 private:
  template <class... Types>
  void linkAs(const TOPOLOGY* original) {
    // The type number selects the overload of link for the entity's own class; a type that is not
    // listed gets no links.
    const int type = original->identity(1);
    ((type == Types::kType ? link(static_cast<const Types*>(original), static_cast<Types*>(of(original))) : void()),
     ...);
  }

  template <class T>
  T* of(const T* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : static_cast<T*>(found->second);
  }

  template <class T>
  T* geometryOf(const T* original) {
    // Copies on the first request and finds that copy on later ones. The null check keeps a null
    // key out of the map.
    if (original && !copies_.contains(original)) copies_[original] = copyWithAttributes(original);
    return of(original);
  }

  void link(const BODY* from, BODY* to) {
    to->set_lump(of(from->lump()));
    to->set_wire(of(from->wire()));
    to->set_transform(std::unique_ptr<TRANSFORM>(geometryOf(from->transform())));
  }

  void link(const LUMP* from, LUMP* to) {
    to->set_shell(of(from->shell()));
    to->set_body(of(from->body()));
    // Without its owner a copy stands alone, so it gets no sibling even if that one was copied as
    // well. Shells, wires, faces and loops follow the same rule.
    if (to->body()) to->set_next(of(from->next()));
  }

  void link(const SHELL* from, SHELL* to) {
    to->set_face(of(from->face()));
    to->set_wire(of(from->wire()));
    to->set_lump(of(from->lump()));
    if (to->lump()) to->set_next(of(from->next()));
  }

  void link(const WIRE* from, WIRE* to) {
    to->set_coedge(of(from->coedge()));
    to->set_owner(of(static_cast<const TOPOLOGY*>(from->owner())));
    if (to->owner()) to->set_next(of(from->next()));
  }

  void link(const FACE* from, FACE* to) {
    to->set_loop(of(from->loop()));
    to->set_geometry(geometryOf(from->geometry()));
    to->set_shell(of(from->shell()));
    if (to->shell()) to->set_next(of(from->next()));
  }

  void link(const LOOP* from, LOOP* to) {
    to->set_start(of(from->start()));
    to->set_face(of(from->face()));
    if (to->face()) to->set_next(of(from->next()));
  }

  // Its edge is not set here: the link of the edge attaches the coedges.
  void link(const COEDGE* from, COEDGE* to) {
    to->set_next(of(from->next()));
    to->set_previous(of(from->previous()));
    to->set_geometry(geometryOf(from->geometry()));
    to->set_owner(of(static_cast<const TOPOLOGY*>(from->owner())));
  }

  void link(const EDGE* from, EDGE* to) {
    to->set_start(of(from->start()));
    to->set_end(of(from->end()));
    to->set_geometry(geometryOf(from->geometry()));
    for (const COEDGE* coedge : coedgesOf(from)) {
      // Coedges of faces that were not copied are passed over, so the copied edge carries only the
      // uses that came along.
      if (COEDGE* copy = of(coedge)) copy->attach_to(to);
    }
    for (VERTEX* vertex : {to->start(), to->end()}) {
      // A vertex may name an edge that was not copied; it then gets this one instead.
      if (vertex && !vertex->edge()) vertex->set_edge(to);
    }
  }

  void link(const VERTEX* from, VERTEX* to) {
    to->set_geometry(geometryOf(from->geometry()));
    // Set only if found, or it would wipe out the edge that the link of an EDGE has given the
    // vertex. So the two may run in either order.
    if (EDGE* edge = of(from->edge())) to->set_edge(edge);
  }

  Copies& copies_;
};

Held<ENTITY> downCopyOf(ENTITY* entity) {
  requireAlive(entity);
  if (auto* body = entity_cast<BODY>(entity)) {
    Held<BODY> copy = copyOf(body);
    changeTransform(copy.get(), {});
    return copy;
  }
  auto* top = dynamic_cast<TOPOLOGY*>(entity);
  if (!top) return Held<ENTITY>(copyWithAttributes(entity));
  Held<TOPOLOGY> copy(static_cast<TOPOLOGY*>(copyDown({&top, 1}).at(top)));
  // The copy hangs under no body, so the transform of the original's owner has to go into its
  // geometry.
  transformGeometry(copy.get(), get_owner_transf(entity));
  return copy;
}

}  // namespace

Copies copyDown(std::span<TOPOLOGY* const> tops) {
  Copies copies;
  std::vector<const TOPOLOGY*> originals;
  for (const TOPOLOGY* top : tops) {
    for (const TOPOLOGY* original : topologyOf(top)) {
      ENTITY*& copy = copies[original];
      // An entity reached twice, such as an edge between two faces or a repeated top, is copied
      // once.
      if (copy) continue;
      copy = copyWithAttributes(original);
      originals.push_back(original);
    }
  }
  Linker linker(copies);
  // Links lead up and sideways as well as down, so all copies must exist before the first is
  // linked.
  for (const TOPOLOGY* original : originals) linker.link(original);
  return copies;
}

Held<BODY> copyOf(const BODY* body) {
  requireAlive(body);
  TOPOLOGY* top = const_cast<BODY*>(body);
  const Copies copies = copyDown({&top, 1});
  Held<BODY> copy(static_cast<BODY*>(copies.at(body)));
  // The twin gets the map so that it can be carried over from originals to copies.
  if (body->twin()) copy->twin() = body->twin()->forCopies(copies);
  return copy;
}

Held<BODY> copyFaces(std::span<FACE* const> faces) {
  // One call for all the faces keeps an edge between two of them shared; a call for each would
  // split it.
  const Copies copies = copyDown(std::vector<TOPOLOGY*>(faces.begin(), faces.end()));
  ENTITY_LIST copied;
  for (FACE* face : faces) copied.add(copies.at(face));
  return makeBody(copied.array<FACE>());
}

}  // namespace kernel

using namespace kernel;

outcome api_copy_body(BODY* body, BODY*& copy) {
  // Cleared first, so that a failed call leaves null.
  copy = nullptr;
  return apiCall([&] { copy = copyOf(body).release(); });
}

outcome api_down_copy_entity(ENTITY* entity, ENTITY*& copy) {
  copy = nullptr;
  return apiCall([&] { copy = downCopyOf(entity).release(); });
}

outcome api_copy_entity_list(const ENTITY_LIST& entities, ENTITY_LIST& copies) {
  return apiCall([&] {
    // The holders keep the copies until the last one is made. If one fails, the list of the caller
    // is untouched.
    std::vector<Held<ENTITY>> made;
    for (ENTITY* entity : entities) {
      // Each entity is copied by itself, so what two entries share is copied twice.
      made.push_back(is_BODY(entity) ? copyOf(entity_cast<BODY>(entity)) : downCopyOf(entity));
    }
    for (Held<ENTITY>& copy : made) copies.add(copy.release());
  });
}
