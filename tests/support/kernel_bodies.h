#pragma once

// Bodies for the tests that drive the kernel directly: owned, made, combined and measured.

#include <functional>
#include <memory>
#include <string>

#include "kernel/booleans.h"
#include "kernel/topology.h"

struct BodyDeleter {
  void operator()(BODY* body) const { api_del_entity(body); }
};
using Body = std::unique_ptr<BODY, BodyDeleter>;

// What `make` makes, with the placement as its transform.
Body made(const std::function<outcome(BODY*&)>& make, const SPAtransf& placement = {});
// The blank, with the tool applied; the tool is used up.
Body combined(Body blank, BOOL_TYPE operation, Body tool);

double volumeOf(BODY* body);
// The first error that the kernel's check finds; empty when there is none.
std::string faultOf(BODY* body);
