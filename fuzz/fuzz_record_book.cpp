// Bytes as a venue table and a record file, shown in the record book: the input up to a
// NUL byte is inf/venues.ini, the rest the all-time, personal, venue and peg record
// files. The book runs headless in one of its four views on a catalogue of 30 species,
// driven by a script along one of three ways through it:
//   - the row of the first record, its detail, View and the notice with the fish rising,
//     a click to end it (the book and the detail come back), the window's close;
//   - the row, its detail, the detail's close (the book again) and Close;
//   - ">" and "<" (the second page and back) and the window's close.
// The input's length picks the view, the edition, the ledger's backdrop, how long the
// fish rises and the way, so that every view is reached in both editions along every
// way over the inputs while each input draws only what its way shows. Clean under
// AddressSanitizer and UndefinedBehaviorSanitizer; the book writes no file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/record_book.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "world/species.h"

namespace {

std::string built(const std::string& file) {
  auto bytes = host::read_file(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The built game's environment file, fonts, the notice's pictures and the
// buttons' texture (the ledger's backdrops are left out: a full-screen picture is
// fuzz_picture_draw's); a peg file whose
// peg 1 has a picture; the headless screen; the catalogue.
void game_folder() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    std::vector<std::pair<std::string, std::string>> f;
    for (std::string name : {"ENVIRON.INF", "fonts/tm10.OVF", "fonts/tm15.OVF", "fonts/tm20.OVF", "fonts/sys10b.OVF",
                             "fonts/dos.OVF", "graphics/caught.pcx", "graphics/book2.pcx", "graphics/pagtex.pcx",
                             "graphics/mercury1.gph", "graphics/brick.pcx"})
      f.emplace_back(name, built(name));
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "graphics/fish" + std::to_string(i) + ".pcx";
      f.emplace_back(name, built(name));
    }
    // The peg's picture is a small one of its own: the notice lets it go when it closes.
    f.emplace_back("graphics/peg1.pcx", built("graphics/fish2.pcx"));
    f.emplace_back("pegs.ini", "[peg(1)]\r\nName=First\r\npic=graphics/peg1.pcx\r\nRecords=records/p1.rec\r\n");
    return f;
  }();
  static const FuzzGameFolder folder;
  static const bool up = [] {
    for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());
    fuzz_headless_screen();
    env_read_file();
    font_load("tm20");
    SpeciesRecord** tail = &species_catalogue;
    for (int i = 0; i < 30; ++i) {
      *tail = std::make_unique<SpeciesRecord>().release();  // owned by the list
      if (i < 2) std::snprintf((*tail)->REF, sizeof (*tail)->REF, "%.8s", i == 0 ? "ROACH" : "PERCH");
      else std::snprintf((*tail)->REF, sizeof (*tail)->REF, "S%d", i % 100);
      (*tail)->NAME = "Species ";
      (*tail)->NAME += std::to_string(i);
      (*tail)->GRAPHIC = "graphics/fish4.pcx";
      (*tail)->SMGRAPHIC = "graphics/fish1.pcx";
      tail = &(*tail)->next;
    }
    member_set_name(member_table[0], "Guest member");
    member_table[0].in_use = 1;
    return true;
  }();
  (void)up;
}

// The catalogue row of the first record the file holds, or row 0.
int first_record_row(const char* file) {
  RecordBookEntry* list = records_load_file(file);
  int row = 0;
  for (RecordBookEntry* e = list; e; e = e->next) {
    const int i = species_index_of(species_catalogue, e->species_ref);
    if (i >= 0 && i < kBookRows) {
      row = i;
      break;
    }
  }
  records_free_list(list);
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game_folder();
  const uint8_t* end = data + size;
  const uint8_t* nul = std::find(data, end, uint8_t(0));
  if (!host::write_file_atomic("inf/venues.ini", data, size_t(nul - data))) return 0;
  const uint8_t* record = nul == end ? end : nul + 1;
  for (const char* file : {"data/records.dat", "members/rec0.dat", "records/v.rec", "records/p1.rec"})
    if (!host::write_file_atomic(file, record, size_t(end - record))) return 0;

  const int view = 1 + int(size % 4), way = int(size / 64 % 3);
  const std::string row_click =
      way == 2 ? "" : "click 300 " + std::to_string(41 + 16 * first_record_row("data/records.dat")) + "\nwait 50\n";
  std::string script;
  switch (way) {
    case 0:  // View: the notice until a click, then the book and the detail again
      script = row_click + "click 420 350\nwait " + std::to_string(50 + size / 16 % 4 * 100) + "\nclick 10 10\nwait 50\nclose\n";
      break;
    case 1:  // the detail's close, then the book's Close
      script = row_click + "click 500 100\nwait 50\nclick 310 460\n";
      break;
    default:  // the second page and back
      script = "click 620 460\nwait 50\nclick 590 460\nwait 50\nclose\n";
      break;
  }
  lib::set_edition(size / 4 % 2 ? lib::Edition::Windows : lib::Edition::Dos);
  game_settings.menu_pictures = uint8_t(size / 8 % 2);
  graphics_test::play_script_text(script);
  dos::mouse_driver_clear();
  mouse_init();
  try {
    records_show_book(view, 0, 1);
  } catch (const host::ScriptEnded&) {
  } catch (const host::WindowClosed&) {
  }
  // The book never writes.
  const auto kept = host::read_file("data/records.dat");
  if (!kept || kept->size() != size_t(end - record) || !std::equal(kept->begin(), kept->end(), record))
    __builtin_trap();
  return 0;
}
