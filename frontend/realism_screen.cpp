/*
 * Shows and edits the current member's realism settings in a panel drawn over the present screen.
 * realism_screen grabs the screen into the back buffer, keeps the panel's area, draws the panel
 * and runs realism_screen_loop until Close, then restores that area and saves the members on DOS.
 * Each click edits the member record in place, redraws only the changed part and presents only its
 * rows. On DOS the loop also feeds typed keys to a three-key code that raises the level cap from 5
 * to 7. Display opens a page with three more options, toggled in a loop of their own.
 */
#include "frontend/realism_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "frontend/sheet_text.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/realism_names.h"
#include "lib/saved_area.h"
#include "lib/speaker.h"

// Set by the code and cleared only by realism_reset_for_test; while set, the level may rise to 7
// instead of 5.
uint8_t extra_levels_unlocked = 0;

namespace {

using sheet::Box;

constexpr const char* kBrick = "graphics/brick.pcx";
constexpr Box kLevelDown{153, 176, 171, 194}, kLevelUp{479, 176, 497, 194};
constexpr Box kHelp{155, 325, 235, 345}, kDisplay{285, 325, 365, 345}, kClose{415, 325, 495, 345};
constexpr Box kOptionsClose{294, 277, 344, 297};
constexpr uint16_t kOnGreen = gfx_rgb(0, 12, 0), kOffRed = gfx_rgb(16, 0, 0), kOffShadow = gfx_rgb(16, 16, 16);

// The code: three letters as typed, and the key that starts the typing again.
constexpr uint8_t kCode[3] = {'f', 'u', 'n'};
constexpr int kCodeResetKey = 8;  // Backspace
// The keys typed since the last reset, at most 3; code_count says how many are held.
uint8_t code_typed[3] = {};
int code_count = 0;

// Switch rows are 20 pixels apart from y 209; option rows are 25 pixels apart from y 190.
Box switch_row(int i) { return {233, 209 + 20 * i, 418, 226 + 20 * i}; }
Box option_row(int k) { return {259, 190 + 25 * k, 379, 210 + 25 * k}; }

void present_rows(int y1, int y2) {
  PointerHidden hidden;
  screen_present_rows(y1, y2);
}

// A raised button with a picture inside it.
void textured_button(const Box& b, const char* picture) {
  gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  img_tile(b.x1 + 1, b.y1 + 1, b.x2, b.y2, picture, DRAW_BACK);
}

// A caption centred on a box in "tm15": dark letters pressed into the brick, white a
// pixel left of black.
void centred_caption(const Box& b, const char* text) {
  font_select("tm15");
  const int w = font_text_width(1, text) + 1;
  // For example, Help's box is 81 pixels wide, so a caption 31 pixels wide starts at 155 + 25 =
  // 180.
  const int x = b.x1 + (b.x2 - b.x1 + 1 - w) / 2, y = b.y1 + (b.y2 - b.y1 + 1 - font_height()) / 2;
  font_draw_shadowed(x, y, GFX_WHITE, 0, 1, DRAW_BACK, text);
}

// "<<" or ">>" on an arrow button: its face is 16 pixels wide, and tm15's two marks
// side by side leave a pixel a side, so the second stands 4 pixels after the first.
void arrow_caption(const Box& b, const char* mark) {
  font_select("tm15");
  const int w = 4 + font_text_width(1, mark) + 1;
  const int x = b.x1 + (b.x2 - b.x1 + 1 - w) / 2, y = b.y1 + (b.y2 - b.y1 + 1 - font_height()) / 2;
  font_draw_shadowed(x, y, GFX_WHITE, 0, 1, DRAW_BACK, mark);
  font_draw_shadowed(x + 4, y, GFX_WHITE, 0, 1, DRAW_BACK, mark);
}

// A switch's or option's caption: green on a black shadow when on, red on grey when off.
void flag_caption(int x, int y, bool on, const char* text) {
  font_select("tm15");
  if (on) font_draw_shadowed(x, y, 0, kOnGreen, 1, DRAW_BACK, text);
  else font_draw_shadowed(x, y, kOffShadow, kOffRed, 1, DRAW_BACK, text);
}

// Shows the current level's name in the "dos" font, clipped to 294 pixels so that it stays inside
// the ocean strip.
void draw_level() {
  const MemberRecord& m = member_current();
  gfx_draw_bevel(175, 175, 475, 195, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  img_tile(176, 176, 475, 195, "graphics/ocean.pcx", DRAW_BACK);
  font_select("dos");
  const std::string name = sheet::clipped(realism_level_name(m.level), 1, 294);
  font_draw_text(178, 179, GFX_WHITE, 1, DRAW_BACK, name.c_str());
}

// The caption starts at x 238 and is clipped to b.x2 - 240 pixels; its colour follows the member's
// switches[i].
void draw_switch(int i) {
  const Box b = switch_row(i);
  textured_button(b, kBrick);
  flag_caption(238, 210 + 20 * i, member_current().switches[i] != 0,
               sheet::clipped(realism_switch_name(i), 1, b.x2 - 240).c_str());
}

// Returns a reference into the record, so toggling it changes the member: 0 rod quality, 1 light
// effects, any other k weather effects.
int16_t& option_flag(MemberRecord& m, int k) {
  return k == 0 ? m.rod_quality : k == 1 ? m.light_effects : m.weather_effects;
}

void draw_option(int k) {
  static constexpr const char* kCaptions[3] = {"Rod quality", "Light effects", "Weather effects"};
  const Box b = option_row(k);
  textured_button(b, kBrick);
  font_select("tm15");
  const int w = font_text_width(1, kCaptions[k]) + 1;
  flag_caption(b.x1 + (b.x2 - b.x1 + 1 - w) / 2, b.y1 + 3, option_flag(member_current(), k) != 0, kCaptions[k]);
}

// Any nonzero value becomes 0, and 0 becomes 1.
void toggle(int16_t& flag) { flag = flag != 0 ? 0 : 1; }

void draw_panel() {
  const MemberRecord& m = member_current();
  gfx_draw_bevel(145, 120, 505, 360, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  img_tile(146, 121, 505, 360, "graphics/marsh.pcx", DRAW_BACK);
  gfx_draw_rect(147, 122, 503, 358, 0, DRAW_BACK);
  gfx_draw_rect(150, 125, 500, 355, 0, DRAW_BACK);
  font_select("dos");
  const std::string title = "Realism settings for ";
  const std::string name(m.name, strnlen(m.name, sizeof m.name));
  const int width = font_text_width(1, title.c_str()) + font_text_width(1, name.c_str());
  // Centres the whole title in the panel's 360 pixels but never left of 152; for example, a width
  // of 200 gives 145 + 80 = 225.
  const int x = std::max(152, 145 + (360 - width) / 2);
  const int after = font_draw_title(x, 127, DRAW_BACK, title.c_str());
  // The name is clipped to end by x 496, inside the inner frame.
  font_draw_title(after, 127, DRAW_BACK, sheet::clipped(name, 1, std::max(0, 496 - after)).c_str());
  textured_button(kLevelDown, kBrick);
  textured_button(kLevelUp, kBrick);
  arrow_caption(kLevelDown, "<");
  arrow_caption(kLevelUp, ">");
  font_select("tm15");
  font_draw_shadowed(249, 159, 0, GFX_WHITE, 1, DRAW_BACK, "Realism fishing level");
  for (int i = 0; i < kRealismSwitches; ++i) draw_switch(i);
  for (const auto& [box, caption] : {std::pair{kHelp, "Help"}, {kDisplay, "Display"}, {kClose, "Close"}}) {
    textured_button(box, kBrick);
    centred_caption(box, caption);
  }
  draw_level();
}

// When the first read gives 0, the key is read again and the second value is what the code sees.
void take_key() {
  int key = kbd_read_key();
  if (key == 0) key = kbd_read_key();
  realism_code_key(key);
}

// The Display button: the page, then its rows until its Close, then the page taken away.
void show_display_options() {
  // Nothing happens when the page cannot be drawn; otherwise the page's rows are shown, the
  // options run, and the same rows are shown again after the area comes back.
  SavedArea saved(page_draw(0, 0, "gsn/dispops.gsn", DRAW_BACK));
  if (!saved) return;
  const int top = saved->y, bottom = saved->y + saved->height - 1;
  present_rows(top, bottom);
  realism_display_options();
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  present_rows(top, bottom);
}

}  // namespace

// Backspace restarts the code. After three keys, every other key is ignored until a reset, so a
// wrong try needs Backspace or a new opening of the screen. For example, "f", "u", "n" beeps, sets
// the flag and returns true on "n", while "fux" returns false and locks the count.
bool realism_code_key(int key) {
  if (key == kCodeResetKey) {
    code_count = 0;
    return false;
  }
  if (code_count >= 3) return false;
  code_typed[code_count++] = uint8_t(key);
  if (code_count < 3 || !std::equal(std::begin(code_typed), std::end(code_typed), std::begin(kCode))) return false;
  speaker_tone(200, 50);
  extra_levels_unlocked = 1;
  return true;
}

void realism_code_reset() { code_count = 0; }

void realism_reset_for_test() {
  code_count = 0;
  extra_levels_unlocked = 0;
}

// Draws and shows the three options, then polls until Close is pressed; each option pressed flips
// its flag in the member record and redraws only its own row.
void realism_display_options() {
  for (int k = 0; k < 3; ++k) draw_option(k);
  present_rows(190, 260);
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (sheet::pressed(kOptionsClose, x, y)) return;
    for (int k = 0; k < 3; ++k) {
      if (!sheet::pressed(option_row(k), x, y)) continue;
      toggle(option_flag(member_current(), k));
      draw_option(k);
      present_rows(option_row(k).y1, option_row(k).y2);
    }
  }
}

// Keys are read only on DOS. A press on a level arrow at the end of the range changes nothing and
// draws nothing.
void realism_screen_loop() {
  const bool keys = !lib::windows_edition();
  while (true) {
    if (keys && kbd_key_waiting()) take_key();
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    MemberRecord& m = member_current();
    const int x = mouse_x, y = mouse_y;
    if (sheet::pressed(kLevelDown, x, y)) {
      if (m.level > 0) {
        --m.level;
        draw_level();
        present_rows(175, 196);
      }
    } else if (sheet::pressed(kLevelUp, x, y)) {
      // The cap is 5, or 7 once the code has been typed.
      if (m.level < (extra_levels_unlocked ? 7 : 5)) {
        ++m.level;
        draw_level();
        present_rows(175, 196);
      }
    } else if (sheet::pressed(kClose, x, y)) {
      return;
    } else if (sheet::pressed(kDisplay, x, y)) {
      show_display_options();
    } else if (sheet::pressed(kHelp, x, y)) {
      page_view(0, 0, "gsn/realism.gsn", DRAW_SCREEN);
    } else {
      for (int i = 0; i < kRealismSwitches; ++i) {
        if (!sheet::pressed(switch_row(i), x, y)) continue;
        toggle(m.switches[i]);
        draw_switch(i);
        present_rows(switch_row(i).y1, switch_row(i).y2);
      }
    }
  }
}

// The screen is grabbed into the back buffer first, so that the panel is drawn over what was
// showing, and the area from 140,118 to 510,365 is kept to be put back. The code restarts on every
// opening.
void realism_screen() {
  {
    PointerHidden hidden;
    screen_grab_to_back_buffer();
  }
  SavedArea saved(screen_save_rect(140, 118, 510, 365, DRAW_BACK));
  cursor_set("busy");
  realism_code_reset();
  draw_panel();
  cursor_set("mscur1");
  {
    PointerHidden hidden;
    screen_present();
  }
  realism_screen_loop();
  if (saved) {
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    present_rows(118, 365);
  }
  // The Windows program saves in winadd_run_realism_settings instead.
  if (!lib::windows_edition()) member_save_all();
}

// Runs the screen and then saves every member, on either edition.
void winadd_run_realism_settings() {
  realism_screen();
  member_save_all();
}
