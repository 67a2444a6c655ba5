// Each computer angler prepared for a match from arbitrary files: a tournament, the
// bait catalogue and a peg map come from the input, with any kind of match (the angler
// list is the target's own, eight anglers at levels 0 to 7; fuzz_angler_field reads
// arbitrary ones). A small field (up to 3 pegs: the player and up to two computer
// anglers) is built and prepared (own species lists with the venue's updates, plan,
// counters, peg records; no screen), fished for a few passes over the pegs and
// finished: the peg records saved, the anglers' lists freed. Each angler is prepared on
// its own, so two reach every step of it; a whole field of 12 pegs is
// fuzz_angler_field, the long simulation of a prepared field fuzz_angler_ticks.
//
// Input: byte 0 pegs (mod 4); byte 1 kind (low two bits), JINFO (bit 2), the specimen
// species (bits 3-5), a server's session (bit 6) and the map repeated (bit 7); byte 2
// the player's peg, byte 3 the weather's temperature, bytes 4-5 the seed, byte 6 the
// passes over the pegs (mod 16), byte 7 the longest wait kept, byte 8 the step (64
// ticks a unit); then two u16 lengths and the texts of the tournament file and
// inf/baits.ini; the rest is the peg map, written as it is or (bit 7) repeated to the
// map's whole size, so that a short input makes a wet map.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_angler_water.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/pegmap.h"
#include "world/records.h"
#include "world/species.h"

namespace {

// The species the target itself looks up (each angler loads its own, as in the game),
// read once: their files never change.
SpeciesRecord* catalogue() {
  static SpeciesRecord* const loaded = species_sort_by_name(species_load_all());
  return loaded;
}

std::string anglers_text() {
  std::string t = "[Header]\r\nAnglers=8\r\n";
  for (int i = 1; i <= 8; ++i)
    t += "[Angler(" + std::to_string(i) + ")]\r\nName=Angler " + std::to_string(i) + "\r\nLevel=" + std::to_string(i - 1) + "\r\n";
  return t;
}

const FuzzGameFolder& folder() {
  static const std::string roach = fuzz_species_text("ROACH", 70), perch = fuzz_species_text("PERCH", 40),
                           anglers = anglers_text();
  static const FuzzGameFolder f({{"inf/weather.ini", "[Weather(0)]\r\nRef=FAIR\r\nname=Fair\r\n"},
                                 {"fish/roach.gsf", roach},
                                 {"fish/perch.gsf", perch},
                                 {"records/keep", ""},
                                 {"inf/anglers.ini", anglers}});
  static const bool venues = fuzz_write_venues(f, 3);
  (void)venues;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  FuzzBytes in{data, size};
  const int pegs = in.u8() % 4;
  const uint8_t flags = in.u8();
  const int kind = flags & 3;
  const int player_peg = in.u8() % 5;
  const int temperature = int8_t(in.u8());
  uint32_t seed = in.u8();
  seed |= uint32_t(in.u8()) << 8;
  const int passes = in.u8() % 16;
  const int longest_wait = in.u8();
  const int32_t step = 64 * in.u8();
  const std::string tourn = fuzz_text(in), baits = fuzz_text(in);
  const size_t map_at = std::min(in.p, size);
  if (!f.write("tourn.ini", tourn.data(), tourn.size()) || !f.write("inf/baits.ini", baits.data(), baits.size()) ||
      !fuzz_write_map(f, data + map_at, size - map_at, flags & 128))
    return 0;

  rnd_seed(seed);
  info_mode = (flags & 4) ? 1 : 0;
  bait_unload();
  bait_load_all();
  bitetest_forget_weather_ref();
  species_catalogue = catalogue();
  game_settings = GameSettings{};
  game_settings.match_kind = uint8_t(kind);
  game_settings.match_venue[kind] = int16_t(pegs);
  game_settings.match_peg[kind] = int16_t(player_peg);
  game_settings.tournament_number = 1;
  game_settings.specimen_species = int16_t((flags >> 3) & 7);
  game_settings.todays_weather.temperature = int16_t(temperature);
  game_settings.todays_weather.cloud = uint8_t(flags * 7);
  angler_session = AnglerSessionFacts{};
  angler_session.in_session = 1;
  angler_session.net_role = (flags & 64) ? NET_ROLE_SERVER : NET_ROLE_NONE;

  game_settings.competitor_lists[kind] = angler_build_field(nullptr, player_peg, pegs);
  const int counted = angler_prepare_match(kind) - 1;
  if (counted != pegs) __builtin_trap();
  int64_t passed = 0;  // the match's ticks, the steps included
  for (int pass = 0; pass < passes; ++pass, passed += 1 + step) {
    angler_session.seconds = int32_t(passed / 18);
    fuzz_pass_time(game_settings.competitor_lists[kind], longest_wait, step);
    for (int peg = 1; peg <= prepared_peg_count; ++peg) angler_tick(peg);
  }
  for (PegAnglerState* c = game_settings.competitor_lists[kind]; c; c = c->next)
    if (c->level > kAnglerMaxLevel || c->method > STYLE_FLY || c->fish_count < catch_count(c->catches)) __builtin_trap();
  angler_finish_match(kind);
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
  for (int p = 1; p <= pegs; ++p)
    if (fuzz_peg_has_records(p)) host::remove_file("records/p" + std::to_string(p) + ".rec");
  bait_unload();
  angler_forget_bait_table();
  // The input's own INI files go too, and with them what the INI cache read of them;
  // the target's fixed files stay read. (Left for the next input to write over, the
  // tables read of them would be freed by that input, which then often ends holding
  // more blocks than it started with, and libFuzzer runs it again to look for a leak.)
  host::remove_file("tourn.ini");
  host::remove_file("inf/baits.ini");
  return 0;
}
