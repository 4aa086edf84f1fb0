#pragma once

#include "kernel/surface.h"

namespace kernel {

// That part of an analytic surface, with du x dv along its normal or, when `reversed`, against it.
bs3_surface exactPatchOf(const surface& analytic, const SPApar_box& range, bool reversed);

}  // namespace kernel
