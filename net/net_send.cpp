// The senders: each fills its payload and goes through net_send_packet.
#include "net/net_send.h"

#include <cstring>
#include <string>

#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "net/net_io.h"
#include "net/net_packet.h"
#include "net/net_state.h"
#include "session/session_clock.h"
#include "session/session_network.h"
#include "session/session_state.h"
#include "world/angler.h"
#include "world/bait.h"
#include "world/weather.h"

namespace {

// The prefix of every send log line. line() appends the type code and the text, so line("S004",
// "Request for server") gives "SENDING PACKET 0000S004 - Request for server".
constexpr const char* kSending = "SENDING PACKET 0000";

std::string line(const char* type, const char* text) { return std::string(kSending) + type + " - " + text; }

// Each sender starts from a value-initialised packet and writes only its own payload fields.
NetPacket blank() {
  NetPacket p{};
  return p;
}

// Writes the value's bytes at offset `at` in host byte order. memcpy means the offset need not be
// aligned for the type.
void put_i16(NetPacket& p, size_t at, int16_t v) { std::memcpy(p.data() + at, &v, sizeof v); }
void put_i32(NetPacket& p, size_t at, int32_t v) { std::memcpy(p.data() + at, &v, sizeof v); }

// Falls back to row 0 when current_member is outside 0..kMemberSlots-1, so a value of -1 reads
// member_table[0].
const MemberRecord& member() { return member_table[current_member >= 0 && current_member < kMemberSlots ? current_member : 0]; }

// Empty text when bait_by_index finds no record for the selected hook bait, so the packet then
// carries an empty bait ref.
const char* hook_bait_ref() {
  const BaitRecord* b = bait_by_index(tackle_selection.hook_bait);
  return b ? b->Ref : "";
}

// Points into the request at its header's sender field. The replies below use it as the node a
// DELIVER_NODE packet goes back to.
const uint8_t* sender_of(const uint8_t* request) { return request + offsetof(NetHeader, sender); }

// The peg a request names at +30, as the replies read it.
int16_t peg_of(const uint8_t* request) { return net_i16_at(request, kNetPayload); }

// The competitor list for the checked match kind. The peg info and peg status replies search it
// for pegs other than this PC's own.
PegAnglerState* competitors() { return game_settings.competitor_lists[settings_checked_match_kind()]; }

}  // namespace

// The requested value goes into the payload as a signed 32-bit number, with the same bit pattern
// for values above INT32_MAX.
void net_send_request_game_id(uint32_t requested) {
  NetPacket p = blank();
  put_i32(p, kNetPayload, int32_t(requested));
  net_send_packet(NET_REQUEST_GAME_ID, DELIVER_SERVERS, NET_GAME_ID, nullptr, p,
                  line("S000", "Request game id : ") + std::to_string(requested));
  // The request returns once its own echo is back: an S001 seen afterwards is new.
  net_wait_echo(NET_REQUEST_GAME_ID);
}

// The payload byte is 1 while this PC is in a session and 0 otherwise. The reply goes only to the
// requesting node.
void net_send_game_id(const uint8_t* request) {
  NetPacket p = blank();
  const bool fishing = net_in_session();
  p[kNetPayload] = fishing ? 1 : 0;
  net_send_packet(NET_GAME_ID_REPLY, DELIVER_NODE, net_game_id, sender_of(request), p,
                  line("S001", "Here's my game identifier ") + (fishing ? "( I am fishing )" : "( I am not fishing )"));
}

void net_send_server_closing() {
  NetPacket p = blank();
  const int peg = net_own_peg();
  put_i16(p, kNetPayload, int16_t(peg));
  net_send_packet(NET_SERVER_CLOSING, DELIVER_GAME, net_game_id, nullptr, p,
                  line("S002", "Server closing down, my peg = ") + std::to_string(peg));
}

// Unlike the server's close, which goes to the whole game, this one is delivered only to the
// game's server. The peg is narrowed to 16 bits.
void net_send_client_closing() {
  NetPacket p = blank();
  const int peg = net_own_peg();
  put_i16(p, kNetPayload, int16_t(peg));
  net_send_packet(NET_CLIENT_CLOSING, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S003", "Client closing down, my peg = ") + std::to_string(peg));
}

// This is the one sender that passes the fixed game id 1 instead of net_game_id.
void net_send_request_server() {
  NetPacket p = blank();
  net_send_packet(NET_REQUEST_SERVER, DELIVER_SERVERS, 1, nullptr, p, line("S004", "Request for server"));
}

// Level and float depth keep only their low byte, so a float depth of 300 goes out as 44 (300 &
// 0xFF).
void net_send_request_peg() {
  NetPacket p = blank();
  NetPegRequest r{};
  const MemberRecord& m = member();
  net_put_text(r.name, m.name);
  r.level = uint8_t(m.level & 0xFF);
  r.style = uint8_t(settings_checked_fishing_style());
  r.depth = uint8_t(tackle_selection.float_depth & 0xFF);
  net_put_text(r.bait_ref, hook_bait_ref());
  net_put_payload(p, r);
  net_send_packet(NET_REQUEST_PEG, DELIVER_GAME_SERVER, net_game_id, nullptr, p, line("S005", "Client requesting peg"));
}

// Copies the prepared packet's first kNetTypeTable[NET_PEG_ALLOCATION].size bytes, header
// included. It then addresses the packet to the destination already written in that header.
void net_send_peg_allocation(const uint8_t* prepared) {
  NetPacket p = blank();
  std::memcpy(p.data(), prepared, kNetTypeTable[NET_PEG_ALLOCATION].size);
  const NetHeader h = net_header_of(prepared);
  net_send_packet(NET_PEG_ALLOCATION, DELIVER_CLIENT_NODE, net_game_id, h.destination, p,
                  line("S006", "Server sending peg"));
}

void net_send_request_peg_info(int peg) {
  NetPacket p = blank();
  put_i16(p, kNetPayload, int16_t(peg));
  net_send_packet(NET_REQUEST_PEG_INFO, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S007", "Client requesting peg info on peg ") + std::to_string(peg));
}

// There are three cases. This PC's own peg is answered from the member record and the tackle. A
// peg found among the competitors is answered from its entry. Any other peg gets the placeholder
// name "Unknown network angler" with depth 12 and the other fields left zero.
void net_send_peg_info(const uint8_t* request) {
  NetPacket p = blank();
  NetPegInfo info{};
  const int peg = peg_of(request);
  info.peg = int16_t(peg);
  if (peg == net_own_peg()) {
    const MemberRecord& m = member();
    net_put_text(info.name, m.name);
    info.level = uint8_t(m.level & 0xFF);
    info.human = 1;
    std::memcpy(info.node, net_own_node, 6);
    info.style = uint8_t(settings_checked_fishing_style());
    info.depth = uint8_t(tackle_selection.float_depth & 0xFF);
    net_put_text(info.bait_ref, hook_bait_ref());
  } else if (const PegAnglerState* c = angler_find_by_peg(competitors(), peg)) {
    // The competitor's name field may fill its array with no terminator. At most sizeof bytes are
    // copied into a buffer one byte longer, so net_put_text always sees a terminated string.
    char name[sizeof c->name + 1] = {};
    std::memcpy(name, c->name, strnlen(c->name, sizeof c->name));
    net_put_text(info.name, name);
    info.human = c->human;
    std::memcpy(info.node, c->node, 6);
    info.level = c->level;
    info.style = c->method;
    info.depth = c->depth;
    net_put_text(info.bait_ref, c->bait ? c->bait->Ref : "");
  } else {
    net_put_text(info.name, "Unknown network angler");
    info.depth = 12;
  }
  net_put_payload(p, info);
  net_send_packet(NET_PEG_INFO, DELIVER_GAME_CLIENTS, net_game_id, nullptr, p,
                  line("S008", "Server sending info on peg ") + std::to_string(peg));
}

// The node is passed on only for DELIVER_CLIENT_NODE and DELIVER_NODE. For every other delivery
// nullptr is sent, so the caller's node is then ignored.
void net_send_message(const char* text, int peg, uint16_t delivery, const uint8_t* node) {
  NetPacket p = blank();
  NetMessage m{};
  m.peg = int16_t(peg);
  net_put_text(m.text, text);
  net_put_payload(p, m);
  const bool addressed = delivery == DELIVER_CLIENT_NODE || delivery == DELIVER_NODE;
  net_send_packet(NET_MESSAGE, delivery, net_game_id, addressed ? node : nullptr, p, line("S009", "Sending message"));
}

void net_send_request_time() {
  NetPacket p = blank();
  net_send_packet(NET_REQUEST_TIME, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S010", "Request to server for match duration"));
}

// Returns -1 outside a session, so a requester can tell "not fishing" apart from 0 seconds
// elapsed.
int32_t net_session_seconds() { return net_in_session() ? session_elapsed_seconds() : -1; }

void net_send_time_gone(const uint8_t* request) {
  NetPacket p = blank();
  put_i32(p, kNetPayload, net_session_seconds());
  net_send_packet(NET_TIME_GONE, DELIVER_NODE, net_game_id, sender_of(request), p,
                  line("S011", "Sending time gone since start of match"));
}

void net_send_angling_event(int delivery, const AnglingEvent& event) {
  NetPacket p = blank();
  NetAnglingEvent e{};
  e.kind = event.kind;
  e.peg = event.peg;
  e.style = event.style;
  e.depth = event.depth;
  // Copying at most size-1 bytes into the zeroed struct leaves the last byte 0. Longer refs are
  // cut, and bait_ref and species always stay terminated.
  std::memcpy(e.bait_ref, event.bait_ref, strnlen(event.bait_ref, sizeof e.bait_ref - 1));
  std::memcpy(e.species, event.species_ref, strnlen(event.species_ref, sizeof e.species - 1));
  e.weight = event.weight;
  e.x = event.x;
  e.y = event.y;
  net_put_payload(p, e);
  net_send_packet(NET_ANGLING_EVENT, uint16_t(delivery), net_game_id, nullptr, p, line("S012", "Angling event "));
}

void net_send_match_start() {
  // A new match: each seated player may leave, acknowledge and finish once again.
  std::memset(net_peers.said_once, 0, sizeof net_peers.said_once);
  // statuses_fetched is cleared too, so each peg's player may again ask for the last peg's status
  // after the new match.
  std::memset(net_peers.statuses_fetched, 0, sizeof net_peers.statuses_fetched);
  NetPacket p = blank();
  net_send_packet(NET_MATCH_START, DELIVER_GAME_CLIENTS, net_game_id, nullptr, p, line("S013", "Match is starting"));
}

void net_send_request_peg_status(int peg) {
  NetPacket p = blank();
  put_i16(p, kNetPayload, int16_t(peg));
  net_send_packet(NET_REQUEST_PEG_STATUS, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S014", "Client requesting info on peg ") + std::to_string(peg));
}

// A peg that is neither this PC's own nor in the competitor list gets a reply with only the peg
// set and every figure zero. The reply goes back to the requester alone.
void net_send_peg_status(const uint8_t* request) {
  NetPacket p = blank();
  NetPegStatus st{};
  const int peg = peg_of(request);
  st.peg = int16_t(peg);
  if (peg == net_own_peg()) {
    st.match_fish = session_state.session_fish_count;
    st.match_weight = session_state.session_catch_weight;
    st.style = uint8_t(settings_checked_fishing_style());
    st.depth = uint8_t(tackle_selection.float_depth & 0xFF);
    net_put_text(st.bait_ref, hook_bait_ref());
    st.biggest = tackle_selection.session_biggest_fish;
    st.fish_all = session_state.session_landed_count;
    st.weight_all = session_state.session_landed_weight;
  } else if (const PegAnglerState* c = angler_find_by_peg(competitors(), peg)) {
    st.match_fish = c->match_fish;
    st.match_weight = c->match_weight;
    st.style = c->method;
    st.depth = c->depth;
    net_put_text(st.bait_ref, c->bait ? c->bait->Ref : "");
    st.biggest = c->best_fish;
    st.fish_all = c->fish_count;
    st.weight_all = c->total_weight;
  }
  net_put_payload(p, st);
  net_send_packet(NET_PEG_STATUS, DELIVER_NODE, net_game_id, sender_of(request), p,
                  line("S015", "Server sending info on peg ") + std::to_string(peg));
}

void net_send_match_end() {
  NetPacket p = blank();
  net_send_packet(NET_MATCH_END, DELIVER_GAME_CLIENTS, net_game_id, nullptr, p, line("S016", "Server ending the match"));
}

// Carries this PC's own peg, narrowed to 16 bits, as do the client closing and finished packets.
void net_send_end_ack() {
  NetPacket p = blank();
  put_i16(p, kNetPayload, int16_t(net_own_peg()));
  net_send_packet(NET_END_ACK, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S017", "Client acknowledges server ending match"));
}

void net_send_client_finished() {
  NetPacket p = blank();
  put_i16(p, kNetPayload, int16_t(net_own_peg()));
  net_send_packet(NET_CLIENT_FINISHED, DELIVER_GAME_SERVER, net_game_id, nullptr, p,
                  line("S018", "Client now finished fishing"));
}

void net_send_all_finished() {
  NetPacket p = blank();
  net_send_packet(NET_ALL_FINISHED, DELIVER_GAME_CLIENTS, net_game_id, nullptr, p,
                  line("S019", "Server informs all clients that all fishermen have finished"));
}

// The ref comes from the type passed in, while the figures come from today's weather. Cloud, rain
// and sun are narrowed to a byte and the wind components to 16 bits.
void net_send_weather(int type) {
  NetPacket p = blank();
  NetWeatherChange w{};
  const WeatherState& t = game_settings.todays_weather;
  w.type = uint8_t(type);
  net_put_text(w.ref, weather_type_ref(type).c_str());
  w.temperature = t.temperature;
  w.cloud = uint8_t(t.cloud);
  w.rain = uint8_t(t.rain);
  w.sun = uint8_t(t.sun);
  w.wind_x = int16_t(t.wind_x);
  w.wind_y = int16_t(t.wind_y);
  net_put_payload(p, w);
  net_send_packet(NET_WEATHER, DELIVER_GAME_CLIENTS, net_game_id, nullptr, p,
                  line("S020", "Server sending weather change information"));
}
