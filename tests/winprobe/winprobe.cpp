// winprobe: the Windows platform layer driven from outside, for tests.
//
//   winprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE] sound PLAN
//
// Brings the Windows platform up as vadedur's shell does, loads the sound table and runs
// the PLAN file, one command a line at its virtual (or, in a window, real) time in
// milliseconds from the start:
//   MS play NAME VOL         sfx_play (NAME a table alias or a wave file)
//   MS loop NAME VOL PITCH   winadd_play_sample_looped
//   MS stop NAME             stops the effect's slot
//   MS status NAME           the slot's status
// A NAME that is no alias and no file of the game folder is looked for in sounds/.
// Each command prints one line: the command, "->" and its result, and the frame of
// the mix at which it acted. A second after the last command the platform is taken
// down (a WAV file is finished).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/files.h"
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
               "usage: winprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE] sound PLAN\n");
  return 2;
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
