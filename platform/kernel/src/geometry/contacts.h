#pragma once

// Where bounded curves meet.

#include <vector>

#include "kernel/bounded_curve.h"
#include "kernel/intersect.h"

namespace kernel {

// In order along the first. Where an end of either lies on the other, that very end is the contact.
std::vector<curve_curve_int> contactsOf(const bounded_curve& first, const bounded_curve& second, double tolerance);

// Where the stretch comes back to a place, apart from closing there; the lesser parameter is the first.
std::vector<curve_curve_int> selfContactsOf(const bounded_curve& stretch, double tolerance);

}  // namespace kernel
