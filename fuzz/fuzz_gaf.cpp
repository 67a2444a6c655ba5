// Behaviour update files from outside, applied to a fixture species.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/rnd.h"
#include "world/fishai.h"
#include "world/species.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fixed species file, built once, over which every input's behaviour update is applied.
  static const std::string fixture =
      "REF ROACH\r\nNAME Roach\r\nGENERAL 10 20 30 40\r\nBAIT 5 6 7 MAG\r\nWEATHER 1 2 3 4 SUN\r\n"
      "MONTH 1 2 3 4 1\r\nAREA 50 50 50 STILL\r\nSIZE 10 1\r\nFLOAT 50 50\r\n";
  rnd_seed(1);
  // Parsed afresh for each input into a new list, so each input starts from the unchanged fixture.
  SpeciesRecord* s = species_load_buffer("fish/roach.gsf", reinterpret_cast<const uint8_t*>(fixture.data()),
                                         fixture.size(), nullptr);
  fishai_apply_buffer(data, size, s);
  species_normalise(s);
  // Freed here because every input loads a new list.
  species_free_list(s);
  return 0;
}
