#pragma once

#include <benchmark/benchmark.h>

#include <string>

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
