// The per-frame bite decision on the shipped content: the first-run choices on
// Heron Mere peg 1. Reports decisions a second and heap allocations a decision
// (none expected once the weather Ref is cached).
#include <benchmark/benchmark.h>

#include "bench/world/resource_count.h"
#include "host/files.h"
#include "lib/rnd.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/fishai.h"
#include "world/pegmap.h"
#include "world/weather.h"

static void bite_chain(benchmark::State& state) {
  host::set_game_dir(QUILL_GAME_DIR);
  bait_unload();
  bait_load_all();
  SpeciesRecord* list = species_sort_by_name(species_load_all());
  species_apply_venue_updates(list, 0, 1);
  pegmap_load(0, 1);
  rnd_seed(1);
  BiteInputs in;
  in.tackle_x = 320;
  in.tackle_y = 200;
  in.tackle_depth = 72;
  in.tackle_total_weight = 8;
  in.weather = weather_draw_day(9);
  bite_inputs = in;
  bitetest_forget_weather_ref();
  bite_chain_decide(list);  // reads the weather Ref once
  long bites = 0;
  const long before = bench_allocations();
  for (auto _ : state) {
    BiteDecision d = bite_chain_decide(list);
    benchmark::DoNotOptimize(d);
    if (d.species) ++bites;
  }
  state.counters["allocations_per_decision"] =
      benchmark::Counter(double(bench_allocations() - before) / double(state.iterations()));
  state.counters["bites"] = double(bites);
  state.SetItemsProcessed(state.iterations());
  species_free_list(list);
}
BENCHMARK(bite_chain);

BENCHMARK_MAIN();
