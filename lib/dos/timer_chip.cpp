#include "lib/dos/timer_chip.h"

#include <ctime>

#include "host/host.h"
#include "lib/dos/opl2_chip.h"
#include "lib/platform.h"

namespace dos {

namespace {

constexpr uint64_t kMaxGapUs = 1'000'000;  // a longer gap counts as one second
constexpr uint32_t kMinReload = 120;       // caps the emulated rate at about 10 kHz

void bios_timer_tick() {}  // the BIOS's INT 1Ch: nothing

struct Chip {
  Chip() { vectors[kUserTimerTick] = bios_timer_tick; }

  uint32_t reload = 65536;      // channel 0, 0 written means 65536
  int control_access = 0;       // 3: low byte then high byte
  bool expect_high = false;
  uint8_t low_byte = 0;

  InterruptHandler vectors[256] = {};
  uint32_t bios_count = 0;

  bool started = false;         // the catch-up clock has a starting point
  uint64_t last_us = 0;
  uint64_t carry = 0;           // PIT input cycles not yet making an interrupt, x 1e6
  uint64_t interrupts = 0;

  bool interrupts_off = false;
  bool in_catch_up = false;
  bool in_interrupt = false;
  uint64_t due_us = 0;          // when the interrupt being run fell due
};

Chip g;

uint32_t start_of_day_ticks() {
  uint64_t seconds = 12 * 3600;  // headless runs start at noon
  if (!host::get().headless()) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    seconds = uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec);
  }
  return uint32_t(seconds * kBiosTicksPerDay / 86400);
}

void one_interrupt() {
  // What the BIOS does on every timer interrupt (INT 08h), then the user hook.
  if (++g.bios_count >= kBiosTicksPerDay) g.bios_count = 0;
  ++g.interrupts;
  InterruptHandler h = g.vectors[kUserTimerTick];
  if (h) h();
}

void start_if_needed() {
  if (g.started || !host::installed()) return;
  g.started = true;
  g.last_us = host::get().now_us();
  g.bios_count = start_of_day_ticks();
  g.carry = 0;
}

uint64_t period() {  // one interrupt in PIT cycles x 1e6
  uint32_t r = g.reload < kMinReload ? kMinReload : g.reload;
  return uint64_t(r) * 1'000'000;
}

}  // namespace

uint8_t port_in(uint16_t) { return 0; }

void port_out(uint16_t port, uint8_t value) {
  if (port == kOpl2Index || port == kOpl2Data) {
    opl2_port_out(port, value);
    return;
  }
  if (port == kPitControl) {
    // Only channel 0 is wired to anything here; take its access mode.
    if ((value >> 6) == 0) {
      g.control_access = (value >> 4) & 3;
      g.expect_high = false;
    }
    return;
  }
  if (port != kPitChannel0) return;
  uint32_t new_reload = 0;
  switch (g.control_access) {
    case 3:  // low byte, then high byte
      if (!g.expect_high) {
        g.low_byte = value;
        g.expect_high = true;
        return;
      }
      g.expect_high = false;
      new_reload = uint32_t(g.low_byte) | uint32_t(value) << 8;
      break;
    case 1:
      new_reload = value;
      break;
    case 2:
      new_reload = uint32_t(value) << 8;
      break;
    default:
      return;
  }
  // Interrupts before the change count at the old rate.
  timer_catch_up();
  g.reload = new_reload == 0 ? 65536 : new_reload;
}

void interrupts_disable() { g.interrupts_off = true; }
void interrupts_enable() { g.interrupts_off = false; }

InterruptHandler get_vector(uint8_t number) { return g.vectors[number]; }
void set_vector(uint8_t number, InterruptHandler handler) { g.vectors[number] = handler; }

void timer_catch_up() {
  if (!host::installed() || g.in_catch_up || g.interrupts_off) return;
  if (!g.started) {
    start_if_needed();
    return;
  }
  g.in_catch_up = true;
  uint64_t now = host::get().now_us();
  uint64_t gap = now > g.last_us ? now - g.last_us : 0;
  g.last_us = now;
  if (gap > kMaxGapUs) gap = kMaxGapUs;
  g.carry += gap * kPitClockHz;
  uint64_t p = period();
  uint64_t n = g.carry / p;
  g.carry %= p;
  // Each interrupt knows when it fell due: the last one `carry` ago, each earlier one
  // a period before the next.
  for (uint64_t i = 0; i < n; ++i) {
    const uint64_t behind = (g.carry + (n - 1 - i) * p) / kPitClockHz;
    g.due_us = now > behind ? now - behind : 0;
    g.in_interrupt = true;
    one_interrupt();
    g.in_interrupt = false;
  }
  g.in_catch_up = false;
}

uint32_t bios_ticks() {
  timer_catch_up();
  return g.bios_count;
}

TimeOfDay bios_time_of_day() {
  uint64_t t = bios_ticks();
  uint64_t cs = t * 8640000 / kBiosTicksPerDay;  // hundredths of a second since midnight
  TimeOfDay d;
  d.hour = int(cs / 360000);
  d.minute = int(cs / 6000 % 60);
  d.second = int(cs / 100 % 60);
  d.hundredths = int(cs % 100);
  return d;
}

uint64_t running_interrupt_due_us() {
  if (g.in_interrupt) return g.due_us;
  return host::installed() ? host::get().now_us() : 0;
}

uint16_t pit_reload() { return uint16_t(g.reload & 0xFFFF); }
uint64_t pit_interrupt_count() { return g.interrupts; }

uint64_t us_until_next_interrupt() {
  if (!g.started) return period() / kPitClockHz;
  uint64_t p = period();
  uint64_t left = g.carry < p ? p - g.carry : 0;
  return (left + kPitClockHz - 1) / kPitClockHz;
}

uint64_t interrupt_due_us(uint64_t n) {
  if (!g.started) start_if_needed();
  // Beyond a million interrupts (an hour at the fastest rate) the moment is far enough
  // off for any wait: the product stays in range.
  n = n < (1u << 20) ? n : (1u << 20);
  const uint64_t cycles = n * period();  // PIT cycles x 1e6 from the last catch-up's carry
  const uint64_t left = cycles > g.carry ? cycles - g.carry : 0;
  return g.last_us + (left + kPitClockHz - 1) / kPitClockHz;
}

void timer_chip_reset() {
  g = Chip{};
}

void bios_set_ticks(uint32_t ticks) {
  start_if_needed();
  g.bios_count = ticks % kBiosTicksPerDay;
}

}  // namespace dos

// The random generator is seeded from the BIOS tick count.
uint32_t platform_clock_seed() { return dos::bios_ticks(); }
