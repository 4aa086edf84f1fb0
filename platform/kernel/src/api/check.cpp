#include "kernel/check.h"

#include <algorithm>

#include "kernel/options.h"
#include "runtime/errors.h"
#include "shape/twin.h"
#include "shape/validity.h"
#include "topology/links.h"

using namespace kernel;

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
    passes(INSANE_GEOMETRY, [&] { requireSound(shapeOf(entity)); });
  });
}
