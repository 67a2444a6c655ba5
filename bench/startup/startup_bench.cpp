// Start-up time of "fishing", on the DOS platform.
#include "bench/startup/startup_run.h"

namespace {

void BM_fishing_start_to_first_screen(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Dos, {}, false);
}
void BM_fishing_start_to_main_menu(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Dos, {}, true);
}

BENCHMARK(BM_fishing_start_to_first_screen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fishing_start_to_main_menu)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
