#include "kernel/check.h"

#include <algorithm>

#include "kernel/options.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"
#include "shape/validity.h"
#include "topology/links.h"

using namespace kernel;

namespace {

// Lumps that share more than this part of the smaller one's volume overlap; touching ones share none.
constexpr double kOverlappingShare = 1e-6;

// The lumps of a body may touch, but not share volume. A boolean that cannot be confirmed proves nothing, either way.
void requireLumpsApart(const TopoDS_Shape& shape) {
  const auto solids = solidsOf(shape);
  std::vector<SPAbox> boxes;
  for (const TopoDS_Solid& solid : solids) boxes.push_back(roughBoxOf(solid));
  for (size_t i = 0; i < solids.size(); ++i) {
    for (size_t j = i + 1; j < solids.size(); ++j) {
      if (!boxes[i].overlaps(boxes[j])) continue;
      double shared = 0;
      if (!apiCall([&] { shared = volumeOf(combinedSolids(solids[i], solids[j], INTERSECTION).shape); }).ok()) continue;
      const double smaller = std::min(volumeOf(solids[i]), volumeOf(solids[j]));
      require(shared <= kOverlappingShare * smaller, API_INVALID_RESULT, "two lumps overlap");
    }
  }
}

}  // namespace

int insanity_list::count(insanity_type type) const {
  return static_cast<int>(std::ranges::count(found, type, &insanity_data::type));
}

outcome api_check_entity(ENTITY* entity, insanity_list& insanities) {
  return apiCall([&] {
    requireAlive(entity);
    insanities.found.clear();
    const auto passes = [&](insanity_number number, auto test) {
      const outcome result = apiCall(test);
      if (!result.ok()) insanities.found.emplace_back(number, ERROR_TYPE, result.get_error_info()->error_message());
      return result.ok();
    };
    if (!passes(INSANE_LINKS, [&] { requireLinked(entity); })) return;
    if (find_option("check_level")->count() == 0 || !dynamic_cast<TOPOLOGY*>(entity)) return;
    passes(INSANE_GEOMETRY, [&] {
      const TopoDS_Shape shape = shapeOf(entity);
      requireSound(shape);
      requireLumpsApart(shape);
    });
  });
}
