// The game timer of lib/timer.h on the millisecond clock. There is no timer interrupt:
// the one countdown counts 4-millisecond units (250 a second) of the clock, and clock
// readings are milliseconds, so game time is real time.
#include <algorithm>

#include "host/host.h"
#include "lib/platform.h"
#include "lib/timer.h"
#include "win/clock.h"

namespace {

struct TimerCountdown {
  uint32_t start_time = 0;
  uint8_t running = 0;
};
TimerCountdown g_countdown;

// A window's wait loops ask again and again; between two asks the machine is given
// back for up to a millisecond, never past the deadline. Headless time moves anyway.
// The deadline is also the moment the window's idle waits must not outlast.
void give_back(uint64_t ms_left) {
  if (!host::installed() || host::get().headless()) return;
  // The clock reads whole milliseconds: the deadline comes that much sooner than the
  // difference says.
  const uint64_t now = platform_clock_us();
  const uint64_t into_ms = now % 1000;
  const uint64_t us_left = ms_left * 1000 > into_ms ? ms_left * 1000 - into_ms : 0;
  host::get().wake_at(now + us_left);
  if (us_left) host::get().sleep_us(std::min<uint64_t>(us_left, 1000));
}

}  // namespace

// No timer chip: installing and removing the handler change nothing.
void timer_install(int) {}
void timer_remove() {}
uint16_t timer_divisor() { return 0; }
void timer_tick_handler() {}
void timer_set_sound_update(TimerSoundUpdate) {}

void timer_countdown_start() {
  g_countdown.start_time = win::time_get_time();
  g_countdown.running = 1;
}

int32_t timer_countdown_elapsed() {
  const uint32_t elapsed = win::time_get_time() - g_countdown.start_time;
  // A loop that reads the count waits for its next unit: the window's idle waits must
  // not outlast it.
  if (host::installed()) {
    const uint64_t now = platform_clock_us();
    host::get().wake_at(now - now % 1000 + 1000 * uint64_t(4 - elapsed % 4));
  }
  return int32_t(elapsed / 4);
}

int timer_countdown_expired(int32_t n) {
  if (!g_countdown.running) return -1;
  // The difference is taken in 32 bits, so the clock's wrap does not disturb it; the
  // deadline in 64, so a long wait cannot overflow.
  const uint64_t elapsed = win::time_get_time() - g_countdown.start_time;
  const uint64_t due = n > 0 ? 4 * uint64_t(n) : 0;
  if (elapsed >= due) {
    g_countdown.running = 0;
    return 1;
  }
  give_back(due - elapsed);
  return 0;
}

int32_t clock_read_ticks() {
  host::look_again_soon();
  return int32_t(win::time_get_time());
}

int32_t clock_seconds_between(int32_t earlier, int32_t later) {
  // The wrapping 32-bit difference of two millisecond readings, truncated toward zero.
  return int32_t(uint32_t(later) - uint32_t(earlier)) / 1000;
}
