// content_lint GAME_DIR: checks the world content of an assembled game folder.
//  - INI, species, update and description files end their lines in CR LF only;
//  - weather and bait Refs are at most 8 characters and none is a prefix of another;
//  - each species file: GENERAL before every table, every table entry written,
//    one WEATHER line per weather Ref matching only it, every BAIT word a bait Ref,
//    a sense flag, bite-column factor weights above 0, FIGHT's figures in their tuned
//    ranges (check_fight), BITESPEED at most 7, BITEPATTERN summing above 0, BITESTRIKE at least 3 (a float
//    held under at least 18 periods of 8 ticks, time enough to strike);
//  - peg maps are 49,152 bytes with no depth of 255;
//  - inf/anglers.ini has an angler for every peg but the player's on the largest
//    venue, each with a name of its own (at most 20 characters) and a level 0-7, and
//    every level at least twice;
//  - every species names a picture (at most 130 by 60), a small picture (at most 96
//    by 48) and a description page, every bait a picture (at most 28 by 28) and a
//    description page; the files exist, the pictures load and their corners are
//    transparent (they are drawn over other pictures);
//  - every float of inf/floats.ini has every session key in range (Length 10-24, Width
//    1-3, Black at most Length, Shot 1-6, Weight 2-12, Sens 20-90, Bouyant 10-60, a
//    red, orange or yellow Topcol), still shows when cocked with the heaviest hook bait
//    (the deadbait), and one float has a luminous tip;
//  - every float names a picture (at most 16 by 40) and a description page, every
//    weather a picture (at most 100 by 36), inf/tactics.ini a tooltip of at most 40
//    characters and a description page for each of the tackle screen's 64 regions;
//  - every peg names an ambient sound file whose sounds are mono 11,025 Hz waves of 1 to
//    4 seconds, and for each weather column (Sun, Rain, Snow) the sum of weight x Day,
//    and of weight x Night, over its sounds lies in 750..4,500 (a sound now and then,
//    by day and by night, in every weather).
//  - inf/ledgers.ini starts with the freeline entry (no weight, not drawn on the rig);
//    its leads (Type 1) grow heavier and less sensitive in turn (Sens 5-60, from 4
//    drams to one above 80 that no flow rolls), its feeders (Type 4) weigh 1-4 drams
//    with Sens at most 15 and Display 1-30; every entry has a picture (at most 16 by
//    40) and a description page;
//  - every rod of the Windows program casts within every peg's map: a power-100 cast
//    straight out with the heaviest tackle of each style lands inside it.
// Prints one line per fault and exits 1 when there is any.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/wave_file.h"
#include "session/cast_flight.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "winadd/rod_files.h"
#include "world/venue.h"

namespace fs = std::filesystem;

namespace {

int faults = 0;

void fault(const std::string& where, const std::string& what) {
  std::printf("%s: %s\n", where.c_str(), what.c_str());
  ++faults;
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool starts_with_ci(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && upper(text.substr(0, prefix.size())) == upper(prefix);
}

void check_crlf(const fs::path& p, const std::string& rel) {
  std::string t = read_all(p);
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) {
      fault(rel, "line end without CR");
      return;
    }
}

std::vector<std::string> read_refs(const char* base, const char* file, int max) {
  std::vector<std::string> refs;
  for (int n = 0; n < max; ++n) {
    std::string r = ini_read_numbered(base, "Ref", n, "<None>", file);
    if (host::iequals(r, "<None>") || r.empty()) break;
    refs.push_back(r);
  }
  return refs;
}

void check_refs(const std::vector<std::string>& refs, const std::string& what) {
  if (refs.empty()) fault(what, "no Refs");
  for (size_t i = 0; i < refs.size(); ++i) {
    if (refs[i].size() > 8) fault(what, "Ref longer than 8 characters: " + refs[i]);
    for (size_t j = 0; j < refs.size(); ++j)
      if (i != j && starts_with_ci(refs[j], refs[i])) fault(what, refs[i] + " is a prefix of " + refs[j]);
  }
}

// A picture the game draws over others: it must load, fit in max_w by max_h and have
// its transparent colour in the corners.
void check_picture(const std::string& where, const char* what, const std::string& path, int max_w, int max_h) {
  if (host::is_placeholder_name(path)) {
    fault(where, std::string("no ") + what);
    return;
  }
  ImageRecord* img = host::resolve_existing(path) ? img_load(path.c_str()) : nullptr;
  if (!img) {
    fault(where, std::string(what) + " " + path + " missing or unreadable");
    return;
  }
  const int w = img->width, h = img->height;
  if (w > max_w || h > max_h)
    fault(where, std::string(what) + " " + path + " is " + std::to_string(w) + " by " + std::to_string(h) +
                     ", more than " + std::to_string(max_w) + " by " + std::to_string(max_h));
  auto at = [&](int x, int y) { return img->pixels[size_t(y) * size_t(w) + size_t(x)]; };
  if (w > 0 && h > 0 &&
      (at(0, 0) != img->transparent || at(w - 1, 0) != img->transparent || at(0, h - 1) != img->transparent ||
       at(w - 1, h - 1) != img->transparent))
    fault(where, std::string(what) + " " + path + " has no transparent background");
  img_free(path.c_str());
}

void check_page(const std::string& where, const std::string& path) {
  if (host::is_placeholder_name(path))
    fault(where, "no description page");
  else if (!host::resolve_existing(path))
    fault(where, "description page " + path + " missing");
}

// The fight figures in the ranges the fights were tuned in (worldprobe fightsim): the
// drams per unit of strength 128-256 for the big fighters, 384-512 for the rest; swimming
// speed 2-8; the new-target chance 10-100; the reeling resistance 20-90; a tiring time
// above 0.
void check_fight(const std::string& rel, const std::string& ref, const std::array<int, 5>& f) {
  static const std::set<std::string> kBigFighters = {"CARP", "BARBEL", "TENCH", "CHUB", "PIKE"};
  const bool big = kBigFighters.count(ref) != 0;
  struct Range {
    const char* name;
    int low, high;
  };
  const Range ranges[5] = {{"first", big ? 128 : 384, big ? 256 : 512},
                           {"second", 2, 8},
                           {"third", 10, 100},
                           {"fourth", 20, 90},
                           {"fifth", 1, 32767}};
  for (int i = 0; i < 5; ++i)
    if (f[size_t(i)] < ranges[i].low || f[size_t(i)] > ranges[i].high)
      fault(rel, std::string("FIGHT ") + ranges[i].name + " figure " + std::to_string(f[size_t(i)]) + " not in " +
                     std::to_string(ranges[i].low) + ".." + std::to_string(ranges[i].high));
}

void check_species(const fs::path& p, const std::string& rel, const std::vector<std::string>& weathers,
                   const std::vector<std::string>& baits) {
  std::istringstream in(read_all(p));
  static const std::set<std::string> kTables = {"MONTH", "TIME", "TEMP", "CLOUD", "SUN", "RAIN", "DEPTH",
                                                "WEATHER", "BAIT", "AREA", "FLOAT", "LEDGER", "SPIN", "FLY"};
  static const std::set<std::string> kFactors = {"BAITFACT", "FLOWFACT", "BOTFACT", "TOPFACT",
                                                 "CONDFACT", "TEMPFACT", "WTHRFACT", "TIMEFACT",
                                                 "DPTHFACT", "STYLFACT", "MNTHFACT"};
  bool general = false, sense = false;
  std::map<std::string, std::set<int>> indexed;
  std::set<std::string> seen;
  std::map<std::string, int> weather_hits;
  std::string graphic, small_graphic, desc, ref;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> t;
    for (std::string w; words >> w;) t.push_back(w);
    if (t.empty() || t[0][0] == ';') continue;
    const std::string k = upper(t[0]);
    if (k == "END") break;
    seen.insert(k);
    auto num = [&](size_t i) { return i < t.size() ? std::atoi(t[i].c_str()) : 0; };
    if (k == "GENERAL") general = true;
    if (k == "GRAPHIC" && t.size() > 1) graphic = t[1];
    if (k == "SMGRAPHIC" && t.size() > 1) small_graphic = t[1];
    if (k == "DESC" && t.size() > 1) desc = t[1];
    if (kTables.count(k) && !general) fault(rel, k + " before GENERAL");
    if (k == "VISION" || k == "MOVEMENT" || k == "SMELL") sense = true;
    if (k == "MONTH" || k == "TIME" || k == "TEMP" || k == "CLOUD" || k == "SUN" || k == "RAIN") indexed[k].insert(num(5));
    if (k == "DEPTH") indexed[k].insert(num(4));
    if (kFactors.count(k) && num(2) <= 0) fault(rel, k + " bite weight not above 0");
    if (k == "FIGHT") check_fight(rel, ref, {num(1), num(2), num(3), num(4), num(5)});
    if (k == "REF" && t.size() > 1) ref = upper(t[1]);
    if (k == "BITESPEED" && (num(1) > 7 || num(2) > 7)) fault(rel, "BITESPEED above 7");
    if (k == "BITESTRIKE" && (num(1) < 3 || num(2) < 3)) fault(rel, "BITESTRIKE below 3");
    if (k == "BITEPATTERN" && num(1) + num(2) + num(3) + num(4) + num(5) + num(6) <= 0)
      fault(rel, "BITEPATTERN sums to 0");
    if (k == "WEATHER") {
      std::string w = t.size() > 5 ? t[5] : "";
      int matches = 0;
      for (const std::string& ref : weathers)
        if (starts_with_ci(ref, w)) ++matches, ++weather_hits[upper(ref)];
      if (matches != 1) fault(rel, "WEATHER " + w + " matches " + std::to_string(matches) + " weather Refs");
    }
    if (k == "BAIT") {
      std::string b = t.size() > 4 ? t[4] : "";
      bool found = false;
      for (const std::string& ref : baits) found |= host::iequals(ref, b);
      if (!found) fault(rel, "BAIT " + b + " is no bait Ref");
    }
  }
  if (!general) fault(rel, "no GENERAL");
  check_picture(rel, "GRAPHIC", graphic, 130, 60);
  check_picture(rel, "SMGRAPHIC", small_graphic, 96, 48);
  check_page(rel, desc);
  if (!sense) fault(rel, "no sense flag");
  for (const std::string& ref : weathers)
    if (weather_hits[upper(ref)] != 1) fault(rel, "not one WEATHER line for " + ref);
  const std::pair<const char*, std::pair<int, int>> ranges[] = {
      {"MONTH", {1, 12}}, {"TIME", {0, 23}}, {"TEMP", {1, 12}}, {"CLOUD", {0, 9}},
      {"SUN", {0, 9}},    {"RAIN", {0, 9}},  {"DEPTH", {1, 10}}};
  for (const auto& [table, range] : ranges)
    for (int i = range.first; i <= range.second; ++i)
      if (!indexed[table].count(i)) fault(rel, std::string(table) + " entry " + std::to_string(i) + " not written");
  for (const char* k : {"FLOAT", "LEDGER", "SPIN", "FLY", "FIGHT", "BITESPEED", "BITESTRIKE", "BITEPATTERN"})
    if (!seen.count(k)) fault(rel, std::string(k) + " not written");
  for (const char* k : {"BAITFACT", "FLOWFACT", "BOTFACT", "TOPFACT", "CONDFACT", "TEMPFACT", "WTHRFACT", "TIMEFACT",
                        "DPTHFACT", "STYLFACT", "MNTHFACT"})
    if (!seen.count(k)) fault(rel, std::string(k) + " not written");
}

int int_key(const char* section, const char* key, int n, const char* file) {
  return ini_to_int(ini_read_numbered(section, key, n, "<None>", file));
}

void check_floats(const std::vector<std::string>& baits) {
  const char* file = "inf/floats.ini";
  int heaviest = 0;
  for (size_t b = 0; b < baits.size(); ++b) heaviest = std::max(heaviest, int_key("Bait", "Weight", int(b), "inf/baits.ini"));
  int count = 0, luminous = 0;
  struct Range {
    const char* key;
    int lo, hi;
  };
  static const Range kRanges[] = {{"Length", 10, 24}, {"Width", 1, 3},   {"Shot", 1, 6},     {"Weight", 2, 12},
                                  {"Sens", 20, 90},   {"Bouyant", 10, 60}, {"Black", 0, 24}, {"Lumin", 0, 1}};
  for (int n = 0; n < 100; ++n) {
    if (host::iequals(ini_read_numbered("Float", "Name", n, "<None>", file), "<None>")) break;
    ++count;
    const std::string where = std::string(file) + " Float(" + std::to_string(n) + ")";
    for (const Range& r : kRanges) {
      if (!ini_key_exists(("Float(" + std::to_string(n) + ")").c_str(), r.key, file)) {
        fault(where, std::string(r.key) + " missing");
        continue;
      }
      const int v = int_key("Float", r.key, n, file);
      if (v < r.lo || v > r.hi) fault(where, std::string(r.key) + " " + std::to_string(v) + " out of range");
    }
    const int length = int_key("Float", "Length", n, file), bouyant = int_key("Float", "Bouyant", n, file);
    if (int_key("Float", "Black", n, file) > length) fault(where, "Black longer than the float");
    const int topcol = int_key("Float", "Topcol", n, file);
    if (topcol != 31744 && topcol != 32256 && topcol != 32736) fault(where, "Topcol not red, orange or yellow");
    if (length <= int(float(heaviest) * float(100 - bouyant) * 0.01f))
      fault(where, "sinks out of sight with a bait of " + std::to_string(heaviest) + " drams");
    if (int_key("Float", "Lumin", n, file) == 1) ++luminous;
  }
  if (count == 0) fault(file, "no floats");
  if (luminous == 0) fault(file, "no float with a luminous tip");
}

void check_tackle_screen(const std::vector<std::string>& weathers) {
  for (int n = 0; n < 100; ++n) {
    const char* file = "inf/floats.ini";
    if (host::iequals(ini_read_numbered("Float", "Name", n, "<None>", file), "<None>")) break;
    const std::string where = std::string(file) + " Float(" + std::to_string(n) + ")";
    check_picture(where, "Graphic", ini_read_numbered("Float", "Graphic", n, "<None>", file), 16, 40);
    check_page(where, ini_read_numbered("Float", "Desc", n, "<None>", file));
  }
  for (size_t n = 0; n < weathers.size(); ++n) {
    const std::string where = "inf/weather.ini Weather(" + std::to_string(n) + ")";
    const std::string graphic = ini_read_numbered("Weather", "Graphic", int(n), "<None>", "inf/weather.ini");
    ImageRecord* img = host::resolve_existing(graphic) ? img_load(graphic.c_str()) : nullptr;
    if (!img) fault(where, "Graphic " + graphic + " missing or unreadable");
    else if (img->width > 100 || img->height > 36) fault(where, "Graphic " + graphic + " larger than 100 by 36");
    if (img) img_free(graphic.c_str());
  }
  for (int n = 1; n <= 64; ++n) {
    const char* file = "inf/tactics.ini";
    const std::string where = std::string(file) + " T(" + std::to_string(n) + ")";
    const std::string tip = ini_read_numbered("T", "Tooltip", n, "<None>", file);
    if (host::iequals(tip, "<None>")) fault(where, "no Tooltip");
    else if (tip.size() > 40) fault(where, "Tooltip longer than 40 characters");
    check_page(where, ini_read_numbered("T", "Desc", n, "<None>", file));
  }
}

// A peg's ambient sound file: its waves, and how often they play by day and by night
// in each weather.
void check_ambient(const std::string& where, const std::string& file) {
  if (host::is_placeholder_name(file) || !host::resolve_existing(file)) {
    fault(where, "no ambient sound file (Sound)");
    return;
  }
  static const char* const kColumns[] = {"Sun", "Rain", "Snow"};
  long day[3] = {}, night[3] = {};
  for (int n = 1; n <= 20; ++n) {
    const std::string wave = ini_read_numbered("Sound", "File", n, "<None>", file.c_str());
    if (host::iequals(wave, "<None>")) continue;
    const std::string at = where + " " + file + " Sound(" + std::to_string(n) + ")";
    auto bytes = host::read_file(wave);
    std::string problem;
    WaveFormat format;
    if (!bytes || !wav_check(*bytes, problem, &format)) {
      fault(at, wave + " missing or not a mono wave");
    } else {
      const double seconds = double(format.frames) / double(format.rate);
      if (format.rate != 11025) fault(at, wave + " is not 11,025 Hz");
      if (seconds < 1.0 || seconds > 4.0) fault(at, wave + " is not 1 to 4 seconds long");
    }
    const long d = int_key("Sound", "Day", n, file.c_str()), nt = int_key("Sound", "Night", n, file.c_str());
    for (int c = 0; c < 3; ++c) {
      const long w = int_key("Sound", kColumns[c], n, file.c_str());
      day[c] += w * d;
      night[c] += w * nt;
    }
  }
  for (int c = 0; c < 3; ++c)
    for (const auto& [when, sum] : {std::pair{"Day", day[c]}, std::pair{"Night", night[c]}})
      if (sum < 750 || sum > 4500)
        fault(where + " " + file, std::string(kColumns[c]) + " x " + when + " sums to " + std::to_string(sum) +
                                      ", not 750..4,500");
}

void check_ledgers() {
  const char* file = "inf/ledgers.ini";
  auto num = [&](const char* key, int n) { return int_key("Ledger", key, n, file); };
  int count = 0, leads = 0, feeders = 0, last_weight = 0, last_sens = 100, heaviest = 0;
  for (int n = 0; n < 100; ++n) {
    if (host::iequals(ini_read_numbered("Ledger", "Name", n, "<None>", file), "<None>")) break;
    ++count;
    const std::string where = std::string(file) + " Ledger(" + std::to_string(n) + ")";
    for (const char* key : {"Weight", "Sens", "Splash", "Display", "Type"})
      if (!ini_key_exists(("Ledger(" + std::to_string(n) + ")").c_str(), key, file))
        fault(where, std::string(key) + " missing");
    check_picture(where, "Graphic", ini_read_numbered("Ledger", "Graphic", n, "<None>", file), 16, 40);
    check_page(where, ini_read_numbered("Ledger", "Desc", n, "<None>", file));
    const int weight = num("Weight", n), sens = num("Sens", n), display = num("Display", n), type = num("Type", n);
    if (n == 0) {
      if (weight != 0 || display >= 0) fault(where, "not the freeline entry (Weight 0, Display below 0)");
      continue;
    }
    if (type == 4) {
      ++feeders;
      if (weight < 1 || weight > 4) fault(where, "a feeder of " + std::to_string(weight) + " drams, not 1-4");
      if (sens > 15) fault(where, "a feeder's Sens above 15");
      if (display < 1 || display > 30) fault(where, "a feeder's Display not 1-30");
    } else if (type == 1) {
      ++leads;
      if (weight < 4 || weight <= last_weight) fault(where, "a lead under 4 drams or not heavier than the one before");
      if (sens < 5 || sens > 60 || sens > last_sens) fault(where, "a lead's Sens not 5-60 or above the one before");
      last_weight = weight;
      last_sens = sens;
      heaviest = std::max(heaviest, weight);
    } else {
      fault(where, "Type " + std::to_string(type) + ", neither a lead (1) nor a feeder (4)");
    }
  }
  if (count == 0) fault(file, "no ledgers");
  if (leads == 0 || feeders == 0) fault(file, "no lead or no feeder");
  if (heaviest <= 80) fault(file, "no lead heavier than 80 drams, which no flow rolls");
}

void check_anglers(int largest_pegs) {
  const char* file = "inf/anglers.ini";
  const int count = std::atoi(ini_read_string("Header", "Anglers", "0", file));
  if (count < largest_pegs - 1)
    fault(file, std::to_string(count) + " anglers for a venue of " + std::to_string(largest_pegs) + " pegs");
  std::set<std::string> names;
  int per_level[8] = {};
  for (int n = 1; n <= count; ++n) {
    const std::string where = std::string(file) + " Angler(" + std::to_string(n) + ")";
    const std::string name = ini_read_numbered("Angler", "Name", n, "", file);
    if (name.empty() || name.size() > 20) fault(where, "name empty or longer than 20 characters: " + name);
    if (!names.insert(upper(name)).second) fault(where, "name used twice: " + name);
    const std::string level = ini_read_numbered("Angler", "Level", n, "", file);
    const int l = std::atoi(level.c_str());
    if (level.empty() || l < 0 || l > 7 || std::to_string(l) != level)
      fault(where, "level not 0-7: " + level);
    else
      ++per_level[l];
  }
  for (int l = 0; l < 8; ++l)
    if (per_level[l] < 2) fault(file, "level " + std::to_string(l) + " given to fewer than two anglers");
}

}  // namespace

// The Windows program's rods, poles and reels: CR LF lines, a REF of at most 10
// characters that no other file of the folder has, a name, an existing page and colours
// in 5:5:5.
void check_tackle_files(const fs::path& game) {
  for (const char* folder : {"tackle/rods", "tackle/reels"}) {
    std::set<std::string> refs;
    int files = 0;
    for (const std::string& name : host::list_dir(folder)) {
      if (!host::iequals(fs::path(name).extension().string(), ".tkl")) continue;
      ++files;
      const std::string rel = std::string(folder) + "/" + name;
      check_crlf(game / rel, rel);
      const std::string ref = ini_read_string("TACKLE", "REF", "", rel.c_str());
      if (ref.empty() || ref.size() > 10) fault(rel, "REF missing or longer than 10 characters: " + ref);
      if (!refs.insert(upper(ref)).second) fault(rel, "REF " + ref + " used by another file");
      if (std::string(ini_read_string("TACKLE", "NAME", "", rel.c_str())).empty()) fault(rel, "no NAME");
      check_page(rel, ini_read_string("TACKLE", "DESC", "<None>", rel.c_str()));
      for (const char* key : {"COL1", "COL2", "COL3"}) {
        const int colour = ini_to_int(ini_read_string("TACKLE", key, "0", rel.c_str()));
        if (colour < 0 || colour > 0x7FFF) fault(rel, std::string(key) + " is not a 5:5:5 colour");
      }
    }
    if (files == 0) fault(folder, "no tackle files");
  }
}

// The heaviest tackle each style can make up from the catalogues, as the session adds
// it up (tackle_total_weight): the heaviest bait, with the heaviest float on a float,
// the heaviest lead and feeder on a ledger. The heavier the tackle, the longer the flight.
int heaviest_tackle(int style) {
  auto heaviest = [](const char* section, const char* file, int type) {
    int w = 0;
    for (int n = 0; n < 100; ++n) {
      if (host::iequals(ini_read_numbered(section, "Name", n, "<None>", file), "<None>")) break;
      if (type < 0 || int_key(section, "Type", n, file) == type) w = std::max(w, int_key(section, "Weight", n, file));
    }
    return w;
  };
  tackle_selection.fishing_style = uint8_t(style);
  TackleSetup& t = session_state.tackle;
  t = TackleSetup{};
  t.bait_weight = int16_t(heaviest("Bait", "inf/baits.ini", -1));
  t.float_weight = int16_t(heaviest("Float", "inf/floats.ini", -1));
  t.ledger_weight = int16_t(heaviest("Ledger", "inf/ledgers.ini", 1) + heaviest("Ledger", "inf/ledgers.ini", 4));
  return tackle_total_weight();
}

// A full-power cast straight out (the sweep's middle, 320) in still air with each rod of
// the Windows program, its CAST added to the flight's power as the session adds it, and
// the heaviest tackle of each style, lands within every peg's map: the flight is the
// session's own.
void check_rod_reach() {
  lib::set_edition(lib::Edition::Windows);
  for (const std::string& name : host::list_dir("tackle/rods")) {
    if (!host::iequals(fs::path(name).extension().string(), ".tkl")) continue;
    const std::string rel = "tackle/rods/" + name;
    RodRecord rod;
    rod_read_record(rel.c_str(), rod);
    if (rod.type != TACKLE_ROD_AND_REEL) continue;  // a pole lays its rig, it does not cast
    current_rod = rod;
    const int power = cast_flight_power(100);
    for (int style = STYLE_FLOAT; style <= STYLE_FLY; ++style) {
      const int weight = heaviest_tackle(style);
      for (int v = 0; v < venue_count(); ++v)
        for (int p = 1; p <= venue_peg_count(v); ++p) {
          const int castadd = ini_to_int(venue_get_peg_key(p, v, "Castadd", "0").c_str());
          CastFlight f = cast_flight_begin(320.0f, power, castadd, weight, style, 0, 0);
          while (!f.done()) f.step();
          if (cast_landing_at(f.x, f.y) == CAST_OUTSIDE)
            fault(rel, "a cast of power 100 (flight power " + std::to_string(power) + ", " + std::to_string(weight) +
                           " drams, style " + std::to_string(style) + ") ends outside venue " + std::to_string(v) +
                           " peg " + std::to_string(p) + "'s map, at (" + std::to_string(int(f.x)) + "," +
                           std::to_string(int(f.y)) + ")");
        }
    }
  }
  lib::set_edition(lib::Edition::Dos);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: content_lint GAME_DIR\n");
    return 2;
  }
  const fs::path game = argv[1];
  host::set_game_dir(game);
  int texts = 0, species = 0, maps = 0, largest_pegs = 0;
  for (const auto& e : fs::recursive_directory_iterator(game)) {
    if (!e.is_regular_file()) continue;
    std::string ext = upper(e.path().extension().string());
    std::string rel = fs::relative(e.path(), game).generic_string();
    if (ext == ".INI" || ext == ".GSF" || ext == ".GAF") {
      check_crlf(e.path(), rel);
      ++texts;
    }
  }
  const auto weathers = read_refs("Weather", "inf/weather.ini", 100);
  const auto baits = read_refs("Bait", "inf/baits.ini", 100);
  check_refs(weathers, "inf/weather.ini");
  check_refs(baits, "inf/baits.ini");
  for (size_t n = 0; n < baits.size(); ++n) {
    const std::string where = "inf/baits.ini Bait(" + std::to_string(n) + ")";
    check_picture(where, "Graphic", ini_read_numbered("Bait", "Graphic", int(n), "<None>", "inf/baits.ini"), 28, 28);
    check_page(where, ini_read_numbered("Bait", "Desc", int(n), "<None>", "inf/baits.ini"));
  }
  check_floats(baits);
  check_tackle_screen(weathers);
  check_ledgers();
  check_tackle_files(game);
  check_rod_reach();
  for (const std::string& name : host::list_dir("fish")) {
    if (!host::iequals(fs::path(name).extension().string(), ".gsf")) continue;
    check_species(game / "fish" / name, "fish/" + name, weathers, baits);
    ++species;
  }
  if (species == 0) fault("fish", "no species files");
  for (int v = 0;; ++v) {
    std::string pegdir = ini_read_numbered("venue", "pegdir", v, "<None>", "inf/venues.ini");
    if (host::iequals(ini_read_numbered("venue", "name", v, "<>", "inf/venues.ini"), "<>")) break;
    int pegs = std::atoi(ini_read_numbered("venue", "Pegs", v, "0", "inf/venues.ini"));
    largest_pegs = std::max(largest_pegs, pegs);
    for (int p = 1; p <= pegs; ++p) {
      std::string data = ini_read_numbered("peg", "data", p, "<None>", pegdir.c_str());
      auto bytes = host::read_file(data);
      std::string where = "venue " + std::to_string(v) + " peg " + std::to_string(p) + " (" + data + ")";
      check_ambient("venue " + std::to_string(v) + " peg " + std::to_string(p),
                    ini_read_numbered("peg", "Sound", p, "<None>", pegdir.c_str()));
      if (!bytes) {
        fault(where, "no water map");
        continue;
      }
      ++maps;
      if (bytes->size() != 49152) fault(where, "map is not 49,152 bytes");
      for (size_t i = 3; i < bytes->size(); i += 4)
        if ((*bytes)[i] == 255) {
          fault(where, "depth 255 in the map");
          break;
        }
    }
  }
  if (maps == 0) fault("inf/venues.ini", "no peg maps");
  check_anglers(largest_pegs);
  std::printf("%d text files, %d species, %d maps: %d faults\n", texts, species, maps, faults);
  return faults ? 1 : 0;
}
