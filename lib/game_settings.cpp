/*
 * Holds the single instances of the saved settings blocks and the logged-in member slot, and gives
 * range-checked readings of fields that index tables. Each reading returns the stored value when
 * it lies in its inclusive range and the fallback otherwise; the stored value is never changed.
 */
#include "lib/game_settings.h"

GameSettings game_settings;
TackleSelection tackle_selection;
std::array<uint8_t, 35> match_set_block = kInitialMatchSetBlock;
int16_t current_member = 0;

namespace {
// Both bounds are inclusive; with a count of 0, hi is -1, so every value falls back.
int in_range(int v, int lo, int hi, int fallback) { return v >= lo && v <= hi ? v : fallback; }
}  // namespace

int settings_checked_match_kind() { return in_range(game_settings.match_kind, 0, kMatchKinds - 1, MATCH_PRACTICE); }
int settings_checked_saved_member() { return in_range(game_settings.saved_member, 0, kMemberSlots - 1, 0); }
int settings_checked_fishing_style() { return in_range(tackle_selection.fishing_style, 0, 3, STYLE_FLOAT); }
int settings_checked_indicator_kind() { return in_range(tackle_selection.indicator_kind, 1, 4, 1); }
int settings_checked_specimen_species(int species_count) {
  return in_range(game_settings.specimen_species, 0, species_count - 1, 0);
}
int settings_checked_ranking_view(int view_count) { return in_range(game_settings.ranking_view, 0, view_count - 1, 0); }
