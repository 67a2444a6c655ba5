/*
 * Gives the network layer its debug log, a tick clock that survives the midnight wrap, bounded
 * polling waits and the one path every packet send takes. A send first waits for its type's busy
 * flag, then sets it and builds the header into the packet. The packet is then copied into the IPX
 * send block. The flag is cleared by that packet's own echo in net_receive_echo, or here when the
 * send cannot go out.
 */
#include "net/net_io.h"

#include <cstring>

#include "lib/game_settings.h"
#include "lib/ipx.h"
#include "lib/log.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "session/session_state.h"

namespace {
constexpr const char* kLogFile = "ntdebug.dat";
constexpr int32_t kTicksPerDay = 0x1800B0;  // the BIOS count wraps at midnight
}  // namespace

bool net_debug_on() { return startup_options.net_debug_enabled != 0; }

void net_log(const std::string& text, bool end_line) {
  if (net_debug_on()) log_append_text(1, kLogFile, text.c_str(), end_line ? 1 : 0);
}

int32_t net_ticks_now() { return clock_read_ticks(); }

int32_t net_ticks_since(int32_t start) {
  int32_t d = net_ticks_now() - start;
  // The BIOS count restarts at midnight. A start at kTicksPerDay - 10 read again when the count is
  // 5 gives 15 - kTicksPerDay, which this raises to 15.
  if (d < 0) d += kTicksPerDay;
  return d;
}

void net_wait_pass() {
  mouse_poll();
  platform_idle();
}

int net_own_peg() { return game_settings.match_peg[settings_checked_match_kind()]; }
bool net_in_session() { return session_state.in_session != 0; }

void net_wait_echo(NetMessageType type) {
  if (!net_wait(kNetEchoWaitTicks, [type] { return !net_active_flag || net_send_busy_flags[type] == 0; })) {
    // With no echo after kNetEchoWaitTicks the flag is dropped anyway, so a lost echo holds that
    // type up for one wait only.
    net_send_busy_flags[type] = 0;
    ++net_counts.waits_given_up;
  }
}

void net_send_packet(NetMessageType type, uint16_t delivery, uint32_t game_id, const uint8_t* destination,
                     NetPacket& packet, const std::string& log_text) {
  if (!net_active_flag) return;
  // One packet of a type on its way at a time: the last one's echo clears the flag.
  net_wait_echo(type);
  if (!net_active_flag) return;
  net_send_busy_flags[type] = 1;
  net_log(log_text);
  NetHeader h{};
  h.delivery = delivery;
  h.game_id = game_id;
  std::memcpy(h.sender, ipx_local_address()->node, 6);
  if (destination) std::memcpy(h.destination, destination, 6);
  h.type = type;
  h.length = kNetTypeTable[type].declared;
  std::memcpy(packet.data(), &h, sizeof h);
  // A missing block drops the busy flag so the next send of this type does not wait out a whole
  // echo wait.
  uint8_t* block = ipx_block_memory(net_send_block);
  if (!block) {
    net_send_busy_flags[type] = 0;
    return;
  }
  const size_t size = kNetTypeTable[type].size;
  std::memset(block + kIpxDataOffset, 0, kIpxDataSize);
  std::memcpy(block + kIpxDataOffset, packet.data(), size);
  // The driver finishes a send before it returns; a block still in use is not waited
  // on without end.
  for (int i = 0; i < 1000 && ipx_block_in_use(net_send_block); ++i) platform_idle();
  if (!ipx_send(net_send_block, net_node_table[2], net_send_block)) net_send_busy_flags[type] = 0;
}
