/*
 * Turns each received packet into changes to the shared match state. net_handlers maps the packet
 * types S000 to S020 to one function each. Every handler logs the packet and reads the shared
 * receive buffer; many set an entry of net_received_values for waiting code to poll, and some
 * answer through the net_send functions. Competitors are kept in the list for the current match
 * kind in game_settings and are found by peg. net_build_match_info and net_apply_match_info are
 * the two ends of setting up a match: the server packs its settings by name, and a client checks
 * each name against its own files before changing anything.
 */
#include "net/net_handlers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/files.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/ipx.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/startup_options.h"
#include "net/net_hooks.h"
#include "net/net_io.h"
#include "net/net_link.h"
#include "net/net_send.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

constexpr const char* kMessageSound = "sounds/message.wav";
constexpr int kMaxOpenMessages = 4;

// Builds the log line: type is the S code, text a short description.
std::string received(const char* type, const char* text) { return std::string("RECIEVE PACKET 0000") + type + " - " + text; }

// The checked match kind indexes every per-kind array in game_settings, so competitors() follows a
// kind change made by net_apply_match_info.
int kind() { return settings_checked_match_kind(); }
// Returns a reference so that a new record can replace the list pointer.
PegAnglerState*& competitors() { return game_settings.competitor_lists[kind()]; }

// Frees a match kind's competitor list and has its conditions drawn again.
void drop_field(int k) {
  angler_free_list(game_settings.competitor_lists[k]);
  game_settings.competitor_lists[k] = nullptr;
  game_settings.conditions_drawn[k] = 0;
}

// Text fields in packets and records need not end in a zero byte; strnlen stops at n, so a full
// field yields all n characters.
std::string text_of(const char* field, size_t n) { return std::string(field, strnlen(field, n)); }

// The strip's " joins the match" and the like, for a competitor of the session.
void status(const PegAnglerState* c, const char* what) {
  if (net_in_session() && session_state.status_lines_on) angler_status_line(c, what, 5);
}

// Leaves the game, as a client whose server left or a PC going stand-alone.
void leave_game() {
  // Clears the game id and both role flags, closes the IPX socket and resets the protocol, then
  // flags the link screen for a redraw.
  net_game_id = 0;
  net_server_flag = 0;
  net_active_flag = 0;
  ipx_close_socket(ipx_socket_number);
  mouse_poll_hook = nullptr;
  net_reset_protocol();
  net_link_redraw = 1;
}

void on_request_game_id(int) {
  net_log(received("S000", "Check game id"));
  // Answers only when the probed id equals this PC's own, that is, when the id is already in use
  // here. The reply reuses the received packet.
  if (uint32_t(net_i32_at(net_receive_buffer, kNetPayload)) == net_game_id) net_send_game_id(net_receive_buffer);
}

void on_game_id(int) {
  net_log(received("S001", "Game id conflicting"));
  // Records which node reported the id as taken, for the code waiting on NET_GAME_ID_REPLY.
  net_received_values[NET_GAME_ID_REPLY] = 1;
  std::memcpy(net_peers.answer_node, net_header_of(net_receive_buffer).sender, 6);
  net_peers.answer_seen = true;
}

void on_server_closing(int) {
  net_log(received("S002", "Server leaving match"));
  // Closings from other games are ignored, and a server ignores every closing.
  if (net_header_of(net_receive_buffer).game_id != net_game_id || net_server_flag) return;
  // The role change is flagged even when only the leave is marked.
  net_role_changed = 1;
  if (session_results_pending) {
    // The match's results still read the field: only the leave is marked.
    net_game_id = 0;
    return;
  }
  sfx_play(kMessageSound);
  {
    // The notice needs a visible pointer, so a hidden pointer is shown for the page only and then
    // hidden again.
    const bool hidden = cursor_visible == 0;
    if (hidden) mouse_show();
    page_view(0, 0, "gsn/srvgone.gsn", DRAW_SCREEN);
    if (hidden) mouse_hide();
  }
  // Outside a session the field belongs to a match still being set up. It is dropped and the
  // conditions are redrawn, with a busy cursor in the meantime.
  if (!net_in_session()) {
    cursor_set("busy");
    drop_field(kind());
    if (net_screen_hooks.draw_conditions) net_screen_hooks.draw_conditions();
    net_link_redraw = 1;
    cursor_set("mscur1");
  }
  sfx_free(kMessageSound);
  leave_game();
}

void on_client_closing(int) {
  // The peg is read first, before any call can reach the receive buffer.
  const int peg = net_i16_at(net_receive_buffer, kNetPayload);
  net_log(received("S003", "Client leaving match"));
  // While results are pending the field is left untouched.
  if (session_results_pending) return;
  // The leaving angler's peg goes back to a computer angler; an unknown peg changes nothing.
  if (PegAnglerState* c = angler_find_by_peg(competitors(), peg)) angler_reset_to_computer(c);
  net_link_redraw = 1;
  // The request is copied before sending, like every answer here, because a nested receive
  // overwrites net_receive_buffer. The copy is sent on as a peg-info answer, so the peg's new
  // state goes out.
  NetPacket request{};
  std::memcpy(request.data(), net_receive_buffer, kNetPacketSize);
  net_send_peg_info(request.data());
}

void on_request_server(int) {
  net_log(received("S004", "Here's my game id"));
  NetPacket request{};
  std::memcpy(request.data(), net_receive_buffer, kNetPacketSize);
  // The id is written in host byte order at the start of the payload.
  const uint32_t id = net_game_id;
  std::memcpy(request.data() + kNetPayload, &id, sizeof id);
  net_send_game_id(request.data());
}

void on_request_peg(int) {
  net_log(received("S005", "Peg allocation"));
  // Everything is read before anything polls: a nested receive overwrites the buffer.
  const NetHeader h = net_header_of(net_receive_buffer);
  const auto r = net_payload_of<NetPegRequest>(net_receive_buffer);
  NetPacket answer{};
  net_build_match_info(answer);
  // A seat is offered only when a computer angler can give way. With none, peg stays 0, which the
  // client reads as a refusal.
  int computers = 0;
  for (const PegAnglerState* c = competitors(); c; c = c->next) computers += c->human ? 0 : 1;
  int peg = 0;
  if (computers > 0) {
    SeatRequest seat;
    std::memcpy(seat.name, r.name, sizeof seat.name);
    std::memcpy(seat.node, h.sender, 6);
    seat.level = r.level;
    seat.method = r.style;
    seat.depth = r.depth;
    std::memcpy(seat.bait_ref, r.bait_ref, sizeof seat.bait_ref);
    peg = angler_seat_network_player(seat);
    // Pegs 1 to 99 index said_once; the seated player's entry is cleared.
    if (peg >= 1 && peg <= 99) net_peers.said_once[peg] = 0;
    // Only a positive peg is announced on the status strip.
    if (peg > 0)
      if (const PegAnglerState* c = angler_find_by_peg(competitors(), peg)) status(c, " joins the match");
    net_link_redraw = 1;
  }
  // The built info is read back, given the peg and written again, so the payload carries the
  // server's settings plus the seat.
  auto info = net_payload_of<NetMatchInfo>(answer.data());
  info.peg = int16_t(peg);
  net_put_payload(answer, info);
  // A fresh header addressed to the requester, carrying this game's id, overwrites the start of
  // the packet.
  NetHeader out{};
  out.game_id = net_game_id;
  std::memcpy(out.destination, h.sender, 6);
  std::memcpy(answer.data(), &out, sizeof out);
  net_send_peg_allocation(answer.data());
}

void on_peg_allocation(int) {
  net_log(received("S006", "I have match information"));
  // The wait ends on any allocation, refusals included.
  net_peers.peg_request_waiting = false;
  const auto info = net_payload_of<NetMatchInfo>(net_receive_buffer);
  // Peg 0 is the server's refusal, reported to the waiting code as 1.
  if (info.peg == 0) {
    net_received_values[NET_PEG_ALLOCATION] = 1;
    return;
  }
  // The kind is read before applying, because the match info may switch it.
  const int kept = kind();
  const int32_t check = net_apply_match_info(net_receive_buffer);
  // A refusal code is passed on unchanged; nothing has been applied.
  if (check != MATCH_INFO_OK) {
    net_received_values[NET_PEG_ALLOCATION] = check;
    return;
  }
  // 2 means a seat was granted, and the game id becomes the server's.
  net_received_values[NET_PEG_ALLOCATION] = 2;
  net_game_id = net_header_of(net_receive_buffer).game_id;
  // The lists of both the old and the new kind are dropped and their conditions marked as not
  // drawn, so each is built again for the match just joined.
  drop_field(kept);
  drop_field(kind());
}

void on_request_peg_info(int) {
  net_log(received("S007", "Request for peg ") + std::to_string(net_i16_at(net_receive_buffer, kNetPayload)));
  NetPacket request{};
  std::memcpy(request.data(), net_receive_buffer, kNetPacketSize);
  net_send_peg_info(request.data());
}

void on_peg_info(int) {
  const auto info = net_payload_of<NetPegInfo>(net_receive_buffer);
  net_log(received("S008", "I have info on peg ") + std::to_string(info.peg));
  // The peg is reported even when the info concerns this PC's own angler, which is then left
  // unchanged.
  net_received_values[NET_PEG_INFO] = info.peg;
  if (info.peg == net_own_peg()) return;
  const std::string name = text_of(info.name, sizeof info.name);
  PegAnglerState* c = angler_find_by_peg(competitors(), info.peg);
  // An unknown peg gets a new record with zeroed scores, which replaces the list pointer. If no
  // record can be made, the packet is dropped.
  if (!c) {
    c = angler_new(competitors());
    if (!c) return;
    competitors() = c;
    c->peg = info.peg;
    net_put_text(c->name, name.c_str());
    c->match_fish = c->match_weight = 0;
    c->best_fish = c->fish_count = 0;
    c->total_weight = 0;
    net_link_redraw = 1;
  } else if (name != text_of(c->name, sizeof c->name)) {
    net_put_text(c->name, name.c_str());
    c->peg = info.peg;
    status(c, " joins the match");
    net_link_redraw = 1;
  }
  // New or known, the record's venue, tactics, level, human flag and node are refreshed from every
  // info.
  c->venue = game_settings.match_venue[kind()];
  c->method = info.style;
  c->depth = info.depth;
  c->bait = bait_find_by_ref(text_of(info.bait_ref, sizeof info.bait_ref).c_str());
  c->level = info.level;
  c->human = info.human;
  std::memcpy(c->node, info.node, 6);
}

void on_message(int) {
  net_log(received("S009", "Got a message"));
  // When four message boxes are already open, the message is dropped unseen.
  if (net_open_messages >= kMaxOpenMessages) return;
  const auto m = net_payload_of<NetMessage>(net_receive_buffer);
  const std::string text = text_of(m.text, sizeof m.text);
  const PegAnglerState* sender = angler_find_by_peg(competitors(), m.peg);
  const std::string name = sender ? text_of(sender->name, sizeof sender->name) : "";
  ++net_open_messages;
  sfx_play(kMessageSound);
  // The pointer is shown for the OK button, and it is hidden again afterwards only if it was
  // hidden before.
  const bool hidden = cursor_visible == 0;
  mouse_show();
  // page_draw returns the screen area saved under the box. If it fails, nothing is shown or waited
  // for, but the count and the sound are still undone.
  if (ScreenBlock* saved = page_draw(0, 0, "gsn/netmsgin.gsn", DRAW_SCREEN)) {
    {
      PointerHidden pointer;
      font_select("sys10b");
      font_draw_text(257, 199, GFX_WHITE, 1, DRAW_SCREEN, name.c_str());
      font_select("sys13");
      font_draw_text(184, 224, GFX_WHITE, 1, DRAW_SCREEN, text.c_str());
    }
    // Waits for the left button to go down inside the OK box; platform_idle runs between polls.
    while (true) {
      mouse_poll();
      if (mouse_left_down && mouse_inside_box(280, 254, 350, 272)) {
        mouse_button_press(280, 254, 350, 272, 0x739C, 0x318C);
        break;
      }
      platform_idle();
    }
    // The saved area is put back where it was and freed.
    screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  }
  --net_open_messages;
  if (hidden) mouse_hide();
  sfx_free(kMessageSound);
}

void on_request_time(int) {
  net_log(received("S010", "Got request for match dur"));
  NetPacket request{};
  std::memcpy(request.data(), net_receive_buffer, kNetPacketSize);
  net_send_time_gone(request.data());
}

void on_time_gone(int) {
  net_log(received("S011", "Got length match has been going"));
  // The server's elapsed match time, kept for the code waiting on NET_TIME_GONE.
  net_time_gone = net_i32_at(net_receive_buffer, kNetPayload);
  net_received_values[NET_TIME_GONE] = 1;
}

void on_angling_event(int) {
  const auto e = net_payload_of<NetAnglingEvent>(net_receive_buffer);
  static const char* const kWhat[] = {"", "Casting", "Changing tactics", "Caught fish"};
  // A kind outside 1 to 3 logs an empty description rather than reading past the table.
  net_log(received("S012", kWhat[e.kind >= 1 && e.kind <= 3 ? e.kind : 0]));
  net_received_values[NET_ANGLING_EVENT] = 1;
  // The arrival is recorded first. The event is then applied only inside a session and only to
  // other PCs' anglers.
  if (!net_in_session() || e.peg == net_own_peg()) return;
  PegAnglerState* c = angler_find_by_peg(competitors(), e.peg);
  if (!c) return;
  if (e.kind == EVENT_CASTING) {
    status(c, " casts out");
  } else if (e.kind == EVENT_CHANGING_TACTICS) {
    c->method = e.style;
    c->depth = e.depth;
    c->bait = bait_find_by_ref(text_of(e.bait_ref, sizeof e.bait_ref).c_str());
    status(c, " changes tactics");
  } else if (e.kind == EVENT_CAUGHT_FISH) {
    const std::string ref = text_of(e.species, sizeof e.species);
    SpeciesRecord* s = species_find_by_ref(species_catalogue, ref.c_str());
    if (s) net_record_remote_catch(c, s, net_receive_buffer);
    // A species not in the catalogue is not booked, but it still gets a catch line under its raw
    // ref.
    if (net_in_session() && session_state.status_lines_on)
      angler_catch_line(c, s && !s->NAME.empty() ? s->NAME.c_str() : ref.c_str(), e.weight);
  }
}

void on_match_start(int) {
  net_log(received("S013", "The server is starting the match"));
  net_match_started = 1;
  net_received_values[NET_MATCH_START] = 1;
}

void on_request_peg_status(int) {
  net_log(received("S014", "Request for peg status "));
  {
    const NetHeader h = net_header_of(net_receive_buffer);
    const int peg = net_i16_at(net_receive_buffer, kNetPayload);
    // The venue's peg count, clamped to 0 to 99, is taken as the last peg. When a human
    // competitor's node asks for that peg, that competitor's statuses are marked as fetched.
    const int last = std::clamp(venue_peg_count(game_settings.match_venue[kind()]), 0, 99);
    for (PegAnglerState* c = competitors(); c; c = c->next)
      if (peg == last && c->human && net_same_node(c->node, h.sender) && c->peg >= 1 && c->peg <= 99)
        net_peers.statuses_fetched[c->peg] = 1;
  }
  NetPacket request{};
  std::memcpy(request.data(), net_receive_buffer, kNetPacketSize);
  net_send_peg_status(request.data());
}

void on_peg_status(int) {
  const auto st = net_payload_of<NetPegStatus>(net_receive_buffer);
  net_log(received("S015", "I have peg status for peg ") + std::to_string(st.peg));
  // The peg is reported even when no competitor here has it.
  net_received_values[NET_PEG_STATUS] = st.peg;
  PegAnglerState* c = angler_find_by_peg(competitors(), st.peg);
  if (!c) return;
  c->match_fish = st.match_fish;
  c->match_weight = st.match_weight;
  c->method = st.style;
  c->depth = st.depth;
  c->bait = bait_find_by_ref(text_of(st.bait_ref, sizeof st.bait_ref).c_str());
  c->best_fish = st.biggest;
  // Only the low 16 bits of the all-time fish count fit the record.
  c->fish_count = int16_t(st.fish_all & 0xFFFF);
  c->total_weight = st.weight_all;
}

void on_match_end(int) {
  net_log(received("S016", "Server has stopped match"));
  net_match_ended = 1;
  net_received_values[NET_MATCH_END] = 1;
  // The end is acknowledged at once.
  net_send_end_ack();
}

void on_end_ack(int) {
  net_log(received("S017", "Client has acknowledged end on peg ") +
          std::to_string(net_i16_at(net_receive_buffer, kNetPayload)));
  // Goes up on each acknowledgement and down on each client's finish.
  ++net_clients_fishing;
  net_received_values[NET_END_ACK] = 1;
}

void on_client_finished(int) {
  net_log(received("S018", "Client has finished on peg ") + std::to_string(net_i16_at(net_receive_buffer, kNetPayload)));
  --net_clients_fishing;
  net_received_values[NET_CLIENT_FINISHED] = 1;
}

void on_all_finished(int) {
  net_log(received("S019", "Server says 'All anglers have finished'"));
  net_received_values[NET_ALL_FINISHED] = 1;
  net_all_finished = 1;
}

void on_weather(int) {
  net_log(received("S020", "The weather has changed"));
  const auto w = net_payload_of<NetWeatherChange>(net_receive_buffer);
  WeatherState& t = game_settings.todays_weather;
  // Every field of today's weather is overwritten straight from the packet, with no checks.
  t.type = w.type;
  t.temperature = w.temperature;
  t.cloud = w.cloud;
  t.rain = w.rain;
  t.sun = w.sun;
  t.wind_x = w.wind_x;
  t.wind_y = w.wind_y;
  // The session redraws its catch line for entries 1-3: every change is shown.
  net_received_values[NET_WEATHER] = 1;
  net_weather_received = 1;
}

// The n-th entry's REF of a numbered section, "[None]" past the last.
bool walk_refs(const char* section, int first, const char* file, const std::string& wanted, int& found) {
  // Reads the REF of entries first, first + 1 and so on, at most 1000 of them. A match found
  // case-insensitively stores its number in found; a "[None]" entry, which is also the default,
  // ends the search with false. For example, wanted "X" at entry 3 with first 0 sets found to 3.
  for (int n = first; n < first + 1000; ++n) {
    const std::string ref = ini_read_numbered(section, "REF", n, "[None]", file);
    if (host::iequals(ref, "[None]")) return false;
    if (host::iequals(ref, wanted)) {
      found = n;
      return true;
    }
  }
  return false;
}

}  // namespace

// Indexed by packet type, so entry n must handle S0nn and the order must follow the type numbers.
const NetHandler net_handlers[kNetTypes] = {
    on_request_game_id, on_game_id,        on_server_closing, on_client_closing,     on_request_server,
    on_request_peg,     on_peg_allocation, on_request_peg_info, on_peg_info,         on_message,
    on_request_time,    on_time_gone,      on_angling_event,  on_match_start,        on_request_peg_status,
    on_peg_status,      on_match_end,      on_end_ack,        on_client_finished,    on_all_finished,
    on_weather,
};

// Sends references by name rather than by index, so each client can look them up in its own files.
void net_build_match_info(NetPacket& packet) {
  NetMatchInfo m{};
  const GameSettings& g = game_settings;
  const int k = kind();
  m.kind = uint8_t(k);
  net_put_text(m.venue_ref, venue_get_key(g.match_venue[k], "Ref", "<None>").c_str());
  // No seat is in the packet until on_request_peg sets one.
  m.peg = 0;
  m.month = g.match_month[k];
  m.duration = g.match_duration[k];
  m.start_hour = g.match_start_hour[k];
  const WeatherState& w = g.todays_weather;
  net_put_text(m.weather_ref, weather_type_ref(w.type).c_str());
  m.temperature = w.temperature;
  m.cloud = w.cloud;
  m.rain = w.rain;
  m.sun = w.sun;
  m.wind_x = w.wind_x;
  m.wind_y = w.wind_y;
  net_put_text(m.tournament_ref,
               venue_get_tournament_key(g.match_venue[k], g.tournament_number, "Ref", "<None>").c_str());
  const SpeciesRecord* s = species_at_index(species_catalogue, g.specimen_species);
  // "ROACH" is sent when the specimen index names no species.
  net_put_text(m.species, s ? s->REF : "ROACH");
  net_put_payload(packet, m);
}

int32_t net_apply_match_info(const uint8_t* packet) {
  const auto m = net_payload_of<NetMatchInfo>(packet);
  const std::string venue_ref = text_of(m.venue_ref, sizeof m.venue_ref);
  const std::string tournament_ref = text_of(m.tournament_ref, sizeof m.tournament_ref);
  const std::string weather_ref = text_of(m.weather_ref, sizeof m.weather_ref);
  const std::string species_ref = text_of(m.species, sizeof m.species);
  // Stores the ref that failed, for the refusal message, and returns the code.
  auto refuse = [](int32_t code, const std::string& ref) {
    net_put_text(net_refused_ref, ref.c_str());
    return code;
  };
  int venue = -1;
  if (!walk_refs("venue", 0, VENUES_FILE, venue_ref, venue)) return refuse(MATCH_INFO_NO_VENUE, venue_ref);
  // A peg beyond the venue's pegs is refused with an empty name.
  if (venue_peg_count(venue) < m.peg) return refuse(MATCH_INFO_NO_PEG, "");
  int tournament = -1;
  // A specimen match always needs its species; a tournament needs one when its FISH key is
  // anything other than ALL.
  bool species_needed = m.kind == MATCH_SPECIMEN;
  if (m.kind == MATCH_TOURNAMENT) {
    const std::string file = venue_get_key(venue, "tourn", "<None>");
    // Tournament entries are numbered from 1, venues and weather from 0.
    if (!walk_refs("tourn", 1, file.c_str(), tournament_ref, tournament))
      return refuse(MATCH_INFO_NO_TOURNAMENT, tournament_ref);
    if (!host::iequals(venue_get_tournament_key(venue, tournament, "FISH", "ALL"), "ALL")) species_needed = true;
  }
  int weather = -1;
  if (!walk_refs("Weather", 0, "inf/weather.ini", weather_ref, weather)) return refuse(MATCH_INFO_NO_WEATHER, weather_ref);
  int species = -1;
  if (species_needed) {
    species = species_index_of(species_catalogue, species_ref.c_str());
    if (species < 0) return refuse(MATCH_INFO_NO_SPECIES, species_ref);
  }
  // Reached only after every check has passed, so a refusal leaves the settings unchanged.
  GameSettings& g = game_settings;
  const int k = m.kind;
  g.match_kind = uint8_t(k);
  g.match_venue[k] = int16_t(venue);
  g.match_peg[k] = m.peg;
  g.match_month[k] = m.month;
  g.match_duration[k] = m.duration;
  g.match_start_hour[k] = m.start_hour;
  WeatherState& w = g.todays_weather;
  w.type = int16_t(weather);
  w.temperature = m.temperature;
  w.cloud = m.cloud;
  w.rain = m.rain;
  w.sun = m.sun;
  w.wind_x = m.wind_x;
  w.wind_y = m.wind_y;
  // Tournament and species are set only when they were looked up.
  if (tournament >= 0) g.tournament_number = int16_t(tournament);
  if (species >= 0) g.specimen_species = int16_t(species);
  return MATCH_INFO_OK;
}

void net_record_remote_catch(PegAnglerState* c, SpeciesRecord* s, const uint8_t* packet) {
  const auto e = net_payload_of<NetAnglingEvent>(packet);
  // The event's bait is the one the fish took.
  if (const BaitRecord* b = bait_find_by_ref(text_of(e.bait_ref, sizeof e.bait_ref).c_str())) c->bait = b;
  angler_book_catch(c, s, e.weight, e.x, e.y, true);
}
