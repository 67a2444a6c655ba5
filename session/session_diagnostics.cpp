// The fish-tuning report appended to session.dat after a session (JDEBUG): who fished
// where, when and how, the water where the last cast lay, and every species' bite-check
// counters.
#include <cstdint>
#include <string>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/log.h"
#include "lib/member_table.h"
#include "lib/realism_names.h"
#include "lib/startup_options.h"
#include "session/session_clock.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "world/bait.h"
#include "world/pegmap.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

constexpr const char* kReport = "session.dat";

// log_enabled on while the report is written, and back as it was on every way out.
class LogSwitchOn {
 public:
  // Copying is deleted, so the saved value is restored by one object only.
  LogSwitchOn() : saved_(log_enabled) { log_enabled = 1; }
  ~LogSwitchOn() { log_enabled = saved_; }
  LogSwitchOn(const LogSwitchOn&) = delete;
  LogSwitchOn& operator=(const LogSwitchOn&) = delete;

 private:
  uint8_t saved_;
};

// Each call appends one line of text to session.dat, under the session_debug option.
void line(const std::string& text) { log_append_text(startup_options.session_debug, kReport, text.c_str(), 1); }

// Indexed by the feature number k passed to pegmap_has_feature, 0 to 10.
const char* kFeatureLabels[11] = {"SAND        = ", "MUD         = ", "WEED        = ", "REED        = ",
                                  "ROCK        = ", "CLOSE IN    = ", "OVERHANGING = ", "CLEAR       = ",
                                  "MURKY       = ", "LILLY       = ", "ROOTS       = "};
// Flow speeds 0 to 3; any other value prints an empty name.
const char* kFlowNames[4] = {"Still", "Slow flowing", "Medium flowing", "Fast flowing"};
// In the order of check_counters' first index; each counter pair holds failures at [0] and passes
// at [1].
const char* kCheckLabels[12] = {"BAIT CHECK        : ( ", "STYLE CHECK       : ( ", "DEPTH CHECK       : ( ",
                                "AREA CHECK        : ( ", "WATER DEPTH CHECK : ( ", "WATER FLOW CHECK  : ( ",
                                "TIME CHECK        : ( ", "WEATHER CHECK     : ( ", "CONDITIONS CHECK  : ( ",
                                "MONTH CHECK       : ( ", "FISH PER MIN CHK  : ( ", "FISH CAUTION CHK  : ( "};

std::string style_text(int style) {
  switch (style) {
    case 0: return "Float fishing";
    // Style 1 is split by tackle_total_weight: under 4 is freeline, and 4 or more is ledger.
    // Unknown styles print an empty name.
    case 1: return tackle_total_weight() < 4 ? "Floating bait (freeline)" : "Ledger fishing";
    case 2: return "Spinning";
    case 3: return "Fly fishing";
    default: return "";
  }
}

void write_heading() {
  const int kind = settings_checked_match_kind();
  const int venue = game_settings.match_venue[kind], peg = game_settings.match_peg[kind];
  const MemberRecord& m = member_current();
  const WeatherState& w = game_settings.todays_weather;
  line("================================");
  line("Last fishing session diagnostics");
  line("================================");
  line("");
  line(std::string("MEMBERS NAME : ") + m.name);
  line("LEVEL        : " + realism_level_name(m.level));
  line("VENUE        : " + venue_get_key(venue, "Name", "Unknown name"));
  line("PEG          : " + venue_get_peg_key(peg, venue, "Name", "Unknown name"));
  // The start hour, not the hour reached.
  line("HOUR         : " + std::to_string(game_settings.match_start_hour[kind]));
  // Whole minutes, truncated: 119 seconds print 1.
  line("DURATION     : " + std::to_string(session_elapsed_seconds() / 60) + " Minutes");
  line(std::string("MONTH        : ") +
       ini_read_numbered("Month", "shortname", game_settings.match_month[kind], "Unknown", WEATHER_FILE));
  line(std::string("WEATHER      : ") + ini_read_numbered("Weather", "name", w.type, "Unknown weather", WEATHER_FILE));
  line("RAIN         : " + std::to_string(w.rain));
  line("SUN          : " + std::to_string(w.sun));
  line("CLOUD        : " + std::to_string(w.cloud));
  line("TEMPERATURE  : " + std::to_string(w.temperature) + " C");
  const int style = session_style();
  line("FISH STYLE   : " + style_text(style));
  if (style == 0) {
    const int depth = tackle_selection.float_depth;
    // Depth in inches, split into feet and inches: 50 prints 4 ' 2.
    line("DEPTH        : " + std::to_string(depth / 12) + " ' " + std::to_string(depth % 12));
  }
  const BaitRecord* bait = bait_by_index(tackle_selection.hook_bait);
  // An index with no bait record prints UNKNOWN.
  line("BAIT         : " + (bait ? bait->Name : std::string("UNKNOWN")));
}

void write_last_cast() {
  // Tackle pixels scaled by 0.2 give the 5-pixel peg map cell: (323, 211) reads cell (64, 42).
  const int c = int(session_state.tackle_x * 0.2f), r = int(session_state.tackle_y * 0.2f);
  const int d = pegmap_depth(c, r);
  line("");
  line(" *** LAST CAST AREA STATS ***");
  // The same feet-and-inches split as the float depth.
  line("DEPTH        : " + std::to_string(d / 12) + " '' " + std::to_string(d % 12));
  for (int k = 0; k < 11; ++k) line(std::string(kFeatureLabels[k]) + (pegmap_has_feature(c, r, k) ? "Yes" : "No"));
  const int flow = pegmap_flow_speed(c, r);
  line(std::string("FLOW SPEED  = ") + (flow >= 0 && flow < 4 ? kFlowNames[flow] : ""));
}

void write_checks() {
  line("");
  line("ALL FISH CHECKS");
  // Walks the catalogue's linked list until next is null.
  for (const SpeciesRecord* s = species_catalogue; s; s = s->next) {
    line("***** " + s->NAME + " *****");
    for (int k = 0; k < 12; ++k) {
      const int64_t failed = s->check_counters[k][0], passed = s->check_counters[k][1];
      const int64_t total = failed + passed;
      // Worked: 2 passes of 3 print 66 %, truncated. A check never made prints its counts without
      // a percentage.
      std::string text = kCheckLabels[k] + std::to_string(total) + " ) " + std::to_string(failed) + "  " +
                         std::to_string(passed) + "  ";
      // Whole numbers throughout: a double would give 28 for 29 passes in 100.
      if (total > 0) text += std::to_string(100 * passed / total) + " %";
      line(text);
    }
    line("");
  }
}

}  // namespace

void session_write_diagnostics() {
  // Nothing is written without the session_debug option, or in the Windows program.
  if (!startup_options.session_debug || lib::windows_edition()) return;
  LogSwitchOn on;
  write_heading();
  // The last cast's water is reported only while the tackle is in it; the heading always comes
  // first and the checks last.
  if (session_state.tackle_in_water) write_last_cast();
  write_checks();
}
