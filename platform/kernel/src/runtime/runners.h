#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Runner processes: the kernel's own small program, started fresh beside the host and kept for the next request.
// Work that may crash or run on is done there, so that only the runner is lost. Nothing here calls Open CASCADE.
namespace kernel {

// The runner program's file name; it lies in the folder of the kernel's library.
#ifdef _WIN32
inline constexpr const char* kRunnerName = "mvkernel_runner.exe";
#else
inline constexpr const char* kRunnerName = "mvkernel_runner";
#endif

// Why a runner gave no answer.
enum class RunnerFault { kCrashed, kTimedOut, kUnavailable };

struct RunnerReply {
  std::optional<RunnerFault> fault;
  std::string answer;
};

// Sends the request to an idle runner, or a new one, and waits for its answer until `end`. A runner that crashes
// or runs past the end is ended. Any thread may ask; each has a runner of its own while it waits.
RunnerReply askRunner(std::string_view request, std::chrono::steady_clock::time_point end);

// The loop of the runner program: reads each request from the host, answers it, and returns when the host has gone.
int serveHost(int argc, char** argv, std::string (*answer)(std::string_view request));

}  // namespace kernel
