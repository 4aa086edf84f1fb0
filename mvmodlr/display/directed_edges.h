#pragma once

#include <cstdint>

// The key of the polygon edge from one vertex to another. The neighbour across it has the key of the way back.
constexpr uint64_t edgeKey(int from, int to) { return static_cast<uint64_t>(from) << 32 | static_cast<uint32_t>(to); }
