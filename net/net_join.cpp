/*
 * Runs a client's blocking exchanges with its server, each as a request followed by a tick-bounded
 * poll of net_received_values for the answer's type. That slot is cleared before the request or
 * after each use, so a stale answer is not taken for a new one. A peg request that succeeds
 * fetches every peg's angler before the draw sheet and link window are redrawn. The waiting page
 * loops one tick at a time, sending typed chat to the server, until the match starts, the player
 * cancels or the role changes.
 */
#include "net/net_join.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/startup_options.h"
#include "lib/text_field.h"
#include "net/net_hooks.h"
#include "net/net_io.h"
#include "net/net_link.h"
#include "net/net_packet.h"
#include "net/net_send.h"
#include "net/net_state.h"
#include "session/sound_effects.h"
#include "world/venue.h"

namespace {

constexpr const char* kMessageSound = "sounds/message.wav";
constexpr uint16_t kLight = 0x739C, kShade = 0x318C;
constexpr uint16_t kRed = gfx_rgb(31, 0, 0), kGreen = gfx_rgb(0, 31, 0);
constexpr int32_t kPegRequestTicks = 800;
constexpr int32_t kPegInfoTicks = 500;
constexpr int32_t kPegStatusTicks = 1000;
constexpr int32_t kTimeGoneTicks = 500;

// The wait pages' progress marker: five small columns, the current one red and the
// next one green, moving on every 20th pass.
struct Marker {
  // Top-left of the five columns; column c sits at x + 3c.
  int x, y;
  int column = 0;
  // Repaints the current column red, moves on and wraps after the fifth, then paints the new
  // current column green.
  void step() {
    PointerHidden hidden;
    screen_fill_rect(x + 3 * column, y, x + 3 * column, y + 2, kRed, DRAW_SCREEN);
    column = (column + 1) % 5;
    screen_fill_rect(x + 3 * column, y, x + 3 * column, y + 2, kGreen, DRAW_SCREEN);
  }
};

// One pass of one timer tick: polls until the tick has passed or done() holds.
template <typename Done>
bool tick_pass(Done done) {
  // Polls until the BIOS count has moved by one tick, then asks done() a last time, so an answer
  // arriving on the tick itself still counts.
  const int32_t start = net_ticks_now();
  while (net_ticks_since(start) < 1) {
    if (done()) return true;
    net_wait_pass();
  }
  return done();
}

// The peg count the fetch loops walk: the current match kind's venue, 0..99.
int fetch_pegs() {
  return std::clamp(venue_peg_count(game_settings.match_venue[settings_checked_match_kind()]), 0, 99);
}

void peg_box(const char* text, int peg) {
  PointerHidden hidden;
  gfx_draw_button_face(220, 249, 400, 267, 0x5294, kLight, kShade, DRAW_SCREEN);
  font_draw_text(226, 251, GFX_WHITE, 1, DRAW_SCREEN, (std::string(text) + std::to_string(peg)).c_str());
}

// The fetch page: each peg asked for in turn, its answer waited for.
void fetch_each_peg(bool status) {
  // NETDELAY, in milliseconds between an info request and its wait, is clamped to 0..10000 and
  // defaults to 100. Status fetches never delay.
  const long delay = status ? 0 : std::clamp(fishing_option_number("NETDELAY", "100"), 0L, 10000L);
  ScreenBlock* saved = page_draw(0, 0, "gsn/netpegin.gsn", DRAW_SCREEN);
  const int pegs = fetch_pegs();
  font_select("tm15");
  cursor_set("Busy");
  Marker marker{193, 208};
  const NetMessageType answer = status ? NET_PEG_STATUS : NET_PEG_INFO;
  for (int peg = 1; peg <= pegs && net_active_flag; ++peg) {
    if (status) net_send_request_peg_status(peg);
    else net_send_request_peg_info(peg);
    if (delay > 0) platform_delay_ms(int(delay));
    bool got = false;
    // Each pass lasts one tick, so a peg's answer is waited for at most 500 ticks for info and
    // 1000 for status. Network play going off ends the wait and the peg loop.
    for (int pass = 0; pass < (status ? kPegStatusTicks : kPegInfoTicks) && !got && net_active_flag; ++pass) {
      got = tick_pass([answer] { return net_received_values[answer] != 0; });
      if (pass % 20 == 0) marker.step();
    }
    // A missed info answer draws no box at all; only a missed status shows the error box.
    if (got) peg_box("Received info - peg ", peg);
    else if (status) peg_box("Error on info for peg ", peg);
    // Cleared after each peg so the next peg's wait needs its own answer, not this one.
    net_received_values[answer] = 0;
  }
  cursor_set("mscur1");
  if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
}

// A refusal's page with the name this PC lacks.
void show_refusal(int32_t code) {
  static const char* const kPages[] = {"gsn/netmsg01.gsn", "gsn/netmsg02.gsn", "gsn/netmsg03.gsn",
                                       "gsn/netmsg04.gsn", "gsn/netmsg05.gsn"};
  static const int kRefX[] = {232, 0, 216, 227, 232};
  // Refusal codes -1..-5 pick pages 0..4. For example, -2 gives index 1, whose x of 0 means the
  // page is shown without the name. Any other code shows nothing.
  const int n = int(-code) - 1;
  if (n < 0 || n > 4) return;
  sfx_play(kMessageSound);
  if (ScreenBlock* saved = page_draw(0, 0, kPages[n], DRAW_SCREEN)) {
    if (kRefX[n] != 0) {
      PointerHidden hidden;
      font_select("sys10b");
      font_draw_text(kRefX[n], 218, GFX_WHITE, 1, DRAW_SCREEN, net_refused_ref);
    }
    net_wait_page_button(270, 249, 350, 267);
    screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  }
  sfx_free(kMessageSound);
}

}  // namespace

void net_wait_page_button(int x1, int y1, int x2, int y2) {
  while (true) {
    mouse_poll();
    if (mouse_left_down && mouse_inside_box(x1, y1, x2, y2)) {
      mouse_button_press(x1, y1, x2, y2, kLight, kShade);
      return;
    }
    platform_idle();
  }
}

int net_request_peg() {
  if (!net_active_flag) return 0;
  // While this is set, net_reject_reason lets an S006 allocation through; it is cleared again as
  // soon as the wait ends.
  net_peers.peg_request_waiting = true;
  net_received_values[NET_PEG_ALLOCATION] = 0;
  net_send_request_peg();
  int32_t value = 0;
  net_wait(kPegRequestTicks, [&value] {
    value = net_received_values[NET_PEG_ALLOCATION];
    return value != 0;
  });
  net_peers.peg_request_waiting = false;
  // An answer of 1 shows the decline page, and the peg is not taken.
  if (value == 1) {
    sfx_play(kMessageSound);
    page_view(0, 0, "gsn/svdecln.gsn", DRAW_SCREEN);
    sfx_free(kMessageSound);
    return 0;
  }
  // 2 is the only value that seats this PC. Every peg's angler is fetched before the draw sheet
  // and link window are drawn again.
  if (value == 2) {
    net_fetch_all_pegs();
    if (net_screen_hooks.redraw_draw_sheet) net_screen_hooks.redraw_draw_sheet();
    net_draw_link_window();
    return 1;
  }
  if (value < 0) show_refusal(value);
  return 0;
}

void net_fetch_all_pegs() { fetch_each_peg(false); }
void net_fetch_peg_status() { fetch_each_peg(true); }

int net_request_time_gone() {
  if (!net_active_flag) return -1;
  net_received_values[NET_TIME_GONE] = 0;
  net_send_request_time();
  // -1 is returned both for no answer within 500 ticks and for network play being off.
  const bool answered = net_wait(kTimeGoneTicks, [] { return net_received_values[NET_TIME_GONE] != 0; });
  return answered ? net_time_gone : -1;
}

int net_client_wait_screen() {
  // A match already marked started needs no waiting page.
  if (net_match_started) return 1;
  field_set_text_raw(nullptr, 0);
  ScreenBlock* saved = page_draw(0, 0, "gsn/clwait.gsn", DRAW_SCREEN);
  font_select("sys13");
  field_setup(182, 223, 458, 238, 0, GFX_WHITE, GFX_WHITE);
  field_set_limit(199);
  Marker marker{189, 199};
  int result = -1;
  for (int pass = 0; result < 0; ++pass) {
    // Cleared each pass, so only a role change made by this pass's polling ends the wait.
    net_role_changed = 0;
    // The key is handed to the field only after the tick pass returned with a key waiting. A true
    // result from field_handle_key sends the text like the send button does.
    const bool enter = tick_pass([] { return console_kbhit() != 0 || mouse_left_down != 0 || net_match_started; }) &&
                       console_kbhit() && field_handle_key(DRAW_SCREEN);
    const bool send = enter || (mouse_left_down && mouse_inside_box(350, 254, 420, 272));
    if (send) {
      if (!enter) mouse_button_press(350, 254, 420, 272, kLight, kShade);
      const char* text = field_text();
      // Goes to the game's server under this PC's peg; an empty field sends an empty text. The
      // field is then cleared.
      net_send_message(text ? text : "", net_own_peg(), DELIVER_GAME_SERVER, nullptr);
      field_set_text(nullptr, DRAW_SCREEN, 1);
    }
    if (pass % 20 == 0) marker.step();
    if (mouse_left_down && mouse_inside_box(220, 254, 290, 272)) {
      mouse_button_press(220, 254, 290, 272, kLight, kShade);
      result = 0;
    }
    if (net_role_changed || !net_active_flag) result = 0;
    // Tested last, so a start seen in the same pass as a cancel click or a role change still
    // returns 1.
    if (net_match_started) result = 1;
  }
  field_set_text_raw(nullptr, 0);
  if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  return result;
}
