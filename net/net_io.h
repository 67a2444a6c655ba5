// The network layer's own helpers: its log, its bounded waits and the packet senders'
// common path. Not for other layers.
#pragma once

#include <cstdint>
#include <string>

#include "net/net_packet.h"

// Appends to ntdebug.dat while NETDEBUG is on (no file is touched otherwise).
void net_log(const std::string& text, bool end_line = true);
bool net_debug_on();

// Timer ticks as the BIOS count gives them (one count per game-timer interrupt).
int32_t net_ticks_now();
int32_t net_ticks_since(int32_t start);
// One pass of a wait: polls the mouse (so the network) and gives the machine back.
void net_wait_pass();
// Polls until done() is true, `ticks` timer ticks have passed, or network play goes
// off; true when done.
template <typename Done>
bool net_wait(int32_t ticks, Done done) {
  const int32_t start = net_ticks_now();
  while (true) {
    if (done()) return true;
    if (net_ticks_since(start) >= ticks) return false;
    net_wait_pass();
  }
}
// The busy-flag and echo waits' limit.
constexpr int32_t kNetEchoWaitTicks = 500;

// Fills the header (sender node from the local address, reserved 0, type, declared
// length) and sends the packet's size to the broadcast node. The type's busy flag is
// waited for first and set; the log line is the sender's.
void net_send_packet(NetMessageType type, uint16_t delivery, uint32_t game_id, const uint8_t* destination,
                     NetPacket& packet, const std::string& log_text);
// Waits until the type's own echo cleared its busy flag (bounded).
void net_wait_echo(NetMessageType type);

// This PC's peg (the current match kind's) and whether it is in its fishing session.
int net_own_peg();
bool net_in_session();
