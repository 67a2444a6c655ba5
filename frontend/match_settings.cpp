/*
 * Draws the match settings screen's frame around the match preparation panel and runs the screen's
 * loop. matchset_run draws once, then on each pass polls the mouse and calls matchset_pass. That
 * pass lets the panel handle its clicks first, then tests the frame's own: Edit peg data, the
 * specimen species arrows and the kind buttons. A pass result of 1 redraws the whole screen under
 * the busy pointer, and -1 leaves the screen. Choices are written straight into game_settings, and
 * matchset_draw rereads them on every draw.
 */
#include "frontend/match_settings.h"

#include <algorithm>
#include <string>

#include "frontend/match_conditions.h"
#include "frontend/peg_editor.h"
#include "frontend/sheet_text.h"
#include "lib/edit_mode.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/match_panel.h"
#include "world/match_panel_layout.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

using sheet::Box;

constexpr const char* kBackdrop = "graphics/bground.pcx";
// Button face grey with its light and dark bevel edges.
constexpr uint16_t kFace = gfx_rgb(22, 22, 22), kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr Box kEditPegData{240, 400, 395, 420};
constexpr Box kSpeciesBack{210, 330, 230, 350}, kSpeciesNext{410, 330, 430, 350}, kSpeciesName{240, 330, 400, 350};

struct KindCaption {
  int x;
  const char* text;
};
// One caption per match kind, indexed like the kind buttons, with x chosen to sit under each
// button at y 448.
constexpr KindCaption kKindCaptions[kMatchKinds] = {
    {55, "Free Practice"}, {205, "Single match"}, {343, "Specimen match"}, {484, "Tournament match"}};

// Example: j 2 gives x 25+300 = 325 to 465 and y 440 to 470.
constexpr Box kind_button(int j) {
  return {kKindButtonLeft + kKindButtonStep * j, kKindButtonTop,
          kKindButtonLeft + kKindButtonStep * j + kKindButtonWidth, kKindButtonBottom};
}

// The title bar: lines closing in from both edges, darkest outside, in deepening blue.
void draw_title(DrawTarget target) {
  font_select("TM26");
  // Sixteen lines close in from the top edge (y 10+b) and the bottom edge (y 41-b), each inset b
  // pixels at both ends. Colour (b/2, b/2, b) runs from black at b=0 to (7, 7, 15) at b=15, where
  // the two sets meet at y 25 and 26.
  for (int b = 0; b <= 15; ++b) {
    const uint16_t colour = gfx_rgb(b / 2, b / 2, b);
    screen_hline(160 + b, 10 + b, 455 - b, colour, target);
    screen_hline(160 + b, 41 - b, 455 - b, colour, target);
  }
  font_select("cour16");  // loaded here for the screens after this one
  // The title is written three times, one pixel apart: black, then dark yellow, then bright
  // yellow, for a shadowed raised look.
  font_select("TM26");
  font_draw_text(210, 12, 0, 2, target, "Match settings");
  font_draw_text(211, 12, gfx_rgb(16, 16, 0), 2, target, "Match settings");
  font_draw_text(212, 12, gfx_rgb(31, 31, 0), 2, target, "Match settings");
}

// The four kind buttons, the current one's caption in white; the Windows program tiles
// them with water, the DOS program with metal.
void draw_kind_buttons(DrawTarget target) {
  const int current = settings_checked_match_kind();
  const char* texture = lib::windows_edition() ? "graphics/ocean.pcx" : "graphics/mercury.gph";
  font_select("tm15");
  for (int j = 0; j < kMatchKinds; ++j) {
    const Box b = kind_button(j);
    gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, kFace, kLight, kDark, target);
    // The texture starts 2 pixels inside the face so the bevel stays visible.
    if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, texture, target);
  }
  // The Edit peg data button is drawn only in edit mode; frame_clicked tests the same condition.
  if (edit_mode) {
    const Box& e = kEditPegData;
    gfx_draw_button_face(e.x1, e.y1, e.x2, e.y2, kFace, kLight, kDark, target);
    font_draw_text(275, 402, 0, 1, target, "Edit peg data");
  }
  for (int j = 0; j < kMatchKinds; ++j)
    font_draw_shadowed(kKindCaptions[j].x, 448, gfx_rgb(8, 8, 0), j == current ? GFX_WHITE : gfx_rgb(24, 24, 0), 1,
                       target, kKindCaptions[j].text);
}

void redraw() {
  cursor_set("busy");
  matchset_draw(DRAW_BACK);
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
}

int species_total() { return species_count(species_catalogue); }

// A specimen arrow: the species one down (not below the first) or one up (not past the
// last), from the species as the screen shows it; then the name field anew.
void step_species(const Box& arrow, int step) {
  // The press is drawn before the setting changes.
  mouse_button_press(arrow.x1, arrow.y1, arrow.x2, arrow.y2, GFX_WHITE, gfx_rgb(8, 8, 8));
  const int current = settings_checked_specimen_species(species_total());
  // max keeps the index at 0 or above. At the top end, when species_at_index gives no record for
  // wanted, the stored species is left as it was.
  const int wanted = std::max(current + step, 0);
  const SpeciesRecord* s = species_at_index(species_catalogue, wanted);
  if (s) game_settings.specimen_species = int16_t(wanted);
  // The name is read back through the checked setting, so the field always shows what is stored,
  // changed or not.
  const SpeciesRecord* shown = species_at_index(species_catalogue, settings_checked_specimen_species(species_total()));
  const Box& f = kSpeciesName;
  gfx_draw_button_face(f.x1, f.y1, f.x2, f.y2, match_panel::kChangeable, gfx_rgb(8, 8, 8), GFX_WHITE, DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(243, 332, 0, gfx_rgb(0, 8, 0), 1, DRAW_BACK, shown ? shown->NAME.c_str() : "");
  PointerHidden hidden;
  // Only the name field's rows are presented; the rest of the screen is not redrawn.
  screen_present_rows(f.y1, f.y2 + 1);
}

// The frame's clicks with the left button down; true when the screen must be drawn again.
bool frame_clicked() {
  const int x = mouse_x, y = mouse_y;
  const int kind = settings_checked_match_kind();
  // Tests run in order and the first hit returns: Edit peg data, then the species arrows (specimen
  // matches only), then the kind buttons.
  if (edit_mode && kEditPegData.holds(x, y)) {
    mouse_button_press(kEditPegData.x1, kEditPegData.y1, kEditPegData.x2, kEditPegData.y2, kLight, kDark);
    const PanelChoice c = panel_current_choice();
    // When the peg editor returns, true asks for a full redraw over whatever it left on screen.
    pegmap_run_editor(c.venue, c.peg);
    return true;
  }
  if (kind == MATCH_SPECIMEN && kSpeciesBack.holds(x, y)) {
    step_species(kSpeciesBack, -1);
    return false;
  }
  if (kind == MATCH_SPECIMEN && kSpeciesNext.holds(x, y)) {
    step_species(kSpeciesNext, 1);
    return false;
  }
  for (int j = 0; j < kMatchKinds; ++j) {
    const Box b = kind_button(j);
    // The current kind's button is skipped, so clicking it causes no redraw.
    if (j == kind || !b.holds(x, y)) continue;
    mouse_button_press(b.x1, b.y1, b.x2, b.y2, kLight, kDark);
    game_settings.match_kind = uint8_t(j);
    matchset_draw_conditions();
    return true;
  }
  return false;
}

}  // namespace

void matchset_draw(DrawTarget target) {
  // The conditions come before the clear and the frame, so the panel drawn after has the current
  // kind's conditions.
  matchset_draw_conditions();
  gfx_fill_rect(0, 0, 639, 479, 0, target);
  if (game_settings.menu_pictures == 1) img_draw(0, 0, IMG_DROP_AFTER, kBackdrop, target);
  draw_title(target);
  draw_kind_buttons(target);
  venue_draw_match_screen(target, PANEL_MATCH_SETTINGS);
  // A tournament's rule lines go at y 364, 15 pixels apart.
  if (settings_checked_match_kind() == MATCH_TOURNAMENT) {
    const PanelChoice c = panel_current_choice();
    sheet::draw_rule_lines(c.venue, game_settings.tournament_number, 364, 15, target);
  }
}

int matchset_pass() {
  const int code = venue_run_match_screen(PANEL_MATCH_SETTINGS);
  bool again = code == PANEL_REDRAW;
  // Frame clicks are tested on every pass with the button down, even one where the panel returned
  // PANEL_CLOSE. The close code is checked only after them.
  if (mouse_left_down && frame_clicked()) again = true;
  if (code == PANEL_CLOSE) return -1;
  return again ? 1 : 0;
}

void matchset_run() {
  redraw();
  while (true) {
    mouse_poll();
    const int pass = matchset_pass();
    if (pass < 0) return;
    // A pass with nothing to redraw idles instead.
    if (pass > 0) redraw();
    else platform_idle();
  }
}
