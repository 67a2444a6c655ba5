// The pre-session screen: the road from the menu's "Go fishing !" into the fishing
// session. It makes sure the match kind has its conditions and competitors, shows the
// match preparation panel with a tournament's rule lines, leads to the tackle, the
// forecast and the draw, checks a tournament's rules when the player starts, runs the
// session and goes back to the menu. In the DOS program it is also where a network
// match is left or waited for.
//
// The screen reaches the session, the other screens, the pages and the network through
// one table of calls (presession_layers): the program uses the real ones; the tests
// put recording fakes in their place.
#pragma once

#include <cstdint>

#include "lib/screen.h"

struct PegAnglerState;

struct PreSessionLayers {
  // The whole screen drawn and shown (presession_draw), and one pass of the match
  // preparation panel over the polled mouse (venue_run_match_screen).
  void (*draw_screen)();
  int (*panel_pass)(int form);
  // The entry's field of computer anglers and the kind's random conditions.
  PegAnglerState* (*build_field)(PegAnglerState* old, int player_peg, int venue);
  void (*draw_conditions)();
  // Where the panel's buttons lead: the session, the tackle screen, the forecast, the
  // match draw (DOS) or its draw sheet (Windows).
  void (*session_run)();
  void (*tackle_show)();
  void (*forecast_show)();
  void (*view_draw)();
  // Pages and boxes: the tournament's target-fish notice (page_view), the network
  // leave questions (page_draw, then the YES/NO wait), the refused style's box.
  int (*page_view)(int x, int y, const char* path, DrawTarget target);
  ScreenBlock* (*page_draw)(int x, int y, const char* path, DrawTarget target);
  int (*wait_yes_no)();
  void (*tournament_box)(int x, int y);
  // The network link (DOS).
  void (*net_send_server_closing)();
  void (*net_send_client_closing)();
  int (*net_client_wait_screen)();
  void (*ipx_close_socket)(uint16_t socket);
};

// The calls the screen uses (the real ones unless a test replaced them).
PreSessionLayers& presession_layers();
PreSessionLayers real_presession_layers();

// The screen from the menu; returns after a session or a confirmed leave.
void app_run_match();
// Draws the screen into the back buffer and shows it: the backdrop (black without
// menu pictures or when graphics/draw.pcx is missing), the panel, a tournament's rule
// lines.
void presession_draw();

// Refuses the fishing style the tournament does not allow: a box at x, y on the
// visible screen naming the style, until its Continue button is clicked; then the
// screen is put back.
void msgbox_tournament_tackle(int x, int y);

// Where the pre-session screen shows its boxes and pages.
constexpr int kTournamentBoxX = 170, kTournamentBoxY = 160;
constexpr const char* kTargetFishPage = "gsn/tfishc.gsn";
constexpr const char* kCloseServerPage = "gsn/closesvr.gsn";
constexpr const char* kLeaveGamePage = "gsn/netleave.gsn";
