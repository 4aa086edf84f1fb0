#include <malloc.h>
#include <sys/resource.h>

#include "plate.h"
#include "support/uses.h"
#include "support/workers.h"
#include "timing.h"

namespace {

constexpr int kRounds = 2000;
constexpr int kRoundsForEachThread = 100;

void modelAndDraw(int rounds) {
  for (int round = 0; round < rounds; ++round) drawShaded(differenceOf(newBox(4, 4, 4), newCylinder(1, 6)));
}

void measurePeak(benchmark::State& state) {
  for (auto _ : state) {
    const Geometry plate = savedAndRestored(freshPlate(kManyHoles));
    benchmark::DoNotOptimize(drawShaded(plate) + exportMesh(plate) + walkBrep(plate) + projectAlong(plate, {1, -2, 3}));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void measureGrowth(benchmark::State& state) {
  const auto bytesInUse = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  modelAndDraw(kRounds / 10);
  const double before = bytesInUse();
  for (auto _ : state) modelAndDraw(kRounds);
  state.counters["grown kB"] = (bytesInUse() - before) / 1024;
}

}  // namespace

void registerMemory() {
  benchmark::RegisterBenchmark("memory/plate", measurePeak)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("memory/rounds", measureGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void registerGrowth() {
  for (const int holes : {kFewHoles, kManyHoles}) {
    const std::string size = "/" + std::to_string(holes);
    const auto plate = [=] { return freshPlate(holes); };
    const auto drawnPlate = [drawn = std::make_shared<Geometry>(), holes] {
      if (!*drawn) drawShaded(*drawn = freshPlate(holes));
      return *drawn;
    };
    registerTiming("growth of store" + size, plate, savedAndRestored);
    registerTiming("growth of walk" + size, plate, walkBrep);
    registerTiming("growth of walk round vertices" + size, plate, walkRoundVertices);
    registerTiming("growth of redraw" + size, drawnPlate, drawShaded);
    registerTiming("growth of export" + size, plate, exportMesh);
  }
}

// Each thread does the same work, so eight at the pace of one would take as long.
void registerThreads() {
  for (const int threads : {1, 8}) {
    registerTiming(
        "threads/" + std::to_string(threads), [=] { return threads; },
        [](int count) {
          runOnWorkers(count, [](int) { modelAndDraw(kRoundsForEachThread); });
          return count;
        });
  }
}
