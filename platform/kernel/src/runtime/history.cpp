/*
 * Counts bulletin boards in history streams, and keeps for each thread a default stream, a logging
 * switch and the state of its nested blocks. However deeply blocks nest, only the outermost can
 * record a board, when it ends successfully, was begun for changes and was confirmed. Merging
 * moves a child's active state into the thread's default stream, where the counts add up.
 */
#include "kernel/history.h"

#include "runtime/errors.h"
#include "runtime/per_thread.h"

namespace {

struct OutermostBoard {
  int depth = 0;
  bool forChanges = false;
  bool confirmed = false;
};

thread_local OutermostBoard board;
thread_local bool logging = true;

history_ptr& defaultStream() { return kernel::perThread<history_ptr>(); }

}  // namespace

void HISTORY_STREAM::record_bulletin_board() {
  if (!recording_) return;
  if (!current_) current_ = std::make_unique<DELTA_STATE>();
  ++current_->bulletin_boards;
}

int64_t HISTORY_STREAM::bulletin_boards() const {
  return (current_ ? current_->bulletin_boards : 0) + (active_ ? active_->bulletin_boards : 0);
}

std::unique_ptr<DELTA_STATE> HISTORY_STREAM::remove(const DELTA_STATE* state) {
  if (state == current_.get()) return std::move(current_);
  if (state == active_.get()) return std::move(active_);
  return nullptr;
}

void HISTORY_STREAM::add(std::unique_ptr<DELTA_STATE> state) {
  if (!state) return;
  // The newcomer replaces the active state, so it first takes over its count: 2 added to an active
  // 3 leaves one state with 5.
  if (active_) state->bulletin_boards += active_->bulletin_boards;
  active_ = std::move(state);
}

outcome api_create_history(history_ptr& history) {
  return kernel::apiCall([&] { history = std::make_shared<HISTORY_STREAM>(); });
}

outcome api_delete_history(history_ptr& history) {
  history.reset();
  return {};
}

outcome api_get_default_history(history_ptr& history) {
  history = defaultStream();
  return {};
}

outcome api_set_default_history(history_ptr history) {
  defaultStream() = std::move(history);
  return {};
}

HISTORY_STREAM* get_default_stream() { return defaultStream().get(); }

outcome merge_child_state(HISTORY_STREAM& child) {
  return kernel::apiCall([&] {
    kernel::require(defaultStream() != nullptr, API_NOT_STARTED, "this thread has no default history");
    child.note_state();
    defaultStream()->add(child.remove(child.get_active_ds()));
  });
}

void api_bb_begin(bool for_changes) {
  // Also clears `confirmed`, which the last outermost block may have left set.
  if (board.depth == 0) board = {.forChanges = for_changes};
  ++board.depth;
}

void update_from_bb() {
  // A confirmation from within a nested block, at depth 2 or more, is ignored.
  if (board.depth == 1) board.confirmed = true;
}

void api_bb_end(const outcome& result) {
  if (board.depth == 0 || --board.depth > 0) return;
  if (board.forChanges && board.confirmed && logging && result.ok() && defaultStream()) {
    defaultStream()->record_bulletin_board();
  }
}

void api_bb_delete() {
  if (defaultStream()) defaultStream()->remove(defaultStream()->get_current_ds());
}

bool logging_opt_on() { return logging; }

void set_logging(bool on) { logging = on; }
