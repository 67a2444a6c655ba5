// A small program that shows the library's text, pointer and clock at work: every
// font of the game, a bevelled button pressed with the animated press, and the game
// clock. Runs headless under a script or in a window:
//
//   text_demo [--headless] [--script FILE] [--seed N] [--game-dir DIR]
//
// Keys: "c" prints the game seconds since the start ("clock N"), Escape ends. A right
// click switches the mouse between the driver's default speed and a slow speed of the
// game's own, half the default on both axes, as the fishing session sets its own
// ("speed slow" / "speed default"): in a window the mouse is then captured.
// The timer runs at the rate of GameTimer in inf/fishing.ini (default 3).
#include <cstdio>
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "tests/screen_probe/screen_probe.h"

namespace {

constexpr uint16_t kLight = 29596, kDark = 12684, kFace = 23254;
constexpr int kButtonX0 = 480, kButtonY0 = 400, kButtonX1 = 600, kButtonY1 = 440;

const char* const kFonts[] = {"sys10", "sys10b", "sys13", "sys16", "sys16b", "hlv10", "hlv15", "tm10",  "tm15",
                              "tm20",  "tm26",   "cour16", "cour20", "sf13",  "sf19",  "ssf13", "ssf20", "dos"};

void draw_page() {
  gfx_fill_rect(0, 0, 639, 479, kFace, DRAW_BACK);
  int y = 6;
  for (const char* name : kFonts) {
    if (font_select(name) < 0) continue;
    std::string line = std::string(name) + ": Quillmere - roach, bream & tench 0123456789 \xE9\xFC\xDF";
    font_draw_shadowed(8, y, 0, 0x7FFF, 1, DRAW_BACK, line.c_str());
    y += font_height() + 3;
  }
  gfx_draw_button_face(kButtonX0, kButtonY0, kButtonX1, kButtonY1, kFace, kLight, kDark, DRAW_BACK);
  screen_present();
}

void draw_clock(int seconds) {
  mouse_hide();
  gfx_fill_rect(8, 440, 200, 470, kFace, DRAW_SCREEN);
  font_select("tm20");
  font_draw_shadowed(8, 445, 0, 0x7FFF, 1, DRAW_SCREEN, clock_format_hms(seconds));
  mouse_show();
}

int demo() {
  draw_page();
  mouse_show();
  int32_t start = clock_read_ticks();
  int shown = -1;
  bool slow = false, right_held = false;
  while (true) {
    mouse_poll();
    if (mouse_left_down && mouse_inside(kButtonX0, kButtonY0, kButtonX1 - kButtonX0 + 2, kButtonY1 - kButtonY0 + 1))
      mouse_button_press(kButtonX0, kButtonY0, kButtonX1, kButtonY1, kLight, kDark);
    if (mouse_right_down && !right_held) {
      slow = !slow;
      if (slow)
        mouse_set_speed(16, 32, 10000);
      else
        mouse_set_speed(8, 16, 64);
      std::printf("speed %s\n", slow ? "slow" : "default");
      std::fflush(stdout);
    }
    right_held = mouse_right_down != 0;
    int seconds = clock_seconds_between(start, clock_read_ticks());
    while (console_kbhit()) {
      int c = console_getch();
      if (c == 27) return 0;
      if (c == 'c') {
        std::printf("clock %d\n", seconds);
        std::fflush(stdout);
      }
    }
    if (seconds != shown) draw_clock(shown = seconds);
    // Pace on one-tick countdowns, giving the machine back while waiting.
    timer_countdown_start();
    while (timer_countdown_expired(1) == 0) platform_idle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  return screen_probe::run({argv + 1, argv + argc}, QUILL_GAME_DIR, [](const std::vector<std::string>& words) {
    if (!words.empty()) {
      std::fprintf(stderr, "usage: text_demo [--headless] [--script FILE] [--seed N] [--game-dir DIR]\n");
      return 2;
    }
    return demo();
  });
}
