#include "kernel/refinement.h"

#include "api/errors.h"

namespace {

thread_local refinement_ptr defaultRefinement;

}  // namespace

outcome api_create_refinement(refinement_ptr& refinement) {
  return kernel::apiCall([&] { refinement = std::make_shared<REFINEMENT>(); });
}

outcome api_get_default_refinement(refinement_ptr& refinement) {
  return kernel::apiCall([&] {
    if (!defaultRefinement) defaultRefinement = std::make_shared<REFINEMENT>();
    refinement = defaultRefinement;
  });
}

outcome api_set_default_refinement(refinement_ptr refinement) {
  defaultRefinement = std::move(refinement);
  return {};
}
