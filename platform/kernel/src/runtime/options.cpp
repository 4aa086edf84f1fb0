#include "kernel/options.h"

#include <map>

#include "runtime/errors.h"
#include "runtime/per_thread.h"

namespace {

struct Options {
  std::map<std::string_view, option_header> byName = {
      {"check_level", option_header(20)},
      // Blends, the removal of faces and the search for crossing faces run in a runner process.
      {"run_apart", option_header(1)},
      {"sequence_save_files", option_header(0)},
      {"split_periodic_splines", option_header(1)},
  };
};

}  // namespace

option_header* find_option(std::string_view name) {
  auto& options = kernel::perThread<Options>().byName;
  const auto found = options.find(name);
  return found == options.end() ? nullptr : &found->second;
}

outcome api_set_int_option(std::string_view name, int value) {
  return kernel::apiCall([&] {
    option_header* option = find_option(name);
    kernel::require(option, API_BAD_ARGUMENT, "there is no option of that name");
    option->set(value);
  });
}
