// Species files from outside: parse, normalise and look up, never crash or hang.
#include <cstdint>
#include <cstddef>

#include "lib/rnd.h"
#include "world/species.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rnd_seed(1);
  SpeciesRecord* list = species_load_buffer("fish/fuzz.gsf", data, size, nullptr);
  list = species_load_buffer("fish/other.gsf", data, size / 2, list);
  list = species_sort_by_name(list);
  species_normalise(list);
  species_find_bait_entry(list, "MAGGOT");
  species_find_weather_entry(list, "SUNNY");
  species_find_by_ref(list, list->REF);
  species_random(list);
  species_free_list(list);
  return 0;
}
