// Fish species: the species files (fish/*.gsf), the in-memory SpeciesRecord,
// list operations and the normalisation of the bite column.
//
// Species lists are singly linked lists owned by their head: species_load_file
// pushes a new record in front, species_free_list frees a whole list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The four figure columns of every preference table, in this order.
enum FigureColumn { SIZE_COLUMN = 0, BITE_COLUMN = 1, CAUTION_COLUMN = 2, DEPTH_COLUMN = 3 };

// Area features: indices 0-11 are the water map's feature bits, 12-15 its flow speeds.
enum AreaFeature {
  AREA_SAND = 0, AREA_MUD, AREA_WEED, AREA_REED, AREA_ROCK, AREA_CLOSE, AREA_OHANG, AREA_CLEAR,
  AREA_MURKY, AREA_LILLY, AREA_ROOTS, AREA_SNAG, AREA_STILL, AREA_SRUN, AREA_MRUN, AREA_FRUN,
  AREA_NOISE, AREA_GBAIT, AREA_ST1, AREA_ST2, AREA_ST3, AREA_SB1, AREA_SB2, AREA_SB3,
  AREA_COUNT
};

// The eleven factor weights, in the file's and the record's order.
enum FactorKind {
  FACT_BAIT = 0, FACT_FLOW, FACT_BOT, FACT_TOP, FACT_COND, FACT_TEMP, FACT_WTHR, FACT_TIME,
  FACT_DPTH, FACT_STYL, FACT_MNTH, FACT_COUNT
};

// A species' liking for baits whose Ref begins with the prefix (columns size, bite, caution).
struct SpeciesBaitEntry {
  int16_t figures[3] = {};
  char prefix[10] = {};
};

// A species' liking for weathers whose Ref begins with ref (all four columns).
struct SpeciesWeatherEntry {
  int16_t figures[4] = {};
  char ref[10] = {};
};

struct SpeciesRecord {
  SpeciesRecord* next = nullptr;
  char REF[9] = {};
  std::string NAME;       // empty: none
  std::string GRAPHIC;
  std::string SMGRAPHIC;
  std::string DESC;
  int16_t MINSIZE = 0;
  int16_t MAXSIZE = 0;
  int16_t SIZE[10] = {};
  std::string path;
  int16_t GENERAL[4] = {};  // GENERAL[BITE_COLUMN] is the population
  int16_t VISION = 0;
  int16_t MOVEMENT = 0;
  int16_t SMELL = 0;
  int16_t GREED = 0;
  int16_t BOTTOM = 0;
  int16_t SURFACE = 0;
  int16_t SHOAL = 0;
  int16_t FIGHT[5] = {};
  // Entries in file order; lookups take the last matching one (the last line of the file).
  std::vector<SpeciesBaitEntry> bait_entries;
  int16_t AREA[AREA_COUNT][3] = {};  // columns size, bite, depth
  int16_t MONTH[12][4] = {};
  int16_t TEMP[12][4] = {};
  int16_t CLOUD[10][4] = {};
  int16_t SUN[10][4] = {};
  int16_t RAIN[10][4] = {};
  std::vector<SpeciesWeatherEntry> weather_entries;
  int16_t TIME[24][4] = {};
  int16_t DEPTH[10][3] = {};  // columns size, bite, depth
  int16_t FLOAT[2] = {};
  int16_t LEDGER[2] = {};
  int16_t SPIN[2] = {};
  int16_t FLY[2] = {};
  int16_t BITELEN[2] = {};
  int16_t BITESPEED[2] = {};
  int16_t BITESTRIKE[2] = {};
  int16_t BITEPOWER[2] = {};
  int16_t BITETIME = 0;
  int16_t BITEPATTERN[6] = {1, 1, 1, 1, 1, 1};
  int16_t factors[FACT_COUNT][4] = {};  // BAITFACT ... MNTHFACT
  int16_t daily_bases[FACT_COUNT][4] = {};
  int32_t check_counters[12][2] = {};  // per bite check: failed, passed
  int32_t depth_sum = 0;
  int32_t depth_count = 0;
  int32_t shoal_counter = 0;
  int16_t groundbait_bite = 0;
  int16_t groundbait_size = 0;
};

// The catalogue loaded at start-up, sorted by name.
extern SpeciesRecord* species_catalogue;

// Loading.
SpeciesRecord* species_load_all();
SpeciesRecord* species_load_file(const char* path, SpeciesRecord* head);
// Parses a species file held in memory (what species_load_file does after reading it).
SpeciesRecord* species_load_buffer(const char* path, const uint8_t* data, size_t size, SpeciesRecord* head);
int species_parse_keyword(SpeciesRecord* record);

// List operations.
SpeciesRecord* species_sort_by_name(SpeciesRecord* head);
SpeciesRecord* species_find_by_ref(SpeciesRecord* head, const char* ref);
int species_index_of(SpeciesRecord* head, const char* ref);
SpeciesRecord* species_at_index(SpeciesRecord* head, int n);
int species_count(const SpeciesRecord* head);
SpeciesRecord* species_random(SpeciesRecord* head);
const SpeciesBaitEntry* species_find_bait_entry(const SpeciesRecord* species, const char* bait_ref);
const SpeciesWeatherEntry* species_find_weather_entry(const SpeciesRecord* species, const char* text);
SpeciesBaitEntry* species_find_bait_entry_mut(SpeciesRecord* species, const char* bait_ref);
SpeciesWeatherEntry* species_find_weather_entry_mut(SpeciesRecord* species, const char* text);
void species_free_list(SpeciesRecord* head);
// A list of its own with the same records in the same order (every field copied), for a
// holder that changes its records without touching the original's.
SpeciesRecord* species_copy_list(const SpeciesRecord* head);
void species_normalise(SpeciesRecord* head);

// Text of a path from its last '/' or '\' up to the first '.' after it (static buffer).
const char* path_stem(const char* path);

// Named views of the factor weights.
inline int16_t* species_factor(SpeciesRecord* s, FactorKind k) { return s->factors[k]; }
