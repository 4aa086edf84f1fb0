#pragma once

#include <cstdint>
#include <memory>

#include "kernel/outcome.h"

// A call that fails changes nothing, so nothing is ever rolled back: a history only keeps the books of the bulletin
// boards that were closed with changes.
struct DELTA_STATE {
  int64_t bulletin_boards = 0;
};

// A thread's changes go to its default stream. A stream is used by one thread at a time.
class HISTORY_STREAM {
 public:
  // A new stream records nothing until it is told to.
  void set_recording(bool recording) { recording_ = recording; }
  void record_bulletin_board();
  int64_t bulletin_boards() const;

  // The open state, which collects the boards; null when none has been recorded since the last state was closed.
  DELTA_STATE* get_current_ds() const { return current_.get(); }
  // The closed state; null when there is none.
  DELTA_STATE* get_active_ds() const { return active_.get(); }
  // Closes the open state.
  void note_state() { add(std::move(current_)); }

  // Takes one of its two states out of the stream.
  std::unique_ptr<DELTA_STATE> remove(const DELTA_STATE* state);
  // Joins a state to the closed one.
  void add(std::unique_ptr<DELTA_STATE> state);

 private:
  bool recording_ = false;
  std::unique_ptr<DELTA_STATE> current_;
  std::unique_ptr<DELTA_STATE> active_;
};

using history_ptr = std::shared_ptr<HISTORY_STREAM>;

outcome api_create_history(history_ptr& history);
// Gives up the caller's share. A stream that is still some thread's default lives until it is replaced there.
outcome api_delete_history(history_ptr& history);

// A thread has a default stream while the modeller is started on it; otherwise it is null.
outcome api_get_default_history(history_ptr& history);
outcome api_set_default_history(history_ptr history);
HISTORY_STREAM* get_default_stream();

// Moves all that the child has recorded to the default stream.
outcome merge_child_state(HISTORY_STREAM& child);

// Bulletin boards nest, and the outermost decides: it is recorded when it was opened for changes, update_from_bb has
// confirmed it, logging is on and it ends with success.
void api_bb_begin(bool for_changes);
void update_from_bb();
void api_bb_end(const outcome& result);
// Forgets the boards of the default stream's open state.
void api_bb_delete();

bool logging_opt_on();
void set_logging(bool on);

// Operations of this kernel leave no annotations on entities, so there are never any to clear.
inline outcome api_clear_annotations() { return {}; }
