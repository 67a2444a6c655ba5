// Bytes as a venue table and a record file, shown on the record book's detail page and
// the record's notice: the input up to a NUL byte is inf/venues.ini, the rest the record
// file of the view (the all-time, personal, venue or peg file). The list is loaded as
// the book loads it, on a catalogue of three species, and the page of the first record
// (or of the first species) runs headless along one of three ways:
//   - the page drawn, then its close;
//   - View: the notice with the fish rising when the record has one (a known venue, a
//     peg with a picture), until a press of the button ends it; the window closes;
//   - View, the notice ended by a click: the ledger and the page come back; the window
//     closes.
// The ledger's own ways are fuzz_record_book's. The input's length picks the view, the
// edition, the ledger's backdrop, how long the fish rises and the way, so that every
// view is reached in both editions along every way over the inputs. Clean under
// AddressSanitizer and UndefinedBehaviorSanitizer; the page writes no file.
#include <cstdint>
#include <string>

#include "frontend/record_book.h"
#include "frontend/record_book_parts.h"
#include "fuzz/fuzz_record_book_folder.h"
#include "lib/image.h"
#include "world/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  record_book_fuzz::game_folder(3, true);
  const record_book_fuzz::BookInput input(data, size);
  if (!input) return 0;
  const int view = input.view, way = int(size / 64 % 3);

  record_book_view = view;
  record_book_index = 0;
  record_book_peg = 1;
  record_book_first = 0;
  record_list = records_load_file(records_book_file(view, 0, 1).c_str());
  const int species = record_book_fuzz::first_record_row(record_list);
  // Every script is longer than a short string holds in place, so that each input's
  // script is one block of memory whatever way it takes (see BookInput).
  const std::string rise = "click 420 350\nwait " + std::to_string(50 + size / 16 % 4 * 100) + "\n";
  std::string script;
  switch (way) {
    case 0: script = "move 500 100\nclick 500 100\n"; break;
    case 1: script = rise + "down left\nwait 50\nclose\n"; break;
    default: script = rise + "click 10 10\nwait 50\nclose\n"; break;
  }
  record_book_fuzz::play(script, size);
  try {
    if (way == 0) {
      records_draw_detail(species);
      record_book::show_drawn();
    }
    records_detail_loop(species);
  } catch (const host::ScriptEnded&) {
  } catch (const host::WindowClosed&) {
  }
  // What the book would let go at its close goes: the list and the ledger's picture.
  records_free_list(record_list);
  record_list = nullptr;
  img_free("graphics/book.pcx");
  return 0;
}
