/*
 * Announces each change of geometry to all the topology that uses it, before the value is replaced
 * or a reference for editing is handed out.
 */
#include "kernel/geometry_entities.h"

#include "kernel/topology.h"

ENTITY* GEOMETRY::owner() const { return users_.empty() ? nullptr : users_.front(); }

void GEOMETRY::changed() const {
  for (TOPOLOGY* user : users_) user->changed();
}

void APOINT::set_coords(const SPAposition& coords) {
  changed();
  coords_ = coords;
}

curve& CURVE::equation_for_update() {
  changed();
  return *equation_;
}

surface& SURFACE::equation_for_update() {
  changed();
  return *equation_;
}

pcurve& PCURVE::equation_for_update() {
  changed();
  return equation_;
}
