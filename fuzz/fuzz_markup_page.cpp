// Bytes as mark-up pages: the input up to a NUL byte is gsn/fuzz.gsn, the rest
// gsn/two.gsn. The page is read through the page reader (both editions' rules) and the
// help index's title reader; then, by the input's length, either drawn on the headless
// screen with the game's fonts as a help page draws it, or shown in the viewer, which
// follows the page's first links (their names used as paths) by scripted clicks and is
// closed by Esc (the Windows edition's viewer, which hears keys only from its window
// procedure, by closing the window). Clean under AddressSanitizer and
// UndefinedBehaviorSanitizer, with every saved screen area given back.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/help_titles.h"
#include "lib/markup_page.h"
#include "lib/markup_reader.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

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

// Reads the page command by command as the viewer does, links registered, and gives
// back the area its CONTAINER saved: where the viewer's links will be.
void interpret_with_links(DrawTarget target) {
  FILE* file = host::open_file("gsn/fuzz.gsn", "r");
  if (!file) return;
  page_origin_x = page_origin_y = 0;
  page_link_count = 0;
  while (page_do_command(0, 0, 1, file, target) != 2) {
  }
  std::fclose(file);
  page_free_saved();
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
  bool has_buttons = false;  // links, for the viewer to follow
  for (bool windows : {false, true}) {
    FILE* f = host::open_file("gsn/fuzz.gsn", "r");
    if (!f) return 0;
    PageCommand cmd;
    do {
      page_read_command(f, windows, cmd);
      if (windows == windows_edition && cmd.op == PAGE_OP_BUTTON) has_buttons = true;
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

  // The viewer: a click on each of the first three links, then Esc.
  page_link_count = 0;
  if (has_buttons) interpret_with_links(DRAW_BACK);
  std::string text;
  for (int i = 0; i < std::min(page_link_count, 3); ++i) {
    const PageLink& l = page_links[i];
    text += "click " + std::to_string((l.x1 + l.x2) / 2) + " " + std::to_string((l.y1 + l.y2) / 2) + "\nwait 20\n";
  }
  // The DOS viewer closes on Esc; the Windows one hears keys from its window procedure
  // alone (not on this platform), so the window's close ends it.
  text += "key Escape\nwait 20\nclose\n";
  graphics_test::play_script_text(text);
  dos::mouse_driver_clear();
  dos::keyboard_reset();
  mouse_init();
  try {
    page_view(0, 0, "gsn/fuzz.gsn", DRAW_BACK);
  } catch (const host::ScriptEnded&) {
  } catch (const host::WindowClosed&) {
  }
  return 0;
}
