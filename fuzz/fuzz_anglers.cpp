// A match field from arbitrary files: the angler list, a tournament, the bait catalogue
// and a peg map come from the input, with 0 to 12 pegs and any kind of match. The field
// is built and prepared (no screen), fished for the ticks the input asks (up to 1,021)
// and finished. The anglers' long waits pass quickly: each pass keeps every angler's
// busy time to at most the input's limit and moves its time since the cast and the
// last bite on by the input's step, so that a few hundred ticks cast, test bites, land
// fish, reel in and change tactics as a whole match would.
//
// Input: byte 0 pegs (mod 13), byte 1 kind (low two bits) and JINFO (bit 2), byte 2 the
// player's peg, byte 3 the weather's temperature, bytes 4-5 the seed, byte 6 the ticks
// (4 a unit, 1 at least), byte 7 the longest wait kept, byte 8 the step (64 ticks a
// unit); then three u16 lengths and the texts of inf/anglers.ini, the tournament file
// and inf/baits.ini; the rest is the peg map.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini_cache.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/records.h"
#include "world/species.h"

namespace {

// A species that bites readily, so that the ticks reach the tests, the weighing and
// the booking.
std::string species_text(const char* ref, int population) {
  std::string t = std::string("REF ") + ref + "\r\nNAME " + ref + "\r\nMINSIZE 8\r\nMAXSIZE 400\r\nGENERAL 50 " +
                  std::to_string(population) + " 50 60\r\nSMELL\r\nVISION\r\nGREED 90\r\nBOTTOM 80\r\nSURFACE 40\r\nSHOAL 3\r\n";
  for (int i = 1; i <= 10; ++i) t += "SIZE " + std::to_string(400 / i) + " " + std::to_string(i) + "\r\n";
  for (const char* f : {"BAITFACT", "FLOWFACT", "BOTFACT", "TOPFACT", "CONDFACT", "TEMPFACT", "WTHRFACT", "TIMEFACT",
                        "DPTHFACT", "STYLFACT", "MNTHFACT"})
    t += std::string(f) + " 10 20 10 10\r\n";
  for (int i = 1; i <= 12; ++i) t += "MONTH 50 90 50 60 " + std::to_string(i) + "\r\nTEMP 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 24; ++i) t += "TIME 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 10; ++i)
    for (const char* k : {"CLOUD", "SUN", "RAIN"}) t += std::string(k) + " 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 10; ++i) t += "DEPTH 50 90 60 " + std::to_string(i) + "\r\n";
  for (const char* k : {"SAND", "MUD", "WEED", "STILL", "SRUN", "MRUN", "FRUN"}) t += std::string("AREA 50 90 60 ") + k + "\r\n";
  t += "WEATHER 50 90 50 60 FAIR\r\nBAIT 50 90 50 MAGGOT\r\nBAIT 50 90 50 SPIN\r\nBAIT 50 90 50 FLY\r\n";
  t += "FLOAT 50 90\r\nLEDGER 50 80\r\nSPIN 50 70\r\nFLY 50 60\r\nEND\r\n";
  return t;
}

// The species the target itself looks up (each angler loads its own, as in the game),
// read once: their files never change.
SpeciesRecord* catalogue() {
  static SpeciesRecord* const loaded = species_sort_by_name(species_load_all());
  return loaded;
}

// Time passing for every angler between passes (see above).
void pass_time(PegAnglerState* list, int longest_wait, int32_t step) {
  for (PegAnglerState* c = list; c; c = c->next) {
    c->busy_ticks = std::min(c->busy_ticks, longest_wait);
    c->ticks_since_cast = c->ticks_since_cast > INT32_MAX - step ? INT32_MAX : c->ticks_since_cast + step;
    c->ticks_since_bite = c->ticks_since_bite > INT32_MAX - step ? INT32_MAX : c->ticks_since_bite + step;
  }
}

const FuzzGameFolder& folder() {
  static const std::string roach = species_text("ROACH", 70), perch = species_text("PERCH", 40);
  static const FuzzGameFolder f({{"inf/weather.ini", "[Weather(0)]\r\nRef=FAIR\r\nname=Fair\r\n"},
                                 {"fish/roach.gsf", roach},
                                 {"fish/perch.gsf", perch},
                                 {"records/keep", ""}});
  return f;
}

std::string venues(int pegs) {
  return "[venue(0)]\r\nname=Fuzz Water\r\nref=FUZZ\r\nPegs=" + std::to_string(pegs) +
         "\r\npegdir=pegs.ini\r\ntourn=tourn.ini\r\nRecords=records/venue.rec\r\n";
}

std::string pegs_file(int pegs) {
  std::string t;
  for (int p = 1; p <= pegs; ++p)
    t += "[peg(" + std::to_string(p) + ")]\r\ndata=" + (p % 4 == 3 ? "none.map" : "peg.map") + "\r\nRecords=records/p" +
         std::to_string(p) + ".rec\r\n";
  return t;
}

struct Input {
  const uint8_t* d;
  size_t n, p = 0;
  uint8_t u8() { return p < n ? d[p++] : 0; }
  std::string text() {
    size_t len = u8();
    len |= size_t(u8()) << 8;
    len = std::min(len, n - std::min(p, n));
    std::string t(reinterpret_cast<const char*>(d + std::min(p, n)), len);
    p += len;
    return t;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  Input in{data, size};
  const int pegs = in.u8() % 13;
  const uint8_t flags = in.u8();
  const int kind = flags & 3;
  const int player_peg = in.u8() % 14;
  const int temperature = int8_t(in.u8());
  uint32_t seed = in.u8();
  seed |= uint32_t(in.u8()) << 8;
  const int tick_budget = 1 + 4 * in.u8();
  const int longest_wait = in.u8();
  const int32_t step = 64 * in.u8();
  const std::string anglers = in.text(), tourn = in.text(), baits = in.text();
  const size_t map_at = std::min(in.p, size);
  if (!f.write("inf/venues.ini", venues(pegs).data(), venues(pegs).size()) ||
      !f.write("pegs.ini", pegs_file(pegs).data(), pegs_file(pegs).size()) ||
      !f.write("inf/anglers.ini", anglers.data(), anglers.size()) || !f.write("tourn.ini", tourn.data(), tourn.size()) ||
      !f.write("inf/baits.ini", baits.data(), baits.size()) || !f.write("peg.map", data + map_at, size - map_at))
    return 0;

  rnd_seed(seed);
  info_mode = (flags & 4) ? 1 : 0;
  bait_unload();
  bait_load_all();
  bitetest_forget_weather_ref();
  species_catalogue = catalogue();
  game_settings = GameSettings{};
  game_settings.match_kind = uint8_t(kind);
  game_settings.match_peg[kind] = int16_t(player_peg);
  game_settings.tournament_number = 1;
  game_settings.specimen_species = int16_t(flags >> 3);
  game_settings.todays_weather.temperature = int16_t(temperature);
  game_settings.todays_weather.cloud = uint8_t(flags * 7);
  angler_session = AnglerSessionFacts{};
  angler_session.in_session = 1;
  angler_session.net_role = (flags & 64) ? NET_ROLE_SERVER : NET_ROLE_NONE;

  game_settings.competitor_lists[kind] = angler_build_field(nullptr, player_peg, 0);
  alltime_records = records_load_file("data/records.dat");
  venue_records = records_load_file("records/venue.rec");
  const int counted = angler_prepare_match(kind) - 1;
  if (counted != pegs) __builtin_trap();
  int ticks = 0;
  int64_t passed = 0;  // the match's ticks, the steps included
  for (int pass = 0; ticks < tick_budget && pass < tick_budget; ++pass, passed += 1 + step) {
    angler_session.seconds = int32_t(passed / 18);
    pass_time(game_settings.competitor_lists[kind], longest_wait, step);
    for (int peg = 1; peg <= prepared_peg_count && ticks < tick_budget; ++peg, ++ticks) angler_tick(peg);
  }
  for (PegAnglerState* c = game_settings.competitor_lists[kind]; c; c = c->next)
    if (c->level > kAnglerMaxLevel || c->method > STYLE_FLY || c->fish_count < catch_count(c->catches)) __builtin_trap();
  angler_finish_match(kind);
  records_save_file("records/venue.rec", venue_records);
  for (RecordBookEntry** list : {&alltime_records, &venue_records}) {
    records_free_list(*list);
    *list = nullptr;
  }
  angler_free_list(game_settings.competitor_lists[kind]);
  game_settings.competitor_lists[kind] = nullptr;
  species_catalogue = nullptr;
  info_mode = 0;
  // Each input starts from no records, as the first match on the water would, and
  // leaves nothing of its own held: an input that ends holding more blocks than it
  // started with is run again by libFuzzer to look for a leak.
  host::remove_file("records/venue.rec");
  for (int p = 1; p <= pegs; ++p) host::remove_file("records/p" + std::to_string(p) + ".rec");
  bait_unload();
  angler_forget_bait_table();
  ini_cache_clear();
  return 0;
}
