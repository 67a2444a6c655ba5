// The FM player's two seams on the platform: the I/O ports of the FM chip and the
// timer interrupt the player runs on. The DOS layer has the AdLib chip at 388h/389h
// and the INT 1Ch hook (lib/dos/fm_platform.cpp); the Windows layer has neither
// (win/fm_platform.cpp): port writes go nowhere, reads give 0, the hook is refused.
#pragma once

#include <cstdint>

void fm_port_out(uint16_t port, uint8_t value);
uint8_t fm_port_in(uint16_t port);

// Puts isr into the user timer tick, keeping the handler that was there; 0 when the
// machine has no such timer.
int fm_timer_hook(void (*isr)());
// Puts the kept handler back.
void fm_timer_unhook();
// Calls the kept handler (the game's own tick).
void fm_timer_chain();
// The timer's divisor: the chip's input cycles between two interrupts (65536 for 0).
uint32_t fm_timer_divisor();
