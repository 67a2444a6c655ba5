// Bytes as data/results.his, shown by "Last results": loaded, its heading and table
// drawn, paged forward twice and back three times, then closed, by the sheet and by the
// Windows program's browser; the file is never
// written by the sheet. The same bytes then read as the figures of a match of up to 99
// pegs (each peg's five figures, who fishes it and under what name, the judging mode,
// the player's peg): built, ranked (every place the position, or 9999 without fish;
// equal results keep the higher peg first), saved, and read back equal, result for
// result, bit for bit.
// The game folder holds the built game's fonts (letters one dot each), textures and
// cursors, a venue of 99 pegs named in its peg file, and a tournament file. Clean under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frontend/results_sheet.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_record_book_folder.h"
#include "lib/game_settings.h"
#include "world/angler.h"
#include "world/match_results.h"

namespace {

constexpr int kPegs = 99;

void game_folder() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    std::vector<std::pair<std::string, std::string>> f;
    for (std::string name : {"fonts/tm15.OVF", "fonts/tm20.OVF", "fonts/ssf13.OVF"})
      f.emplace_back(name, record_book_fuzz::one_dot_letters(record_book_fuzz::built(name)));
    for (std::string name : {"ENVIRON.INF", "graphics/brick.pcx", "graphics/ocean.pcx", "graphics/mercury.ovg",
                             "cursors/busy.OVC", "cursors/mscur1.OVC", "cursors/finger.OVC"})
      f.emplace_back(name, record_book_fuzz::built(name));
    std::string pegs;
    for (int p = 1; p <= kPegs; ++p) pegs += "[peg(" + std::to_string(p) + ")]\r\nName=Peg " + std::to_string(p) + "\r\n";
    f.emplace_back("pegs.ini", pegs);
    f.emplace_back("inf/venues.ini", "[venue(0)]\r\nName=Fuzz Water\r\nPegs=" + std::to_string(kPegs) +
                                         "\r\npegdir=pegs.ini\r\ntourn=tourn.ini\r\n");
    f.emplace_back("tourn.ini", "[Header]\r\ntournements=2\r\n[tourn(1)]\r\nName=Cup\r\nTYPE=4\r\n[tourn(2)]\r\nTYPE=3\r\n");
    f.emplace_back("inf/weather.ini", "[Month(4)]\r\nLongName=April\r\n");
    return f;
  }();
  static const FuzzGameFolder folder;
  static const bool up = [] {
    for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());
    fuzz_headless_screen();
    dos::vbe_adapter_set_unwatched(true);
    env_read_file();
    font_load("tm20");
    member_set_name(member_table[0], "Guest member");
    return true;
  }();
  (void)up;
}

// A sheet run on the paging clicks until Close (or the script's end).
void page_through(int (*sheet)()) {
  graphics_test::play_script_text(
      "click 520 360\nwait 30\nclick 520 360\nwait 30\nclick 490 360\nwait 30\nclick 490 360\nwait 30\n"
      "click 490 360\nwait 30\nclick 320 360\nwait 30\n");
  dos::mouse_driver_clear();
  mouse_init();
  try {
    sheet();
  } catch (const host::ScriptEnded&) {
  }
  dos::mouse_driver_clear();
}

void show_history(const uint8_t* data, size_t size) {
  host::write_file_atomic(RESULTS_HISTORY_FILE, data, size);
  game_settings = GameSettings{};
  game_settings.menu_pictures = 0;  // a full-screen backdrop is fuzz_picture_draw's
  page_through(results_show_history);
  // The Windows program's browser over the same file.
  page_through(winadd_browse_results_history);
  const auto kept = host::read_file(RESULTS_HISTORY_FILE);
  if (!kept || kept->size() != size || (size && std::memcmp(kept->data(), data, size) != 0)) __builtin_trap();
}

// The field of competitors the bytes give, in a list of its own.
struct Field {
  std::vector<std::unique_ptr<PegAnglerState>> anglers;
  PegAnglerState* head = nullptr;
};

int32_t i32(FuzzBytes& in) {
  const uint16_t lo = uint16_t(in.i16()), hi = uint16_t(in.i16());
  return int32_t(uint32_t(lo) | uint32_t(hi) << 16);
}

void rank_save_reload(const uint8_t* data, size_t size) {
  FuzzBytes in{data, size};
  const int pegs = in.u8() % (kPegs + 1), mode = in.u8() % 6;
  PlayerFigures player;
  player.peg = in.u8() % (kPegs + 2);
  player.match_weight = i32(in);
  player.match_fish = i32(in);
  player.biggest_fish = i32(in);
  player.total_fish = in.i16();
  player.total_weight = i32(in);
  Field field;
  for (int peg = 1; peg <= pegs; ++peg) {
    if (peg == player.peg || in.u8() % 4 == 0) continue;
    auto a = std::make_unique<PegAnglerState>();
    a->peg = int16_t(peg);
    a->match_weight = i32(in);
    a->match_fish = i32(in);
    a->best_fish = i32(in);
    a->fish_count = in.i16();
    a->total_weight = i32(in);
    for (char& c : a->name) c = char(in.u8() % 4 ? 'a' + in.u8() % 26 : 0);  // not always terminated
    a->next = field.head;
    field.head = a.get();
    field.anglers.push_back(std::move(a));
  }
  game_settings = GameSettings{};
  game_settings.match_kind = uint8_t(in.u8() % 4);
  results_build_list(pegs, player, field.head);
  results_sort(mode);
  for (size_t i = 0; i < results_list.size(); ++i) {
    const MatchResult& r = results_list[i];
    if (r.place != (r.total_fish == 0 ? kNoPlace : int16_t(i))) __builtin_trap();
    if (i > 0 && r.peg != 0 && results_list[i - 1].peg != 0 && r.peg > results_list[i - 1].peg &&
        std::memcmp(&r.match_weight, &results_list[i - 1].match_weight, 6 * sizeof(int32_t)) == 0)
      __builtin_trap();  // equal results: the higher peg first
  }
  if (!results_save_history("Guest member", player.peg, field.head)) __builtin_trap();
  const std::optional<ResultsHistory> back = results_read_history();
  if (!back || back->entries.size() != results_list.size()) __builtin_trap();
  for (size_t i = 0; i < results_list.size(); ++i) {
    const ResultsHistoryEntry& e = back->entries[i];
    if (std::memcmp(&e.result, &results_list[i], sizeof(MatchResult)) != 0) __builtin_trap();
    if (e.player_flag != (results_list[i].peg != 0 && results_list[i].peg == player.peg)) __builtin_trap();
    if (e.name.size() >= kResultsNameSize) __builtin_trap();
  }
  results_free_list();
  host::remove_file(RESULTS_HISTORY_FILE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game_folder();
  lib::set_edition(size % 2 ? lib::Edition::Windows : lib::Edition::Dos);
  show_history(data, size);
  rank_save_reload(data, size);
  return 0;
}
