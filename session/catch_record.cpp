/*
 * Books a landed fish and shows it. session_record_catch adds it to the session totals and member
 * statistics, with the match figures only for a fish that counts. It offers the fish to the
 * all-time, personal, venue and peg record tables, and pushes it onto the player's catch list with
 * the resulting flags. session_show_catch then draws a page on the back buffer over a saved area
 * and waits for a key or a click on Continue while the session keeps ticking. Afterwards the area
 * is restored. session_record_text turns the flags into the page's line, and
 * session_draw_catch_lines redraws the panel's two catch lines.
 */
#include "session/catch_record.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/saved_area.h"
#include "lib/ini.h"
#include "lib/keyboard.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "world/angler_match.h"
#include "world/catch_list.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"
#include "world/weight_text.h"

namespace {

constexpr int kPageX = 200, kPageY = 100;
constexpr int kPageRight = kPageX + 319, kPageBottom = 251;
constexpr int kCatchLineRight = 528;  // the catch lines end inside their button faces

int kind() { return settings_checked_match_kind(); }

// The sum is taken in 64 bits and clamped. Example: INT32_MAX + 1 stays INT32_MAX.
int32_t saturated_add(int32_t a, int64_t b) {
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

// The text cut (whole characters) so that drawn at x it ends by `right`.
std::string fitted(std::string text, int x, int right) {
  while (!text.empty() && x + font_text_width(1, text.c_str()) - 1 > right) text.pop_back();
  return text;
}

// The species' picture in the page's well (15,15)-(150,80), clipped to it; nothing
// when it cannot be had.
void draw_species_picture(const SpeciesRecord* species) {
  if (!species || species->GRAPHIC.empty()) return;
  ImageRecord* pic = img_load(species->GRAPHIC.c_str());
  if (!pic || pic->width <= 0 || pic->height <= 0) return;
  constexpr int kWellRight = kPageX + 150, kWellBottom = kPageY + 80;
  const int x0 = kPageX + 15, y0 = kPageY + 15;
  // The well holds at most 136 × 66 pixels. Rows are read at the picture's own width, so clipping
  // never skews them.
  const int w = std::min<int>(pic->width, kWellRight - x0 + 1), h = std::min<int>(pic->height, kWellBottom - y0 + 1);
  for (int y = 0; y < h; ++y)
    screen_put_row(x0, y0 + y, w, &pic->pixels[size_t(y) * size_t(pic->width)], pic->transparent != 0,
                   pic->transparent, DRAW_BACK);
}

// One tick of the page's wait, with the clock, the other anglers and ambient sound kept going.
void page_wait_tick() {
  mouse_poll();
  session_check_time_up();
  session_run_other_anglers();
  if (session_state.status_lines_on) session_draw_clock();
  scene_play_ambient();
  session_wait_tick();
}

}  // namespace

bool session_catch_counts(const SpeciesRecord* species) {
  // The same rule as the computer anglers' fish, on the tournament's rules read when
  // the match was prepared.
  return match_catch_counts(species);
}

std::string session_record_text(uint8_t flags) {
  // Only the highest table is named: all time, then venue, then peg. A personal record is added to
  // it. Example: counts, venue and personal give "Venue record and personal record"; no flags give
  // "[Invalid] " alone.
  std::string text = flags & CATCH_COUNTS_FOR_MATCH ? "" : "[Invalid] ";
  const char* kind = flags & CATCH_ALL_TIME_RECORD ? "All time record"
                     : flags & CATCH_VENUE_RECORD ? "Venue record"
                     : flags & CATCH_PEG_RECORD   ? "Peg record"
                                                  : nullptr;
  const bool personal = flags & CATCH_PERSONAL_RECORD;
  if (kind) {
    text += kind;
    if (personal) text += " and personal record";
  } else if (personal) {
    text += "Personal record";
  }
  return text;
}

void session_record_catch(float x, float y, SpeciesRecord* species, int32_t weight) {
  if (!species) return;
  SessionState& s = session_state;
  const int k = kind();
  // The landed weight and count take every fish, counting or not. The count stops at 32767.
  s.session_landed_weight = saturated_add(s.session_landed_weight, weight);
  s.session_landed_count = int16_t(std::min(s.session_landed_count + 1, 32767));
  const bool counts = session_catch_counts(species);
  MemberKindStats& stats = member_info.kinds[k];
  // Match totals, the biggest fish, and the kind and style statistics take only a fish that counts
  // for the match.
  if (counts) {
    s.session_fish_count = saturated_add(s.session_fish_count, 1);
    s.session_catch_weight = saturated_add(s.session_catch_weight, weight);
    tackle_selection.session_biggest_fish = std::max(tackle_selection.session_biggest_fish, weight);
    member_info_add(stats.fish_caught, 1);
    member_info_add(stats.total_weight, weight);
    MemberStyleStats& style = stats.styles[member_style_block(session_style())];
    member_info_add(style.fish_caught, 1);
    member_info_add(style.total_weight, weight);
  }
  // The level statistics take every fish.
  const int level = member_checked_level(member_current());
  member_info_add(member_info.level_fish[level], 1);
  member_info_add(member_info.level_weight[level], weight);
  sfx_play("sounds/applause.wav");

  const int venue = game_settings.match_venue[k], peg = game_settings.match_peg[k];
  // These strings stay alive to the end of the function, since the RecordCatch below keeps
  // pointers into them.
  const std::string venue_ref = venue_get_key(venue, "Ref", "Unknown");
  const std::string bait = ini_read_numbered("bait", "name", tackle_selection.hook_bait, "Unknown bait", BAITS_FILE);
  const std::string weather =
      ini_read_numbered("Weather", "name", game_settings.todays_weather.type, "Unknown weather", WEATHER_FILE);
  RecordCatch fish;
  fish.species_ref = species->REF;
  fish.weight = weight;
  fish.venue_ref = venue_ref.c_str();
  fish.peg = peg;
  fish.x = int(x);
  fish.y = int(y);
  fish.month = game_settings.match_month[k];
  fish.temperature = game_settings.todays_weather.temperature;
  fish.bait_name = bait.c_str();
  fish.weather_name = weather.c_str();
  fish.angler_name = member_current().name;
  uint8_t flags = counts ? CATCH_COUNTS_FOR_MATCH : 0;
  // Each table is offered the fish on its own, and each one that reports a record sets its flag.
  if (records_book_catch(&alltime_records, fish)) flags |= CATCH_ALL_TIME_RECORD;
  if (records_book_catch(&personal_records, fish)) flags |= CATCH_PERSONAL_RECORD;
  if (records_book_catch(&venue_records, fish)) flags |= CATCH_VENUE_RECORD;
  if (records_book_catch(&peg_records, fish)) flags |= CATCH_PEG_RECORD;

  // The new node becomes the head of the list. If no node can be had, the fish is still shown.
  CatchNode* node = catch_push(tackle_selection.player_catch_list);
  if (node) {
    tackle_selection.player_catch_list = node;
    std::strncpy(node->ref, species->REF, sizeof node->ref - 1);
    node->weight = weight;
    // Pixel positions are clamped to the node's 16-bit fields.
    node->x = int16_t(std::clamp(int(x), -32768, 32767));
    node->y = int16_t(std::clamp(int(y), -32768, 32767));
    node->flags = flags;
  }
  session_show_catch(species, weight, session_record_text(flags).c_str());
}

void session_show_catch(SpeciesRecord* species, int32_t weight, const char* text) {
  const std::string name = species ? species->NAME : std::string();
  const std::string weight_text = session_format_weight(weight);
  // The page covers (199,99)-(519,251); a long name or weight may reach further right.
  font_select("sf19");
  // The page is widened past column 519 when the longer of name and weight, drawn from x 350,
  // reaches beyond it. It never goes past 639.
  const int name_right = 350 + std::max(font_text_width(1, name.c_str()), font_text_width(1, weight_text.c_str()));
  const int x0 = 199, y0 = 99, x1 = std::min(639, std::max(kPageRight, name_right + 1)), y1 = kPageBottom;
  // The back-buffer area under the page, put back once the page is left.
  SavedArea saved(screen_save_rect(x0, y0, x1, y1, DRAW_BACK));

  img_draw(kPageX, kPageY, 0, "graphics/page2.pcx", DRAW_BACK);
  draw_species_picture(species);
  font_draw_shadowed(350, 122, 0x5294, 0, 1, DRAW_BACK, name.c_str());
  font_draw_shadowed(350, 142, 0x5294, 0, 1, DRAW_BACK, weight_text.c_str());
  font_select("sf13");
  font_draw_aligned(200, 180, 450, 220, 1, 3, 0x4000, DRAW_BACK, text);
  font_draw_aligned(201, 180, 451, 220, 1, 3, 0, DRAW_BACK, text);
  gfx_draw_bevel(290, 210, 360, 230, 0x739C, 0x318C, DRAW_BACK);
  font_select("tm15");
  font_draw_text(295, 213, 0x200, 1, DRAW_BACK, "Continue");
  screen_present_rows(y0, y1);

  // Old keys are flushed and the pointer is set over Continue. Waiting for the button's release
  // keeps a still-held click from closing the page at once.
  kbd_flush();
  const int old_x = mouse_x, old_y = mouse_y;
  const bool pointer_was_shown = cursor_visible != 0;
  mouse_set_position(325, 220);
  mouse_wait_release();
  for (;;) {
    timer_countdown_start();
    if (kbd_key_waiting()) {
      // Every key waiting goes with the one that left the page (the Windows program's
      // flush leaves its pending words: they are read out here).
      while (kbd_key_waiting()) kbd_read_key();
      break;
    }
    // The click area, 71 × 21 from (290, 210), matches the bevel drawn at (290, 210)-(360, 230).
    if (mouse_left_down && mouse_inside(290, 210, 71, 21)) break;
    page_wait_tick();
  }
  mouse_button_press(290, 210, 360, 230, 0x739C, 0x318C);
  // The press shows the pointer over the button; the session hides it again, or it
  // would be left on the water where the page stood once the page is put back.
  if (!pointer_was_shown) mouse_hide();
  mouse_set_position(old_x, old_y);
  // Restored only if the area could be saved.
  if (saved) screen_restore_rect(x0, y0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  screen_present_rows(y0, y1);
}

void session_draw_catch_lines(const SpeciesRecord* species, int32_t weight) {
  const SessionState& s = session_state;
  font_select("tm10");
  gfx_draw_button_face(232, 3, 529, 17, 0x5294, 0x739C, 0x4210, DRAW_BACK);
  std::string line = std::string(species ? species->NAME : "") + " -  " + session_format_weight(weight);
  // The first line is cut to end by column 527.
  font_draw_shadowed(236, 5, 0, 0x6018, 1, DRAW_BACK, fitted(line, 236, kCatchLineRight - 1).c_str());
  gfx_draw_button_face(232, 21, 529, 35, 0x5294, 0x739C, 0x4210, DRAW_BACK);
  if (s.session_fish_count == 0) {
    font_draw_text(238, 23, 0x4000, 1, DRAW_BACK, "You have not yet caught any fish");
  } else {
    line = "You have caught " + std::to_string(s.session_fish_count) + " fish, with a total weight of ";
    line += session_format_weight(s.session_catch_weight);
    // Black under the green, as the control panel draws this field: plain 0x200 on the
    // grey face stands at 2:1 and is hard to read.
    font_draw_shadowed(238, 23, 0, 0x200, 1, DRAW_BACK, fitted(line, 239, kCatchLineRight).c_str());
  }
  // Presents rows 5..35, which hold the text of both lines.
  screen_present_rows(5, 35);
}
