// The game timer on the DOS timer chip and the BIOS clock.
#include "host/host.h"
#include "lib/dos/timer_chip.h"
#include "lib/timer.h"

namespace {

int32_t g_ticks = 0;
bool g_countdown_running = false;
uint16_t g_divisor = 0;
dos::InterruptHandler g_previous = nullptr;
bool g_installed = false;
int32_t g_chain_accumulator = 0;
int32_t g_sound_ticks = 0;
TimerSoundUpdate g_sound_update = nullptr;

void program_channel0(uint16_t divisor) {
  dos::interrupts_disable();
  dos::port_out(dos::kPitControl, 0x34);  // channel 0, low then high byte, rate generator
  dos::port_out(dos::kPitChannel0, uint8_t(divisor & 0xFF));
  dos::port_out(dos::kPitChannel0, uint8_t(divisor >> 8));
  dos::interrupts_enable();
}

// A loop that looks at the countdown waits for its n-th tick from now: the window's
// idle waits must not outlast it.
void wake_at_tick(int32_t n) {
  if (host::installed()) host::get().wake_at(dos::interrupt_due_us(uint64_t(n < 1 ? 1 : n)));
}

}  // namespace

void timer_install(int rate) {
  if (rate < 1) rate = kDefaultGameTimer;  // 0 would divide by zero
  dos::timer_catch_up();
  g_ticks = 0;
  g_divisor = uint16_t((dos::kPitClockHz / uint32_t(rate)) & 0xFFFF);
  program_channel0(g_divisor);
  if (!g_installed) {
    g_previous = dos::get_vector(dos::kUserTimerTick);
    dos::set_vector(dos::kUserTimerTick, timer_tick_handler);
    g_installed = true;
  }
}

void timer_remove() {
  program_channel0(0);
  if (g_installed) {
    dos::set_vector(dos::kUserTimerTick, g_previous);
    g_installed = false;
  }
}

uint16_t timer_divisor() { return g_divisor; }

void timer_tick_handler() {
  ++g_ticks;
  g_chain_accumulator += g_divisor;
  ++g_sound_ticks;
  int16_t every = sound_timer_divisor < 1 ? kDefaultSoundTimer : sound_timer_divisor;
  if (g_sound_update && g_sound_ticks % every == 0) g_sound_update();
  if (g_chain_accumulator > 65536) {
    g_chain_accumulator = 0;
    if (g_previous) g_previous();
  }
}

void timer_set_sound_update(TimerSoundUpdate update) { g_sound_update = update; }

void timer_countdown_start() {
  dos::timer_catch_up();  // ticks from before the start must not count
  g_countdown_running = true;
  g_ticks = 0;
}

int32_t timer_countdown_elapsed() {
  if (info_mode) return 10000;
  dos::timer_catch_up();
  wake_at_tick(1);
  return g_ticks;
}

int timer_countdown_expired(int32_t n) {
  if (info_mode) return 1;
  if (!g_countdown_running) return -1;
  dos::timer_catch_up();
  if (g_ticks < n) {
    wake_at_tick(n - g_ticks);
    return 0;
  }
  g_countdown_running = false;
  return 1;
}

int32_t clock_read_ticks() {
  host::look_again_soon();
  return int32_t(dos::bios_ticks());
}

int32_t clock_seconds_between(int32_t earlier, int32_t later) {
  int32_t e = int32_t(double(earlier) * 0.054945054945);
  int32_t l = int32_t(double(later) * 0.054945054945);
  int32_t s = l - e;
  if (later < earlier) s += 86400;
  return s;
}
