/*
 * Loads, saves and frees the session's four record lists, which are held in shared globals.
 * Loading frees the old lists first. It then builds the personal, venue and peg file names from
 * current_member and the checked match kind's venue and peg. The names stay in file-scope strings,
 * so saving writes back to the files last loaded; save is meant to follow a load.
 */
#include "session/record_lists.h"

#include <string>

#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "world/records.h"

namespace {

constexpr const char* kAllTimeFile = "data/records.dat";
constexpr const char* kNone = "<None>";

std::string g_personal, g_venue, g_peg;

int kind() { return settings_checked_match_kind(); }

// The "<None>" name means there is no list: load gives null and save writes nothing.
RecordBookEntry* load(const std::string& path) { return path == kNone ? nullptr : records_load_file(path.c_str()); }

void save(const std::string& path, const RecordBookEntry* list) {
  if (path != kNone) records_save_file(path.c_str(), list);
}

}  // namespace

const char* session_personal_record_file() { return g_personal.c_str(); }

void session_load_record_lists() {
  session_free_record_lists();
  const int k = kind();
  // Member slot 3 gives "members/rec3.dat".
  g_personal = "members/rec" + std::to_string(current_member) + ".dat";
  g_venue = records_venue_file(game_settings.match_venue[k]);
  g_peg = records_peg_file(game_settings.match_venue[k], game_settings.match_peg[k]);
  // The all-time file has a fixed name, so it is loaded without the "<None>" check.
  alltime_records = records_load_file(kAllTimeFile);
  personal_records = load(g_personal);
  venue_records = load(g_venue);
  peg_records = load(g_peg);
}

void session_save_record_lists() {
  save(kAllTimeFile, alltime_records);
  save(g_personal, personal_records);
  save(g_venue, venue_records);
  save(g_peg, peg_records);
}

void session_free_record_lists() {
  // Each list is set to null after it is freed, so a repeated free or a following load never frees
  // it twice.
  for (RecordBookEntry** list : {&alltime_records, &personal_records, &venue_records, &peg_records}) {
    records_free_list(*list);
    *list = nullptr;
  }
}
