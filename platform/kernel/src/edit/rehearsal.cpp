#include "edit/rehearsal.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "runtime/errors.h"

namespace kernel::edit {
namespace {

// A crash here must neither reach the host's handlers nor leave a core file. The alarm ends work that runs on.
[[noreturn]] void rehearse(const std::function<void()>& work, std::chrono::seconds allowed, int report) {
  for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) std::signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  alarm(static_cast<unsigned>(allowed.count()));
  apiCall(work);
  _exit(write(report, "!", 1) == 1 ? 0 : 1);
}

}  // namespace

// The verdict comes through a pipe, since a host that reaps its children may take the exit status.
bool survivesRehearsal(const std::function<void()>& work, std::chrono::seconds allowed) {
  if (!kRehearsesOffTheMainThread && gettid() != getpid()) return true;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return true;
  const pid_t child = fork();
  if (child == 0) rehearse(work, allowed, ends[1]);
  while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
  char mark = 0;
  const bool survived = child < 0 || read(ends[0], &mark, 1) == 1;
  for (int end : ends) close(end);
  return survived;
}

}  // namespace kernel::edit
