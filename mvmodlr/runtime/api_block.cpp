/*
 * Opens a bulletin board on construction; destruction closes it with the outcome that finish
 * stored, then restores the earlier logging state.
 */
#include "runtime/api_block.h"

#include <utility>

#include "kernel/history.h"

ApiBlock::ApiBlock(Kind kind) : kind_(kind), wasLogging_(logging_opt_on()) {
  if (kind_ == kReadOnly) set_logging(true);
  api_bb_begin(kind_ == kFull);
}

ApiBlock::~ApiBlock() {
  api_bb_end(result_);
  set_logging(wasLogging_);
}

void ApiBlock::finish(outcome result) {
  result_ = std::move(result);
  if (kind_ == kFull && result_.ok()) update_from_bb();
}
