// A small program that shows the library's text, pointer and clock at work: every
// font of the game, a bevelled button pressed with the animated press, and the game
// clock. Runs headless under a script or in a window:
//
//   text_demo [--headless] [--script FILE] [--seed N] [--game-dir DIR]
//
// Keys: "c" prints the game seconds since the start ("clock N"), Escape ends.
// The timer runs at the rate of GameTimer in inf/fishing.ini (default 3).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/vbe.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"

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

int run() {
  env_read_file();
  int rate = std::atoi(ini_read_string("Fishing", "GameTimer", "3", "inf/fishing.ini"));
  timer_install(rate);
  if (font_load("tm20") != 1 || vbe_set_mode(0x110, 0) != VBE_SET || !screen_alloc_back_buffer()) {
    timer_remove();
    std::fprintf(stderr, "text_demo: no font or no video mode\n");
    return 1;
  }
  if (mouse_init() != 1 || cursor_set("mscur1") != 1) {
    timer_remove();
    std::fprintf(stderr, "text_demo: no mouse or no cursor\n");
    return 1;
  }
  draw_page();
  mouse_show();
  int32_t start = clock_read_ticks();
  int shown = -1;
  while (true) {
    mouse_poll();
    if (mouse_left_down && mouse_inside(kButtonX0, kButtonY0, kButtonX1 - kButtonX0 + 2, kButtonY1 - kButtonY0 + 1))
      mouse_button_press(kButtonX0, kButtonY0, kButtonX1, kButtonY1, kLight, kDark);
    int seconds = clock_seconds_between(start, clock_read_ticks());
    while (console_kbhit()) {
      int c = console_getch();
      if (c == 27) {
        timer_remove();
        return 0;
      }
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
  std::string error;
  auto opts = host::parse_options(argc, argv, error);
  if (!opts) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (opts->game_dir.empty()) opts->game_dir = QUILL_GAME_DIR;
  host::set_game_dir(opts->game_dir);
  lib::set_edition(lib::Edition::Dos);
  auto h = opts->headless ? host::make_headless_host(*opts) : host::make_sdl_host(*opts);
  if (!h) return 2;
  host::install(std::move(h));
  int status = 0;
  try {
    status = run();
  } catch (const host::ScriptEnded&) {
    timer_remove();
    status = 3;
  } catch (const host::WindowClosed&) {
    timer_remove();
  }
  host::uninstall();
  return status;
}
