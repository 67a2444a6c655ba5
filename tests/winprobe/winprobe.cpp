// winprobe: the Windows platform layer driven from outside, for tests.
//
//   winprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE] sound PLAN
//   winprobe session [the session probe's options] [--rod REF] [--reel REF] [--elastic N] [--poleline N]
//
// "sound": brings the Windows platform up as vadedur's shell does, loads the sound table
// and runs the PLAN file, one command a line at its virtual (or, in a window, real) time
// in milliseconds from the start:
//   MS play NAME VOL         sfx_play (NAME a table alias or a wave file)
//   MS loop NAME VOL PITCH   winadd_play_sample_looped
//   MS stop NAME             stops the effect's slot
//   MS status NAME           the slot's status
// A NAME that is no alias and no file of the game folder is looked for in sounds/.
// Each command prints one line: the command, "->" and its result, and the frame of
// the mix at which it acted. A second after the last command the platform is taken
// down (a WAV file is finished).
//
// "session": one fishing session of vadedur, its additions installed as its entry does,
// run by the session probes' shared body (tests/sessionprobe/session_probe.h) with all
// of sessionprobe's options. Besides:
//  --rod REF, --reel REF  the rod (or pole) and reel files of that REF are the chosen
//              ones (as the saved references of data/equip.dat); no such file: exit 2
//  --elastic N, --poleline N  the pole's elastic strength and line length as the tackle
//              screen sets them (the session keeps them to their ranges)
// Each trace line of a pass ends "tipx X tipy Y reach R speed S step K gauge G": the rod
// tip, the rod's or pole's reach, the reel's speed and speed step, the depth gauge's
// mark row. The pace is
// counted in the timer's 4 ms units; the summary's mouse line is "mouse:
// mouse_speed_divisor D, after A": the pointer divisor at the session's first pass and
// after its loop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "tests/sessionprobe/session_probe.h"
#include "winadd/equipment.h"
#include "winadd/page_sounds.h"
#include "winadd/rod_files.h"
#include "winadd/session_hooks.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/sound_effects.h"
#include "win/mixer.h"
#include "win/shell.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: winprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE] sound PLAN\n"
               "       winprobe session [sessionprobe's options] [--rod REF] [--reel REF] [--elastic N] [--poleline N]\n");
  return 2;
}

// --- session ---

struct TackleOptions {
  std::optional<std::string> rod, reel;
  std::optional<int16_t> elastic, pole_line;
  float divisor_in_session = 0.0f;  // mouse_speed_divisor at the first pass
  bool first_pass_seen = false;
} g_tackle;

int take_tackle_option(const std::vector<std::string>& args, size_t i, std::string& error) {
  const std::string& a = args[i];
  const bool text = a == "--rod" || a == "--reel", number = a == "--elastic" || a == "--poleline";
  if (!text && !number) return 0;
  if (i + 1 >= args.size()) {
    error = a + " needs a value";
    return -1;
  }
  const std::string& v = args[i + 1];
  if (text) {
    (a == "--rod" ? g_tackle.rod : g_tackle.reel) = v;
    return 2;
  }
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end || n < INT16_MIN || n > INT16_MAX) {
    error = a + " needs a number";
    return -1;
  }
  (a == "--elastic" ? g_tackle.elastic : g_tackle.pole_line) = int16_t(n);
  return 2;
}

// The saved reference made `ref` when a file of the list has that REF (matched as the
// dialog matches a saved one); false with a message otherwise.
bool choose(const std::string& ref, int16_t (*scan)(), StringList*& files, char* saved, const char* what) {
  scan();
  char wanted[kRefSize] = {};
  std::copy_n(ref.data(), std::min(ref.size(), kRefSize), wanted);
  bool found = false;
  for (int i = 0; i < strlist_count(files) && !found; ++i)
    found = tackle_reference_matches(wanted, tackle_file_key(strlist_nth(files, i), "REF", "[None]"));
  rod_free_lists();
  if (!found) {
    std::fprintf(stderr, "winprobe: no %s file with REF %s\n", what, ref.c_str());
    return false;
  }
  std::copy_n(wanted, kRefSize, saved);
  return true;
}

// The chosen tackle in place before the session's set-up reads its records.
bool choose_tackle() {
  if (g_tackle.rod && !choose(*g_tackle.rod, rod_scan_files, rod_files, saved_rod_ref, "rod")) return false;
  if (g_tackle.reel && !choose(*g_tackle.reel, reel_scan_files, reel_files, saved_reel_ref, "reel")) return false;
  // Elastic and pole line live in the rod's record and survive its loading.
  if (g_tackle.elastic) current_rod.elastic_strength = *g_tackle.elastic;
  if (g_tackle.pole_line) current_rod.pole_line_length = *g_tackle.pole_line;
  return true;
}

void note_first_pass() {
  if (g_tackle.first_pass_seen) return;
  g_tackle.first_pass_seen = true;
  g_tackle.divisor_in_session = mouse_speed_divisor;
}

std::string tackle_trace() {
  char line[160];
  const SessionState& s = session_state;
  std::snprintf(line, sizeof line, " tipx %.3f tipy %.3f reach %d speed %.2f step %d gauge %d", double(s.rod_tip_x),
                double(s.rod_tip_y), int(pole_reach), double(reel_speed), int(reel_speed_step),
                depth_gauge_mark_y(depth_gauge_level));
  return line;
}

void print_mouse() {
  std::printf("mouse: mouse_speed_divisor %.1f, after %.1f\n", double(g_tackle.divisor_in_session),
              double(mouse_speed_divisor));
}

// The Windows timer has no interrupt: the game's countdown counts 4 ms units.
uint64_t timer_units() { return platform_clock_us() / 4000; }

int session_probe(int argc, char** argv, size_t session_word) {
  std::vector<std::string> args;
  for (int k = 1; k < argc; ++k)
    if (size_t(k) != session_word) args.emplace_back(argv[k]);
  winadd_install_session_hooks();
  winadd_install_page_sounds();
  SessionProbePlatform windows;
  windows.name = "winprobe";
  windows.edition = lib::Edition::Windows;
  windows.shell = {win_shell_start, win_shutdown};
  windows.timer_ticks = timer_units;
  windows.take_option = take_tackle_option;
  windows.before_session = choose_tackle;
  windows.on_pass = note_first_pass;
  windows.trace_tail = tackle_trace;
  windows.print_mouse = print_mouse;
  return session_probe_main(args, argv[0], windows);
}

std::string effect_name(const std::string& name) {
  if (sfx_find(name) || host::read_file(name, 1 << 20)) return name;
  return "sounds/" + name;
}

int slot_of(const std::string& name) {
  const SoundEffectNode* e = sfx_find(name);
  return e ? e->slot : -1;
}

// Runs one line; false when it is not a command.
bool run_line(const std::string& line) {
  std::istringstream in(line);
  long ms = 0;
  std::string what, name;
  if (!(in >> ms >> what >> name) || ms < 0) return false;
  host::Host& h = host::get();
  const uint64_t due = uint64_t(ms) * 1000;
  if (uint64_t now = h.now_us(); now < due) h.sleep_us(due - now);
  int result = 0;
  uint64_t frame = 0;  // where the command acted (the status after a stop is read later)
  if (what == "play" || what == "loop") {
    int volume = 0, pitch = 0;
    if (!(in >> volume)) return false;
    if (what == "loop" && !(in >> pitch)) return false;
    result = what == "play" ? sfx_play(effect_name(name), volume)
                            : winadd_play_sample_looped(effect_name(name), volume, pitch);
    frame = win::mixer_frames();
  } else if (what == "stop") {
    snd_stop(slot_of(name));
    frame = win::mixer_frames();
    result = snd_voice_active(slot_of(name));
  } else if (what == "status") {
    result = snd_voice_active(slot_of(name));
    frame = win::mixer_frames();
  } else {
    return false;
  }
  std::printf("%s -> %d at frame %llu\n", line.c_str(), result, (unsigned long long)frame);
  return true;
}

int sound_plan(const std::string& plan_file) {
  std::ifstream plan(plan_file);
  if (!plan) {
    std::fprintf(stderr, "cannot read %s\n", plan_file.c_str());
    return 2;
  }
  if (!win_shell_start()) {
    std::fprintf(stderr, "the display could not be opened\n");
    return 1;
  }
  env_read_file();
  game_settings.sound_effects_on = 1;
  sfx_load_table();
  std::string line;
  int status = 0;
  for (int n = 1; std::getline(plan, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    if (!run_line(line)) {
      std::fprintf(stderr, "%s line %d: not a command: %s\n", plan_file.c_str(), n, line.c_str());
      status = 2;
      break;
    }
  }
  std::fflush(stdout);
  host::get().sleep_us(1'000'000);  // what the last commands started is heard
  win_shutdown();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k)
    if (std::string_view(argv[k]) == "session") return session_probe(argc, argv, size_t(k));
  std::string error;
  std::vector<std::string> words;
  auto opts = host::parse_options(argc, argv, error, &words);
  if (!opts || words.size() != 2 || words[0] != "sound") {
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return usage();
  }
  if (opts->game_dir.empty()) opts->game_dir = std::filesystem::current_path();
  host::set_game_dir(opts->game_dir);
  lib::set_edition(lib::Edition::Windows);
  auto h = opts->headless ? host::make_headless_host(*opts) : host::make_sdl_host(*opts);
  if (!h) return 2;
  host::install(std::move(h));
  int status = 0;
  try {
    status = sound_plan(words[1]);
  } catch (const host::ScriptEnded&) {
    win_shutdown();
    status = 3;
  } catch (const host::WindowClosed&) {
    status = 0;
  }
  host::uninstall();
  return status;
}
