// The computer anglers' match, ticked as the input says, on fields set up once per
// process: a water of 12 pegs with the game's own angler list, bait catalogue,
// tournaments and peg maps, and species that bite readily beside three of the game's.
// Each kind of match has its field, built and prepared at the start; every input
// starts from the field as it was prepared and leaves it so (catches, peg records and
// each angler's species counters put back), so that its run depends on it alone.
// Building a field and preparing its anglers from arbitrary files are fuzz_angler_field
// and fuzz_angler_setup.
//
// Input: byte 0 kind (low two bits), JINFO (bit 2), a server's session (bit 3), the
// tournament's rules (bit 4: the open match's, else the carp cup's, as prepared);
// bytes 1-2 the seed; byte 3 the ticks (1 at least, at most 256: 21 passes); bytes 4-10 the weather
// (type, temperature, cloud, rain, sun), the month and the start hour; byte 11 the
// specimen species; bytes 12-22 each angler's level (bit 3 set: bits 0-2, else the
// list's); then a pair a pass, the longest wait kept and the step (64 ticks a unit),
// the last pair kept once the input ends.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_angler_water.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/catch_list.h"
#include "world/records.h"
#include "world/species.h"

namespace {

constexpr int kPegs = 12;

// An angler as its field was prepared, to be put back after each input.
struct Kept {
  PegAnglerState* live;
  PegAnglerState state;
  std::vector<SpeciesRecord> species;  // its own list's records, in list order
};

struct Fields {
  std::vector<Kept> anglers[kMatchKinds];
  TournamentRules rules[2];  // tournament 1 (any fish, any method) and 2 (carp, float or ledger)
};

void keep(std::vector<Kept>& kept, PegAnglerState* list) {
  for (PegAnglerState* c = list; c; c = c->next) {
    Kept k{c, *c, {}};
    for (const SpeciesRecord* s = c->species; s; s = s->next) k.species.push_back(*s);
    kept.push_back(std::move(k));
  }
}

// Puts every angler of the field back as it was prepared; what the input made (its
// catches and peg records) is freed. The species records are assigned in place, so
// their texts and tables keep their blocks.
void put_back(std::vector<Kept>& kept) {
  for (Kept& k : kept) {
    PegAnglerState* c = k.live;
    catch_free_list(c->catches);
    records_free_list(c->peg_records);
    PegAnglerState* const next = c->next;
    SpeciesRecord* const species = c->species;
    *c = k.state;
    c->next = next;
    c->species = species;
    c->catches = nullptr;
    c->peg_records = nullptr;
    size_t i = 0;
    for (SpeciesRecord* s = species; s && i < k.species.size(); s = s->next, ++i) {
      SpeciesRecord* const after = s->next;
      *s = k.species[i];
      s->next = after;
    }
  }
}

Fields& fields() {
  static Fields* const made = [] {
    static const std::string roach = fuzz_species_text("ROACH", 70), perch = fuzz_species_text("PERCH", 40);
    static const FuzzGameFolder folder({{"fish/roach.gsf", roach}, {"fish/perch.gsf", perch}});
    folder.copy_from(QUILL_GAME_DIR, {"inf/anglers.ini", "inf/baits.ini", "inf/weather.ini", "venues/HERON/tourn.ini",
                                      "fish/carp.gsf", "fish/pike.gsf", "fish/tench.gsf", "venues/HERON/peg1.map",
                                      "venues/HERON/peg2.map", "venues/HERON/peg3.map", "venues/HERON/peg5.map"});
    const std::string venues = fuzz_venues_text(kPegs, "venues/HERON/tourn.ini");
    const std::string pegs = fuzz_pegs_text(kPegs, [](int p) {
      static const char* const maps[] = {"peg1", "peg2", "peg3", "peg5"};
      return std::string("venues/HERON/") + maps[(p + p / 4) % 4] + ".map";
    });
    folder.write("inf/venues.ini", venues.data(), venues.size());
    folder.write("pegs.ini", pegs.data(), pegs.size());

    static Fields f;
    rnd_seed(1);
    bait_load_all();
    species_catalogue = species_sort_by_name(species_load_all());
    angler_session = AnglerSessionFacts{};
    angler_session.in_session = 1;
    game_settings = GameSettings{};
    for (int kind = 0; kind < kMatchKinds; ++kind) {
      game_settings.match_kind = uint8_t(kind);
      game_settings.match_peg[kind] = int16_t(1 + 3 * kind);
      game_settings.tournament_number = 2;
      game_settings.match_venue[kind] = kPegs;
      game_settings.competitor_lists[kind] = angler_build_field(nullptr, game_settings.match_peg[kind], kPegs);
      angler_prepare_match(kind);
      keep(f.anglers[kind], game_settings.competitor_lists[kind]);
    }
    for (int t = 1; t <= 2; ++t) {
      game_settings.tournament_number = int16_t(t);
      angler_read_tournament_rules();
      angler_settle_tournament_target();
      f.rules[t - 1] = tournament_rules;
    }
    return &f;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fields& f = fields();
  FuzzBytes in{data, size};
  const uint8_t flags = in.u8();
  const int kind = flags & 3;
  uint32_t seed = in.u8();
  seed |= uint32_t(in.u8()) << 8;
  const int tick_budget = 1 + in.u8();
  WeatherState& w = game_settings.todays_weather;
  w.type = int16_t(in.u8() % 16);
  w.temperature = int8_t(in.u8());
  w.cloud = in.u8();
  w.rain = in.u8();
  w.sun = in.u8();
  game_settings.match_month[kind] = int16_t(in.u8() % 16);
  game_settings.match_start_hour[kind] = int16_t(in.u8() % 32);
  game_settings.specimen_species = in.u8();
  game_settings.match_kind = uint8_t(kind);
  tournament_rules = f.rules[(flags >> 4) & 1];
  info_mode = (flags & 4) ? 1 : 0;
  angler_session.net_role = (flags & 8) ? NET_ROLE_SERVER : NET_ROLE_NONE;
  angler_session.seconds = 0;
  for (Kept& k : f.anglers[kind]) {
    const uint8_t level = in.u8();
    if (level & 8) k.live->level = uint8_t(level & 7);
  }
  rnd_seed(seed);
  bitetest_forget_weather_ref();

  PegAnglerState* const list = game_settings.competitor_lists[kind];
  int longest_wait = 0;
  int32_t step = 0;
  int ticks = 0;
  int64_t passed = 0;  // the match's ticks, the steps included
  for (int pass = 0; ticks < tick_budget && pass < tick_budget; ++pass, passed += 1 + step) {
    if (in.p < in.n) {
      longest_wait = in.u8();
      step = 64 * in.u8();
    }
    angler_session.seconds = int32_t(passed / 18);
    fuzz_pass_time(list, longest_wait, step);
    for (int peg = 1; peg <= kPegs && ticks < tick_budget; ++peg, ++ticks) angler_tick(peg);
  }
  for (PegAnglerState* c = list; c; c = c->next)
    if (c->level > kAnglerMaxLevel || c->method > STYLE_FLY || c->fish_count < catch_count(c->catches)) __builtin_trap();

  for (RecordBookEntry** records : {&alltime_records, &venue_records}) {
    records_free_list(*records);
    *records = nullptr;
  }
  put_back(f.anglers[kind]);
  info_mode = 0;
  return 0;
}
