// The game folder the record book targets draw in: the built game's environment file,
// fonts, cursors, textures and the notice's pictures, a peg file whose peg 1 has a
// picture, the headless screen and a catalogue of species, set up once per process.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/record_book.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "world/records.h"
#include "world/species.h"

namespace record_book_fuzz {

inline std::string built(const std::string& file) {
  auto bytes = host::read_file(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A font file with each letter's ink cut to one dot, at the top of its first inked
// column: every letter keeps its width and the font its height, so the pages lay out
// and reach the same places, while drawing a letter paints one run instead of dozens.
// The ledger is mostly letters; drawing them is every text target's and the game's own.
inline std::string one_dot_letters(std::string font) {
  OvfHeader h;
  if (font.size() < sizeof h) return font;
  std::memcpy(&h, font.data(), sizeof h);
  const size_t rows = size_t(h.height) * h.bytes_per_row, stride = h.prefix_size + rows;
  if (h.header_length < 0 || h.prefix_size < 4 || font.size() < size_t(h.header_length) + stride * h.glyph_count)
    return font;
  for (size_t g = 0; g < h.glyph_count; ++g) {
    char* glyph = font.data() + h.header_length + g * stride;
    int16_t left;
    std::memcpy(&left, glyph, sizeof left);
    std::memset(glyph + h.prefix_size, 0, rows);
    if (left >= 0 && left < 8 * h.bytes_per_row) glyph[h.prefix_size + left / 8] = char(0x80 >> (left % 8));
  }
  return font;
}

// The folder and a catalogue of `species` species (ROACH, PERCH, then S2, S3..., each
// named as its reference: the ledger draws every name at every drawing). Every cursor
// the book asks for is there, and so is every picture but, unless `backdrops`, the
// ledger's backdrops (graphics/book.pcx and the texture graphics/mbtex.pcx, which the
// detail page's buttons also show): tiling the whole screen costs more than the rest of
// the ledger, and a full-screen picture is fuzz_picture_draw's. With them, the ledger's
// picture is a small one. The peg's and the species' pictures are copies of their own:
// the notice lets the peg's and the rising fish's go when it closes, and a picture freed
// there would be decoded again by the next input (which libFuzzer would take for a
// leak). They, the detail page's open book and the rising fish's seven frames, which the
// notice also decodes afresh each time, are the game's smallest fish
// (graphics/ssfish1-7.pcx): the pages run the same way over them, and decoding and
// drawing large pictures is fuzz_picture's and fuzz_picture_draw's. Nothing looks at
// the screen, so the back buffer is never copied to it (the display is unwatched), and
// the fonts' letters are one dot each (one_dot_letters). The first call sets the folder up
// for the process.
inline void game_folder(int species, bool backdrops) {
  static const std::vector<std::pair<std::string, std::string>> files = [backdrops] {
    host::set_game_dir(QUILL_GAME_DIR);
    std::vector<std::pair<std::string, std::string>> f;
    for (std::string name : {"fonts/tm10.OVF", "fonts/tm15.OVF", "fonts/tm20.OVF", "fonts/sys10b.OVF", "fonts/dos.OVF"})
      f.emplace_back(name, one_dot_letters(built(name)));
    for (std::string name : {"ENVIRON.INF", "graphics/caught.pcx", "graphics/pagtex.pcx",
                             "graphics/mercury1.gph", "graphics/brick.pcx", "cursors/busy.OVC", "cursors/mscur1.OVC",
                             "cursors/finger.OVC"})
      f.emplace_back(name, built(name));
    for (int i = 1; i <= 7; ++i)
      f.emplace_back("graphics/fish" + std::to_string(i) + ".pcx", built("graphics/ssfish" + std::to_string(i) + ".pcx"));
    if (backdrops) {
      f.emplace_back("graphics/mbtex.pcx", built("graphics/mbtex.pcx"));
      f.emplace_back("graphics/book.pcx", built("graphics/fish3.pcx"));
    }
    f.emplace_back("graphics/book2.pcx", built("graphics/ssfish3.pcx"));
    f.emplace_back("graphics/peg1.pcx", built("graphics/ssfish2.pcx"));
    f.emplace_back("graphics/species.pcx", built("graphics/ssfish4.pcx"));
    f.emplace_back("graphics/small.pcx", built("graphics/ssfish1.pcx"));
    f.emplace_back("pegs.ini", "[peg(1)]\r\nName=First\r\npic=graphics/peg1.pcx\r\nRecords=records/p1.rec\r\n");
    return f;
  }();
  static const FuzzGameFolder folder;
  static const bool up = [species] {
    for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());
    fuzz_headless_screen();
    dos::vbe_adapter_set_unwatched(true);
    env_read_file();
    font_load("tm20");
    SpeciesRecord** tail = &species_catalogue;
    for (int i = 0; i < species; ++i) {
      *tail = std::make_unique<SpeciesRecord>().release();  // owned by the list
      if (i < 2) std::snprintf((*tail)->REF, sizeof (*tail)->REF, "%.8s", i == 0 ? "ROACH" : "PERCH");
      else std::snprintf((*tail)->REF, sizeof (*tail)->REF, "S%d", i % 100);
      (*tail)->NAME = (*tail)->REF;
      (*tail)->GRAPHIC = "graphics/species.pcx";
      (*tail)->SMGRAPHIC = "graphics/small.pcx";
      tail = &(*tail)->next;
    }
    member_set_name(member_table[0], "Guest member");
    member_table[0].in_use = 1;
    return true;
  }();
  (void)up;
}

// The catalogue index of the first record of the list with a species on the first
// page, or 0.
inline int first_record_row(const RecordBookEntry* list) {
  for (const RecordBookEntry* e = list; e; e = e->next) {
    const int i = species_index_of(species_catalogue, e->species_ref);
    if (i >= 0 && i < kBookRows) return i;
  }
  return 0;
}

// An input as a venue table and a record file: the bytes up to a NUL byte are
// inf/venues.ini, the rest the record file of the view the input's length picks (the
// venue's, the peg's, the member's or the all-time file, as the venue table in the
// seeds names them).
class BookInput {
 public:
  BookInput(const uint8_t* data, size_t size)
      : view(1 + int(size % 4)), end_(data + size), record_(std::find(data, end_, uint8_t(0))) {
    const size_t table = size_t(record_ - data);
    if (record_ != end_) ++record_;
    stored_ = host::write_file_atomic("inf/venues.ini", data, table) &&
              host::write_file_atomic(file(), record_, size_t(end_ - record_));
  }
  BookInput(const BookInput&) = delete;
  BookInput& operator=(const BookInput&) = delete;

  // The book never writes: its file keeps the input's bytes. Then the venue table goes
  // (with what the INI cache parsed of it, and the folder's record of the names looked
  // up), and so do the mouse events left unread: an input that ends holding more blocks
  // of memory than it began with is run again by libFuzzer's leak check.
  ~BookInput() {
    if (!stored_) return;
    const auto kept = host::read_file(file());
    if (!kept || kept->size() != size_t(end_ - record_) || !std::equal(kept->begin(), kept->end(), record_))
      __builtin_trap();
    host::remove_file("inf/venues.ini");
    dos::mouse_driver_clear();
  }

  explicit operator bool() const { return stored_; }
  const int view;

 private:
  const char* file() const {
    static const char* const kFiles[4] = {"records/v.rec", "records/p1.rec", "members/rec0.dat", "data/records.dat"};
    return kFiles[view - 1];
  }
  const uint8_t* end_;
  const uint8_t* record_;
  bool stored_ = false;
};

// Plays the script headless in the edition and with the ledger's backdrop the input's
// length picks, the mouse starting afresh.
inline void play(const std::string& script, size_t size) {
  lib::set_edition(size / 4 % 2 ? lib::Edition::Windows : lib::Edition::Dos);
  game_settings.menu_pictures = uint8_t(size / 8 % 2);
  graphics_test::play_script_text(script);
  dos::mouse_driver_clear();
  mouse_init();
}

}  // namespace record_book_fuzz
