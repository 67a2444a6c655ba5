// The bait catalogue (inf/baits.ini, sections Bait(0), Bait(1), ...), loaded once at
// start-up. Kept in list order: the highest section first, as the game's lists are
// built by pushing in front.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/ini_cache.h"

struct BaitRecord {
  char Ref[9] = {};
  int16_t index = 0;
  std::string Graphic;
  std::string Name;
  std::string Desc;
  int16_t Type = 1;     // 1 hook bait, 2 lure, 3 fly
  uint8_t Hbait = 1;
  uint8_t Gbait = 1;
  int16_t Weight = 1;
  int16_t Smell = 1;
  int16_t Sight = 1;
  int16_t Move = 1;
  int16_t Hksize = 20;
  uint8_t Art = 0;
  int32_t Minsize = 0;
  int16_t Sinkspd = 82;
  int16_t Reelf = 80;
  int16_t Reels = 80;
  int16_t Drop = 50;
  int16_t Still = 0;
  int16_t Flytype = 0;
  int16_t month_likings[4] = {100, 100, 100, 100};
  int16_t hour_likings[4] = {100, 100, 100, 100};
};

extern std::vector<BaitRecord> bait_catalogue;

constexpr const char* BAIT_CATALOGUE_FILE = "inf/baits.ini";

// One key of section Bait(n) read from the file, or def (the INI reader's buffer): the
// screens that read a few keys of one bait by its number.
const char* bait_ini_read(const char* key, int n, const char* def);

// Keys of inf/baits.ini's sections Bait(n), for one pass over the catalogue: answered
// from the file's parsed table, held (shared with the INI cache, not copied) for the
// pass, with the values and defaults ini_read_numbered gives (each lookup through the
// reader checks the file again: 27 keys a bait). A lookup of another file meanwhile
// may drop the cache's entry; the pass's table stays. A file the cache cannot hold is
// looked up the reader's own way.
class BaitFileKeys {
 public:
  BaitFileKeys();
  // The value of key in section Bait(n), or def; valid until the next lookup.
  const char* get(int n, const char* key, const char* def);

 private:
  std::shared_ptr<const IniTable> table_;
  bool named_ = false;  // section_ holds the name of Bait(section_number_)
  int section_number_ = 0;
  char section_[24] = {};
};

// Loads inf/baits.ini. 0 when already loaded; else the sections read plus 1 for the
// end marker.
int bait_load_all();
// Forgets the catalogue (tests and tools that load another file).
void bait_unload();
const BaitRecord* bait_by_index(int n);
int bait_count();
const BaitRecord* bait_find_by_ref(const char* ref);
