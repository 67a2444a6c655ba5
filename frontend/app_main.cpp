#include "frontend/app_main.h"

#include "host/files.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/weather.h"

int app_main() {
  rnd_seed_clock();
  // Step 11: the day's weather.
  weather_pick_day();
  console_print("\nQuillmere - Loading please wait...\n\n");
  // Step 13: every fish species, sorted by name.
  species_catalogue = species_sort_by_name(species_load_all());
  // Step 21: the bait catalogue.
  bait_load_all();
  return 0;
}

void app_emergency_shutdown() {}
