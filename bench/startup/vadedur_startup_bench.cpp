// Start-up time of "vadedur", on the Windows platform.
#include "bench/startup/startup_run.h"
#include "win/shell.h"

namespace {

// start_program calls the start before app_main, abandoning the run when it returns false, and
// calls the stop afterwards.
constexpr PlatformShell kShell{win_shell_start, win_shutdown};

// The Windows edition picks vadedur's login script and lets one released click pass before a wait
// for input counts as the menu.
void BM_vadedur_start_to_first_screen(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Windows, kShell, false);
}
void BM_vadedur_start_to_main_menu(benchmark::State& state) {
  startup_bench::run_starts(state, lib::Edition::Windows, kShell, true);
}

BENCHMARK(BM_vadedur_start_to_first_screen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vadedur_start_to_main_menu)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
