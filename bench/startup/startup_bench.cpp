// Start-up time of "fishing", on the DOS platform.
#include "bench/startup/startup_run.h"

namespace {

void BM_fishing_start_to_first_screen(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Dos, {}, false);
}
void BM_fishing_start_to_main_menu(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Dos, {}, true);
}

// With inf/baits.ini grown by range(0) more baits (each about 400 bytes): the time
// grows in proportion, whatever the file's size.
void BM_fishing_start_to_main_menu_extra_baits(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Dos, {}, true, int(state.range(0)));
}

BENCHMARK(BM_fishing_start_to_first_screen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fishing_start_to_main_menu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fishing_start_to_main_menu_extra_baits)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(80'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
