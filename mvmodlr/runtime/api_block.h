#pragma once

#include <type_traits>

#include "kernel/outcome.h"

// An open bulletin board of the kernel. Use it through apiBlock and readOnlyApiBlock.
class ApiBlock {
 public:
  enum Kind { kReadOnly, kFull };

  template <class Work>
  static outcome run(Kind kind, Work&& work) {
    ApiBlock block(kind);
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
        work();
        block.finish({});
      } else {
        block.finish(work());
      }
    } catch (const acis_exception& exception) {
      block.finish(outcome(exception.error()));
    }
    return block.result_;
  }

 private:
  explicit ApiBlock(Kind kind);
  ~ApiBlock();

  void finish(outcome result);

  Kind kind_;
  bool wasLogging_;
  outcome result_;
};

// Runs kernel work as one transaction. The work answers an outcome or nothing. A kernel error ends it and becomes the
// block's outcome; any other exception closes the block and travels on.
template <class Work>
outcome apiBlock(Work&& work) {
  return ApiBlock::run(ApiBlock::kFull, work);
}

// The same for work that only reads kernel data: nothing is recorded.
template <class Work>
outcome readOnlyApiBlock(Work&& work) {
  return ApiBlock::run(ApiBlock::kReadOnly, work);
}
