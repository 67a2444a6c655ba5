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

namespace {

constexpr int kEscape = 27;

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

bool net_server() { return net_active_flag && net_game_id != 0 && net_server_flag; }
bool net_client() { return net_active_flag && net_game_id != 0 && !net_server_flag; }

void session_client_wait_all_finished() {
  with_page("gsn/netmcend.gsn", [] {
    net_send_client_finished();
    while (!net_all_finished) {
      mouse_poll();
      if (escape_pressed()) break;
      platform_idle();
    }
  });
}

void session_server_end_of_match() { with_page("gsn/netmsend.gsn", [] { session_wait_network_result(); }); }

void session_wait_network_result() {
  net_clients_fishing = 0;
  kbd_flush();
  net_send_match_end();
  for (int tick = 0; tick < 1000; ++tick) poll_one_tick();
  while (net_clients_fishing > 0) {
    mouse_poll();
    if (escape_pressed()) break;
    platform_idle();
  }
  net_send_all_finished();
}

void session_send_network_result() {
  if (net_game_id != 0) {
    if (net_server_flag) {
      net_send_server_closing();
      game_settings.conditions_drawn[settings_checked_match_kind()] = 0;
    } else {
      net_send_client_closing();
    }
    net_game_id = 0;
    net_server_flag = 0;
  }
  mouse_poll_hook = nullptr;
  net_active_flag = 0;
  ipx_close_socket(ipx_socket_number);
}
