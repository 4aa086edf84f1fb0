#include "runtime/runners.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
// The list of handles that a process inherits came with Vista.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <windows.h>

#include <cstdlib>

#else

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

extern char** environ;

#endif

namespace kernel {
namespace {

using Clock = std::chrono::steady_clock;

// Its address tells in which file the kernel's library lies.
const int anchor = 0;

// Each message is its length, then its bytes.
using Length = uint64_t;

#ifdef _WIN32

struct Runner {
  HANDLE process;
  HANDLE toRunner;
  HANDLE fromRunner;
};

std::wstring runnerPath() {
  HMODULE library = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&anchor), &library)) {
    return {};
  }
  wchar_t path[MAX_PATH];
  std::wstring found(path, GetModuleFileNameW(library, path, MAX_PATH));
  const std::string name = kRunnerName;
  return found.substr(0, found.find_last_of(L"\\/") + 1) + std::wstring(name.begin(), name.end());
}

void closeAll(std::initializer_list<HANDLE> handles) {
  for (HANDLE handle : handles) {
    if (handle) CloseHandle(handle);
  }
}

// The runner inherits its ends of the two pipes and nothing else, even while other threads start processes.
std::optional<Runner> startRunner() {
  static const std::wstring path = runnerPath();
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE runnerIn = nullptr, toRunner = nullptr, fromRunner = nullptr, runnerOut = nullptr;
  if (!CreatePipe(&runnerIn, &toRunner, &inheritable, 0) || !CreatePipe(&fromRunner, &runnerOut, &inheritable, 0)) {
    closeAll({runnerIn, toRunner, fromRunner, runnerOut});
    return {};
  }
  SetHandleInformation(toRunner, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(fromRunner, HANDLE_FLAG_INHERIT, 0);

  HANDLE inherited[] = {runnerIn, runnerOut};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = list;
  std::wstring line = L"\"" + path + L"\" " + std::to_wstring(reinterpret_cast<uintptr_t>(runnerIn)) + L" " +
                      std::to_wstring(reinterpret_cast<uintptr_t>(runnerOut));
  PROCESS_INFORMATION started{};
  const bool ok =
      InitializeProcThreadAttributeList(list, 1, 0, &size) &&
      UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                nullptr) &&
      CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE, EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW,
                     nullptr, nullptr, &startup.StartupInfo, &started);
  if (size) DeleteProcThreadAttributeList(list);
  closeAll({runnerIn, runnerOut});
  if (!ok) {
    closeAll({toRunner, fromRunner});
    return {};
  }
  CloseHandle(started.hThread);
  return Runner{started.hProcess, toRunner, fromRunner};
}

bool hasEnded(const Runner& runner) { return WaitForSingleObject(runner.process, 0) == WAIT_OBJECT_0; }

void end(Runner& runner) {
  TerminateProcess(runner.process, 1);
  WaitForSingleObject(runner.process, INFINITE);
  closeAll({runner.process, runner.toRunner, runner.fromRunner});
}

bool writeAll(HANDLE to, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    if (!WriteFile(to, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool sendAll(Runner& runner, std::string_view bytes) { return writeAll(runner.toRunner, bytes); }

// An anonymous pipe cannot be waited on, so it is looked at while waiting for the runner to end.
std::optional<RunnerFault> receiveAll(Runner& runner, char* into, size_t size, Clock::time_point end) {
  while (size > 0) {
    DWORD available = 0;
    if (!PeekNamedPipe(runner.fromRunner, nullptr, 0, nullptr, &available, nullptr)) return RunnerFault::kCrashed;
    if (available == 0) {
      if (Clock::now() >= end) return RunnerFault::kTimedOut;
      WaitForSingleObject(runner.process, 1);
      continue;
    }
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(size, available));
    if (!ReadFile(runner.fromRunner, into, chunk, &got, nullptr) || got == 0) return RunnerFault::kCrashed;
    into += got;
    size -= got;
  }
  return {};
}

struct Host {
  HANDLE in;
  HANDLE out;
};

std::optional<Host> hostOf(int argc, char** argv) {
  if (argc != 3) return {};
  // A crash must end the runner at once, not wait on a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  return Host{reinterpret_cast<HANDLE>(std::strtoull(argv[1], nullptr, 10)),
              reinterpret_cast<HANDLE>(std::strtoull(argv[2], nullptr, 10))};
}

bool readAll(Host& host, char* into, size_t size) {
  while (size > 0) {
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(size, 1 << 20));
    if (!ReadFile(host.in, into, chunk, &got, nullptr) || got == 0) return false;
    into += got;
    size -= got;
  }
  return true;
}

bool writeAll(Host& host, std::string_view bytes) { return writeAll(host.out, bytes); }

#else

struct Runner {
  pid_t process;
  int socket;
};

std::string runnerPath() {
  Dl_info library;
  if (!dladdr(&anchor, &library) || !library.dli_fname) return {};
  const std::string found = library.dli_fname;
  return found.substr(0, found.find_last_of('/') + 1) + kRunnerName;
}

// Spawned rather than forked: a child forked beside busy threads may wait for ever on a lock that one of them held.
// The runner talks through a socket on its standard input, and starts with the signals as a fresh program has them.
std::optional<Runner> startRunner() {
  static const std::string path = runnerPath();
  int ends[2];
  if (path.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string name = path;
  char* arguments[] = {name.data(), nullptr};
  pid_t process = 0;
  const int failed = posix_spawn(&process, path.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed) {
    close(ends[0]);
    return {};
  }
  return Runner{process, ends[0]};
}

// An idle runner says nothing, so a socket that can be read has been closed at the other end.
bool hasEnded(const Runner& runner) {
  pollfd waiting{runner.socket, POLLIN, 0};
  return poll(&waiting, 1, 0) != 0;
}

// A host that reaps its children may have taken the exit status already; that does no harm.
void end(Runner& runner) {
  kill(runner.process, SIGKILL);
  close(runner.socket);
  while (waitpid(runner.process, nullptr, 0) < 0 && errno == EINTR) continue;
}

// A runner that has gone must not end the host with a broken pipe's signal.
bool sendAll(Runner& runner, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(runner.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

std::optional<RunnerFault> receiveAll(Runner& runner, char* into, size_t size, Clock::time_point end) {
  while (size > 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return RunnerFault::kTimedOut;
    pollfd waiting{runner.socket, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t got = ready < 0 ? -1 : recv(runner.socket, into, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return RunnerFault::kCrashed;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return {};
}

struct Host {
  int socket;
};

std::optional<Host> hostOf(int, char**) {
  // A crash leaves no core file behind.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  return Host{STDIN_FILENO};
}

bool readAll(Host& host, char* into, size_t size) {
  while (size > 0) {
    const ssize_t got = recv(host.socket, into, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool writeAll(Host& host, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(host.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

#endif

std::string framed(std::string_view bytes) {
  const Length length = bytes.size();
  std::string message(reinterpret_cast<const char*>(&length), sizeof length);
  return message.append(bytes);
}

// Runners that wait for work. Never destroyed: a runner ends by itself when the host has gone.
class Idle {
 public:
  std::optional<Runner> take() {
    for (std::optional<Runner> kept = takeKept(); kept; kept = takeKept()) {
      if (!hasEnded(*kept)) return kept;
      end(*kept);
    }
    return startRunner();
  }

  // One past the most that are kept is ended, outside the lock.
  void giveBack(Runner runner) {
    {
      const std::lock_guard lock(mutex_);
      if (runners_.size() < kMostKept) {
        runners_.push_back(runner);
        return;
      }
    }
    end(runner);
  }

 private:
  std::optional<Runner> takeKept() {
    const std::lock_guard lock(mutex_);
    if (runners_.empty()) return {};
    const Runner runner = runners_.back();
    runners_.pop_back();
    return runner;
  }

  static constexpr size_t kMostKept = 16;
  std::mutex mutex_;
  std::vector<Runner> runners_;
};

Idle& idle() {
  static Idle* const runners = new Idle;
  return *runners;
}

}  // namespace

RunnerReply askRunner(std::string_view request, Clock::time_point end) {
  const std::string message = framed(request);
  // A kept runner may have been ended from outside; a fresh one is tried once then.
  std::optional<Runner> runner = idle().take();
  if (runner && !sendAll(*runner, message)) {
    kernel::end(*runner);
    runner = startRunner();
    if (runner && !sendAll(*runner, message)) {
      kernel::end(*runner);
      runner.reset();
    }
  }
  if (!runner) return {RunnerFault::kUnavailable, {}};
  Length length = 0;
  std::optional<RunnerFault> fault = receiveAll(*runner, reinterpret_cast<char*>(&length), sizeof length, end);
  std::string answer;
  if (!fault) {
    answer.resize(length);
    fault = receiveAll(*runner, answer.data(), answer.size(), end);
  }
  if (fault) {
    kernel::end(*runner);
    return {fault, {}};
  }
  idle().giveBack(*runner);
  return {{}, std::move(answer)};
}

int serveHost(int argc, char** argv, std::string (*answer)(std::string_view request)) {
  std::optional<Host> host = hostOf(argc, argv);
  if (!host) return 2;
  for (;;) {
    Length length = 0;
    if (!readAll(*host, reinterpret_cast<char*>(&length), sizeof length)) return 0;
    std::string request(length, '\0');
    if (!readAll(*host, request.data(), request.size()) || !writeAll(*host, framed(answer(request)))) return 0;
  }
}

}  // namespace kernel
