/*
 * Adds the session's counts and minutes to the logged-in member's statistics in member_info, per
 * match kind and per style, and writes them for current_member.
 */
#include "session/member_stats.h"

#include "lib/game_settings.h"
#include "lib/member_info.h"

namespace {

// The statistics of a match kind; an out-of-range kind counts as practice.
MemberKindStats& kind_stats(int match_kind) {
  // A kind of -1 or of kMatchKinds falls to kind 0.
  return member_info.kinds[match_kind >= 0 && match_kind < kMatchKinds ? match_kind : 0];
}

}  // namespace

void member_stats_count_session(int match_kind) { member_info_add(kind_stats(match_kind).sessions, 1); }

void member_stats_add_minutes(int match_kind, int32_t minutes) {
  member_info_add(kind_stats(match_kind).minutes, minutes);
}

void member_stats_add_style_minutes(int match_kind, int style, int32_t minutes) {
  // The style is mapped through member_style_block to pick its block within the kind.
  member_info_add(kind_stats(match_kind).styles[member_style_block(style)].minutes, minutes);
}

void member_stats_save() { member_info_save(current_member); }
