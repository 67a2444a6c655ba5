/*
 * Defines the protocol globals declared in the header, each starting zeroed, plus the node helpers
 * and the reset. net_reset_protocol clears only the busy flags, the received values and the peers.
 * The node table, receive buffer, counts, last-packet fields and block handles keep their values
 * across it.
 */
#include "net/net_state.h"

#include <cstdio>
#include <cstring>

uint8_t net_own_node[6] = {};
uint8_t net_node_table[3][6] = {};
uint8_t net_send_busy_flags[kNetTypeSlots] = {};
int32_t net_received_values[kNetTypeSlots] = {};
uint8_t net_receive_buffer[kNetPacketSize] = {};
uint16_t net_last_delivery = 0;
uint32_t net_last_type = 0;
uint32_t net_last_reserved = 0;
int32_t net_time_gone = 0;
int16_t net_open_messages = 0;
char net_refused_ref[40] = {};
uint16_t net_send_block = 0;
uint16_t net_receive_blocks[NET_RECEIVE_SLOTS] = {};
NetPeers net_peers;
NetCounts net_counts;

// Six bytes as "%02X" joined by dots make 17 characters plus the terminator, so 24 bytes are
// always enough.
std::string net_node_text(const uint8_t node[6]) {
  char text[24];
  std::snprintf(text, sizeof text, "%02X.%02X.%02X.%02X.%02X.%02X", node[0], node[1], node[2], node[3], node[4],
                node[5]);
  return text;
}

bool net_same_node(const uint8_t a[6], const uint8_t b[6]) { return std::memcmp(a, b, 6) == 0; }

void net_reset_protocol() {
  std::memset(net_send_busy_flags, 0, sizeof net_send_busy_flags);
  std::memset(net_received_values, 0, sizeof net_received_values);
  net_peers = NetPeers{};
}
