// The computer anglers on the shipped content: a single match on Heron Mere with the
// player on peg 1 and the seven other pegs fished. One pass gives every competitor one
// tick, as the session does once per timer tick (3.78 ms at the usual rate).
//  - angler_pass: a pass; counts passes that allocated or opened a file although no
//    fish was landed in them (0 expected).
//  - angler_replan: one competitor planning its tactics again (a change of tactics).
//  - angler_prepare: building and preparing the field (each competitor's species list
//    with the venue's updates, its plan, its peg's records), then finishing it.
#include <benchmark/benchmark.h>

#include "bench/world/resource_count.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/records.h"
#include "world/species.h"
#include "world/weather.h"

namespace {

// The game folder as start-up leaves it, and an empty field for a single match.
void set_up_match() {
  host::set_game_dir(QUILL_GAME_DIR);
  bait_load_all();
  if (!species_catalogue) species_catalogue = species_sort_by_name(species_load_all());
  rnd_seed(1);
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.match_venue[MATCH_SINGLE] = 0;
  game_settings.match_peg[MATCH_SINGLE] = 1;
  weather_pick_day();
  angler_session = AnglerSessionFacts{};
  angler_session.in_session = 1;
}

PegAnglerState*& field() { return game_settings.competitor_lists[MATCH_SINGLE]; }

void prepare_field() {
  field() = angler_build_field(field(), 1, 0);
  angler_prepare_match(MATCH_SINGLE);
}

// Finished without writing the shipped folder's record files.
void drop_field() {
  for (PegAnglerState* c = field(); c; c = c->next) {
    records_free_list(c->peg_records);
    c->peg_records = nullptr;
  }
  field() = angler_build_field(field(), 1, 99);
  records_free_list(alltime_records);
  records_free_list(venue_records);
  alltime_records = venue_records = nullptr;
}

}  // namespace

static void angler_pass(benchmark::State& state) {
  set_up_match();
  prepare_field();
  long passes = 0, landings = 0, allocating = 0, opening = 0;
  for (auto _ : state) {
    angler_session.seconds = int32_t(passes++ / 18);
    const long allocations = bench_allocations(), files = bench_files_opened();
    const int landed = anglers_run_pass();
    landings += landed;
    if (!landed) {
      allocating += bench_allocations() != allocations;
      opening += bench_files_opened() != files;
    }
  }
  state.counters["landings"] = double(landings);
  state.counters["passes_allocating_without_landing"] = double(allocating);
  state.counters["passes_opening_files"] = double(opening);
  state.SetItemsProcessed(state.iterations());
  drop_field();
}
BENCHMARK(angler_pass)->Iterations(200000);

static void angler_replan(benchmark::State& state) {
  set_up_match();
  prepare_field();
  PegAnglerState* c = field();
  const long files = bench_files_opened(), allocations = bench_allocations();
  for (auto _ : state) angler_plan_tactics(c);
  state.counters["files_opened"] = double(bench_files_opened() - files);
  state.counters["allocations"] = double(bench_allocations() - allocations);
  drop_field();
}
BENCHMARK(angler_replan)->Unit(benchmark::kMicrosecond);

static void angler_prepare(benchmark::State& state) {
  set_up_match();
  for (auto _ : state) {
    prepare_field();
    state.PauseTiming();
    for (PegAnglerState* c = field(); c; c = c->next) {
      records_free_list(c->peg_records);
      c->peg_records = nullptr;
    }
    state.ResumeTiming();
  }
  drop_field();
}
BENCHMARK(angler_prepare)->Unit(benchmark::kMillisecond);
