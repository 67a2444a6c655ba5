// The network protocol's state: one set for the whole run (DOS program only).
#pragma once

#include <cstdint>
#include <string>

#include "net/net_packet.h"

extern uint8_t net_own_node[6];
extern uint8_t net_node_table[3][6];  // 0 this PC, 2 the broadcast node
extern uint8_t net_send_busy_flags[kNetTypeSlots];
extern int32_t net_received_values[kNetTypeSlots];
extern uint8_t net_receive_buffer[kNetPacketSize];
extern uint16_t net_last_delivery;
extern uint32_t net_last_type;
extern uint32_t net_last_reserved;
extern int32_t net_time_gone;
extern int16_t net_open_messages;
extern char net_refused_ref[40];

// The blocks network play owns while it is on: handles (real-mode segments).
extern uint16_t net_send_block;
extern uint16_t net_receive_blocks[NET_RECEIVE_SLOTS];

// What the receive side keeps to judge who may send what.
struct NetPeers {
  uint8_t server_node[6] = {};  // the node whose S001 answered this PC's join
  bool have_server = false;
  uint8_t answer_node[6] = {};  // the last S001's sender, while joining
  bool answer_seen = false;
  // Pegs whose network player asked for the last peg's status after the match.
  uint8_t statuses_fetched[100] = {};
  bool peg_request_waiting = false;  // S006 is expected
  // Pegs 1..99: what a seated node has already sent once (S003, S017, S018).
  uint8_t said_once[100] = {};
};
extern NetPeers net_peers;

// Counted as they happen (for tests and the log).
struct NetCounts {
  uint32_t rejected = 0;
  uint32_t ignored = 0;
  uint32_t waits_given_up = 0;  // busy-flag and echo waits that ran out
  uint32_t dispatched = 0;
};
extern NetCounts net_counts;

// A node as the log writes it: six upper-case hex bytes joined by ".".
std::string net_node_text(const uint8_t node[6]);
bool net_same_node(const uint8_t a[6], const uint8_t b[6]);

// Forgets the game: peers, busy flags and received values (network play off).
void net_reset_protocol();
