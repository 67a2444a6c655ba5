#include "frontend/settings_files.h"

#include <algorithm>
#include <string>

#include "host/files.h"
#include "lib/block_file.h"
#include "lib/block_layout.h"
#include "lib/report.h"

// One description of each block's layout serves writing, reading and the size check
// (lib/block_layout.h: list heads are pointer words, 4 bytes on disk). Beside the
// blocks' own namespace, so the layout helpers find them.
template <class Io>
static constexpr void layout(Io& io, GameSettings& g) {
  io.u8(g.menu_pictures);
  io.u8(g.jukebox_music_on);
  io.u8(g.textured_buttons);
  io.u8(g.match_kind);
  for (auto& v : g.match_venue) io.i16(v);
  for (auto& v : g.match_peg) io.i16(v);
  for (auto& v : g.match_month) io.i16(v);
  for (auto& v : g.match_duration) io.i16(v);
  for (auto& v : g.match_start_hour) io.i16(v);
  io.i16(g.todays_weather.type);
  io.i16(g.todays_weather.temperature);
  io.u8(g.todays_weather.cloud);
  io.u8(g.todays_weather.rain);
  io.u8(g.todays_weather.sun);
  io.i16(g.todays_weather.wind_x);
  io.i16(g.todays_weather.wind_y);
  io.i16(g.tournament_number);
  io.i16(g.specimen_species);
  for (auto& v : g.conditions_drawn) io.u8(v);
  io.u8(g.ranking_view);
  io.i16(g.jukebox_song);
  io.u8(g.sound_effects_on);
  for (auto& v : g.competitor_lists) io.pointer(v);
  io.i16(g.saved_member);
}

template <class Io>
static constexpr void layout(Io& io, TackleSelection& t) {
  io.i16(t.selected_float);
  io.i16(t.selected_ledger);
  io.u8(t.selected_extra_ledger);
  io.u8(t.indicator_kind);
  io.u8(t.line_strength);
  io.u8(t.hook_size);
  io.i16(t.float_depth);
  io.u8(t.hook_bait);
  for (auto& v : t.groundbait_mix) io.i16(v);
  io.u8(t.fishing_style);
  io.pointer(t.player_catch_list);
  io.i32(t.session_biggest_fish);
}

static_assert(block_layout::block_disk_size<GameSettings>() == kGeneralSetSize);
static_assert(block_layout::block_disk_size<TackleSelection>() == kRodSetSize);
static_assert(sizeof(kInitialMatchSetBlock) == kMatchSetSize);

namespace {

// A value that indexes a table and lies outside it, as read from a settings file (where
// it is used, the value is checked and a default taken).
void check_range(const char* file, const char* what, int value, int lo, int hi) {
  if (value < lo || value > hi)
    report_file_problem(file, std::string(what) + " " + std::to_string(value) + " is out of range (" +
                                  std::to_string(lo) + " to " + std::to_string(hi) + ")");
}

}  // namespace

std::array<uint8_t, kGeneralSetSize> settings_general_bytes(const GameSettings& g) {
  return block_layout::block_to_bytes<kGeneralSetSize>(g);
}
std::array<uint8_t, kRodSetSize> settings_rod_bytes(const TackleSelection& t) {
  return block_layout::block_to_bytes<kRodSetSize>(t);
}
void settings_overlay_general(GameSettings& g, std::span<const uint8_t> bytes) {
  block_layout::block_overlay<kGeneralSetSize>(g, bytes);
}
void settings_overlay_rod(TackleSelection& t, std::span<const uint8_t> bytes) {
  block_layout::block_overlay<kRodSetSize>(t, bytes);
}

void settings_load_files() {
  if (auto b = block_read_file("data/rod.set", kRodSetSize)) {
    settings_overlay_rod(tackle_selection, *b);
    check_range("data/rod.set", "fishing style", tackle_selection.fishing_style, 0, 3);
    check_range("data/rod.set", "bite indicator", tackle_selection.indicator_kind, 1, 4);
  }
  if (auto b = block_read_file("data/match.set", kMatchSetSize))
    std::copy(b->begin(), b->end(), match_set_block.begin());
  if (auto b = block_read_file("data/general.set", kGeneralSetSize)) {
    settings_overlay_general(game_settings, *b);
    check_range("data/general.set", "match kind", game_settings.match_kind, 0, kMatchKinds - 1);
    check_range("data/general.set", "saved member", game_settings.saved_member, 0, kMemberSlots - 1);
  }
  for (auto& head : game_settings.competitor_lists) head = nullptr;
}

// Saved at login and at every exit: a file that already holds these bytes is left as
// it is.
void settings_save_files() {
  auto rod = settings_rod_bytes(tackle_selection);
  host::write_file_if_changed("data/rod.set", rod.data(), rod.size());
  host::write_file_if_changed("data/match.set", match_set_block.data(), match_set_block.size());
  auto general = settings_general_bytes(game_settings);
  host::write_file_if_changed("data/general.set", general.data(), general.size());
}
