// The PC's timer hardware as the DOS program sees it: the programmable interval
// timer (channel 0 on ports 40h/43h), the interrupt vector slots, and the BIOS
// time-of-day count at 0040:006C.
//
// There are no threads and no real interrupts. The timer interrupt is emulated by
// lazy catch-up: whenever the game reads the clock, polls input or waits, it calls
// timer_catch_up(), which works out from the host clock how many interrupts have
// passed since the last catch-up and runs the interrupt that many times (BIOS count
// + 1, wrapping at midnight, then whatever sits in the INT 1Ch slot). Headless, the
// host clock is the virtual one, so runs are repeatable.
//
//  - A gap of more than one second (a stopped process, a long sleep) counts as one second.
//  - The emulated rate is capped at 10 kHz (reload values below 120 behave as 120).
//  - The BIOS count starts at the host's local time of day, or at 12:00:00 headless.
#pragma once

#include <cstdint>

namespace dos {

// I/O ports of the timer chip.
constexpr uint16_t kPitChannel0 = 0x40;
constexpr uint16_t kPitControl = 0x43;
// The chip's input clock, in Hz.
constexpr uint32_t kPitClockHz = 1193181;
// BIOS ticks in a day: the count wraps to 0 at this value (midnight).
constexpr uint32_t kBiosTicksPerDay = 0x1800B0;

// Writes a byte to an I/O port: the timer's ports, and the FM chip's (388h index,
// 389h data; lib/dos/opl2_chip.h).
void port_out(uint16_t port, uint8_t value);

// Interrupts off and on (the CLI/STI pair around port writes). While off, catch-up
// is deferred: the interrupts that fall due run at the next catch-up after enabling.
void interrupts_disable();
void interrupts_enable();

// Interrupt vector slots: a handler per interrupt number. The BIOS's own INT 1Ch
// handler does nothing; get_vector returns it until someone hooks the slot.
using InterruptHandler = void (*)();
InterruptHandler get_vector(uint8_t number);
void set_vector(uint8_t number, InterruptHandler handler);
constexpr uint8_t kUserTimerTick = 0x1C;

// Runs the timer interrupts that have fallen due (see above). Cheap when none has.
void timer_catch_up();

// The BIOS time-of-day count (after catching up).
uint32_t bios_ticks();
// The time of day the BIOS count stands for, as DOS reports it (INT 21h 2Ch).
struct TimeOfDay {
  int hour, minute, second, hundredths;
};
TimeOfDay bios_time_of_day();

// When the interrupt being run fell due, in host microseconds; outside one, now.
uint64_t running_interrupt_due_us();
// Reads a byte from an I/O port: 0 from every port here (the FM chip's status included).
uint8_t port_in(uint16_t port);

// Channel 0's current reload value (0 stands for 65536, the BIOS's 18.2 Hz).
uint16_t pit_reload();
// Interrupts run since the chip was reset (for tests and benchmarks).
uint64_t pit_interrupt_count();
// Microseconds of host time from the last catch-up until the next interrupt falls due.
uint64_t us_until_next_interrupt();
// The host clock's time (now_us) at which the n-th interrupt after the last catch-up
// falls due (n >= 1), rounded up to the microsecond.
uint64_t interrupt_due_us(uint64_t n);

// Back to power-on state: reload 65536, vectors to the BIOS's, the BIOS count and
// the catch-up clock taken afresh from the host at the next catch-up. For tests.
void timer_chip_reset();
// Sets the BIOS count (tests only: midnight wrap).
void bios_set_ticks(uint32_t ticks);

}  // namespace dos
