/*
 * Runs the settings menu and its two working screens, the sound switches and the mouse speed, by
 * polling the mouse and drawing into the back buffer. Each screen draws its page over the back
 * buffer and keeps what was under it in a SavedArea. It then runs its own click loop, and on
 * leaving puts that area back and shows the rows it covered. The switch rows and the slider write
 * sound_settings directly, so a change applies at once. A right button ends a screen, but only
 * Close ends the menu.
 */
#include "winadd/settings_menu.h"

#include <algorithm>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "winadd/sound_settings.h"

namespace {

constexpr uint16_t kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);

struct Area {
  int x1, y1, x2, y2;
  // Edges are excluded: a click at x1 or x2 (or y1 or y2) counts as outside.
  bool holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
  void press() const { mouse_button_press(x1, y1, x2, y2, kLight, kDark); }
};

// The settings menu's Close is the Game Settings frame's.
constexpr Area kMenuClose{290, 220, 370, 240};
// Button i spans rows 141 + 25i to 160 + 25i, leaving a 6-row gap between buttons.
constexpr Area menu_button(int i) {
  return {kSettingsMenuLeft, settings_menu_top(i), kSettingsMenuRight, settings_menu_bottom(i)};
}
struct Caption {
  int x, y;
  const char* text;
};
constexpr Caption kMenuCaptions[3] = {
    {280, 143, "Display settings"}, {283, 168, "Sound settings"}, {280, 193, "Control settings"}};

// The sound list: a row per switch, the page's Close.
struct SwitchRow {
  int x;
  const char* caption;
  uint8_t SoundSettings::*value;
};
// A pointer to member lets one loop read and flip each of the five bytes.
constexpr SwitchRow kSwitchRows[5] = {{170, "Ambient sounds", &SoundSettings::ambient_sounds_on},
                                      {170, "Constant sounds", &SoundSettings::constant_sounds_on},
                                      {170, "Help file sounds", &SoundSettings::help_sounds_on},
                                      {155, "Menu system sounds", &SoundSettings::menu_sounds_on},
                                      {170, "Fishing sounds", &SoundSettings::fishing_sounds_on}};
// Row i's area starts two rows above its caption, which is drawn at 145 + 25i.
constexpr Area switch_row(int i) { return {145, 143 + 25 * i, 295, 163 + 25 * i}; }
constexpr Area kListClose{275, 275, 345, 295};

// The control settings' buttons.
constexpr Area kSliderClose{280, 254, 360, 272};
constexpr Area kSlower{244, 213, 259, 228}, kFaster{437, 213, 452, 228};
constexpr int kMaxSpeed = 9;

// A held right button ends a screen; its release is waited for so that it reaches
// nothing underneath.
bool right_button_left() {
  // Waiting for the release keeps the same press from reaching the screen shown next.
  if (!mouse_right_down) return false;
  while (mouse_right_down) mouse_poll();
  return true;
}

// Polls until the left button is down (true) or a right button has ended the screen
// (false).
bool next_left_press() {
  while (true) {
    mouse_poll();
    if (right_button_left()) return false;
    if (mouse_left_down) return true;
    platform_idle();
  }
}

// A saved area put back where it was, freed, and the rows it covered shown.
void put_back(SavedArea saved, int top, int bottom) {
  PointerHidden hidden;
  // The area goes back where it was saved and is freed there. The pointer stays hidden while the
  // rows are shown.
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  screen_present_rows(top, bottom);
}

// The mouse speed as the slider uses it: a byte above 9 from the file counts as 9.
int slider_speed() { return std::min<int>(sound_settings.mouse_speed, kMaxSpeed); }

void run_control_loop() {
  while (next_left_press()) {
    const int x = mouse_x, y = mouse_y;
    if (kSliderClose.holds(x, y)) {
      kSliderClose.press();
      return;
    }
    if (kSlower.holds(x, y)) {
      // slider_speed() clamps first, so a stored 12 steps down to 8, not 11.
      if (sound_settings.mouse_speed > 0) sound_settings.mouse_speed = uint8_t(slider_speed() - 1);
      // The knob is redrawn at its new place before the button's press is shown.
      ctlset_draw_mouse_slider();
      kSlower.press();
    } else if (kFaster.holds(x, y)) {
      if (slider_speed() < kMaxSpeed) sound_settings.mouse_speed = uint8_t(slider_speed() + 1);
      ctlset_draw_mouse_slider();
      kFaster.press();
    } else {
      // A click outside every button does nothing.
      platform_idle();
    }
  }
}

void open_control_settings() {
  SavedArea saved(page_draw(0, 0, "gsn/msen.gsn", DRAW_BACK));
  // A missing page leaves the menu as it was.
  if (!saved) return;
  ctlset_draw_mouse_slider();
  run_control_loop();
  put_back(std::move(saved), 100, 400);
}

}  // namespace

// Speed 0 puts the knob at 265 and speed 9 at 418. The 12-pixel knob then ends at 430, inside the
// track's 262 to 432.
int ctlset_knob_left(int speed) { return 265 + 17 * std::clamp(speed, 0, kMaxSpeed); }

void winadd_draw_settings_menu(DrawTarget target) {
  for (int i = 0; i < 3; ++i) {
    const Area b = menu_button(i);
    gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, kLight, kDark, target);
  }
  for (const Caption& c : kMenuCaptions) font_draw_shadowed(c.x, c.y, 0, gfx_rgb(0, 0, 16), 2, target, c.text);
}

void winadd_run_settings_menu() {
  while (true) {
    mouse_poll();
    // Only the left button is checked here, so a right button cannot close the menu.
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (kMenuClose.holds(x, y)) {
      kMenuClose.press();
      return;
    }
    for (int i = 0; i < 3; ++i) {
      const Area b = menu_button(i);
      if (!b.holds(x, y)) continue;
      b.press();
      // Each button's screen runs to its own end before the menu's loop resumes.
      if (i == 0) page_view(0, 0, "gsn/notwin.gsn", DRAW_BACK);
      else if (i == 1) sndset_open_dialog();
      else open_control_settings();
      break;
    }
  }
}

void sndset_draw_list(DrawTarget target) {
  font_select("tm15");
  for (int i = 0; i < 5; ++i) {
    const SwitchRow& r = kSwitchRows[i];
    // Any byte but 0 is on, as the sounds read it.
    const bool on = sound_settings.*r.value != 0;
    // Rows are 25 pixels apart, from 145 to 245, inside the rows shown after a toggle.
    const int y = 145 + 25 * i;
    if (on) font_draw_shadowed(r.x, y, 0, gfx_rgb(0, 8, 0), 1, target, r.caption);
    else font_draw_shadowed(r.x, y, GFX_WHITE, gfx_rgb(8, 0, 0), 1, target, r.caption);
  }
}

void sndset_run_list() {
  while (next_left_press()) {
    const int x = mouse_x, y = mouse_y;
    if (kListClose.holds(x, y)) {
      kListClose.press();
      return;
    }
    bool hit = false;
    for (int i = 0; i < 5 && !hit; ++i) {
      const Area row = switch_row(i);
      if (!row.holds(x, y)) continue;
      hit = true;
      row.press();
      uint8_t& v = sound_settings.*kSwitchRows[i].value;
      // Any non-zero byte reads as on, so the flip always writes 0 or 1, whatever value was read.
      v = v == 0 ? 1 : 0;
      // The same letters in the other colours cover the old ones exactly.
      sndset_draw_list(DRAW_BACK);
      // The pointer stays hidden until the end of this pass, covering the rows shown, which hold
      // all five captions.
      PointerHidden hidden;
      screen_present_rows(145, 280);
    }
    if (!hit) platform_idle();
  }
}

void sndset_open_dialog() {
  SavedArea saved(page_draw(0, 0, "gsn/settings.gsn", DRAW_BACK));
  if (!saved) return;
  sndset_draw_list(DRAW_BACK);
  {
    PointerHidden hidden;
    // All 480 rows are shown once, so the page and its switches appear together.
    screen_present_rows(0, 479);
  }
  sndset_run_list();
  put_back(std::move(saved), 0, 479);
}

void ctlset_draw_mouse_slider() {
  // The track is drawn first, then the knob on top of it.
  gfx_draw_button_face(262, 212, 432, 227, GFX_WHITE, 0, gfx_rgb(20, 20, 20), DRAW_BACK);
  const int knob = ctlset_knob_left(sound_settings.mouse_speed);
  gfx_draw_button_face(knob, 214, knob + 12, 225, gfx_rgb(22, 22, 22), kLight, kDark, DRAW_BACK);
  PointerHidden hidden;
  screen_present_rows(212, 227);
}
