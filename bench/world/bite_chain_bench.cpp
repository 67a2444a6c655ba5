// The per-frame bite decision on the shipped content: the first-run choices on
// Heron Mere peg 1. Reports decisions a second and heap allocations a decision
// (none expected once the weather Ref is cached).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/files.h"
#include "lib/rnd.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/fishai.h"
#include "world/pegmap.h"
#include "world/weather.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counting replacements of the global allocation functions (malloc/free based).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  for (auto _ : state) {
    BiteDecision d = bite_chain_decide(list);
    benchmark::DoNotOptimize(d);
    if (d.species) ++bites;
  }
  state.counters["allocations_per_decision"] =
      benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
  state.counters["bites"] = double(bites);
  state.SetItemsProcessed(state.iterations());
  species_free_list(list);
}
BENCHMARK(bite_chain);

BENCHMARK_MAIN();
