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
[[noreturn]] void answer(const std::function<bool()>& question, std::chrono::seconds allowed, int report) {
  for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) std::signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  alarm(static_cast<unsigned>(allowed.count()));
  bool yes = false;
  const char mark = apiCall([&] { yes = question(); }).ok() ? (yes ? 'y' : 'n') : 't';
  _exit(write(report, &mark, 1) == 1 ? 0 : 1);
}

ChildAnswer answerOf(char mark) {
  switch (mark) {
    case 'y': return ChildAnswer::kYes;
    case 'n': return ChildAnswer::kNo;
    case 't': return ChildAnswer::kThrew;
    default: return ChildAnswer::kNone;
  }
}

}  // namespace

// The answer comes through a pipe, since a host that reaps its children may take the exit status.
std::optional<ChildAnswer> askChild(const std::function<bool()>& question, std::chrono::seconds allowed) {
  if (gettid() != getpid()) return {};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {};
  const pid_t child = fork();
  if (child == 0) answer(question, allowed, ends[1]);
  while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
  char mark = 0;
  const bool answered = child > 0 && read(ends[0], &mark, 1) == 1;
  for (int end : ends) close(end);
  if (child < 0) return {};
  return answered ? answerOf(mark) : ChildAnswer::kNone;
}

bool survivesRehearsal(const std::function<void()>& work, std::chrono::seconds allowed) {
  const auto answered = askChild(
      [&] {
        work();
        return true;
      },
      allowed);
  return answered != ChildAnswer::kNone;
}

}  // namespace kernel::edit
