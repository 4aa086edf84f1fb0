#pragma once

#include <mutex>

// The thread that holds it may lock it again.
using MvMutex = std::recursive_mutex;
