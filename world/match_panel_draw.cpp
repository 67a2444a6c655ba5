// Drawing the match preparation panel in its three forms: 0 on the pre-session
// screen, 1 on the match settings screen (with the arrows that change the choices),
// 2 on the tackle screen.
#include <cstdio>
#include <string>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "world/match_panel.h"
#include "world/match_panel_layout.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

using namespace match_panel;

// The picture the header drew last, so that a change of peg can let it go.
std::string g_header_picture;

// The bevel is drawn in the sunken colours. Form 0 tiles marble inside it, form 1 fills only
// changeable boxes with kChangeable, and form 2 keeps just the bevel.
void draw_box(const Box& b, int form, bool changeable, DrawTarget target) {
  gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, kBoxLight, kBoxDark, target);
  if (form == PANEL_PRE_SESSION)
    img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, kMarbleTexture, target);
  else if (form == PANEL_MATCH_SETTINGS && changeable)
    fill_box(b, target);
}

void draw_arrow(const Box& b, const char* text, DrawTarget target) {
  gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, GFX_FACE, GFX_LIGHT, GFX_DARK, target);
  font_draw_aligned(b.x1, b.y1, b.x2, b.y2, 1, 15, 0, target, text);
}

void draw_value_boxes(int form, int kind, DrawTarget target) {
  // Venue, month and time are changeable except in a tournament; the peg only in practice; the
  // duration only in single and specimen matches.
  const bool tournament = kind == MATCH_TOURNAMENT;
  const bool timed = kind == MATCH_SINGLE || kind == MATCH_SPECIMEN;
  font_select("dos");
  draw_box(kVenueLine, form, !tournament, target);
  draw_box(kPegLine, form, kind == MATCH_PRACTICE, target);
  draw_box(kMonthBox, form, !tournament, target);
  draw_box(kDurationBox, form, timed, target);
  draw_box(kTimeBox, form, !tournament, target);
  static const struct {
    int x, y;
    const char* text;
  } kLabels[] = {{294, 75, "Venue"}, {300, 115, "Peg"}, {147, 287, "Month"}, {285, 287, "Duration"}, {460, 287, "Time"}};
  // Dark navy with a white edge: cut into the pale brick and the white marble alike.
  for (const auto& l : kLabels) font_draw_shadowed(l.x, l.y, GFX_WHITE, gfx_rgb(0, 0, 12), 1, target, l.text);
}

void draw_buttons(int form, DrawTarget target) {
  // The page texture is tiled only on the pre-session form with menu_pictures at 1.
  for (int i = 0; i < 8; ++i) {
    Box b = side_button(i);
    gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, GFX_LIGHT, GFX_DARK, target);
    if (form == PANEL_PRE_SESSION && game_settings.menu_pictures == 1)
      img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, kPageTexture, target);
  }
  font_select("tm15");
  const uint16_t colour = form == PANEL_PRE_SESSION ? 0x0008 : 0x0100;
  for (int i = 0; i < 8; ++i) font_draw_text(kSideCaptions[i].x, kSideCaptions[i].y, colour, 1, target, kSideCaptions[i].text);
}

std::string specimen_name() {
  // The index is checked against the catalogue's species count; a null record gives an empty name.
  SpeciesRecord* s = species_at_index(species_catalogue, settings_checked_specimen_species(species_count(species_catalogue)));
  return s ? s->NAME : std::string();
}

// The kind's line: "Practice session", "Single match", "Tournament match - " and the
// tournament's name; for a specimen match the species (form 0) or nothing (its chooser).
std::string kind_line(int form, const PanelChoice& c) {
  switch (c.kind) {
    case MATCH_PRACTICE: return "Practice session";
    case MATCH_SINGLE: return "Single match";
    // In forms 1 and 2 the line is empty, so draw_kind_line draws nothing at y 330, where form 1
    // puts the species chooser.
    case MATCH_SPECIMEN: return form == PANEL_PRE_SESSION ? "Specimen fishing for - " + specimen_name() : "";
    default:
      // The tournament's name is looked up by venue and game_settings.tournament_number.
      return "Tournament match - " +
             venue_get_tournament_key(c.venue, game_settings.tournament_number, "Name", "Unknown tournament");
  }
}

void draw_kind_line(int form, const PanelChoice& c, DrawTarget target) {
  std::string text = kind_line(form, c);
  if (text.empty()) return;
  font_select("tm20");
  // Centred as if it had one more blank at its end.
  const int x = 320 - font_text_width(1, (text + " ").c_str()) / 2;
  if (form == PANEL_PRE_SESSION) {
    font_draw_title(x, 18, target, text.c_str());
  } else {
    font_draw_text(x, 330, 0x0100, 1, target, text.c_str());
  }
}

void draw_arrows(const PanelChoice& c, DrawTarget target) {
  font_select("dos");
  draw_arrow(kVenueBack, "<<", target);
  draw_arrow(kVenueNext, ">>", target);
  // The peg arrows appear only in practice, and the duration arrows only for timed kinds, matching
  // the boxes that draw_value_boxes marks changeable.
  if (c.kind == MATCH_PRACTICE) {
    draw_arrow(kPegBack, "<<", target);
    draw_arrow(kPegNext, ">>", target);
  }
  if (c.kind == MATCH_SPECIMEN) {
    draw_arrow(kSpeciesBack, "<", target);
    draw_arrow(kSpeciesNext, ">", target);
    gfx_draw_button_face(kSpeciesName.x1, kSpeciesName.y1, kSpeciesName.x2, kSpeciesName.y2, kChangeable, GFX_LIGHT,
                         GFX_DARK, target);
    font_draw_aligned(kSpeciesName.x1, kSpeciesName.y1, kSpeciesName.x2, kSpeciesName.y2, 1, 15, 0, target,
                      specimen_name().c_str());
  }
  // These two frames enclose the left and right columns of side buttons, which span x 110 to 220
  // and 420 to 530 over rows 173 to 268.
  gfx_draw_bevel(100, 160, 230, 280, GFX_LIGHT, GFX_DARK, target);
  gfx_draw_bevel(410, 160, 540, 280, GFX_LIGHT, GFX_DARK, target);
  draw_arrow(kMonthBack, "<<", target);
  draw_arrow(kMonthNext, ">>", target);
  draw_arrow(kTimeBack, "<<", target);
  draw_arrow(kTimeNext, ">>", target);
  if (c.kind == MATCH_SINGLE || c.kind == MATCH_SPECIMEN) {
    draw_arrow(kDurationBack, "<<", target);
    draw_arrow(kDurationNext, ">>", target);
  }
}

void draw_bottom_buttons(int kind, DrawTarget target) {
  font_select("tm15");
  for (int i = 0; i < 5; ++i) {
    Box b = bottom_button(i);
    img_tile(b.x1, b.y1, b.x2, b.y2, kBrickTexture, target);
    gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, GFX_LIGHT, GFX_DARK, target);
    // "View draw" is written in white in practice, and venue_run_match_screen also ignores that
    // button there.
    const bool unavailable = i == 3 && kind == MATCH_PRACTICE;
    font_draw_aligned(b.x1, b.y1, b.x2, b.y2, 1, 15, unavailable ? GFX_WHITE : 0x4200, target, kBottomCaptions[i]);
  }
}

void draw_header(const PanelChoice& c, DrawTarget target) {
  venue_check_files(c.venue, c.peg);
  font_select("tm15");
  font_draw_shadowed(135, 94, 0, 0x0100, 1, target, venue_get_key(c.venue, "Name", "<None>").c_str());
  std::string picture = venue_get_peg_key(c.peg, c.venue, "pic", "<None>");
  // The previous image is freed only when the peg's picture changes, so redrawing the same peg
  // keeps it loaded; on the first draw the name is empty and nothing is freed.
  if (!g_header_picture.empty() && g_header_picture != picture) img_free(g_header_picture.c_str());
  g_header_picture = picture;
  // At a quarter scale, a 640 by 480 picture fills the 160 by 120 kPegPicture box at 240,160.
  img_draw_scaled(240, 160, 0, 0.25f, picture.c_str(), target);
  font_select("tm15");
  font_draw_shadowed(135, 132, 0, 0x0100, 1, target, venue_get_peg_key(c.peg, c.venue, "Name", "<None>").c_str());
  match_panel::draw_month(c, target);
  match_panel::draw_duration(c, target);
  match_panel::draw_hour(c, target);
}

}  // namespace

namespace match_panel {

void fill_box(const Box& b, DrawTarget target) { gfx_fill_rect(b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2, kChangeable, target); }

void draw_month(const PanelChoice& c, DrawTarget target) {
  font_select("tm15");
  font_draw_shadowed(133, 303, 0, 0x0100, 1, target, weather_month_longname(c.month).c_str());
}

void draw_duration(const PanelChoice& c, DrawTarget target) {
  font_select("tm15");
  // Practice shows "N/A"; otherwise 90 gives "90 mins".
  std::string text = c.kind == MATCH_PRACTICE ? "N/A" : std::to_string(c.duration) + " mins";
  font_draw_shadowed(288, 303, 0, 0x0100, 1, target, text.c_str());
}

void draw_hour(const PanelChoice& c, DrawTarget target) {
  font_select("tm15");
  // The hour is not zero-padded: 7 gives "7 : 00".
  font_draw_shadowed(444, 303, 0, 0x0100, 1, target, (std::to_string(c.hour) + " : 00").c_str());
}

}  // namespace match_panel

// The choice is read fresh on each call, so a settings change made since the last frame shows at
// once.
void venue_draw_header(DrawTarget target) { draw_header(panel_current_choice(), target); }

void venue_draw_match_screen(DrawTarget target, int form) {
  const PanelChoice c = panel_current_choice();
  // The backdrop covers 50..590 by 60..355: brick on the pre-session form, marble otherwise, with
  // a two-pixel black frame.
  img_tile(50, 60, 590, 355, form == PANEL_PRE_SESSION ? kBrickTexture : kMarbleTexture, target);
  gfx_draw_rect(50, 60, 590, 355, 0, target);
  gfx_draw_rect(51, 61, 589, 354, 0, target);
  draw_value_boxes(form, c.kind, target);
  draw_buttons(form, target);
  // Forms 1 and 2 get a close control, which is the wide "Close" button in the Windows edition and
  // the small "x" box otherwise, matching the box venue_run_match_screen tests. Form 0 has none
  // and relies on its Cancel button.
  if (form != PANEL_PRE_SESSION && lib::windows_edition()) {
    // A face like the arrows'; sys10 is low enough for the 15-row box, and its letters,
    // which sit high in their rows, are centred 2 rows lower.
    const Box& b = kWindowsCloseBox;
    gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, GFX_FACE, GFX_LIGHT, GFX_DARK, target);
    font_select("sys10");
    font_draw_aligned(b.x1, b.y1 + 2, b.x2, b.y2 + 2, 1, 15, 0, target, "Close");
  } else if (form != PANEL_PRE_SESSION) {
    gfx_draw_bevel(kCloseBox.x1, kCloseBox.y1, kCloseBox.x2, kCloseBox.y2, GFX_LIGHT, GFX_DARK, target);
    font_draw_text(575, 66, 0x0200, 1, target, "x");
  }
  draw_kind_line(form, c, target);
  // Arrows appear only on the settings form and never for a tournament, whose choices are fixed.
  if (form == PANEL_MATCH_SETTINGS && c.kind != MATCH_TOURNAMENT) draw_arrows(c, target);
  if (form == PANEL_PRE_SESSION) draw_bottom_buttons(c.kind, target);
  // The header comes last so that its values are written over the boxes draw_value_boxes filled;
  // drawn earlier, that fill would cover them.
  draw_header(c, target);
}
