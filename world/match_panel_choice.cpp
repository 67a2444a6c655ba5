// The current match kind's choices, range-checked where the panel uses them.
#include <cstdlib>

#include "lib/game_settings.h"
#include "world/match_panel.h"
#include "world/venue.h"

PanelChoice panel_current_choice() {
  // A default GameSettings supplies each field's initial value, used wherever the stored one is
  // out of range.
  const GameSettings initial{};
  const GameSettings& g = game_settings;
  PanelChoice c{};
  c.kind = settings_checked_match_kind();
  const int k = c.kind;
  c.venue = g.match_venue[k] >= 0 && g.match_venue[k] < venue_count() ? g.match_venue[k] : initial.match_venue[k];
  // The peg's range depends on the venue just checked: a stored peg 7 falls back to the initial
  // peg when that venue has 5 pegs.
  int pegs = venue_peg_count(c.venue);
  c.peg = g.match_peg[k] >= 1 && g.match_peg[k] <= pegs ? g.match_peg[k] : initial.match_peg[k];
  c.month = g.match_month[k] >= 1 && g.match_month[k] <= 12 ? g.match_month[k] : initial.match_month[k];
  c.hour = g.match_start_hour[k] >= 0 && g.match_start_hour[k] <= 23 ? g.match_start_hour[k] : initial.match_start_hour[k];
  // Any positive duration passes; there is no upper bound here.
  c.duration = g.match_duration[k] > 0 ? g.match_duration[k] : initial.match_duration[k];
  return c;
}
