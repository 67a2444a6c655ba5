// A venue's adaptations of the species list from outside files: the input is the peg
// file (its Fish key a folder and wildcard of update files, its Fishpop key the
// population file), then a NUL byte, the venue's fish list, a NUL, the population file,
// a NUL, and the update file stored as upd/roach.gaf and upd/perch.gaf.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_game_folder.h"
#include "lib/rnd.h"
#include "world/fishai.h"
#include "world/species.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f({{"inf/venues.ini", "[venue(0)]\r\nname=F\r\nPegs=1\r\npegdir=pegs.ini\r\nFish=fish.ini\r\n"}});
  return f;
}

// The next part of the input up to a NUL byte (or its end).
std::string_view next_part(const uint8_t*& at, const uint8_t* end) {
  const uint8_t* nul = std::find(at, end, uint8_t(0));
  std::string_view part(reinterpret_cast<const char*>(at), size_t(nul - at));
  at = nul == end ? end : nul + 1;
  return part;
}

SpeciesRecord* species_fixture() {
  static const std::string roach = "REF ROACH\r\nNAME Roach\r\nGENERAL 10 20 30 40\r\nAREA 50 50 50 STILL\r\nEND\r\n";
  static const std::string perch = "REF PERCH\r\nNAME Perch\r\nGENERAL 40 30 20 10\r\nEND\r\n";
  SpeciesRecord* list = species_load_buffer("fish/roach.gsf", reinterpret_cast<const uint8_t*>(roach.data()), roach.size(), nullptr);
  return species_load_buffer("fish/perch.gsf", reinterpret_cast<const uint8_t*>(perch.data()), perch.size(), list);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  const uint8_t* at = data;
  const uint8_t* end = data + size;
  const char* names[] = {"pegs.ini", "fish.ini", "pop.ini"};
  for (const char* name : names) {
    std::string_view part = next_part(at, end);
    if (!f.write(name, part.data(), part.size())) return 0;
  }
  for (const char* name : {"upd/roach.gaf", "upd/perch.gaf"})
    if (!f.write(name, at, size_t(end - at))) return 0;

  rnd_seed(1);
  SpeciesRecord* list = species_fixture();
  const int applied = species_apply_venue_updates(list, 0, 1);
  if (applied < 0 || applied > 2) __builtin_trap();  // only upd/ holds species' files
  species_free_list(list);
  return 0;
}
