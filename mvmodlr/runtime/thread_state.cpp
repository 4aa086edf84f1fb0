/*
 * Swaps a thread's default history and refinement for private ones and later puts the old ones
 * back. Saving must come before the new defaults are set, and restoring moves the saved values
 * out, so one save serves one restore. A shared context holds its mutex from enter to leave, so
 * both must run on the same thread.
 */
#include "runtime/thread_state.h"

#include "runtime/api_block.h"
#include "runtime/kernel_lifetime.h"

namespace {

// An empty block lets the kernel close its books on a history before the thread turns to another.
void settle(const history_ptr& history) {
  if (history && history->get_current_ds()) apiBlock([] {});
}

}  // namespace

KvKernelDefaults::KvKernelDefaults() {
  if (api_create_history(history).ok()) history->set_recording(true);
}

void KvKernelDefaults::discard() {
  refinement.reset();
  api_delete_history(history);
}

void KvKernelDefaults::saveDefaults() {
  api_get_default_history(savedHistory);
  api_get_default_refinement(savedRefinement);
}

void KvKernelDefaults::restoreDefaults() {
  api_set_default_refinement(std::move(savedRefinement));
  api_clear_annotations();
  // Must happen while this history is still the default, since the empty block acts on the default
  // one.
  settle(history);
  api_set_default_history(std::move(savedHistory));
}

KvAcisSharedContext::KvAcisSharedContext() {
  kvStartAcisModeller();
  refinement_ptr original;
  if (api_get_default_refinement(original).ok()) refinement = kvCopyRefinement(*original);
}

void KvAcisSharedContext::enter() {
  mutex.lock();
  saveDefaults();
  settle(savedHistory);
  api_set_default_history(history);
  api_set_default_refinement(refinement);
}

void KvAcisSharedContext::leave() {
  restoreDefaults();
  mutex.unlock();
}

void KvAcisThreadState::activate() {
  active = true;
  stopping = false;
  saveDefaults();
  api_set_default_history(history);
  // The thread works on a copy, so its changes do not reach the refinement that is put back later.
  if (savedRefinement) refinement = kvCopyRefinement(*savedRefinement);
  api_set_default_refinement(refinement);
}

void KvAcisThreadState::deactivate() { restoreDefaults(); }

bool KvAcisThreadState::stopIfActive() {
  if (!isEntered()) return false;
  // The flag makes a second call return false. The defaults go back before the kernel stops,
  // because restoring them calls the kernel.
  stopping = true;
  deactivate();
  kvStopAcisModeller();
  return true;
}

refinement_ptr kvCopyRefinement(const REFINEMENT& source) {
  refinement_ptr copy;
  apiBlock([&] {
    check_outcome(api_create_refinement(copy));
    *copy = source;
  });
  return copy;
}

void kvMergeThreadHistory(const KvKernelDefaults& context) {
  HISTORY_STREAM* history = context.history.get();
  if (!history) return;
  // A state that is still current is merged. Otherwise the active one is taken out of this history
  // and handed to the default stream, and without such a stream it stays where it is.
  if (history->get_current_ds()) {
    merge_child_state(*history);
  } else if (HISTORY_STREAM* target = get_default_stream(); target && history->get_active_ds()) {
    target->add(history->remove(history->get_active_ds()));
  }
}
