// Deleting the historical data the reset screen's ticked rows name, after a YES.
#include <cstdint>
#include <string>

#include "host/files.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/member_info.h"
#include "lib/markup_page.h"
#include "lib/pointer_hidden.h"
#include "lib/report.h"
#include "lib/saved_area.h"
#include "session/hud_yes_no.h"
#include "tools/advanced_options.h"
#include "world/match_panel.h"
#include "world/records.h"
#include "world/venue.h"

namespace {

constexpr int kMaxVenues = 9999;
constexpr size_t kMaxRecordFile = 2 + kRecordEntryBytes * 65535;

// The question on "gsn/mbyesno.gsn": true after YES. Without the page nothing is asked
// and nothing deleted.
bool confirmed() {
  SavedArea saved(page_draw(0, 0, "gsn/mbyesno.gsn", DRAW_SCREEN));
  if (!saved) {
    report_file_problem("gsn/mbyesno.gsn", "cannot be shown: nothing deleted");
    return false;
  }
  {
    PointerHidden hidden;
    font_select("sys16b");
    font_draw_shadowed(178, 159, 0, GFX_WHITE, 1, DRAW_SCREEN, "Delete historical data");
    font_select("hlv15");
    const uint16_t ink = gfx_rgb(0, 0, 16);
    font_draw_text(232, 184, ink, 1, DRAW_SCREEN, "This action will permanently delete");
    font_draw_text(232, 199, ink, 1, DRAW_SCREEN, "records and/or member information.");
    font_draw_text(232, 214, ink, 1, DRAW_SCREEN, "Are you sure you want to do this ?");
  }
  const bool yes = hud_wait_yes_no() == 1;
  PointerHidden hidden;
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  return yes;
}

bool current_slot_valid() { return current_member >= 0 && current_member < kMemberSlots; }

// A venue's or peg's record file: deleted only when the name is one a record file may
// have and the file is shaped as one (a count, then that many entries). A catalogue
// that names another file (a species file, say) keeps it, and the player is told.
void remove_record_file(const std::string& key_value) {
  if (host::is_placeholder_name(key_value)) return;
  const std::string name = records_checked_file(key_value);
  if (host::is_placeholder_name(name) || !host::resolve_existing(name)) return;
  const auto bytes = host::read_file(name, kMaxRecordFile);
  const bool shaped = bytes && bytes->size() >= 2 &&
                      bytes->size() == 2 + kRecordEntryBytes * size_t((*bytes)[0] | (*bytes)[1] << 8);
  if (!shaped) {
    report_file_problem(name, "is not a record file: kept");
    return;
  }
  host::remove_file(name);
}

void remove_venue_records(int venue) {
  remove_record_file(venue_get_key(venue, "Records", "[None]"));
  const int pegs = venue_peg_count(venue);
  for (int peg = 1; peg <= pegs; ++peg) remove_record_file(venue_get_peg_key(peg, venue, "Records", "[None]"));
}

void delete_row(int row) {
  const PanelChoice c = panel_current_choice();
  switch (row) {
    case RESET_MEMBER_STATS:
      member_info_clear();
      if (current_slot_valid()) host::remove_file(member_info_file(current_member));
      break;
    case RESET_MEMBER_RECORDS:
      if (current_slot_valid()) host::remove_file(record_book_member_file(current_member));
      break;
    case RESET_ALL_MEMBER_STATS:
      member_info_clear();
      for (int n = 0; n < kMemberSlots; ++n) host::remove_file(member_info_file(n));
      break;
    case RESET_ALL_MEMBER_RECORDS:
      for (int n = 0; n < kMemberSlots; ++n) host::remove_file(record_book_member_file(n));
      break;
    case RESET_ALL_TIME_RECORDS:
      host::remove_file("data/records.dat");
      break;
    case RESET_VENUE_RECORDS:
      remove_venue_records(c.venue);
      break;
    case RESET_PEG_RECORDS:
      remove_record_file(venue_get_peg_key(c.peg, c.venue, "Records", "[None]"));
      break;
    case RESET_ALL_VENUE_RECORDS:
      for (int n = 0; n < kMaxVenues && !host::is_placeholder_name(venue_get_key(n, "Ref", "[None]")); ++n)
        remove_venue_records(n);
      break;
    default:
      break;
  }
}

}  // namespace

void advopt_delete_ticked_rows() {
  for (int row = 0; row < kResetRows; ++row)
    if (reset_option[row]) delete_row(row);
}

void advopt_delete_history() {
  if (confirmed()) advopt_delete_ticked_rows();
}
