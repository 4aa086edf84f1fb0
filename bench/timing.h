#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "plate.h"

// Registers a benchmark that times `work` on what `prepare` gives, afresh for each run.
template <class Prepare, class Work>
void registerTiming(const std::string& name, Prepare prepare, Work work) {
  const auto run = [=](benchmark::State& state) {
    for (auto _ : state) {
      state.PauseTiming();
      auto subject = prepare();
      state.ResumeTiming();
      benchmark::DoNotOptimize(work(subject));
      state.PauseTiming();
      subject = {};
      state.ResumeTiming();
    }
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Writes over more memory than the machine's caches hold, so that what ran before leaves none of its data there.
inline void evictCaches() {
  constexpr size_t kMoreThanCachesHold = size_t{64} << 20;
  constexpr size_t kLine = 64;
  static std::vector<char> filler(kMoreThanCachesHold);
  for (size_t at = 0; at < filler.size(); at += kLine) ++filler[at];
  benchmark::ClobberMemory();
}

// Times `work` on what `prepare` gives for a plate of few holes and for one of many, in turn, so that both meet the
// machine in the same state; one after the other, they came out up to twice as far apart from run to run. The caches
// are emptied before each: a small subject made just before would stay in them whole, a large one only in part, and
// that alone made the large one's cost for each entity up to a third higher. Reports the milliseconds of each as the
// counters 100 and 400.
template <class Prepare, class Work>
void registerGrowthTiming(const std::string& name, Prepare prepare, Work work) {
  const auto run = [=](benchmark::State& state) {
    std::map<int, double> seconds;
    for (auto _ : state) {
      double taken = 0;
      for (const int holes : {kFewHoles, kManyHoles}) {
        auto subject = prepare(holes);
        evictCaches();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(subject));
        const std::chrono::duration<double> each = std::chrono::steady_clock::now() - start;
        subject = {};
        seconds[holes] += each.count();
        taken += each.count();
      }
      state.SetIterationTime(taken);
    }
    for (const auto& [holes, total] : seconds)
      state.counters[std::to_string(holes)] = 1e3 * total / static_cast<double>(state.iterations());
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// NAME/module and NAME/plain: the same work through the host's interfaces and in direct Open CASCADE calls.
void registerComparisons();

// Memory must come first, since it reads the peak of the whole process.
void registerMemory();
void registerGrowth();
void registerThreads();
void registerProjection();
void registerBlends();
// groove/module and groove/plain: a box cut by a tube along a spline, through the host's interfaces and in direct Open
// CASCADE calls.
void registerGroove();
// The time for each polygon of a fine mesh and of a usual one.
void registerFineness();
