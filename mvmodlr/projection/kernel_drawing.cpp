/*
 * Asks the kernel for the segments of one view, with the normal tolerance limited for that call if
 * the options say so. The constructor does all the work; segments_ only points to what owned_
 * holds, which the destructor cleans up.
 */
#include "projection/kernel_drawing.h"

#include "geometry/conversions.h"
#include "kernel/hidden_lines.h"
#include "kernel/refinement.h"

namespace {

// The default refinement, while it is lowered, and the normal tolerance to give back to it.
struct RefinementScope {
  refinement_ptr refinement;
  double savedNormalTol = 0;
};

RefinementScope limitFacetNormalTolerance(const ENTITY_LIST& bodies, double limit) {
  bool usesDefault = false;
  // Lowers the bodies' own refinements for good. The default is touched only if some body has none
  // of its own: with a default of 15 and a limit of 3, it is set to 3 and 15 is kept for later.
  for (ENTITY* body : bodies) {
    refinement_ptr own;
    api_get_entity_refinement(body, own);
    usesDefault = usesDefault || !own;
    if (own && own->get_normal_tol() > limit) own->set_normal_tol(limit);
  }

  refinement_ptr standard;
  if (usesDefault) api_get_default_refinement(standard);
  if (!standard || standard->get_normal_tol() <= limit) return {};
  RefinementScope scope{standard, standard->get_normal_tol()};
  standard->set_normal_tol(limit);
  return scope;
}

void restoreDefaultRefinement(const RefinementScope& scope) {
  if (scope.refinement) scope.refinement->set_normal_tol(scope.savedNormalTol);
}

}  // namespace

KernelDrawing::KernelDrawing(const ENTITY_LIST& bodies, const MvGePoint3d& eye, const MvGePoint3d& target,
                             const Options& options) {
  const std::optional<double>& limit = options.normalToleranceLimit;
  const RefinementScope scope = limit ? limitFacetNormalTolerance(bodies, *limit) : RefinementScope();
  const outcome result = api_ihl_compute_entity_silhouette(bodies, toKernel(eye), toKernel(target), options.perspective,
                                                           options.withHidden, owned_);
  failed_ = !result.ok();
  // Done right after the kernel call, also when that failed, since other drawings use the same
  // default refinement.
  restoreDefaultRefinement(scope);
  for (const ENTITY* segment : owned_) segments_.push_back(static_cast<const IHL_SEGMENT*>(segment));
}

KernelDrawing::~KernelDrawing() { api_ihl_clean(owned_); }
