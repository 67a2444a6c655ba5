// Bytes as mark-up pages: the input up to a NUL byte is gsn/fuzz.gsn, the rest
// gsn/two.gsn. The page is read through the page reader (both editions' rules) and the
// help index's title reader; then, by the input's length, either drawn on the headless
// screen with the game's fonts as a help page draws it, or shown in the viewer, which
// follows links (their names used as paths) and is closed by Esc. The viewer's input comes
// from inside its own loop (the mouse's poll hook): on each page it shows, the pointer is
// pressed and let go on one of the links that page registered, three times in all, then
// Esc is pressed (the Windows edition's viewer hears it from its window procedure). Clean
// under AddressSanitizer and UndefinedBehaviorSanitizer, with every saved screen area
// given back.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/help_titles.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/markup_reader.h"
#include "lib/mouse.h"

namespace {

std::string built(const char* file) {
  auto bytes = host::read_file(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The pages' folder with the environment file and fonts of the built game, and the
// headless screen with the default font, set up once.
void game_folder() {
  static const std::vector<std::string> files = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    return std::vector<std::string>{built("ENVIRON.INF"), built("fonts/tm20.OVF"), built("fonts/hlv10.OVF"),
                                    built("fonts/sys10b.OVF")};
  }();
  static const FuzzGameFolder f({{"ENVIRON.INF", files[0]},
                                 {"fonts/tm20.OVF", files[1]},
                                 {"fonts/hlv10.OVF", files[2]},
                                 {"fonts/sys10b.OVF", files[3]}});
  static const bool up = [] {
    fuzz_headless_screen();
    env_read_file();
    font_load("tm20");
    return true;
  }();
  (void)up;
}

// The viewer's hand: at each poll of the mouse it goes one step on. It presses on a link
// of the page on show (the first, then the second, the third: each wrapped to the page's
// links), lets go at the next poll, leaves the poll after that alone (the viewer's own
// wait for the release, before it leaves the page) and after three presses presses Esc.
// A viewer that polls on regardless is stopped (host::ScriptEnded) after a bounded number
// of polls.
struct ViewerHand {
  int presses = 0;
  bool held = false;
  bool let_go = false;
  bool escaped = false;
  int polls = 0;
};
ViewerHand g_hand;

constexpr int kPresses = 3;
constexpr int kMaxPolls = 64;

void feed_mouse(host::Event::Kind kind, int x, int y, bool down) {
  host::Event ev;
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  ev.button = host::Button::Left;
  ev.down = down;
  dos::mouse_driver_feed(ev, 0);
}

void viewer_hand_step() {
  ViewerHand& h = g_hand;
  if (++h.polls > kMaxPolls) throw host::ScriptEnded();
  if (h.held) {
    feed_mouse(host::Event::Kind::MouseButton, 0, 0, false);
    h.held = false;
    h.let_go = true;
    return;
  }
  if (h.let_go) {
    h.let_go = false;
    return;
  }
  if (h.presses < kPresses && page_link_count > 0) {
    const PageLink& l = page_links[h.presses % page_link_count];
    feed_mouse(host::Event::Kind::MouseMoveTo, (l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, false);
    feed_mouse(host::Event::Kind::MouseButton, 0, 0, true);
    h.held = true;
    ++h.presses;
    return;
  }
  if (h.escaped) return;
  h.escaped = true;
  if (lib::windows_edition()) {
    key_pending_code = kKeyEscape;
  } else {
    host::Event ev;
    ev.kind = host::Event::Kind::KeyDown;
    ev.scancode = host::scan::Escape;
    dos::keyboard_feed(ev);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game_folder();
  const uint8_t* end = data + size;
  const uint8_t* nul = std::find(data, end, uint8_t(0));
  if (!host::write_file_atomic("gsn/fuzz.gsn", data, size_t(nul - data))) return 0;
  const uint8_t* second = nul == end ? end : nul + 1;
  if (!host::write_file_atomic("gsn/two.gsn", second, size_t(end - second))) return 0;

  const bool windows_edition = size % 2;
  for (bool windows : {false, true}) {
    FILE* f = host::open_file("gsn/fuzz.gsn", "r");
    if (!f) return 0;
    PageCommand cmd;
    do {
      page_read_command(f, windows, cmd);
    } while (cmd.op != PAGE_OP_EOF);
    std::fclose(f);
  }
  std::string title;
  help_read_title("gsn/fuzz.gsn", title);

  lib::set_edition(windows_edition ? lib::Edition::Windows : lib::Edition::Dos);
  if (size / 2 % 2) {
    if (ScreenBlock* saved = page_draw(0, 0, "gsn/fuzz.gsn", DRAW_BACK))
      screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    return 0;
  }

  // The viewer, driven from its own polls.
  dos::mouse_driver_clear();
  dos::keyboard_reset();
  key_pending_code = 0;
  mouse_init();
  g_hand = ViewerHand{};
  mouse_poll_hook = viewer_hand_step;
  mouse_poll_hook_interval = 1;
  try {
    page_view(0, 0, "gsn/fuzz.gsn", DRAW_BACK);
  } catch (const host::ScriptEnded&) {
  }
  mouse_poll_hook = nullptr;
  return 0;
}
