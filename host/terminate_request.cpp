#include "host/terminate_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace host {

namespace {

volatile sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: a flag and a write that never blocks. errno
// is kept for the code the signal interrupted.
void on_terminate(int) {
  const int saved = errno;
  g_requested = 1;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void watch_terminate_signals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = on_terminate;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;  // the next signal has its default effect
  for (int sig : {SIGTERM, SIGINT}) {
    // A signal the starting process set to be ignored stays ignored (nohup and the like).
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

bool terminate_requested() { return g_requested != 0; }

int terminate_wake_fd() { return g_pipe[0]; }

}  // namespace host
