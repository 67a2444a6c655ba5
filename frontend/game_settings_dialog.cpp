/*
 * Draws the Game Settings dialog and runs its click loop, flipping three byte settings through
 * pointers to members of GameSettings. settings_show draws the frame once, then the switch rows,
 * then enters the loop. Each switch click redraws only the rows and presents rows 140 to 200, so
 * the frame is never redrawn while the dialog is open.
 */
#include "frontend/game_settings_dialog.h"

#include "frontend/brick_panel.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

constexpr uint16_t kFace = gfx_rgb(22, 22, 22), kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kOn = gfx_rgb(0, 16, 0), kOff = gfx_rgb(16, 0, 0);

struct Switch {
  const char* caption;
  int x;
  // Pointer to the GameSettings byte this switch flips; the caption is drawn starting at x.
  uint8_t GameSettings::*value;
};
constexpr Switch kSwitches[3] = {{"Menu pictures", 280, &GameSettings::menu_pictures},
                                 {"Textured buttons", 270, &GameSettings::textured_buttons},
                                 {"Sound effects", 280, &GameSettings::sound_effects_on}};

// A switch shows "on" as the code that reads it does: the pictures and textures when
// the byte is 1, the effects when it is not 0.
bool switch_on(int i) {
  const uint8_t v = game_settings.*kSwitches[i].value;
  // Switch 2 (sound effects) counts any nonzero byte as on, while the others count only 1. So a
  // stored 2 shows the effects as on but the pictures as off.
  return i == 2 ? v != 0 : v == 1;
}

// Row i spans y 141+20i to 160+20i, giving 141..160, 161..180 and 181..200.
int switch_top(int i) { return 141 + 20 * i; }
int switch_bottom(int i) { return 160 + 20 * i; }

}  // namespace

void settings_draw_frame() {
  brick_panel_draw({230, 100, 430, 255, 235, 104, 426, 251, 260, 110, "Game Settings", 2});
  gfx_draw_button_face(kSettingsCloseX1, kSettingsCloseY1, kSettingsCloseX2, kSettingsCloseY2, kFace, kLight, kDark,
                       DRAW_BACK);
  if (game_settings.textured_buttons == 1) img_tile(292, 222, 369, 239, "graphics/wood.pcx", DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(311, 222, 0, GFX_WHITE, 1, DRAW_BACK, "Close");
  PointerHidden hidden;
  screen_present();
}

void settings_draw_options() {
  const bool textured = game_settings.textured_buttons == 1;
  for (int i = 0; i < 3; ++i) {
    gfx_draw_button_face(240, switch_top(i), 420, switch_bottom(i), kFace, kLight, kDark, DRAW_BACK);
    // The texture fills inside the bevel, 2 pixels in from the left and top edges and 1 pixel in
    // from the right and bottom.
    if (textured) img_tile(242, 143 + 20 * i, 419, 159 + 20 * i, "graphics/mbtex.pcx", DRAW_BACK);
  }
  font_select("tm15");
  for (int i = 0; i < 3; ++i)
    font_draw_shadowed(kSwitches[i].x, 143 + 20 * i, 0, switch_on(i) ? kOn : kOff, 2, DRAW_BACK, kSwitches[i].caption);
  PointerHidden hidden;
  screen_present_rows(140, 200);
}

void settings_options_loop() {
  while (true) {
    mouse_poll();
    if (mouse_right_down) {
      // The release is waited for, so the press does not reach the menu underneath.
      while (mouse_right_down) mouse_poll();
      return;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    // Strict bounds, so a press on the button's outer edge does not count.
    if (kSettingsCloseX1 < x && x < kSettingsCloseX2 && kSettingsCloseY1 < y && y < kSettingsCloseY2) {
      mouse_button_press(kSettingsCloseX1, kSettingsCloseY1, kSettingsCloseX2, kSettingsCloseY2, kLight, kDark);
      return;
    }
    for (int i = 0; i < 3; ++i) {
      if (!(240 < x && x < 420 && switch_top(i) < y && y < switch_bottom(i))) continue;
      // The press animation waits for the release: one flip per press.
      mouse_button_press(240, switch_top(i), 420, switch_bottom(i), kLight, kDark);
      uint8_t& v = game_settings.*kSwitches[i].value;
      // Writes 0 or 1 from what the row shows. A sound-effects byte of 2 therefore goes to 0, and
      // a pictures byte of 2 goes to 1.
      v = switch_on(i) ? 0 : 1;
      settings_draw_options();
      // At most one row is handled per press; the loop then polls again.
      break;
    }
  }
}

void settings_show() {
  settings_draw_frame();
  settings_draw_options();
  settings_options_loop();
}
