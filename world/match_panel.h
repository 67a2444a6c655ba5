// The match preparation panel: the block of the pre-session, match settings and
// tackle screens that shows the chosen venue, peg, month, duration and start hour and
// leads to the peg and venue pages, the depth view, the records and the statistics.
// The screen that runs it polls the mouse, passes each pass to venue_run_match_screen
// and acts on the code it returns.
#pragma once

#include "lib/screen.h"

enum MatchPanelForm { PANEL_PRE_SESSION = 0, PANEL_MATCH_SETTINGS = 1, PANEL_TACKLE = 2 };

// Codes of venue_run_match_screen.
enum MatchPanelCode {
  PANEL_CLOSE = -1,
  PANEL_NOTHING = 0,
  PANEL_HANDLED = 1,  // already redrawn in place
  PANEL_REDRAW = 2,   // the panel must be drawn again whole
  PANEL_CANCEL = 3,
  PANEL_TACKLE_BUTTON = 4,
  PANEL_WEATHER = 5,
  PANEL_VIEW_DRAW = 6,
  PANEL_GO_FISHING = 7,
};

// The venue, peg and time values of the current match kind, with the peg's picture at a
// quarter of its size. A peg whose picture differs from the one drawn last frees that one.
void venue_draw_header(DrawTarget target);
void venue_draw_match_screen(DrawTarget target, int form);
// One pass over a left-button press: 0 at once when the button is up.
int venue_run_match_screen(int form);

// The record book the panel's "Peg records" (view 2) and "Venue records" (view 1) open,
// for the venue and peg: the front end sets it (nothing opens while it is null).
extern void (*match_panel_record_book)(int view, int venue, int peg);

// The current kind's values as the panel uses them: a value out of range (a damaged
// settings file, a venue with fewer pegs) takes the kind's initial value.
struct PanelChoice {
  int kind, venue, peg, month, hour, duration;
};
PanelChoice panel_current_choice();
