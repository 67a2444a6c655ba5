/*
 * Takes packets in from the IPX receive blocks and decides which ones reach the message handlers.
 * net_poll walks the slots in order, and net_receive_slot copies a finished block into
 * net_receive_buffer. It then checks the type against the delivery kind, clears the busy flag on
 * this PC's own echo and posts the block again. After that come the addressing test
 * (net_ignore_reason) and the sender, state and value test (net_reject_reason). Only a packet
 * passing every step is handed to net_dispatch. net_dispatch reads the net_last_* values and the
 * buffer that net_receive_slot left, so it must follow it for the same slot.
 */
#include "net/net_receive.h"

#include <cstring>
#include <string>

#include "lib/game_settings.h"
#include "lib/ipx.h"
#include "net/net_handlers.h"
#include "net/net_io.h"
#include "net/net_packet.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "world/angler.h"
#include "world/angling_event.h"
#include "world/venue.h"

namespace {

// The slot net_poll is at: one for every run, so a nested run (a handler's page
// polls the mouse) ends the interrupted one after its current slot.
int g_slot = 0;

// The largest weight accepted in a caught-fish event or a peg status, 2^24.
constexpr int32_t kMaxWeight = 1 << 24;

PegAnglerState* competitors() { return game_settings.competitor_lists[settings_checked_match_kind()]; }

int pegs() {
  const int n = venue_peg_count(game_settings.match_venue[settings_checked_match_kind()]);
  // Clamped like the fetch loops: a venue of 120 pegs gives 99, and a negative count gives 0,
  // which makes every peg fail peg_ok.
  return n < 0 ? 0 : n > 99 ? 99 : n;
}

bool peg_ok(int peg) { return peg >= 1 && peg <= pegs(); }

// The competitor seated by a network player at that node, or null.
PegAnglerState* seated(const uint8_t node[6]) {
  // Only human competitors are matched, so a computer angler's node never seats anyone.
  for (PegAnglerState* c = competitors(); c; c = c->next)
    if (c->human && net_same_node(c->node, node)) return c;
  return nullptr;
}

// False until a join has stored the server node, so no packet counts as the server's before then.
bool from_server(const uint8_t node[6]) { return net_peers.have_server && net_same_node(net_peers.server_node, node); }

// Whether the type and the delivery kind belong together.
bool kind_fits(uint32_t type, uint16_t kind) {
  // Delivery kinds outside 1..7 never fit. S009 fits every kind, and S012 fits 6 or 3 only; every
  // other type must match its table entry, so an S001 sent with kind 1 is refused.
  if (kind < DELIVER_ALL || kind > DELIVER_NODE) return false;
  if (type == NET_MESSAGE) return true;
  if (type == NET_ANGLING_EVENT) return kind == DELIVER_GAME || kind == DELIVER_GAME_CLIENTS;
  return kNetTypeTable[type].delivery == kind;
}

bool percent(uint8_t v) { return v <= 100; }

// The values of the payload in range, its texts ending in their fields.
const char* bad_values(const uint8_t* p, uint32_t type) {
  // Returns a short reason for the log, or null when the payload is in range. Types without a case
  // here have no payload check.
  switch (type) {
    case NET_CLIENT_CLOSING:
    case NET_REQUEST_PEG_INFO:
    case NET_REQUEST_PEG_STATUS:
    case NET_END_ACK:
    case NET_CLIENT_FINISHED:
      // These payloads start with a 16-bit peg. A client's S003 carrying peg 0 fails with "peg".
      return peg_ok(net_i16_at(p, kNetPayload)) ? nullptr : "peg";
    case NET_REQUEST_PEG: {
      const auto r = net_payload_of<NetPegRequest>(p);
      if (!net_text_ends(r.name) || !net_text_ends(r.bait_ref)) return "text";
      return r.level <= 7 && r.style <= 3 ? nullptr : "value";
    }
    case NET_PEG_ALLOCATION: {
      const auto m = net_payload_of<NetMatchInfo>(p);
      if (!net_text_ends(m.venue_ref) || !net_text_ends(m.weather_ref) || !net_text_ends(m.tournament_ref) ||
          !net_text_ends(m.species))
        return "text";
      const bool ok = m.kind <= 3 && m.peg >= 0 && m.peg <= 99 && m.month >= 1 && m.month <= 12 &&
                      m.duration >= 1 && m.duration <= 1440 && m.start_hour >= 0 && m.start_hour <= 23 &&
                      percent(m.cloud) && percent(m.rain) && percent(m.sun);
      return ok ? nullptr : "value";
    }
    case NET_PEG_INFO: {
      const auto i = net_payload_of<NetPegInfo>(p);
      if (!net_text_ends(i.name) || !net_text_ends(i.bait_ref)) return "text";
      return peg_ok(i.peg) && i.human <= 1 && i.level <= 7 && i.style <= 3 ? nullptr : "value";
    }
    case NET_MESSAGE: {
      const auto m = net_payload_of<NetMessage>(p);
      return net_text_ends(m.text) ? nullptr : "text";
    }
    case NET_TIME_GONE:
      // -1 is allowed, as the no-answer value net_request_time_gone also returns.
      return net_i32_at(p, kNetPayload) >= -1 ? nullptr : "value";
    case NET_ANGLING_EVENT: {
      const auto e = net_payload_of<NetAnglingEvent>(p);
      if (!net_text_ends(e.bait_ref) || !net_text_ends(e.species)) return "text";
      if (!peg_ok(e.peg) || e.kind < EVENT_CASTING || e.kind > EVENT_CAUGHT_FISH) return "value";
      // A casting event's style is not checked.
      if (e.kind != EVENT_CASTING && e.style > 3) return "value";
      if (e.kind == EVENT_CAUGHT_FISH && (e.weight < 1 || e.weight > kMaxWeight)) return "value";
      return nullptr;
    }
    case NET_PEG_STATUS: {
      const auto s = net_payload_of<NetPegStatus>(p);
      if (!net_text_ends(s.bait_ref)) return "text";
      const bool ok = peg_ok(s.peg) && s.style <= 3 && s.match_fish >= 0 && s.match_weight >= 0 && s.biggest >= 0 &&
                      s.biggest <= kMaxWeight && s.fish_all >= 0 && s.weight_all >= 0;
      return ok ? nullptr : "value";
    }
    case NET_WEATHER: {
      const auto w = net_payload_of<NetWeatherChange>(p);
      if (!net_text_ends(w.ref)) return "text";
      return w.type <= 99 && percent(w.cloud) && percent(w.rain) && percent(w.sun) ? nullptr : "value";
    }
    default:
      return nullptr;
  }
}

// Types a seated client sends once per seat: their bit in NetPeers::said_once.
uint8_t once_bit(uint32_t type) {
  // Each bit can be set once per peg in said_once. For example, after a client on peg 7 sends
  // S018, bit 4 of said_once[7] is set and a second S018 is rejected as "said before".
  switch (type) {
    case NET_CLIENT_CLOSING: return 1;
    case NET_END_ACK: return 2;
    case NET_CLIENT_FINISHED: return 4;
    default: return 0;
  }
}

void repost(int slot) {
  // Nothing is posted while network play is off.
  if (net_active_flag) ipx_listen(net_receive_blocks[slot]);
}

}  // namespace

// An empty string means the packet is addressed to this PC; otherwise the text is appended to the
// log line. Game-wide kinds also need the header's game id to equal net_game_id.
std::string net_ignore_reason(const uint8_t* packet) {
  const NetHeader h = net_header_of(packet);
  const bool server = net_server_flag != 0;
  const bool same_game = h.game_id == net_game_id;
  auto addressed = [&](const char* who) {
    return std::string(" because message for ") + who + " on address " + net_node_text(h.destination) +
           " , Mine is -> " + net_node_text(net_own_node);
  };
  switch (h.delivery) {
    case DELIVER_ALL: return "";
    case DELIVER_SERVERS: return server ? "" : " because i'm not a server";
    case DELIVER_GAME_CLIENTS: return !server && same_game ? "" : " because i'm not a client";
    case DELIVER_GAME_SERVER: return server && same_game ? "" : " because i'm not a server";
    case DELIVER_CLIENT_NODE:
      return !server && net_same_node(h.destination, net_own_node) ? "" : addressed("client");
    case DELIVER_GAME: return same_game ? "" : " - I SHOULD NOT HAVE IGNORED THIS";
    case DELIVER_NODE: return net_same_node(h.destination, net_own_node) ? "" : addressed("specific");
    default: return " because of an unknown delivery";
  }
}

// Runs after net_ignore_reason and returns an empty string to accept. The checks run in a fixed
// order: the header, then who may send this type in this PC's role, then the payload's values. The
// once-per-seat bit is recorded last, so a rejected packet does not use up a seat's one send.
std::string net_reject_reason(const uint8_t* p, const uint8_t source_node[6]) {
  const NetHeader h = net_header_of(p);
  if (h.type >= uint32_t(kNetTypes)) return "type";
  if (!kind_fits(h.type, h.delivery)) return "kind";
  // The header's sender must be the node the IPX block says the packet came from.
  if (!net_same_node(h.sender, source_node)) return "sender node";
  // This PC's own packets are accepted at once, skipping the role, value and once-per-seat checks.
  if (net_same_node(h.sender, net_own_node)) return "";  // this PC's own packet
  const uint32_t t = h.type;
  const bool server = net_server_flag != 0;
  if (kNetTypeTable[t].from_server) {
    if (server) return "server message to a server";
    // S001 is taken from any node, since a PC setting up a server has no server of its own yet.
    if (t != NET_GAME_ID_REPLY && !from_server(h.sender)) return "not from my server";
    if (t == NET_PEG_ALLOCATION && !net_peers.peg_request_waiting) return "no peg request";
  } else if (t == NET_MESSAGE) {
    if (!from_server(h.sender) && !seated(h.sender)) return "not in the game";
  } else if (t == NET_ANGLING_EVENT) {
    const auto e = net_payload_of<NetAnglingEvent>(p);
    // Events sent to the game's clients come from the server to a client. Events sent game-wide
    // must come from the seated player of the event's own peg.
    if (h.delivery == DELIVER_GAME_CLIENTS) {
      if (server || !from_server(h.sender)) return "not from my server";
    } else {
      const PegAnglerState* c = angler_find_by_peg(competitors(), e.peg);
      if (!c || !c->human || !net_same_node(c->node, h.sender)) return "not that peg's player";
    }
  } else {
    if (!server) return "client message to a client";
    // Requests for a game id, a server or a peg come from PCs not yet seated; every other client
    // type needs a seated sender.
    if (t != NET_REQUEST_GAME_ID && t != NET_REQUEST_SERVER && t != NET_REQUEST_PEG) {
      const PegAnglerState* c = seated(h.sender);
      if (!c) return "not seated";
      if (const uint8_t bit = once_bit(t)) {
        // The peg in a once-per-seat packet must be the sender's own seat, so one player cannot
        // use up another peg's bit.
        if (net_i16_at(p, kNetPayload) != c->peg) return "not its peg";
        if (c->peg < 1 || c->peg > 99 || (net_peers.said_once[c->peg] & bit)) return "said before";
      }
    }
  }
  if (const char* bad = bad_values(p, t)) return bad;
  if (const uint8_t bit = once_bit(t)) {
    const int peg = net_i16_at(p, kNetPayload);
    if (peg >= 1 && peg <= 99) net_peers.said_once[peg] |= bit;
  }
  return "";
}

void net_receive_echo(int slot) {
  const NetHeader h = net_header_of(net_receive_buffer);
  // A copy of this PC's own send has come back, so that type may send again. Types outside the
  // slot range clear nothing.
  if (net_same_node(h.sender, net_own_node) && h.type < uint32_t(kNetTypeSlots)) net_send_busy_flags[h.type] = 0;
  repost(slot);
}

int net_receive_slot(int slot) {
  if (!net_active_flag || slot < 0 || slot >= NET_RECEIVE_SLOTS) return 0;
  // Reset first so a call that returns early leaves no delivery from an earlier packet.
  net_last_delivery = 0;
  const uint8_t* block = ipx_block_memory(net_receive_blocks[slot]);
  // A block the driver still holds is left alone and not posted again.
  if (!block || ipx_block_in_use(net_receive_blocks[slot])) return 0;
  // The first data byte is the delivery's low byte, which is never 0 for kinds 1..7, so 0 means
  // the block holds no packet.
  if (block[kIpxDataOffset] == 0) {
    repost(slot);  // nothing to process; the slot listens again
    return 0;
  }
  // The packet is copied out first, so the block can be posted again before the checks and the
  // handler run.
  std::memcpy(net_receive_buffer, block + kIpxDataOffset, kIpxDataSize);
  uint8_t source[6];
  std::memcpy(source, block + kIpxSourceNode, 6);
  const NetHeader h = net_header_of(net_receive_buffer);
  net_last_type = h.type;
  net_last_reserved = h.reserved;
  net_last_delivery = h.delivery;
  const std::string incoming = "Incoming = " + std::to_string(h.delivery) + ",  Packet = " + std::to_string(h.type);
  if (h.type >= uint32_t(kNetTypes) || !kind_fits(h.type, h.delivery)) {
    // Checked before the echo rule: such a packet clears no busy flag.
    repost(slot);
    ++net_counts.rejected;
    net_log(incoming + " : Rejected " + (h.type >= uint32_t(kNetTypes) ? "type" : "kind"));
    return 0;
  }
  // Clears this PC's echo and posts the block again; every later return leaves the block
  // listening.
  net_receive_echo(slot);
  net_log(incoming, false);
  const std::string ignoring = net_ignore_reason(net_receive_buffer);
  if (!ignoring.empty()) {
    ++net_counts.ignored;
    net_log(" : Ignoring" + ignoring);
    return 0;
  }
  const std::string rejected = net_reject_reason(net_receive_buffer, source);
  if (!rejected.empty()) {
    ++net_counts.rejected;
    net_log(" : Rejected " + rejected);
    return 0;
  }
  return 1;
}

void net_dispatch(int slot) {
  // A packet with a non-zero reserved header field is dropped without being dispatched.
  if (!net_active_flag || net_last_reserved != 0 || net_last_type >= uint32_t(kNetTypes)) return;
  ++net_counts.dispatched;
  net_handlers[net_last_type](slot);
}

void net_poll() {
  if (!net_active_flag) return;
  for (g_slot = 0; g_slot < NET_RECEIVE_SLOTS; ++g_slot) {
    // net_receive_slot and net_dispatch get this copy, so a nested run that moves g_slot during
    // the handler does not change which slot this pass handles.
    const int slot = g_slot;
    if (net_receive_slot(slot) == 1) {
      net_log(" : Processing");
      net_dispatch(slot);
    }
  }
}
