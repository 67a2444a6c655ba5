// Bytes as a venue table and a record file, shown in the record book's ledger: the input
// up to a NUL byte is inf/venues.ini, the rest the record file of the view (the all-time,
// personal, venue or peg file). The book runs headless on a catalogue of 30 species,
// driven by a script along one of four ways, all but the second drawing the ledger once:
//   - the window closes at once;
//   - "<" on the first page (there is none before it), ">" (the second page), "<" (the
//     first again), then the window closes;
//   - Close;
//   - the row of the first record (its detail page drawn over the ledger), then the
//     window closes.
// What the detail page and the record's notice do with the records is
// fuzz_record_book_detail's.
// The input's length picks the view, the edition, the ledger's backdrop and the way, so
// that every view is reached in both editions along every way over the inputs. Clean
// under AddressSanitizer and UndefinedBehaviorSanitizer; the book writes no file.
#include <cstdint>
#include <string>

#include "frontend/record_book.h"
#include "fuzz/fuzz_record_book_folder.h"
#include "world/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  record_book_fuzz::game_folder(30, false);
  const record_book_fuzz::BookInput input(data, size);
  if (!input) return 0;
  const int view = input.view, way = int(size / 64 % 4);

  std::string script;
  switch (way) {
    // Every script is longer than a short string holds in place, so that each input's
    // script is one block of memory whatever way it takes (see BookInput).
    case 0: script = "move 320 240\nclose\n"; break;
    case 1: script = "click 590 460\nwait 50\nclick 620 460\nwait 50\nclick 590 460\nwait 50\nclose\n"; break;
    case 2: script = "move 310 460\nclick 310 460\n"; break;
    default: {
      RecordBookEntry* list = records_load_file(records_book_file(view, 0, 1).c_str());
      script = "click 300 " + std::to_string(41 + 16 * record_book_fuzz::first_record_row(list)) + "\nwait 50\nclose\n";
      records_free_list(list);
      break;
    }
  }
  record_book_fuzz::play(script, size);
  try {
    records_show_book(view, 0, 1);
  } catch (const host::ScriptEnded&) {
  } catch (const host::WindowClosed&) {
  }
  return 0;
}
