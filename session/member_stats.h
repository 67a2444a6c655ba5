// What the session adds to the logged-in member's statistics (member_info).
#pragma once

#include <cstdint>

// One session more of the match kind.
void member_stats_count_session(int match_kind);
// Minutes fished in the match kind, and with the fishing style (float, ledger,
// spinning, fly as FishingStyle numbers).
void member_stats_add_minutes(int match_kind, int32_t minutes);
void member_stats_add_style_minutes(int match_kind, int style, int32_t minutes);
// Writes the current member's statistics file.
void member_stats_save();
