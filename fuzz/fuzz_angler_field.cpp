// The match field from arbitrary files: the angler list, a tournament and a peg map
// come from the input, with 0 to 12 pegs and the player on any of them (or none). The
// field is built (each computer angler drawn from the list, seated on a peg of its own
// with its swim spots drawn from the map), the tournament's rules are read and the
// field freed. Preparing each angler for the match from arbitrary files is
// fuzz_angler_setup; the match's ticks are fuzz_angler_ticks.
//
// Input: byte 0 pegs (mod 13); byte 1 the map repeated (bit 7) and the tournament
// number (bits 0-2); byte 2 the player's peg (mod 14); bytes 3-4 the seed; then two u16
// lengths and the texts of inf/anglers.ini and the tournament file; the rest is the
// peg map, written as it is or (bit 7) repeated to the map's whole size.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_angler_water.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/game_settings.h"
#include "host/files.h"
#include "lib/rnd.h"
#include "world/angler_match.h"
#include "world/species.h"

namespace {

const FuzzGameFolder& folder() {
  static const std::string roach = fuzz_species_text("ROACH", 70), perch = fuzz_species_text("PERCH", 40);
  static const FuzzGameFolder f({{"fish/roach.gsf", roach}, {"fish/perch.gsf", perch}});
  static const bool venues = fuzz_write_venues(f, 12);
  (void)venues;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  static SpeciesRecord* const catalogue = species_sort_by_name(species_load_all());
  FuzzBytes in{data, size};
  const int pegs = in.u8() % 13;
  const uint8_t flags = in.u8();
  const int player_peg = in.u8() % 14;
  uint32_t seed = in.u8();
  seed |= uint32_t(in.u8()) << 8;
  const std::string anglers = fuzz_text(in), tourn = fuzz_text(in);
  const size_t map_at = std::min(in.p, size);
  if (!f.write("inf/anglers.ini", anglers.data(), anglers.size()) ||
      !f.write("tourn.ini", tourn.data(), tourn.size()) || !fuzz_write_map(f, data + map_at, size - map_at, flags & 128))
    return 0;

  rnd_seed(seed);
  species_catalogue = catalogue;
  game_settings = GameSettings{};
  game_settings.match_kind = MATCH_TOURNAMENT;
  game_settings.match_venue[MATCH_TOURNAMENT] = int16_t(pegs);
  game_settings.match_peg[MATCH_TOURNAMENT] = int16_t(player_peg);
  game_settings.tournament_number = int16_t(flags & 7);

  PegAnglerState* field = angler_build_field(nullptr, player_peg, pegs);
  // Every competitor on a peg of the venue's own, none on the player's, each a
  // different angler of the list (or none found), at a level the game knows.
  int count = 0;
  for (PegAnglerState* c = field; c; c = c->next, ++count) {
    if (c->peg < 1 || c->peg > pegs || c->peg == player_peg || c->level > kAnglerMaxLevel || c->human) __builtin_trap();
    for (PegAnglerState* d = c->next; d; d = d->next)
      if (d->peg == c->peg || (c->angler_index >= 0 && d->angler_index == c->angler_index)) __builtin_trap();
  }
  if (count > (pegs > 0 ? pegs - 1 : 0)) __builtin_trap();

  angler_read_tournament_rules();
  angler_settle_tournament_target();
  if (angler_level_cap() < 0 || angler_level_cap() > kAnglerMaxLevel) __builtin_trap();
  for (int style = -1; style <= STYLE_FLY + 1; ++style) angler_style_allowed(style);

  angler_free_list(field);
  species_catalogue = nullptr;
  // The input's INI files go, and with them what the INI cache read of them: an input
  // that ends holding more blocks than it started with is run again by libFuzzer to
  // look for a leak.
  host::remove_file("inf/anglers.ini");
  host::remove_file("tourn.ini");
  return 0;
}
