#include "frontend/presession.h"

#include <cstring>
#include <string>

#include "frontend/sheet_text.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/startup_options.h"
#include "net/net_link.h"
#include "session/session_state.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/match_panel.h"
#include "world/venue.h"

namespace {

constexpr const char* kBackdrop = "graphics/draw.pcx";
int kind() { return settings_checked_match_kind(); }

// Cancel. The DOS program asks before it leaves a network game: a server whether to
// close it, a client whether to leave it (a page that cannot be drawn counts as YES).
// With network play on but in no game there is nothing to ask, and the screen is left
// as from a game. Leaving with network play on ends it. True when the screen is left.
bool confirmed(const char* page) {
  PreSessionLayers& l = presession_layers();
  SavedArea saved(l.page_draw(0, 0, page, DRAW_SCREEN));
  if (!saved) return true;
  const bool yes = l.wait_yes_no() == 1;
  PointerHidden hidden;
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  return yes;
}

bool leave() {
  if (lib::windows_edition() || !net_active_flag) return true;
  PreSessionLayers& l = presession_layers();
  bool done = true;
  if (net_server_flag) {
    done = confirmed(kCloseServerPage);
    if (done) {
      l.net_send_server_closing();
      net_game_id = 0;
      net_server_flag = 0;
    }
  } else if (net_game_id != 0) {
    done = confirmed(kLeaveGamePage);
    if (done) {
      l.net_send_client_closing();
      net_game_id = 0;
    }
  }
  if (!done) return false;
  mouse_poll_hook = nullptr;
  net_active_flag = 0;
  l.ipx_close_socket(ipx_socket_number);
  GameSettings& g = game_settings;
  angler_free_list(g.competitor_lists[kind()]);
  g.competitor_lists[kind()] = nullptr;
  return true;
}

// The member's level for a tournament's session: held to the tournament's cap, and put
// back on every way out of the session (a closed window included).
class CappedLevel {
 public:
  explicit CappedLevel(MemberRecord& member) : member_(member), kept_(member.level) {
    const int cap = angler_level_cap();
    if (member_.level > cap) member_.level = int16_t(cap);
  }
  ~CappedLevel() { member_.level = kept_; }
  CappedLevel(const CappedLevel&) = delete;
  CappedLevel& operator=(const CappedLevel&) = delete;

 private:
  MemberRecord& member_;
  int16_t kept_;
};

void run_session() {
  cursor_set("busy");
  presession_layers().session_run();
  session_state.in_session = 0;
}

enum class Start { KeepPolling, Redraw, Left };

// Go fishing. A network client first waits for its match to start. A tournament's
// target fish that no loaded species has becomes "ALL" (with its notice); a style the
// tournament forbids is refused with its box.
Start start() {
  PreSessionLayers& l = presession_layers();
  if (!lib::windows_edition() && net_active_flag && !net_server_flag && net_game_id > 0 &&
      l.net_client_wait_screen() == 0)
    return Start::KeepPolling;
  if (kind() != MATCH_TOURNAMENT) {
    run_session();
    return Start::Left;
  }
  angler_read_tournament_rules();
  if (angler_settle_tournament_target()) l.page_view(10, 10, kTargetFishPage, DRAW_SCREEN);
  if (!angler_style_allowed(settings_checked_fishing_style())) {
    mouse_hide();
    l.tournament_box(kTournamentBoxX, kTournamentBoxY);
    mouse_show();
    return Start::Redraw;
  }
  CappedLevel level(member_current());
  run_session();
  return Start::Left;
}

}  // namespace

void presession_draw() {
  cursor_set("busy");
  // A missing backdrop leaves black.
  gfx_fill_rect(0, 0, 640, 480, 0, DRAW_BACK);
  if (game_settings.menu_pictures == 1) {
    img_draw(0, 0, 0, kBackdrop, DRAW_BACK);
    img_free(kBackdrop);
  }
  venue_draw_match_screen(DRAW_BACK, PANEL_PRE_SESSION);
  // A tournament's rule lines below the buttons.
  if (kind() == MATCH_TOURNAMENT)
    sheet::draw_rule_lines(panel_current_choice().venue, game_settings.tournament_number, 414, 15);
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
}

void app_run_match() {
  PreSessionLayers& l = presession_layers();
  GameSettings& g = game_settings;
  const bool dos = !lib::windows_edition();
  const int k = kind();
  if (k != MATCH_PRACTICE && !g.competitor_lists[k])
    g.competitor_lists[k] = l.build_field(nullptr, g.match_peg[k], g.match_venue[k]);
  if (dos) {
    net_server_flag = 0;
    net_game_id = 0;
    net_active_flag = 0;
  }
  session_state.in_session = 0;
  l.draw_conditions();
  if (dos) net_match_started = 0;

  bool redraw = true;
  while (true) {
    if (redraw) l.draw_screen();
    redraw = false;
    mouse_poll();
    switch (l.panel_pass(PANEL_PRE_SESSION)) {
      case PANEL_REDRAW:
        redraw = true;
        break;
      case PANEL_CANCEL:
        if (leave()) return;
        redraw = true;
        break;
      case PANEL_TACKLE_BUTTON:
        l.tackle_show();
        redraw = true;
        break;
      case PANEL_WEATHER:
        l.forecast_show();
        redraw = true;
        break;
      case PANEL_VIEW_DRAW:
        l.view_draw();
        redraw = true;
        break;
      case PANEL_GO_FISHING:
        switch (start()) {
          case Start::Left: return;
          case Start::Redraw: redraw = true; break;
          case Start::KeepPolling: break;
        }
        break;
      default:
        platform_idle();
        break;
    }
  }
}
