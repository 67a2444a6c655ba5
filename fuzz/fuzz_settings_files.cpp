// Bytes as the three settings files as start-up reads them from the game folder:
// data/rod.set, data/match.set and data/general.set, the input cut in three where its
// first two bytes say. Each block is its built-in values with the file's leading bytes
// laid over them (list heads aside, never read), every value the game indexes with is
// held to its range where it is used, and the files saved back are the blocks' bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "frontend/settings_files.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/game_settings.h"

namespace {

template <size_t N>
bool file_is(const char* name, const std::array<uint8_t, N>& want) {
  auto b = host::read_file(name);
  return b && b->size() == N && std::memcmp(b->data(), want.data(), N) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"data/keep", ""}});
  if (size < 2) return 0;
  const size_t body = size - 2;
  const size_t cut1 = std::min<size_t>(data[0], body), cut2 = std::min<size_t>(cut1 + data[1], body);
  const uint8_t* p = data + 2;
  folder.write("data/rod.set", p, cut1);
  folder.write("data/match.set", p + cut1, cut2 - cut1);
  folder.write("data/general.set", p + cut2, body - cut2);

  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  match_set_block = kInitialMatchSetBlock;
  auto general = settings_general_bytes(game_settings);
  auto rod = settings_rod_bytes(tackle_selection);
  auto match = match_set_block;
  std::memcpy(rod.data(), p, std::min(cut1, rod.size()));
  std::memcpy(match.data(), p + cut1, std::min(cut2 - cut1, match.size()));
  std::memcpy(general.data(), p + cut2, std::min(body - cut2, general.size()));
  // List heads are never read: their words are written as 0.
  std::fill_n(rod.begin() + 28, 4, 0);
  std::fill_n(general.begin() + 67, 16, 0);
  settings_load_files();
  if (match_set_block != match || settings_rod_bytes(tackle_selection) != rod ||
      settings_general_bytes(game_settings) != general)
    __builtin_trap();
  for (PegAnglerState* head : game_settings.competitor_lists)
    if (head) __builtin_trap();

  const int kind = settings_checked_match_kind(), member = settings_checked_saved_member();
  const int style = settings_checked_fishing_style(), indicator = settings_checked_indicator_kind();
  if (kind < 0 || kind > 3 || member < 0 || member > 23 || style < 0 || style > 3 || indicator < 1 || indicator > 4)
    __builtin_trap();
  if (settings_checked_specimen_species(5) > 4 || settings_checked_ranking_view(7) > 6) __builtin_trap();

  settings_save_files();
  if (!file_is("data/match.set", match) || !file_is("data/rod.set", settings_rod_bytes(tackle_selection)) ||
      !file_is("data/general.set", settings_general_bytes(game_settings)))
    __builtin_trap();
  return 0;
}
