// The receive side: the mouse-poll hook that takes packets from the receive slots,
// the echo rule, the delivery filter, the checks every packet passes before use, and
// the dispatcher.
#pragma once

#include <cstdint>
#include <string>

// Installed as mouse_poll_hook while network play is on.
void net_poll();
// 1 when the slot held a packet this PC must process (it is in net_receive_buffer).
int net_receive_slot(int slot);
void net_receive_echo(int slot);
void net_dispatch(int slot);

// The delivery filter on its own: "" when accepted, else the text the log writes
// after " : Ignoring" (the packet in `packet`).
std::string net_ignore_reason(const uint8_t* packet);
// The checks before use: "" when the packet may be used, else the reason logged after
// " : Rejected ". `source_node` is the node the driver says sent it.
std::string net_reject_reason(const uint8_t* packet, const uint8_t source_node[6]);
