#pragma once

#include <chrono>
#include <functional>

namespace kernel::edit {

// Whether the work returns or throws in the time allowed, rather than crashing or running on. It is tried in a child
// process, so it has no effect here. This is for algorithms that cannot be cancelled, or crash on input that nothing
// marks. True when no process can be had.
// Off the main thread it is not tried, and the answer is true.
bool survivesRehearsal(const std::function<void()>& work, std::chrono::seconds allowed);

}  // namespace kernel::edit
