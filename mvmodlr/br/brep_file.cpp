/*
 * Makes and hands out the wrappers through which the host walks a body. Each getWrapper overload
 * goes through wrap, which looks up the entity's address before it creates anything, so repeated
 * questions about one entity yield the same pointer. The getNext methods step through lists with
 * the file's own entity as owner. Ids of faces, edges and vertices go through subentIndex, which
 * is set together with the entity.
 */
#include "br/brep_file.h"

#include "br/body_wrappers.h"
#include "br/edge_wrappers.h"
#include "br/face_wrapper.h"
#include "br/loop_wrappers.h"
#include "br/point_containment.h"
#include "kernel/query.h"

Mvad::ErrorStatus MvSpaBrFile::setEntity(ENTITY* wrapped, MvSpaBrFile* owner) {
  const Status status = MvSpaBrEntity::setEntity(wrapped, owner);
  // Reads the member, not the argument: a null argument is refused by the base and leaves the
  // earlier entity, from which the index is then built again.
  subentIndex = entity_cast<BODY>(entity);
  return status;
}

void MvSpaBrFile::forgetBody() {
  forgetEntity();
  // The wrappers themselves stay alive, because the host may still hold plain pointers to them.
  for (const auto& wrapper : ownedWrappers) wrapper->forgetEntity();
  // The tables in listsByType point into lists, so they go first.
  listsByType.clear();
  lists.clear();
  subentIndex = nullptr;
}

MvSpaBrEntity* MvSpaBrFile::findWrapper(const ENTITY* key) const {
  MvSpaBrEntity* const* found = wrappers.find(kernel::addressKey(key));
  return found ? *found : nullptr;
}

template <class Wrapper>
Wrapper* MvSpaBrFile::wrap(ENTITY* wrapped) {
  if (!wrapped) return nullptr;
  // The cast holds because the getWrapper overloads tie each kernel class to one wrapper class.
  if (MvSpaBrEntity* known = findWrapper(wrapped)) return static_cast<Wrapper*>(known);
  const MvSmartPtr<Wrapper> wrapper = MvRxObjectImpl<Wrapper>::createObject();
  wrapper->setEntity(wrapped, this);
  wrappers.add(kernel::addressKey(wrapped), wrapper.get());
  // The table above keeps only a plain pointer; this counted one keeps the wrapper alive after the
  // local one is gone.
  ownedWrappers.push_back(wrapper);
  return wrapper.get();
}

MvIBrBrep* MvSpaBrFile::getWrapper(BODY* body) { return wrap<TzSpaBrBrep>(body); }
MvIBrComplex* MvSpaBrFile::getWrapper(LUMP* lump) { return wrap<MvSpaBrComplex>(lump); }
MvIBrShell* MvSpaBrFile::getWrapper(SHELL* shell) { return wrap<MvSpaBrShell>(shell); }
MvIBrFace* MvSpaBrFile::getWrapper(FACE* face) { return wrap<MvSpaBrFace>(face); }
MvIBrLoop* MvSpaBrFile::getWrapper(LOOP* loop) { return wrap<MvSpaBrLoop>(loop); }
MvIBrCoedge* MvSpaBrFile::getWrapper(COEDGE* coedge) { return wrap<MvSpaBrCoedge>(coedge); }
MvIBrEdge* MvSpaBrFile::getWrapper(EDGE* edge) { return wrap<MvSpaBrEdge>(edge); }
MvIBrVertex* MvSpaBrFile::getWrapper(VERTEX* vertex) { return wrap<MvSpaBrVertex>(vertex); }

ENTITY_LIST MvSpaBrFile::entitiesOf(ENTITY* owner, int type) const {
  // A loop's vertices are wanted in their order round the loop, which a general search by type
  // does not promise.
  if (const LOOP* loop = entity_cast<LOOP>(owner); loop && type == VERTEX_TYPE) return verticesInLoopOrder(*loop);
  ENTITY_LIST list;
  api_get_entities(owner, list, type);
  return list;
}

void MvSpaBrFile::getNextComplex(MvIBrComplex* start, MvIBrComplex*& current) {
  getNextInOwner<LUMP>(entity, start, current);
}

void MvSpaBrFile::getNextEdge(MvIBrEdge* start, MvIBrEdge*& current) { getNextInOwner<EDGE>(entity, start, current); }

void MvSpaBrFile::getNextFace(MvIBrFace* start, MvIBrFace*& current) { getNextInOwner<FACE>(entity, start, current); }

void MvSpaBrFile::getNextShell(MvIBrShell* start, MvIBrShell*& current) {
  getNextInOwner<SHELL>(entity, start, current);
}

void MvSpaBrFile::getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) {
  getNextInOwner<VERTEX>(entity, start, current);
}

void MvSpaBrFile::getNextBrep(MvIBrBrep* start, MvIBrBrep*& current) { getNextInOwner<BODY>(entity, start, current); }

Mvad::ErrorStatus MvSpaBrFile::getSubentId(MvDb::SubentType& type, int& index) const {
  if (!is_BODY(entity)) return Mvad::eUninitialisedObject;
  type = MvDb::kBodySubentType;
  index = 0;
  return Mvad::eOk;
}

Mvad::ErrorStatus MvSpaBrFile::subentIdOf(const ENTITY* subentity, MvDb::SubentType& type, int& index) const {
  const MvDbSubentId id = subentIndex.idOf(subentity);
  // Without a body the index becomes -1. The value 0 belongs to the body itself, as in
  // getSubentId, so a subentity's id starts at 1 and anything lower is refused. The caller's index
  // is overwritten even then, but type is not.
  index = subentIndex.body() ? static_cast<int>(id.index()) : -1;
  if (index < 1) return Mvad::eUninitialisedObject;
  type = id.type();
  return Mvad::eOk;
}

MvIBrEntity* MvSpaBrFile::getEntityAtSubentId(MvDb::SubentType type, int index) {
  MvIBrEntity* wrapper = nullptr;
  // The body's own type gets null without a look at the index.
  if (type != MvDb::kBodySubentType) makeBrEntity(wrapper, type, subentIndex.entityOf({type, index}), *this);
  return wrapper;
}
