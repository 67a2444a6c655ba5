// The BIOS keyboard stand-in (INT 16h): a queue of 64 key words fed from host
// keyboard events. A key word holds the character byte (Latin-1) and the scan code;
// keys without a character have byte 0 and their scan code, so the run time's getch
// returns 0 and then the scan code. A full queue drops new keys, as the BIOS does.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace dos {

constexpr int kKeyQueueSize = 64;

// Turns one host event into a key word in the queue (other events are ignored).
void keyboard_feed(const host::Event& ev);
// INT 16h function 1: is a key waiting (after taking the host's waiting input).
bool bios_key_waiting();
// INT 16h function 0: waits for a key and takes it: (scan code << 8) | character.
uint16_t bios_read_key();
// Empties the queue and any half-read extended key.
void keyboard_reset();

}  // namespace dos
