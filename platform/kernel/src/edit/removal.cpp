#include <algorithm>
#include <unordered_set>

#include "edit/apart.h"
#include "edit/edits.h"
#include "edit/fillet_faces.h"
#include "edit/heirs.h"
#include "edit/neighbours.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

using FaceSet = std::unordered_set<const FACE*>;

void requireRemovable(bool holds) {
  require(holds, EDIT_CANNOT_REMOVE, "the neighbours of a face cannot close its gap");
}

// The faces that can be reached from the seed without passing a removed one.
FaceSet reachableFrom(const FACE* seed, const FaceSet& removed) {
  FaceSet reached{seed};
  for (std::vector<const FACE*> open{seed}; !open.empty();) {
    const FACE* face = open.back();
    open.pop_back();
    for (const COEDGE* coedge : entities_of<COEDGE>(face)) {
      const FACE* neighbour = faceAcross(coedge);
      if (neighbour && !removed.contains(neighbour) && reached.insert(neighbour).second) open.push_back(neighbour);
    }
  }
  return reached;
}

// The faces of the shell that the removal parts from the largest face left.
std::vector<FACE*> cutOffBy(const FaceSet& removed, const SHELL* shell) {
  std::vector<FACE*> left = chain_from(shell->face());
  std::erase_if(left, [&](const FACE* face) { return removed.contains(face); });
  if (left.empty()) return {};
  const FaceSet bulk = reachableFrom(
      std::ranges::max(left, {}, [](const FACE* face) { return get_face_box(face).diagonal(); }), removed);
  std::erase_if(left, [&](const FACE* face) { return bulk.contains(face); });
  return left;
}

// Takes the entities that `goes` picks out of a chain and lists them with what they own. Answers the chain's new head.
template <class T, class Goes>
T* without(T* first, Goes goes, ENTITY_LIST& gone) {
  std::vector<T*> staying;
  for (T* link : chain_from(first)) {
    if (!goes(link)) {
      staying.push_back(link);
      continue;
    }
    for (TOPOLOGY* owned : topologyOf(link)) gone.add(owned);
  }
  return chainUp(staying);
}

// Removes holes, bosses and voids that meet the rest of the body in whole loops only, so that no face need be extended.
void dropFeatures(BODY* body, const FaceSet& removed) {
  const auto isRemoved = [&](const FACE* face) { return removed.contains(face); };
  const auto bordersRemoved = [&](const COEDGE* coedge) { return isRemoved(faceAcross(coedge)); };
  const auto isFreed = [&](const LOOP* loop) { return std::ranges::all_of(loop->coedges(), bordersRemoved); };
  // A loop that stays must not so much as touch a removed face, whose vertices go with it.
  ENTITY_LIST corners;
  for (const FACE* face : removed) {
    for (VERTEX* vertex : entities_of<VERTEX>(face)) corners.add(vertex);
  }
  for (const LOOP* loop : entities_of<LOOP>(body)) {
    if (isRemoved(loop->face()) || isFreed(loop)) continue;
    for (const COEDGE* coedge : loop->coedges()) requireRemovable(corners.lookup(coedge->start()) < 0);
  }
  // Asked before anything is unlinked, which nobody would own after a refusal.
  for (const LUMP* lump : chain_from(body->lump())) {
    requireRemovable(!std::ranges::all_of(entities_of<FACE>(lump), isRemoved));
  }

  ENTITY_LIST gone;
  for (FACE* face : entities_of<FACE>(body)) {
    if (!isRemoved(face)) face->set_loop(without(face->loop(), isFreed, gone));
  }
  for (LUMP* lump : chain_from(body->lump())) {
    for (SHELL* shell : chain_from(lump->shell())) shell->set_face(without(shell->face(), isRemoved, gone));
    lump->set_shell(without(
        lump->shell(), [](const SHELL* shell) { return !shell->face(); }, gone));
  }
  for (ENTITY* entity : gone) body->bury(static_cast<TOPOLOGY*>(entity));
}

Draft withFeaturesDropped(BODY* body, std::span<FACE* const> faces, bool withCutOffFaces) {
  Draft draft(body);
  const std::vector<FACE*> chosen = draft.of(faces);
  FaceSet removed(chosen.begin(), chosen.end());
  for (const SHELL* shell : entities_of<SHELL>(draft.body())) {
    const std::vector<FACE*> cutOff = cutOffBy(removed, shell);
    requireRemovable(cutOff.empty() || (withCutOffFaces && std::ranges::none_of(chosen, isFillet)));
    removed.insert(cutOff.begin(), cutOff.end());
  }
  dropFeatures(draft.body(), removed);
  draft.requireSound();
  return draft;
}

Draft withGapsHealed(BODY* body, std::span<FACE* const> faces) {
  Draft draft(body);
  healOver(draft.body(), draft.of(faces));
  // The algorithm may leave an edge whose curve lies far off its faces. Lowering afresh raises then.
  twistedTwinOf(draft.body(), 0);
  return draft;
}

}  // namespace

void healOver(BODY* body, std::span<FACE* const> faces) {
  const Twin twin = tidyTwinOf(body).alterableCopy();
  Order order{Task::kRemoveFaces, twin.shape()};
  for (const FACE* face : faces) {
    for (const TopoDS_Shape& piece : twin.piecesOf(face)) order.faces.push_back(piece);
  }
  // The algorithm heeds a deadline only late.
  const Made made = carriedOutApart(order, std::chrono::steady_clock::now() + std::chrono::seconds(20));
  requireSound(made.shape, unchangedFacesOf(made));
  adopt({{body, &twin}}, made.shape, completedFromFaces(twin, made.shape, faceHistoryOf(order, made)));
}

Draft withFacesRemoved(BODY* body, std::span<FACE* const> faces) {
  return firstThatWorks({[&] { return withFeaturesDropped(body, faces, false); },
                         [&] { return withGapsHealed(body, faces); },
                         [&] { return withFeaturesDropped(body, faces, true); }});
}

}  // namespace kernel::edit
