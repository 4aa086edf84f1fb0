/*
 * The benchmarks are registered, run and reported here, with a list of ratios after the usual
 * table. While they run, ReportRuns files each time under the benchmark's name; at the end
 * Finalize divides one by another. The names it asks for have to match those given at
 * registration, or the ratio is left out.
 */
#include <cstdio>
#include <map>

#include "mv/rx/module.h"
#include "support/paths.h"
#include "timing.h"

namespace {

// Ends the usual table with the ratios that matter.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median comes after the single runs and takes their place; the other
      // aggregates are passed over.
      if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
      // The function name lacks suffixes such as /real_time, so it equals the registered name. The
      // time is in the benchmark's own unit, so both sides of a ratio must share one.
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      // A run that times several sizes holds each in a counter.
      for (const auto& [key, counter] : run.counters) times_[run.run_name.function_name + "/" + key] = counter.value;
    }
  }

  void Finalize() override {
    for (const char* name : {"drill", "groove", "mesh", "export", "store", "contain", "project"})
      printRatio(name, "module", "plain");
    // These sizes are counters of one benchmark: "growth of store/400" is the counter 400 of
    // "growth of store".
    for (const char* name : {"store", "walk", "walk round vertices", "redraw", "export"})
      printRatio(std::string("growth of ") + name, "400", "100");
    printRatio("threads", "8", "1");
    printRatio("hole walls", "taper", "offset");
    for (const char* name : {"hidden spring", "hidden torus at quality 3"}) printRatio(name, "traced", "lines");
    printRatio("hidden spring", "traced", "straight");
    printRatio("hidden spring", "straight", "lines");
    printRatio("hidden spring", "a thousandth", "traced");
    for (const char* thread : {"main", "worker"}) printRatio("blend", thread, "plain");
    printRatio("polygon cost", "finer angle", "usual");
    printRatio("polygon cost", "finer distance", "usual");
    printRatio("polygon cost", "shorter sides", "usual");
  }

 private:
  void printRatio(const std::string& name, const std::string& one, const std::string& other) const {
    const auto above = times_.find(name + "/" + one), below = times_.find(name + "/" + other);
    // A filter on the command line may leave out either side; the pair is then skipped.
    if (above == times_.end() || below == times_.end()) return;
    std::printf("%-18s %6s / %-5s %6.2f\n", name.c_str(), one.c_str(), other.c_str(), above->second / below->second);
  }

  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Static, so that it outlives the plates that the benchmarks keep.
  static const MvLoadedModule modeler(buildPath("lib/mvmodlr.mvx"));
  // Benchmarks run in the order of registration, so this call's place decides what the peak
  // includes.
  registerMemory();
  registerComparisons();
  registerGrowth();
  registerThreads();
  registerProjection();
  registerBlends();
  registerGroove();
  registerFineness();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Destroys the registered closures, and with them the drawn plates that registerGrowth keeps,
  // while the module is still loaded.
  benchmark::ClearRegisteredBenchmarks();
}
