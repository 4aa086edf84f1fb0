/*
 * These benchmarks ask how cost grows: memory at its peak and over many rounds, time against the
 * number of holes, against the number of threads and for each polygon of a mesh. modelAndDraw is
 * the work unit for both the memory rounds and the threads. Results other than plain times go out
 * as counters, which the reporter also files by name.
 */
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <map>

#include "mv/gi/shell.h"
#include "plate.h"
#include "support/solid_checks.h"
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
    // The plate outlives the whole sum, so whatever these steps store with it counts towards the
    // same peak.
    benchmark::DoNotOptimize(drawShaded(plate) + exportMesh(plate) + walkBrep(plate) + projectAlong(plate, {1, -2, 3}));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, and as the highest value since the process began.
  state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void measureGrowth(benchmark::State& state) {
  // Blocks in use within the heap plus those mapped on their own; memory that is freed but still
  // held by malloc does not count.
  const auto bytesInUse = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  // These 200 rounds let whatever is set up once and then kept come into being before the first
  // reading, so it does not pass for growth.
  modelAndDraw(kRounds / 10);
  const double before = bytesInUse();
  // The growth is not divided by the iterations, so it stands for 2000 rounds just because
  // registerMemory asks for one iteration.
  for (auto _ : state) modelAndDraw(kRounds);
  state.counters["grown kB"] = (bytesInUse() - before) / 1024;
}

// The time that each polygon of an exported mesh takes.
void measurePolygonCost(benchmark::State& state, MeshParameters parameters) {
  for (auto _ : state) {
    // A new ring each time, made before the clock starts, so no earlier mesh can be reused.
    const Geometry ring = newTorus(6, 2);
    MvGePoint3dArray vertices;
    MvIntArray faceList;
    std::unique_ptr<MvGiFaceData> faceData;
    const auto start = std::chrono::steady_clock::now();
    if (ring->getMeshData(&parameters, vertices, faceList, faceData) != Mvad::eOk) state.SkipWithError("no mesh");
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    const auto polygons = static_cast<double>(polygonsOf<const int>(faceList).size());
    // The time reported is that of one polygon: 2 ms for 1000 polygons goes in as 2000 ns.
    state.SetIterationTime(taken.count() / polygons);
    state.counters["polygons"] = polygons;
  }
}

}  // namespace

void registerMemory() {
  benchmark::RegisterBenchmark("memory/plate", measurePeak)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("memory/rounds", measureGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void registerGrowth() {
  const auto plate = [](int holes) { return freshPlate(holes); };
  // The closure is copied on registration; the shared pointer lets the copies use one map.
  const auto drawnPlate = [drawn = std::make_shared<std::map<int, Geometry>>()](int holes) {
    Geometry& plate = (*drawn)[holes];
    // Drawn once before it is handed out, so the timed call meets a plate that has been drawn
    // already. The map keeps it when the timing drops its own reference.
    if (!plate) drawShaded(plate = freshPlate(holes));
    return plate;
  };
  registerGrowthTiming("growth of store", plate, savedAndRestored);
  registerGrowthTiming("growth of walk", plate, walkBrep);
  registerGrowthTiming("growth of walk round vertices", plate, walkRoundVertices);
  registerGrowthTiming("growth of redraw", drawnPlate, drawShaded);
  registerGrowthTiming("growth of export", plate, exportMesh);
}

// Each thread does the same work, so eight at the pace of one would take as long.
void registerThreads() {
  for (const int threads : {1, 8}) {
    registerTiming(
        "threads/" + std::to_string(threads), [=] { return threads; },
        [](int count) {
          // A count of 1 goes through a worker too, so both sides of the ratio bear the cost of
          // starting threads.
          runOnWorkers(count, [](int) { modelAndDraw(kRoundsForEachThread); });
          return count;
        });
  }
}

// Ten times finer than the usual 15 degrees, or than the usual distance of a fiftieth of the ring's size; or with sides
// a tenth as long as the usual mesh's longest.
void registerFineness() {
  const MvDbExtents box = extentsOf(newTorus(6, 2));
  // The size is the diagonal of the ring's box: a diagonal of 20 would give 0.4 as the usual
  // distance and 0.04 as the fine one.
  const double usualDistance = box.minPoint().distanceTo(box.maxPoint()) / 50;
  const std::pair<const char*, MeshParameters> requests[] = {
      {"polygon cost/usual", {}},
      {"polygon cost/finer angle", {.normalTol = 1.5}},
      {"polygon cost/finer distance", {.surfaceTol = usualDistance / 10}},
      {"polygon cost/shorter sides", {.maxEdgeLength = 0.1}},
  };
  for (const auto& [name, parameters] : requests) {
    // The count is fixed because the library otherwise repeats until the reported times add up to
    // its minimum, which at nanoseconds an iteration would take very long.
    benchmark::RegisterBenchmark(name, measurePolygonCost, parameters)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kNanosecond);
  }
}
