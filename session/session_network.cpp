/*
 * Holds the network flags and the hook table, and wraps each hook so that a null entry does
 * nothing; request_time_gone then answers -1. The player's events carry the peg, the style, the
 * float depth and the bait, and are sent only while a game with an id is active. At a match's end,
 * a client sends its finished message and polls under a page until everyone has finished or Esc is
 * pressed. The server sends the match end, polls for 1000 ticks, waits for net_clients_fishing to
 * reach 0, sends all finished and serves peg statuses. session_send_network_result then leaves the
 * game, clears the flags and the mouse poll hook, and closes the IPX socket.
 */
#include "session/session_network.h"

#include "lib/game_settings.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "world/angling_event.h"
#include "world/bait.h"
#include "world/species.h"

#include <cstring>
#include "lib/ipx.h"

namespace {

constexpr int kEscape = 27;
constexpr int kServeStatusTicks = 2000;

// Drains waiting keys until it finds an unextended Esc. Keys before the Esc are lost, and keys
// after it stay waiting.
bool escape_pressed() {
  while (kbd_key_waiting()) {
    const KeyStroke key = kbd_read_stroke();
    if (!key.extended && key.code == kEscape) return true;
  }
  return false;
}

// Shows a page, runs the wait, puts back what the page covered.
template <typename Wait>
void with_page(const char* path, Wait wait) {
  // The returned block is what the page covered; null leaves nothing to restore.
  ScreenBlock* saved = page_draw(0, 0, path, DRAW_SCREEN);
  wait();
  if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
}

// One game-timer tick, polling the mouse (and so the network) all the while.
void poll_one_tick() {
  timer_countdown_start();
  do {
    mouse_poll();
    platform_idle();
  } while (timer_countdown_expired(1) == 0);
}

}  // namespace

uint8_t net_active_flag = 0;
uint8_t net_server_flag = 0;
uint32_t net_game_id = 0;
uint8_t net_match_started = 0;
uint8_t session_results_pending = 0;
SessionNetHooks session_net_hooks;

namespace {

// The player's event with its peg, and (but for a cast) the tackle: style, the float
// depth's low byte and the hook bait's Ref.
AnglingEvent player_event(AnglingEventKind kind) {
  AnglingEvent e;
  e.kind = kind;
  // The peg of the current match kind.
  e.peg = game_settings.match_peg[settings_checked_match_kind()];
  if (kind != EVENT_CASTING) {
    e.style = uint8_t(settings_checked_fishing_style());
    // Only the low byte is sent: a depth of 300 goes out as 44.
    e.depth = uint8_t(tackle_selection.float_depth & 0xFF);
    // At most sizeof Ref bytes are copied, with no terminator. A bait index with no record leaves
    // bait_ref as the event was built.
    if (const BaitRecord* b = bait_by_index(tackle_selection.hook_bait))
      std::memcpy(e.bait_ref, b->Ref, strnlen(b->Ref, sizeof b->Ref));
  }
  return e;
}

void send_player_event(const AnglingEvent& e) {
  // The same game test as net_server and net_client, plus the send hook.
  if (net_active_flag && net_game_id != 0 && session_net_hooks.send_angling_event)
    session_net_hooks.send_angling_event(kAnglingEventFromPlayer, e);
}

}  // namespace

int session_net_request_time_gone() {
  return session_net_hooks.request_time_gone ? session_net_hooks.request_time_gone() : -1;
}
void session_net_fetch_peg_status() {
  if (session_net_hooks.fetch_peg_status) session_net_hooks.fetch_peg_status();
}
void session_net_send_match_start() {
  if (session_net_hooks.send_match_start) session_net_hooks.send_match_start();
}
void session_net_send_weather(int type) {
  if (session_net_hooks.send_weather) session_net_hooks.send_weather(type);
}
void session_net_send_client_finished() {
  if (session_net_hooks.send_client_finished) session_net_hooks.send_client_finished();
}
void session_net_send_match_end() {
  if (session_net_hooks.send_match_end) session_net_hooks.send_match_end();
}
void session_net_send_all_finished() {
  if (session_net_hooks.send_all_finished) session_net_hooks.send_all_finished();
}
void session_net_send_casting() { send_player_event(player_event(EVENT_CASTING)); }
void session_net_send_changing_tactics() { send_player_event(player_event(EVENT_CHANGING_TACTICS)); }
void session_net_send_caught_fish(const SpeciesRecord* species, int32_t weight, float x, float y) {
  // A null species sends no event.
  if (!species) return;
  AnglingEvent e = player_event(EVENT_CAUGHT_FISH);
  std::memcpy(e.species_ref, species->REF, strnlen(species->REF, sizeof species->REF));
  e.weight = weight;
  // The coordinates are truncated to int16_t.
  e.x = int16_t(x);
  e.y = int16_t(y);
  send_player_event(e);
}

// Both answer false while the game id is 0, so a standalone PC is neither server nor client.
bool net_server() { return net_active_flag && net_game_id != 0 && net_server_flag; }
bool net_client() { return net_active_flag && net_game_id != 0 && !net_server_flag; }

void session_client_wait_all_finished() {
  with_page("gsn/netmcend.gsn", [] {
    session_net_send_client_finished();
    // Spins until net_all_finished is set; mouse_poll services the network, and Esc gives up the
    // wait.
    while (!net_all_finished) {
      mouse_poll();
      if (escape_pressed()) break;
      platform_idle();
    }
  });
}

void session_server_end_of_match() { with_page("gsn/netmsend.gsn", [] { session_wait_network_result(); }); }

void session_wait_network_result() {
  // The count is zeroed before the match end is sent. The 1000 ticks of polling come before it is
  // first tested, so a count that is still 0 straight after the send does not end the wait at
  // once.
  net_clients_fishing = 0;
  kbd_flush();
  session_net_send_match_end();
  for (int tick = 0; tick < 1000; ++tick) poll_one_tick();
  while (net_clients_fishing > 0) {
    mouse_poll();
    if (escape_pressed()) break;
    platform_idle();
  }
  session_net_send_all_finished();
  // The clients fetch every peg's status now: the server keeps answering until each
  // has asked for the last peg, for kServeStatusTicks at most, or Esc.
  for (int tick = 0; tick < kServeStatusTicks && session_net_hooks.statuses_served; ++tick) {
    if (session_net_hooks.statuses_served() || escape_pressed()) break;
    poll_one_tick();
  }
}

void session_send_network_result() {
  if (net_game_id != 0) {
    if (net_server_flag) {
      if (session_net_hooks.send_server_closing) session_net_hooks.send_server_closing();
      // On the server, the match kind's conditions are marked as not drawn.
      game_settings.conditions_drawn[settings_checked_match_kind()] = 0;
    } else {
      if (session_net_hooks.send_client_closing) session_net_hooks.send_client_closing();
    }
    net_game_id = 0;
    net_server_flag = 0;
  }
  // Cleared so that mouse polling no longer services the network.
  mouse_poll_hook = nullptr;
  net_active_flag = 0;
  ipx_close_socket(ipx_socket_number);
}
