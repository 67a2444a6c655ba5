#include "frontend/venue_peg_choice.h"

#include <algorithm>
#include <string>

#include "frontend/match_conditions.h"
#include "frontend/match_settings.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/match_panel.h"
#include "world/match_panel_layout.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

using match_panel::Box;

constexpr uint16_t kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr Box kLeave = match_panel::kWindowsCloseBox;

void press(const Box& b) { mouse_button_press(b.x1, b.y1, b.x2, b.y2, kLight, kDark); }

constexpr Box kind_button(int j) {
  return {kKindButtonLeft + kKindButtonStep * j, kKindButtonTop,
          kKindButtonLeft + kKindButtonStep * j + kKindButtonWidth, kKindButtonBottom};
}

// The whole screen again: busy pointer, the screen into the back buffer, shown whole.
void full_redraw() {
  cursor_set("busy");
  matchset_draw(DRAW_BACK);
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
}

// A value field filled again as the screen draws it, its text written by `draw`, and
// its rows shown.
template <class Draw>
void redraw_field(const Box& field, int top, int bottom, Draw draw) {
  match_panel::fill_box(field, DRAW_BACK);
  draw(panel_current_choice());
  PointerHidden hidden;
  screen_present_rows(top, bottom);
}

void draw_venue_name(const PanelChoice& c) {
  font_select("tm15");
  font_draw_shadowed(135, 94, 0, gfx_rgb(0, 8, 0), 1, DRAW_BACK, venue_get_key(c.venue, "Name", "<None>").c_str());
}

void draw_peg_name(const PanelChoice& c) {
  font_select("tm15");
  font_draw_shadowed(135, 132, 0, gfx_rgb(0, 8, 0), 1, DRAW_BACK,
                     venue_get_peg_key(c.peg, c.venue, "Name", "<None>").c_str());
}

void step_peg(int kind, int step) {
  game_settings.match_peg[kind] = int16_t(panel_current_choice().peg + step);
  redraw_field(match_panel::kPegLine, 132, 149, draw_peg_name);
}

// A repeating arrow: pressed on the screen, one step at once and then one every
// kArrowRepeatPolls polls while the button is held and a step is left; drawn raised
// after the release, and the whole screen drawn again.
template <class CanStep, class Step>
void repeat_arrow(const Box& arrow, CanStep can_step, Step step) {
  {
    PointerHidden hidden;
    gfx_draw_bevel(arrow.x1, arrow.y1, arrow.x2, arrow.y2, kDark, kLight, DRAW_SCREEN);
  }
  int polls = kArrowRepeatPolls - 1;
  while (mouse_left_down) {
    platform_delay_ms(1);
    mouse_poll();
    ++polls;
    if (polls % kArrowRepeatPolls == 0 && can_step()) step();
  }
  {
    PointerHidden hidden;
    gfx_draw_bevel(arrow.x1, arrow.y1, arrow.x2, arrow.y2, kLight, kDark, DRAW_SCREEN);
  }
  full_redraw();
}

int species_total() { return species_count(species_catalogue); }

// The specimen's species one down (below the first: the last) or one up (past the
// last: the first); a value that names no species is put back.
void step_species(const Box& arrow, int step) {
  press(arrow);
  const int total = species_total();
  const int current = settings_checked_specimen_species(total);
  int wanted = current + step;
  if (wanted < 0) wanted = total - 1;
  if (wanted >= total) wanted = 0;
  if (species_at_index(species_catalogue, wanted)) game_settings.specimen_species = int16_t(wanted);
  matchset_draw_species_field();
}

bool venue_clicked(const PanelChoice& c, int x, int y) {
  const int kind = c.kind;
  const bool up = match_panel::kVenueNext.holds(x, y);
  if (!up && !match_panel::kVenueBack.holds(x, y)) return false;
  const Box& arrow = up ? match_panel::kVenueNext : match_panel::kVenueBack;
  const int step = up ? 1 : -1;
  auto can_step = [&] {
    const int v = panel_current_choice().venue;
    return up ? v < venue_count() - 1 : v > 0;
  };
  if (!can_step()) {
    mouse_wait_release();
    return true;
  }
  repeat_arrow(arrow, can_step, [&] { winadd_step_venue(kind, step); });
  return true;
}

bool peg_clicked(const PanelChoice& c, int x, int y) {
  const bool up = match_panel::kPegNext.holds(x, y);
  if (!up && !match_panel::kPegBack.holds(x, y)) return false;
  const Box& arrow = up ? match_panel::kPegNext : match_panel::kPegBack;
  auto can_step = [&] {
    const PanelChoice now = panel_current_choice();
    return up ? now.peg < venue_peg_count(now.venue) : now.peg > 1;
  };
  if (!can_step()) {
    mouse_wait_release();
    return true;
  }
  repeat_arrow(arrow, can_step, [&] { step_peg(c.kind, up ? 1 : -1); });
  return true;
}

bool hour_clicked(const PanelChoice& c, int x, int y) {
  const bool up = match_panel::kTimeNext.holds(x, y);
  if (!up && !match_panel::kTimeBack.holds(x, y)) return false;
  press(up ? match_panel::kTimeNext : match_panel::kTimeBack);
  game_settings.match_start_hour[c.kind] = int16_t(up ? (c.hour + 1) % 24 : (c.hour + 23) % 24);
  redraw_field(match_panel::kTimeBox, 302, 318, [](const PanelChoice& now) { match_panel::draw_hour(now, DRAW_BACK); });
  return true;
}

bool month_clicked(const PanelChoice& c, int x, int y) {
  const bool up = match_panel::kMonthNext.holds(x, y);
  if (!up && !match_panel::kMonthBack.holds(x, y)) return false;
  press(up ? match_panel::kMonthNext : match_panel::kMonthBack);
  game_settings.match_month[c.kind] = int16_t(up ? c.month % 12 + 1 : (c.month + 10) % 12 + 1);
  redraw_field(match_panel::kMonthBox, 302, 318, [](const PanelChoice& now) { match_panel::draw_month(now, DRAW_BACK); });
  // The day's weather belongs to the month.
  weather_pick_day();
  return true;
}

bool duration_clicked(const PanelChoice& c, int x, int y) {
  const bool longer = match_panel::kDurationNext.holds(x, y);
  if (!longer && !match_panel::kDurationBack.holds(x, y)) return false;
  press(longer ? match_panel::kDurationNext : match_panel::kDurationBack);
  game_settings.match_duration[c.kind] = int16_t(longer ? std::min(c.duration + 10, 180) : std::max(c.duration - 10, 10));
  redraw_field(match_panel::kDurationBox, 302, 318,
               [](const PanelChoice& now) { match_panel::draw_duration(now, DRAW_BACK); });
  return true;
}

}  // namespace

// One venue step of the current kind: free practice starts at peg 1 of the new venue;
// a single or specimen match draws its peg, competitors and weather there at once,
// keeping the species the player chose.
void winadd_step_venue(int kind, int step) {
  GameSettings& g = game_settings;
  g.match_venue[kind] = int16_t(panel_current_choice().venue + step);
  if (kind == MATCH_PRACTICE) {
    g.match_peg[kind] = 1;
  } else {
    const int16_t species = g.specimen_species;
    g.conditions_drawn[kind] = 0;
    matchset_draw_conditions();
    g.specimen_species = species;
  }
  redraw_field(match_panel::kVenueLine, 92, 109, draw_venue_name);
}

int winadd_choose_venue_and_peg() {
  const int x = mouse_x, y = mouse_y;
  const PanelChoice c = panel_current_choice();
  for (int j = 0; j < kMatchKinds; ++j) {
    const Box b = kind_button(j);
    if (j == c.kind || !b.holds(x, y)) continue;
    press(b);
    game_settings.match_kind = uint8_t(j);
    matchset_draw_conditions();
    full_redraw();
    return CHOICE_HANDLED;
  }
  if (c.kind == MATCH_SPECIMEN) {
    const bool up = match_panel::kSpeciesNext.holds(x, y);
    if (up || match_panel::kSpeciesBack.holds(x, y)) {
      step_species(up ? match_panel::kSpeciesNext : match_panel::kSpeciesBack, up ? 1 : -1);
      return CHOICE_HANDLED;
    }
  }
  if (kLeave.holds(x, y)) {
    press(kLeave);
    return CHOICE_LEAVE;
  }
  if (c.kind == MATCH_TOURNAMENT) return CHOICE_PASSED;
  if (venue_clicked(c, x, y)) return CHOICE_HANDLED;
  if (c.kind == MATCH_PRACTICE && peg_clicked(c, x, y)) return CHOICE_HANDLED;
  if (hour_clicked(c, x, y) || month_clicked(c, x, y)) return CHOICE_HANDLED;
  if ((c.kind == MATCH_SINGLE || c.kind == MATCH_SPECIMEN) && duration_clicked(c, x, y)) return CHOICE_HANDLED;
  return CHOICE_PASSED;
}
