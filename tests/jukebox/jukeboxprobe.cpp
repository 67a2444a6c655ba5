// jukeboxprobe: the DOS program's FM music on its own.
//
//   jukeboxprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE]
//                [--fm-trace FILE] [--song FILE [--bank FILE] --ms N]
//
// It runs the program's start-up to the main menu, then in place of the menu either
// the jukebox dialog (until its Close), or with --song one song file played for N
// milliseconds at the jukebox's rate (the bank loaded first when given), then shuts
// down as the program does (the settings saved).
//  --fm-trace FILE  a line "FRAME RR VV" for every register write to the FM chip: the
//                   output frame it acts at, register and value in hex.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "frontend/jukebox.h"
#include "lib/dos/opl2_chip.h"
#include "lib/dos/timer_chip.h"
#include "lib/fm_player.h"
#include "lib/platform.h"
#include "programs/entry.h"

namespace {

struct Options {
  std::optional<std::string> song, bank, trace;
  int ms = 0;
} g_opts;

bool take_options(std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--song" || a == "--bank" || a == "--fm-trace" || a == "--ms") {
      if (!has_value) {
        error = a + " needs a value";
        return false;
      }
      const std::string& v = args[++i];
      if (a == "--song") g_opts.song = v;
      if (a == "--bank") g_opts.bank = v;
      if (a == "--fm-trace") g_opts.trace = v;
      if (a == "--ms") {
        char* end = nullptr;
        const long ms = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || ms < 0 || ms > 3'600'000) {
          error = "--ms needs a number of milliseconds";
          return false;
        }
        g_opts.ms = int(ms);
      }
      continue;
    }
    rest.push_back(a);
  }
  if ((g_opts.bank || g_opts.ms) && !g_opts.song) {
    error = "--bank and --ms go with --song";
    return false;
  }
  args = rest;
  return true;
}

int g_status = 0;

void wait_ms(int ms);

void play_song() {
  if (g_opts.bank && !fm_bank_load(g_opts.bank->c_str())) std::fprintf(stderr, "jukeboxprobe: no bank %s\n", g_opts.bank->c_str());
  if (!fm_song_load(g_opts.song->c_str())) {
    std::fprintf(stderr, "jukeboxprobe: %s does not load\n", g_opts.song->c_str());
    g_status = 1;
    return;
  }
  fm_timer_start(-4);
  fm_song_start();
  wait_ms(g_opts.ms);
  fm_song_stop();
  fm_timer_stop();
  fm_all_notes_off();
  fm_song_free();
}

// Lets virtual time pass as the game waits, the timer's interrupts running.
void wait_ms(int ms) {
  const uint64_t end = platform_clock_us() + uint64_t(ms) * 1000;
  while (platform_clock_us() < end) platform_idle();
}

void probe_screen() {
  if (g_opts.song) {
    play_song();
    return;
  }
  jukebox_show();
  // What the jukebox leaves behind: its handler on the timer, or chip writes later on.
  const uint64_t writes = dos::opl2_write_count();
  wait_ms(1000);
  const bool hooked = dos::get_vector(dos::kUserTimerTick) == fm_timer_isr;
  std::printf("jukebox closed: fm hook %s, chip writes after %llu\n", hooked ? "set" : "none",
              static_cast<unsigned long long>(dos::opl2_write_count() - writes));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!take_options(args, error)) {
    std::fprintf(stderr, "jukeboxprobe: %s\n", error.c_str());
    return 2;
  }
  std::FILE* trace = nullptr;
  if (g_opts.trace) {
    trace = std::fopen(g_opts.trace->c_str(), "w");
    if (!trace) {
      std::fprintf(stderr, "jukeboxprobe: cannot write %s\n", g_opts.trace->c_str());
      return 2;
    }
    dos::opl2_set_trace(trace);
  }
  std::vector<std::string> command = {argv[0]};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> program_argv;
  for (std::string& a : command) program_argv.push_back(a.data());
  app_menu_replacement = probe_screen;
  const int status = run_program(int(program_argv.size()), program_argv.data(), lib::Edition::Dos);
  dos::opl2_set_trace(nullptr);
  if (trace) std::fclose(trace);
  return status != 0 ? status : g_status;
}
