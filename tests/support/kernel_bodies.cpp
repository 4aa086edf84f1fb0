/*
 * Wraps kernel calls so that each outcome is checked and each body made has an owner.
 */
#include "support/kernel_bodies.h"

#include "kernel/check.h"
#include "kernel/mass_props.h"
#include "kernel/transform.h"

Body made(const std::function<outcome(BODY*&)>& make, const SPAtransf& placement) {
  BODY* body = nullptr;
  check_outcome(make(body));
  // Owned before the next check, so that the body is deleted if that check throws.
  Body owned(body);
  check_outcome(api_transform_entity(body, placement));
  return owned;
}

Body combined(Body blank, BOOL_TYPE operation, Body tool) {
  // The operation uses up the tool, so its owner lets go of it first; the blank is changed in
  // place and stays owned.
  check_outcome(api_boolean(tool.release(), blank.get(), operation));
  return blank;
}

double volumeOf(BODY* body) {
  mass_props props;
  check_outcome(api_body_mass_props(body, props));
  return props.get_volume();
}

std::string faultOf(BODY* body) {
  insanity_list insanities;
  check_outcome(api_check_entity(body, insanities));
  return insanities.found.empty() ? "" : insanities.found.front().text();
}
