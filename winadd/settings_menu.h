// The Windows program's own settings menu, opened from the main menu's "Game settings"
// inside the Game Settings frame: "Display settings" (this edition has none: a page
// says so), "Sound settings" (the five sound switches of data/sndsets.dat) and
// "Control settings" (the pointer's speed while fishing). The switches change
// sound_settings at once; the file is written at the program's exit.
#pragma once

#include "lib/screen.h"

// The menu's three buttons into the target; the caller has drawn the frame and selected
// the font "tm15".
void winadd_draw_settings_menu(DrawTarget target);
// The menu's clicks until its Close (the frame's Close button). A right button does not
// close it.
void winadd_run_settings_menu();

// The sound list: its page (gsn/settings.gsn) over the menu, the switches, their clicks
// until Close or a right button, then the menu as it was. Nothing when the page is
// missing.
void sndset_open_dialog();
void sndset_draw_list(DrawTarget target);
void sndset_run_list();

// The mouse-speed slider's track and knob into the back buffer, rows 212 to 227 shown.
void ctlset_draw_mouse_slider();
// The knob's left edge for a speed (a speed above 9 stands at 9's place).
int ctlset_knob_left(int speed);

// The settings menu's areas (clicks inside, edges excluded).
constexpr int kSettingsMenuLeft = 240, kSettingsMenuRight = 420;
constexpr int settings_menu_top(int i) { return 141 + 25 * i; }
constexpr int settings_menu_bottom(int i) { return 160 + 25 * i; }
