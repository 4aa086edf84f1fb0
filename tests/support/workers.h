#pragma once

#include <functional>

// Runs work(0) to work(count - 1) at once, each on a thread that is registered with the module for that long.
void runOnWorkers(int count, const std::function<void(int index)>& work);
