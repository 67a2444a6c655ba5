// A bare loop that wakes a given number of times a second and does nothing else: what
// the wake-ups alone cost on this machine (on a virtual machine each costs far more
// than on bare metal). scripts/idle-cpu.sh runs it beside a game idling in a window and
// compares the two.
//
//   bare_wait_loop HZ SECONDS
//
// Each pass sleeps in poll() as the window's idle wait does, until the pass's moment.
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 1 || std::atof(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: bare_wait_loop HZ SECONDS\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1'000'000 / std::atoi(argv[1]));
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(argv[2])));
  long passes = 0;
  for (auto next = start + period; next < end; next += period) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    if (left > 0) ::poll(nullptr, 0, int(left));
    ++passes;
  }
  std::printf("%ld passes\n", passes);
  return 0;
}
