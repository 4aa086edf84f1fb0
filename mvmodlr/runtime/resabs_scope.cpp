/*
 * Sets SPAresabs and later restores it, keeping SPAresfit as it then is; an equal value changes
 * nothing.
 */
#include "runtime/resabs_scope.h"

#include "kernel/tolerance.h"
#include "runtime/kernel_lifetime.h"

ResabsScope::ResabsScope(double value) : saved(SPAresabs), changed(saved != value) {
  if (changed) setTolerances(value, SPAresfit);
}

ResabsScope::~ResabsScope() {
  if (changed) setTolerances(saved, SPAresfit);
}
