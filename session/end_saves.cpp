/*
 * Tracks, between the set-up's arm and the tear-down's commit, which end saves are done, so that a
 * close in between writes only the rest. The tear-down opens the set, marks each step with
 * session_end_saves_did and commits. session_save_on_close finishes the missing steps in one set
 * and disarms.
 */
#include "session/end_saves.h"

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/timer.h"
#include "session/member_stats.h"
#include "session/record_lists.h"
#include "session/session_clock.h"
#include "session/session_state.h"
#include "world/angler_match.h"

namespace {

bool g_armed = false;  // the lists are loaded and the end's set is not written yet
int g_done = 0;        // SessionEndStep bits

}  // namespace

void session_end_saves_arm() {
  g_armed = true;
  g_done = 0;
}

void session_end_saves_begin() { host::save_set_begin(); }

void session_end_saves_did(int step) { g_done |= step; }

void session_end_saves_commit() {
  g_armed = false;
  host::save_set_commit();
}

void session_add_member_minutes() {
  const int k = settings_checked_match_kind();
  // Whole minutes only: 119 seconds add 1.
  member_stats_add_minutes(k, session_elapsed_seconds() / 60);
  member_stats_add_style_minutes(k, session_style(), clock_seconds_between(style_start_ticks, clock_read_ticks()) / 60);
  session_end_saves_did(END_MINUTES);
}

void session_save_on_close() {
  if (!g_armed) return;
  // Disarmed before anything is written, so a second close saves nothing more.
  g_armed = false;
  if (!host::save_set_open()) host::save_set_begin();
  if (!(g_done & END_MINUTES)) session_add_member_minutes();
  if (!(g_done & END_RECORD_LISTS)) session_save_record_lists();
  const int k = settings_checked_match_kind();
  if (k != MATCH_PRACTICE && !(g_done & END_OTHER_PEGS)) angler_finish_match(k);
  member_stats_save();
  host::save_set_commit();
}
