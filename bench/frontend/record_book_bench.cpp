// The record book: a view-3 page of 25 records at a known venue and peg drawn (the
// member's file read afresh, as every drawing does), a fish booked into a list of
// 65,535 species (its own the last one), and loading and saving that list's file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/record_book.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "tests/graphics/display_fixture.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"

namespace fs = std::filesystem;

namespace {

// Each benchmark gets its own copy of the game folder, named by process id so that concurrent runs
// don't collide. The destructor frees the global record and species lists and sets them to null,
// so a later benchmark in the same process starts empty and frees nothing twice.
struct BookWorld {
  fs::path dir = fs::temp_directory_path() / ("quill_bench_book_" + std::to_string(::getpid()));
  BookWorld() {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    host::set_game_dir(dir);
    graphics_test::headless_game_screen();
    game_settings = GameSettings{};
    member_set_name(member_table[0], "Guest member");
  }
  ~BookWorld() {
    records_free_list(record_list);
    record_list = nullptr;
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    graphics_test::take_down_game_screen();
    fs::remove_all(dir);
  }
};

// "S" and five digits: a species reference of 6 characters.
char g_ref[9];
// Every call overwrites the one buffer g_ref, so a caller must use or copy the result before
// calling again. The modulo keeps the number to five digits, so 42 gives "S00042" and 100042 also
// gives "S00042"; nine bytes hold the six characters and the terminator.
const char* ref_of(int i) {
  std::snprintf(g_ref, sizeof g_ref, "S%05d", i % 100000);
  return g_ref;
}

void BM_record_book_page(benchmark::State& state) {
  BookWorld world;
  const std::string venue = venue_get_key(0, "Ref", "HERON");
  RecordBookEntry* list = nullptr;
  // The loop builds a catalogue of 25 species by appending through each node's next pointer, and
  // the destructor frees it.
  SpeciesRecord** tail = &species_catalogue;
  for (int i = 0; i < 25; ++i) {
    *tail = std::make_unique<SpeciesRecord>().release();  // owned by the list
    // The "%.8s" format copies at most eight characters and still truncates to the field's size.
    std::snprintf((*tail)->REF, sizeof (*tail)->REF, "%.8s", ref_of(i));
    (*tail)->NAME = "Species ";
    (*tail)->NAME += std::to_string(i);
    tail = &(*tail)->next;
    // The pegs cycle through 1 to 8 across the 25 catches, all at the first venue's key.
    records_book_catch(&list, RecordCatch{ref_of(i), 300 + i, venue.c_str(), 1 + i % 8, 320, 300, 9, 4, "Maggots",
                                          "Drizzle", "Guest member"});
  }
  // The list is written as member 0's file and then freed, because each drawing reads that file
  // again.
  records_save_file(record_book_member_file(0).c_str(), list);
  records_free_list(list);
  // These settings show member 0's book from its first entry.
  record_book_view = BOOK_MEMBER;
  record_book_index = 0;
  record_book_first = 0;
  for (auto _ : state) records_draw_book();
}
BENCHMARK(BM_record_book_page)->Unit(benchmark::kMillisecond);

// Each new entry goes in front of the previous one, so the entry made first ends up at the tail.
RecordBookEntry* full_list() {
  RecordBookEntry* list = nullptr;
  for (int i = 0; i < kRecordMaxEntries; ++i) {
    list = records_new_entry(list);
    std::snprintf(list->species_ref, sizeof list->species_ref, "%.8s", ref_of(i));
  }
  return list;
}

void BM_record_booking_into_65535(benchmark::State& state) {
  RecordBookEntry* list = full_list();
  // The string copy is needed because g_ref is overwritten by later calls.
  const std::string last = ref_of(0);  // the first made is at the tail
  int32_t weight = 1;
  // The weight goes up by one on each pass, so no two bookings carry the same figures.
  for (auto _ : state) benchmark::DoNotOptimize(records_book_catch(&list, RecordCatch{last.c_str(), ++weight}));
  records_free_list(list);
}
BENCHMARK(BM_record_booking_into_65535)->Unit(benchmark::kMicrosecond);

void BM_record_file_save_65535(benchmark::State& state) {
  BookWorld world;
  RecordBookEntry* list = full_list();
  for (auto _ : state) benchmark::DoNotOptimize(records_save_file("records/full.rec", list));
  records_free_list(list);
}
BENCHMARK(BM_record_file_save_65535)->Unit(benchmark::kMillisecond);

void BM_record_file_load_65535(benchmark::State& state) {
  BookWorld world;
  RecordBookEntry* list = full_list();
  // The file is written once before timing, so each pass measures only the load and the free.
  records_save_file("records/full.rec", list);
  records_free_list(list);
  for (auto _ : state) {
    RecordBookEntry* back = records_load_file("records/full.rec");
    benchmark::DoNotOptimize(back);
    records_free_list(back);
  }
}
BENCHMARK(BM_record_file_load_65535)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
