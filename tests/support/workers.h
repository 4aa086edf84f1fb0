#pragma once

#include <functional>

// Runs work(0) to work(count - 1) at once, each on a thread that is registered with the module for that long.
void runOnWorkers(int count, const std::function<void(int index)>& work);

// The same, while the main thread, between serving its queue as a host's does, runs `mainStep` until it answers false.
void runOnWorkersAndMain(int count, const std::function<void(int index)>& work, const std::function<bool()>& mainStep);
