/*
 * Sets up the game's platform around a probe's own code, runs that code, then takes the platform
 * down again. The arguments are parsed under a program name of "probe", and the resulting host is
 * installed before anything is brought up. Inside the try block, a Platform guard records each
 * device that came up, and its destructor undoes them in reverse order. It does this whether the
 * block ends normally or a host exception unwinds it. The returned status is 2 for bad options or
 * no host, 1 for a missing device or a lost display, and 3 for an exhausted script; otherwise it
 * is body's own.
 */
#include "tests/screen_probe/screen_probe.h"

#include <cstdio>
#include <cstdlib>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/vbe.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/timer.h"

namespace screen_probe {

namespace {

// Each flag is set only after its device came up, so the destructor undoes just those.
struct Platform {
  bool timer = false, screen = false, sound = false;
  ~Platform() {
    if (screen) {
      mouse_hide();
      screen_free_back_buffer();
      vbe_set_bios_mode(3);
    }
    if (sound) {
      snd_stop_output();
      snd_exit();
    }
    if (timer) timer_remove();
    img_free_all();
  }
};

}  // namespace

int run(const std::vector<std::string>& args, const std::string& default_game_dir,
        const std::function<int(const std::vector<std::string>& words)>& body) {
  std::vector<std::string> command = {"probe"}, words;
  // "probe" sits in argv[0], so parse_options reads args as the arguments proper.
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into command's strings, so command must stay alive and unchanged while argv is
  // used.
  for (std::string& a : command) argv.push_back(a.data());
  std::string error;
  auto opts = host::parse_options(int(argv.size()), argv.data(), error, &words);
  if (!opts) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (opts->game_dir.empty()) opts->game_dir = default_game_dir;
  host::set_game_dir(opts->game_dir);
  if (opts->seed) rnd_fix_seed(*opts->seed);
  lib::set_edition(lib::Edition::Dos);
  auto h = opts->headless ? host::make_headless_host(*opts) : host::make_sdl_host(*opts);
  if (!h) return 2;
  host::install(std::move(h));

  int status = 0;
  try {
    Platform up;
    env_read_file();
    // The ini value is given to atoi, which yields 0 for text that is not a number.
    timer_install(std::atoi(ini_read_string("Fishing", "GameTimer", "3", "inf/fishing.ini")));
    up.timer = true;
    // Sound where it can be heard: in a window, or headless into --sound-wav.
    if (!opts->headless || !opts->sound_wav.empty()) {
      up.sound = snd_init() == 1;
      if (up.sound) {
        snd_set_voices(kSoundVoices);
        snd_start_output();
      }
    }
    // The video mode is only tried once the font has loaded.
    up.screen = font_load("tm20") == 1 && vbe_set_mode(0x110, 0) == VBE_SET;
    if (!up.screen || !screen_alloc_back_buffer()) {
      std::fprintf(stderr, "probe: no font or no video mode\n");
      status = 1;
    } else if (mouse_init() != 1 || cursor_set("mscur1") != 1) {
      std::fprintf(stderr, "probe: no mouse or no pointer\n");
      status = 1;
    } else {
      status = body(words);
    }
  } catch (const host::ScriptEnded&) {
    std::fprintf(stderr, "probe: the script ran out\n");
    status = 3;
  } catch (const host::WindowClosed&) {
  } catch (const host::DisplayLost&) {
    std::fprintf(stderr, "probe: the display went away\n");
    status = 1;
  }
  // Platform was scoped inside the try, so its teardown has already run while the host was still
  // installed.
  host::uninstall();
  return status;
}

}  // namespace screen_probe
