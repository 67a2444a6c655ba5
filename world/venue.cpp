/*
 * Reads the venue catalogue through numbered INI sections: a venue's own keys come from the
 * catalogue, while peg and tournament keys are read from the files its "pegdir" and "tourn" keys
 * name. Lookups and the count walk venues from 0 until one is missing its key, found through a
 * default that cannot be a real value. venue_check_files uses the count and the peg file lookups
 * to report a damaged catalogue or peg file.
 */
#include "world/venue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/files.h"
#include "lib/ini.h"
#include "lib/report.h"

std::string venue_get_key(int venue, const char* key, const char* default_value) {
  return ini_read_numbered("venue", key, venue, default_value, VENUES_FILE);
}

std::string venue_get_peg_key(int peg, int venue, const char* key, const char* default_value) {
  // "<None>" is the sign of no peg file; the caller's default comes back without reading further.
  std::string pegdir = venue_get_key(venue, "pegdir", "<None>");
  if (host::iequals(pegdir, "<None>")) return default_value;
  return ini_read_numbered("peg", key, peg, default_value, pegdir.c_str());
}

std::string venue_get_tournament_key(int venue, int tournament, const char* key, const char* default_value) {
  // The caller's default is the sign here, so a tourn value equal to it counts as no tournament
  // file.
  std::string file = venue_get_key(venue, "tourn", default_value);
  if (host::iequals(file, default_value)) return default_value;
  return ini_read_numbered("tourn", key, tournament, default_value, file.c_str());
}

int venue_tournament_duration(int dur_key) {
  if (dur_key == 0) return 60;
  return std::clamp(dur_key, kMatchMinMinutes, kMatchMaxMinutes);
}

int venue_find_by_ref(const char* ref) {
  // Stops at the first venue with no "ref", so at most 10000 venues (0-9999) are read; a null ref
  // matches none and gives -1.
  for (int v = 0;; ++v) {
    std::string r = venue_get_key(v, "ref", "[None]");
    if (host::iequals(r, "[None]")) return -1;
    if (ref && host::iequals(r, ref)) return v;
    if (v >= 9999) return -1;
  }
}

int venue_count() {
  int n = 0;
  while (n < 9999 && !host::iequals(venue_get_key(n, "name", "<>"), "<>")) ++n;
  return n;
}

int venue_peg_count(int venue) {
  // strtol gives LONG_MIN or LONG_MAX for a number out of its range: clamped the same way.
  std::string text = venue_get_key(venue, "Pegs", "0");
  // strtol stops at the first non-digit: "12abc" reads 12, "abc" reads 0.
  return int(std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, 999L));
}

void venue_check_files(int venue, int peg) {
  const int venues = venue_count();
  if (venues == 0) {
    const auto catalogue = host::resolve_existing(VENUES_FILE);
    report_file_problem(VENUES_FILE, catalogue ? "damaged: no [venue(0)] with a name, so no venue to fish"
                                               : "cannot be read");
    return;
  }
  // An out-of-range venue or a peg below 1 is reported on by no one.
  if (venue < 0 || venue >= venues || peg < 1) return;
  const std::string pegdir = venue_get_key(venue, "pegdir", "<None>");
  if (host::iequals(pegdir, "<None>")) return;
  const auto pegs = host::resolve_existing(pegdir);
  if (!pegs) {
    report_file_problem(pegdir, "cannot be read");
    return;
  }
  std::string section = "peg(";
  section += std::to_string(peg);
  section += ")";
  if (ini_section_exists(section.c_str(), pegdir.c_str())) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(*pegs, ec);
  // A zero-byte file reads "empty"; one with content, or whose size cannot be read, reads
  // "damaged".
  std::string what = !ec && size == 0 ? "empty" : "damaged";
  what += ": no [";
  what += section;
  what += "] section, so the peg has no name or picture";
  report_file_problem(pegdir, what);
}
