/*
 * Sends FM sound port I/O to the emulated ports and puts a given routine on the user timer tick
 * vector. The vector it replaced is remembered, so that chaining and unhooking can reach it.
 */
#include "lib/fm_platform.h"

#include "lib/dos/timer_chip.h"

namespace {
dos::InterruptHandler g_previous = nullptr;
}  // namespace

void fm_port_out(uint16_t port, uint8_t value) { dos::port_out(port, value); }
uint8_t fm_port_in(uint16_t port) { return dos::port_in(port); }

int fm_timer_hook(void (*isr)()) {
  dos::interrupts_disable();
  // Only the first hook saves the vector, so hooking twice still keeps the earlier routine and not
  // the hook's own.
  if (!g_previous) g_previous = dos::get_vector(dos::kUserTimerTick);
  dos::set_vector(dos::kUserTimerTick, isr);
  dos::interrupts_enable();
  return 1;
}

void fm_timer_unhook() {
  if (!g_previous) return;
  dos::interrupts_disable();
  dos::set_vector(dos::kUserTimerTick, g_previous);
  g_previous = nullptr;
  dos::interrupts_enable();
}

void fm_timer_chain() {
  if (g_previous) g_previous();
}

uint32_t fm_timer_divisor() {
  const uint32_t r = dos::pit_reload();
  // A reload value of 0 stands for the PIT's full count of 65536.
  return r ? r : 65536;
}
