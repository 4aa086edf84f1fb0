// The smallest host that runs the module. It reaches it through the host's interfaces alone.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "machine_part.h"
#include "mv/rx/module.h"
#include "obj_file.h"
#include "section_view.h"
#include "stored_files.h"
#include "summary.h"
#include "views.h"

namespace {

// The module lies in lib/, beside the bin/ of this program.
std::filesystem::path modulePath() {
  // On Linux this link leads to the running program, so neither the current folder nor argv[0]
  // matters: /opt/x/bin/sample_host gives /opt/x/lib/mvmodlr.mvx.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "lib" / "mvmodlr.mvx";
}

// Without a file the built-in part is modelled; without a folder the summary is the sole output.
struct Options {
  std::optional<std::filesystem::path> file;
  std::optional<std::filesystem::path> outFolder;
};

Options parseOptions(std::span<char*> arguments) {
  Options options;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A trailing --out has no folder after it and falls through to the usage error, as does a
    // second file.
    if (argument == "--out" && i + 1 < arguments.size()) {
      options.outFolder = arguments[++i];
    } else if (!argument.starts_with("--") && !options.file) {
      options.file = argument;
    } else {
      throw std::invalid_argument("usage: sample_host [FILE] [--out DIR]");
    }
  }
  return options;
}

void writeOutput(const MvModelerGeometryArray& bodies, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  writeBodies(bodies, folder / "part.sat", kSat700);
  writeBodies(bodies, folder / "part.sab", kSab700);
  writeMeshes(bodies, folder / "part.obj");
  writeViews(bodies, folder / "views.svg");
  writeSection(bodies, folder / "section.svg");
}

void run(const Options& options) {
  const auto bodies = options.file ? readBodies(*options.file) : MvModelerGeometryArray{modelMachinePart()};
  printSummary(bodies, std::cout);
  if (options.outFolder) writeOutput(bodies, *options.outFolder);
}

}  // namespace

// The try block spans the whole function, so a module that fails to load is reported like any
// other error.
int main(int argc, char** argv) try {
  // Parsed before the module is loaded, so a wrong argument is reported without it.
  const Options options = parseOptions({argv, argv + argc});
  MvLoadedModule modeler(modulePath());
  // The bodies live inside run and are gone when it returns, before the module is unloaded.
  run(options);
  return modeler.unload() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "sample_host: " << error.what() << '\n';
  return 1;
}
