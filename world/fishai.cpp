// Behaviour update files (.gaf), venue fish lists and peg population files: how a
// species list is adapted to a venue and peg before it is fished.
#include "world/fishai.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/ini.h"
#include "world/gsf_tokenizer.h"
#include "world/species_rules.h"
#include "world/venue.h"

namespace {

// Compared against the raw figure read, not the transformed one.
constexpr int16_t KEEP = -2;  // a figure of -2 leaves the stored figure unchanged

// The raw figure decides whether to write, so a transformed KEEP is never stored.
void set(int16_t& dst, int16_t raw, int16_t value) {
  if (raw != KEEP) dst = value;
}

// Each of the four columns passes through species_rule_gmc with the matching GENERAL column.
void update4(int16_t* dst, const int16_t* f, const int16_t* general) {
  for (int c = 0; c < 4; ++c) set(dst[c], f[c], species_rule_gmc(f[c], general[c]));
}

void update_plain(int16_t* dst, const int16_t* f, int n) {
  for (int c = 0; c < n; ++c) set(dst[c], f[c], f[c]);
}

// Text with no leading number gives 0.
long to_long(const char* s) {
  long v = std::strtol(s, nullptr, 10);
  return v;
}

// The Windows program applies the same updates but writes none of their log lines.
class QuietInWindows {
 public:
  // Saves the earlier quiet flag and restores it on destruction, so a nested use, such as a
  // pattern applying files, leaves the outer setting intact.
  QuietInWindows() : was_(gsf_set_quiet(lib::windows_edition())) {}
  ~QuietInWindows() { gsf_set_quiet(was_); }
  QuietInWindows(const QuietInWindows&) = delete;
  QuietInWindows& operator=(const QuietInWindows&) = delete;

 private:
  bool was_;
};

}  // namespace

// Returns 99 at the end of input or at END, 3 for a comment line, and 0 for an unknown command.
// Every other keyword returns 1, even when its values failed to read.
int fishai_apply_keyword(SpeciesRecord* s) {
  if (gsf_read_word() == 0) return 99;
  // The keyword is copied because BAIT, WEATHER and AREA call gsf_read_word again, replacing
  // gsf_word, and k must still name the keyword.
  std::string kw = gsf_word;
  const char* k = kw.c_str();
  auto is = [&](const char* name) { return host::iequals(k, name); };

  if (kw[0] == ';') {
    gsf_skip_line();
    return 3;
  }
  if (is("END")) {
    gsf_log("Found end");
    return 99;
  }
  int16_t f[6] = {};
  int idx = 0;
  if (is("MINSIZE") || is("MAXSIZE")) {
    if (gsf_read_values(f, 1, k)) {
      set(is("MINSIZE") ? s->MINSIZE : s->MAXSIZE, f[0], f[0]);
      gsf_log(is("MINSIZE") ? "Updating minsize" : "Updating maxsize");
    }
  } else if (is("SIZE")) {
    if (gsf_read_values(f, 2, k)) {
      // SIZE indices 1-10 map to SIZE[0..9]; any other index is logged and nothing changes.
      if (f[1] < 1 || f[1] > 10) {
        gsf_log("ERROR IN SIZE");
      } else {
        set(s->SIZE[f[1] - 1], f[0], species_rule_r(f[0]));
        gsf_log("Updating size");
      }
    }
  } else if (is("BITELEN") || is("BITESPEED") || is("BITEPOWER") || is("BITESTRIKE")) {
    int16_t* dst = is("BITELEN") ? s->BITELEN : is("BITESPEED") ? s->BITESPEED
                 : is("BITEPOWER") ? s->BITEPOWER : s->BITESTRIKE;
    const char* line = is("BITELEN") ? "Updating bitelen" : is("BITESPEED") ? "Updating bitespeed"
                     : is("BITEPOWER") ? "Updating bite power" : "Updating bite strike";
    if (gsf_read_values(f, 2, k)) {
      update_plain(dst, f, 2);
      gsf_log(line);
    }
  } else if (is("BITETIME")) {
    if (gsf_read_values(f, 1, k)) {
      set(s->BITETIME, f[0], f[0]);
      gsf_log("Updating bitetime");
    }
  } else if (is("BITEPATTERN")) {
    if (gsf_read_values(f, 6, k)) {
      update_plain(s->BITEPATTERN, f, 6);
      gsf_log("Updating bite pattern");
    }
  } else if (is("VISION") || is("MOVEMENT") || is("SMELL")) {
    (is("VISION") ? s->VISION : is("MOVEMENT") ? s->MOVEMENT : s->SMELL) = 1;
    gsf_log(is("VISION") ? "Updating vision" : is("MOVEMENT") ? "Updating movement" : "Updating smell");
  } else if (is("NOVISION") || is("NOMOVEMENT") || is("NOSMELL")) {
    (is("NOVISION") ? s->VISION : is("NOMOVEMENT") ? s->MOVEMENT : s->SMELL) = 0;
    gsf_log(is("NOVISION") ? "Removing vision" : is("NOMOVEMENT") ? "Removing movement" : "Removing smell");
  } else if (is("FIGHT")) {
    if (gsf_read_values(f, 5, k)) {
      // All five figures are copied as read, including any -2, with no KEEP test; a first figure
      // of 0 becomes 256.
      std::memcpy(s->FIGHT, f, sizeof s->FIGHT);
      if (s->FIGHT[0] == 0) s->FIGHT[0] = 256;
      gsf_log("Updating fight");
    }
  } else if (is("GREED") || is("BOTTOM") || is("SURFACE")) {
    int16_t& dst = is("GREED") ? s->GREED : is("BOTTOM") ? s->BOTTOM : s->SURFACE;
    if (gsf_read_values(f, 1, k)) {
      set(dst, f[0], species_rule_r(f[0]));
      gsf_log(is("GREED") ? "Updating greed" : is("BOTTOM") ? "Updating bottom" : "Updating surface");
    }
  } else if (is("SHOAL")) {
    // A new SHOAL also restarts shoal_counter; a KEEP leaves both unchanged.
    if (gsf_read_values(f, 1, k) && f[0] != KEEP) {
      s->SHOAL = species_rule_r(f[0]);
      s->shoal_counter = s->SHOAL;
    }
  } else if (int fk = species_factor_index(k); fk >= 0) {
    if (gsf_read_values(f, 4, k))
      for (int c = 0; c < 4; ++c) set(s->factors[fk][c], f[c], f[c] < 0 ? 0 : f[c]);
  } else if (is("GENERAL")) {
    if (gsf_read_values(f, 4, k)) {
      for (int c = 0; c < 4; ++c) set(s->GENERAL[c], f[c], species_rule_rmc(f[c]));
      gsf_log("Updating general");
    }
  } else if (is("BAIT")) {
    // Reads three figures, then the bait's Ref. An unknown Ref changes nothing but still logs the
    // update line.
    if (gsf_read_values(f, 3, k) && gsf_read_word() > 0) {
      if (SpeciesBaitEntry* e = species_find_bait_entry_mut(s, gsf_word)) {
        for (int c = 0; c < 3; ++c) set(e->figures[c], f[c], species_rule_gmc(f[c], s->GENERAL[c]));
      }
      gsf_log("Updating bait");
    }
  } else if (is("WEATHER")) {
    if (gsf_read_values(f, 4, k) && gsf_read_word() > 0) {
      if (SpeciesWeatherEntry* e = species_find_weather_entry_mut(s, gsf_word)) update4(e->figures, f, s->GENERAL);
      gsf_log("Updating weather");
    }
  } else if (is("MONTH")) {
    // MONTH and TEMP indices 1-12 are stored zero-based, while TIME 0-23 and the CLOUD, SUN and
    // RAIN indices 0-9 index directly.
    if (gsf_read_indexed(f, 4, &idx, 1, 12, k, "ERROR IN MONTH ")) {
      update4(s->MONTH[idx - 1], f, s->GENERAL);
      gsf_log("Updating month");
    }
  } else if (is("TIME")) {
    if (gsf_read_indexed(f, 4, &idx, 0, 23, k, "ERROR IN TIME")) {
      update4(s->TIME[idx], f, s->GENERAL);
      gsf_log("Updating time");
    }
  } else if (is("TEMP")) {
    if (gsf_read_indexed(f, 4, &idx, 1, 12, k, "ERROR IN TEMP ")) {
      update4(s->TEMP[idx - 1], f, s->GENERAL);
      gsf_log("Updating temp");
    }
  } else if (is("CLOUD") || is("SUN") || is("RAIN")) {
    int16_t(*table)[4] = is("CLOUD") ? s->CLOUD : is("SUN") ? s->SUN : s->RAIN;
    const char* err = is("CLOUD") ? "ERROR IN CLOUD " : is("SUN") ? "ERROR IN SUN" : "ERROR IN RAIN ";
    const char* line = is("CLOUD") ? "Updating cloud" : is("SUN") ? "Updating sun" : "Updating rain";
    if (gsf_read_indexed(f, 4, &idx, 0, 9, k, err)) {
      update4(table[idx], f, s->GENERAL);
      gsf_log(line);
    }
  } else if (is("DEPTH")) {
    // The DEPTH columns pair with GENERAL's size, bite and depth columns, in that order.
    if (gsf_read_indexed(f, 3, &idx, 1, 10, k, "ERROR IN DEPTH ")) {
      int16_t* d = s->DEPTH[idx - 1];
      set(d[0], f[0], species_rule_gmc(f[0], s->GENERAL[SIZE_COLUMN]));
      set(d[1], f[1], species_rule_gmc(f[1], s->GENERAL[BITE_COLUMN]));
      set(d[2], f[2], species_rule_gmc(f[2], s->GENERAL[DEPTH_COLUMN]));
      gsf_log("Updating depth");
    }
  } else if (int st = species_style_index(k); st >= 0) {
    static const char* const kLines[4] = {"Updating float", "Updating ledger", "Updating spin", "Updating fly"};
    if (gsf_read_values(f, 2, k)) {
      int16_t* d = species_style_figures(s, st);
      for (int c = 0; c < 2; ++c) set(d[c], f[c], species_rule_gmc(f[c], s->GENERAL[c]));
      gsf_log(kLines[st]);
    }
  } else if (is("AREA")) {
    if (gsf_read_values(f, 3, k)) {
      gsf_read_word();
      // An unknown area name logs an error and skips the rest of the line. Otherwise the size and
      // bite columns are capped after species_rule_gm, and the depth column is not.
      int a = gsf_area_index(gsf_word);
      if (a < 0) {
        gsf_log("ERROR IN AREA ");
        gsf_skip_line();
      } else {
        int16_t* d = s->AREA[a];
        set(d[0], f[0], species_rule_cap(species_rule_gm(f[0], s->GENERAL[SIZE_COLUMN])));
        set(d[1], f[1], species_rule_cap(species_rule_gm(f[1], s->GENERAL[BITE_COLUMN])));
        set(d[2], f[2], species_rule_gm(f[2], s->GENERAL[DEPTH_COLUMN]));
        gsf_log2("Updating area ", gsf_word);
      }
    }
  } else {
    gsf_log2("ERROR - UNKNOWN COMMAND : ", k);
    gsf_skip_line();
    return 0;
  }
  return 1;
}

// DOS-style wildcard match ('*' and '?'), ignoring letter case. One pass with a return
// to the last '*' on a mismatch: a pattern of many stars costs pattern x name steps at
// worst, where trying every split of the name for every star grew exponentially.
bool fishai_wildcard_match(std::string_view pat, std::string_view name) {
  // Casting through unsigned char keeps tolower defined for bytes above 127.
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Trace "*.GAF" against "roach.gaf": the star keeps taking one more letter until '.' lines up at
  // n = 5, then 'g', 'a' and 'f' match and the pattern is used up.
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;  // the last '*' seen, and where its match ends so far
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pat.size() && (pat[p] == '?' || same(pat[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;  // let the last '*' take one character more
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

// Applies keywords until one returns 99, so the result is always 1.
int fishai_apply_buffer(const uint8_t* data, size_t size, SpeciesRecord* species) {
  QuietInWindows quiet;
  gsf_begin(data, size);
  while (fishai_apply_keyword(species) != 99) {
  }
  gsf_end();
  return 1;
}

int fishai_apply_file(const char* path, SpeciesRecord* species) {
  // Reads at most 1 MiB; a null path reads the empty name. It returns -2 without parsing when the
  // read fails or there is no species.
  auto bytes = host::read_file(path ? path : "", 1u << 20);
  if (!bytes || !species) return -2;
  return fishai_apply_buffer(bytes->data(), bytes->size(), species);
}

// Returns 0 when the venue names no fish file. A species the file omits takes the Others default,
// and "No" sets its GENERAL bite figure to 0.
int fishai_apply_fish_list(SpeciesRecord* list, int venue) {
  std::string file = venue_get_key(venue, "Fish", "[None]");
  if (host::iequals(file, "[None]")) return 0;
  std::string others = ini_read_string("Fish", "Others", "Yes", file.c_str());
  for (SpeciesRecord* s = list; s; s = s->next) {
    std::string v = ini_read_string("Fish", s->REF, others.c_str(), file.c_str());
    if (host::iequals(v, "No")) s->GENERAL[BITE_COLUMN] = 0;
  }
  return 1;
}

// Only species with a POP key change; their GENERAL bite figure becomes the population figure.
int fishai_apply_population(SpeciesRecord* list, int venue, int peg) {
  std::string file = venue_get_peg_key(peg, venue, "Fishpop", "[None]");
  if (host::iequals(file, "[None]")) return 0;
  for (SpeciesRecord* s = list; s; s = s->next) {
    if (!ini_key_exists("POP", s->REF, file.c_str())) continue;
    // The whole number as written; one beyond the 16-bit figure keeps its sign and
    // saturates rather than wrapping round to its opposite.
    long v = to_long(ini_read_string("POP", s->REF, "0", file.c_str()));
    s->GENERAL[BITE_COLUMN] = int16_t(std::clamp<long>(v, INT16_MIN, INT16_MAX));
  }
  return 1;
}

// The pattern splits at its last '/' or '\', with no folder meaning the current directory. Each
// matching file's stem must be a species REF, and the result counts files applied with result 1.
int fishai_apply_pattern(SpeciesRecord* list, const std::string& pattern) {
  if (pattern.empty()) return 0;
  QuietInWindows quiet;
  size_t sep = pattern.find_last_of("/\\");
  std::string folder = sep == std::string::npos ? "" : pattern.substr(0, sep);
  std::string wild = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  int applied = 0;
  for (const std::string& name : host::list_dir(folder.empty() ? "." : folder)) {
    if (!fishai_wildcard_match(wild.c_str(), name.c_str())) continue;
    std::string stem = path_stem(name.c_str());
    SpeciesRecord* s = species_find_by_ref(list, stem.c_str());
    if (!s) {
      gsf_log2("Fish not found in update ", stem.c_str());
      continue;
    }
    std::string path = folder.empty() ? name : folder + "/" + name;
    gsf_log2("Updating ", s->NAME.c_str());
    if (fishai_apply_file(path.c_str(), s) == 1) ++applied;
  }
  return applied;
}

// The .gaf updates run first, then the fish list and then the population file can overwrite
// GENERAL's bite figure; normalising comes last. It returns the number of .gaf files applied.
int species_apply_venue_updates(SpeciesRecord* list, int venue, int peg) {
  int applied = fishai_apply_pattern(list, venue_get_peg_key(peg, venue, "Fish", ""));
  fishai_apply_fish_list(list, venue);
  fishai_apply_population(list, venue, peg);
  species_normalise(list);
  return applied;
}
