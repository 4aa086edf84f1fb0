/*
 * Hands out shared refinements, from a default that each thread has for itself or from the slot on
 * a topology entity, which the setters overwrite.
 */
#include "kernel/refinement.h"

#include "kernel/topology.h"
#include "runtime/errors.h"
#include "runtime/per_thread.h"

namespace {

refinement_ptr& defaultRefinement() { return kernel::perThread<refinement_ptr>(); }

refinement_ptr& refinementOf(ENTITY* entity) {
  // A null entity fails the cast as one of another kind does, so both give API_BAD_ARGUMENT.
  auto* topology = dynamic_cast<TOPOLOGY*>(entity);
  kernel::require(topology, API_BAD_ARGUMENT, "only topology has a refinement");
  return topology->refinement();
}

}  // namespace

outcome api_create_refinement(refinement_ptr& refinement) {
  return kernel::apiCall([&] { refinement = std::make_shared<REFINEMENT>(); });
}

outcome api_get_default_refinement(refinement_ptr& refinement) {
  return kernel::apiCall([&] {
    // Made on first demand, and anew after the default was set to null.
    if (!defaultRefinement()) defaultRefinement() = std::make_shared<REFINEMENT>();
    refinement = defaultRefinement();
  });
}

outcome api_set_default_refinement(refinement_ptr refinement) {
  defaultRefinement() = std::move(refinement);
  return {};
}

outcome api_get_entity_refinement(ENTITY* entity, refinement_ptr& refinement) {
  return kernel::apiCall([&] { refinement = refinementOf(entity); });
}

outcome api_set_entity_refinement(ENTITY* entity, refinement_ptr refinement) {
  return kernel::apiCall([&] { refinementOf(entity) = std::move(refinement); });
}
