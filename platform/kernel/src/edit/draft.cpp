/*
 * Lets an edit work on a copy of a body and hands the result back on commit. The checks look at
 * the copy's twin, not the original's. For the history, commit goes from a piece of the original's
 * twin to its entity, from there to the copy of that entity, and on to the pieces which that copy
 * has now.
 */
#include "edit/draft.h"

#include <optional>

#include "edit/result_checks.h"
#include "runtime/errors.h"
#include "shape/validity.h"

namespace kernel::edit {

Draft::Draft(BODY* original) : original_(original) {
  const Twin& twin = tidyTwinOf(original);
  TOPOLOGY* top = original;
  copies_ = copyDown({&top, 1});
  copy_.reset(of(original));
  copy_->twin() = twin.forCopies(copies_);
}

std::vector<FACE*> Draft::of(std::span<FACE* const> originals) const {
  std::vector<FACE*> faces;
  for (const FACE* original : originals) faces.push_back(of(original));
  return faces;
}

void Draft::requireSound() const {
  kernel::requireSound(twinOf(body()).shape());
  requireUncrossed(twinOf(body()).shape());
}

void Draft::commit(const SPAbox& room) const {
  requireWithin(room, body());
  commit();
}

void Draft::commit() const {
  const Twin &before = twinOf(original_), &after = twinOf(body());
  const History history = [&](const TopoDS_Shape& piece) {
    TopTools_ListOfShape heirs;
    // A piece that belongs to no entity gets an empty list.
    if (const TOPOLOGY* entity = before.entityOf(piece)) {
      for (const TopoDS_Shape& heir : after.piecesOf(of(entity))) heirs.Append(heir);
    }
    return heirs;
  };
  adopt({{original_, &before}}, after.shape(), history);
}

Draft firstThatWorks(std::initializer_list<std::function<Draft()>> ways) {
  std::optional<error_info> firstError;
  for (const auto& way : ways) {
    try {
      return way();
    } catch (...) {
      if (!firstError) firstError = currentError();
    }
  }
  // `ways` must hold at least one way, since only a failed one sets the error read here.
  throw acis_exception(*firstError);
}

}  // namespace kernel::edit
