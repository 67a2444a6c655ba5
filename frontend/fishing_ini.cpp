/*
 * Reads the options file's start-up keys into global settings, with one reader for each program,
 * plus the hwtest flag and the two timer rates. Both readers first report a file that exists but
 * lacks its section, then read their keys in a fixed order. Numbers are clamped or saturated where
 * a narrow type or a range needs it.
 */
#include "frontend/fishing_ini.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "host/files.h"

#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/log.h"
#include "lib/mouse.h"
#include "lib/report.h"
#include "lib/startup_options.h"
#include "lib/timer.h"

namespace {

// Saturates rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
int16_t to_i16(long v) { return int16_t(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); }

long clamp_long(long v, long lo, long hi) { return v < lo ? lo : v > hi ? hi : v; }

// An options file that is there but has no [Fishing] section is damaged: said once a read.
void check_options_file() {
  if (host::resolve_existing(FISHING_INI) && !ini_section_exists("Fishing", FISHING_INI))
    report_file_problem(FISHING_INI, "no [Fishing] section: every option takes its default");
}

}  // namespace

bool startup_read_hwtest() { return std::strcmp(fishing_option("hwtest", "0"), "1") == 0; }

void startup_read_options() {
  check_options_file();
  StartupOptions& o = startup_options;
  log_enabled = fishing_option_on("Log") ? 1 : 0;
  info_mode = fishing_option_on("JINFO") ? 1 : 0;
  o.session_debug = o.debug_screens = fishing_option_on("JDEBUG") ? 1 : 0;
  long netspeed = fishing_option_number("NETSPEED", "5");
  // A NETSPEED of zero or below falls back to 5; larger values saturate at 32767.
  mouse_poll_hook_interval = netspeed <= 0 ? 5 : to_i16(netspeed);
  // Clamped to 1..5, so 9 reads as 5 and 0 reads as 1. The graphics line quality is then set to
  // the same value.
  o.line_quality = int16_t(clamp_long(fishing_option_number("Linequal", "2"), 1, 5));
  gfx_line_quality = o.line_quality;
  ipx_socket_number = uint16_t(fishing_option_number("NETSOCKET", "34460"));
  o.flow_speed = to_i16(fishing_option_number("FLOWSPEED", "100"));
  o.net_debug_enabled = fishing_option_on("NETDEBUG") ? 1 : 0;
  rod_colour1 = uint16_t(fishing_option_number("Rodcolour1", "10432"));
  rod_colour2 = uint16_t(fishing_option_number("Rodcolour2", "13569"));
}

void startup_read_windows_options() {
  check_options_file();
  StartupOptions& o = startup_options;
  log_enabled = fishing_option_on("Log") ? 1 : 0;
  info_mode = fishing_option_on("JINFO") ? 1 : 0;
  o.session_debug = o.debug_screens = fishing_option_on("JDEBUG") ? 1 : 0;
  o.line_quality = int16_t(clamp_long(fishing_option_number("Linequal", "2"), 1, 5));
  gfx_line_quality = o.line_quality;
  o.net_debug_enabled = fishing_option_on("NETDEBUG") ? 1 : 0;
  rod_colour1 = uint16_t(fishing_option_number("Rodcolour1", "10432"));
  rod_colour2 = uint16_t(fishing_option_number("Rodcolour2", "13569"));
  o.flow_speed = to_i16(fishing_option_number("flowspeed", "100"));
  (void)fishing_option_number("GameTimer", "3");  // read, without effect: no timer chip there
}

int startup_game_timer() {
  long v = fishing_option_number("GameTimer", "3");
  // For example, a GameTimer of 0 or -2 gives kDefaultGameTimer, while 6 is returned as 6.
  return v < 1 ? kDefaultGameTimer : int(v);  // 0 would divide by zero
}

int startup_sound_timer() {
  long v = fishing_option_number("SoundTimer", "4");
  // Values below 1 take the default; other values saturate to the int16_t range before being
  // widened back.
  return v < 1 ? kDefaultSoundTimer : int(to_i16(v));
}
