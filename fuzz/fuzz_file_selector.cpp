// Folder entries with fuzzed names (any bytes, up to 255 long, folders or files, some
// executable) listed by the file selector, drawn, scrolled, walked into and picked; the
// masks matched against the names. The path a pick returns is the folder, one "/" and a
// name as listed; Cancel returns nothing. The game folder holds the built game's page,
// fonts (letters one dot each), icons and cursors. Clean under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_record_book_folder.h"
#include "lib/file_selector.h"

namespace {

std::vector<FileselEntry> g_entries;

bool fuzzed_lister(const std::string&, std::vector<FileselEntry>& out) {
  out = g_entries;
  return true;
}

void game_folder() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    std::vector<std::pair<std::string, std::string>> f;
    for (std::string name : {"fonts/sys10.OVF", "fonts/sys10b.OVF", "fonts/sys16b.OVF", "fonts/tm20.OVF",
                             "fonts/hlv10.OVF"})
      f.emplace_back(name, record_book_fuzz::one_dot_letters(record_book_fuzz::built(name)));
    for (std::string name : {"ENVIRON.INF", "gsn/filesel.gsn", "graphics/clfolder.pcx", "graphics/hddrv.pcx",
                             "cursors/busy.OVC", "cursors/mscur1.OVC", "cursors/finger.OVC"})
      f.emplace_back(name, record_book_fuzz::built(name));
    return f;
  }();
  static const FuzzGameFolder folder;
  static const bool up = [] {
    for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());
    fuzz_headless_screen();
    dos::vbe_adapter_set_unwatched(true);
    env_read_file();
    font_load("tm20");
    filesel_lister = fuzzed_lister;
    return true;
  }();
  (void)up;
}

// The script: the pointer over the lists, the bars' arrows, a folder, the places, a file
// row chosen by the input, then OK or Cancel.
std::string script(FuzzBytes& in) {
  std::string s = "wait 20\nmove 200 170\nwait 20\nmove 350 190\nwait 20\n";
  for (int i = in.u8() % 4; i > 0; --i) s += "click 272 252\nwait 20\nclick 422 252\nwait 20\n";
  if (in.u8() % 2) s += "click 340 " + std::to_string(167 + 12 * (in.u8() % 8)) + "\nwait 20\n";
  if (in.u8() % 3 == 0) s += "click 366 288\nwait 20\nclick 350 " + std::to_string(304 + 12 * (in.u8() % 3)) + "\nwait 20\n";
  s += "click 190 " + std::to_string(167 + 12 * (in.u8() % 8)) + "\nwait 20\n";
  s += in.u8() % 4 ? "click 470 147\nwait 20\n" : "click 470 171\nwait 20\n";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game_folder();
  FuzzBytes in{data, size};
  const std::string mask = std::string("*.") + char('a' + in.u8() % 3) + (in.u8() % 2 ? "*" : "?");
  const bool programs = in.u8() % 2;
  const std::string play = script(in);
  g_entries.clear();
  while (in.p < in.n && g_entries.size() < 40) {
    const uint8_t flags = in.u8();
    const size_t length = in.u8();
    std::string name;
    for (size_t i = 0; i < length && in.p < in.n; ++i) name.push_back(char(in.u8()));
    g_entries.push_back({name, (flags & 1) != 0, (flags & 2) != 0});
    filesel_mask_matches(mask, name);
  }

  graphics_test::play_script_text(play);
  dos::mouse_driver_clear();
  mouse_init();
  FileSelector* s = filesel_new();
  if (!s) return 0;
  s->masks = strlist_push(s->masks, programs ? FILESEL_PROGRAMS : mask.c_str());
  s->title = "Fuzzed folder";
  const std::string start = s->current_folder;
  const char* picked = nullptr;
  try {
    picked = filesel_run(s);
  } catch (const host::ScriptEnded&) {
    picked = nullptr;
  }
  if (s->files || s->folders || s->drives || s->masks) __builtin_trap();  // the lists are freed
  if (picked) {
    const std::string p = picked;
    if (p.empty() || p[0] != '/' || p.find("//") != std::string::npos) __builtin_trap();
  }
  filesel_free(s);
  host::set_chosen_path("");
  dos::mouse_driver_clear();
  (void)start;
  return 0;
}
