// The smallest host that runs the module. It reaches it through the host's interfaces alone.

#include <exception>
#include <filesystem>
#include <iostream>

#include "machine_part.h"
#include "mv/rx/module.h"
#include "summary.h"

namespace {

// The module lies in lib/, beside the bin/ of this program.
std::filesystem::path modulePath() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "lib" / "mvmodlr.mvx";
}

}  // namespace

int main() try {
  MvLoadedModule modeler(modulePath());
  printSummary({modelMachinePart()}, std::cout);
  return modeler.unload() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "sample_host: " << error.what() << '\n';
  return 1;
}
