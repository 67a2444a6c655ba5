// Start-up and shutdown of both programs.
//
// The DOS program brings everything up itself, in a fixed order, and takes it down in
// a fixed order; the Windows program's platform is up before it runs and its order
// differs. Each layer joins the sequences at its own place when it is built; until the
// main menu exists, start-up goes on from its last step straight to the shutdown.
#include "frontend/app_main.h"

#include <cstdio>
#include <initializer_list>

#include "frontend/fishing_ini.h"
#include "frontend/settings_files.h"
#include "frontend/startup_layers.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/game_settings.h"
#include "lib/keyboard.h"
#include "lib/log.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/startup_options.h"
#include "lib/timer.h"

namespace {

// What is up, so that every way out takes down exactly that, once.
struct Up {
  bool timer = false;
};
Up g_up;
int g_exit_status = 0;

void print_lines(std::initializer_list<const char*> lines) {
  for (const char* l : lines) {
    console_print(l);
    console_print("\n");
  }
}

// Opens a log file for writing and closes it: an empty file.
void create_empty(const char* name) {
  if (FILE* f = host::open_file(name, "wb")) std::fclose(f);
}

// The shutdown from the display on: what every way out shares.
void take_down() {
  if (g_up.timer) {
    startup_layers().timer_remove();
    g_up.timer = false;
  }
}

// A start-up failure that ends the program: everything up goes down in the shutdown's
// order, then the lines are printed on the text screen.
int end_program(std::initializer_list<const char*> lines, int status) {
  take_down();
  print_lines(lines);
  g_exit_status = status;
  return 0;
}

void hardware_test_notice() {
  print_lines({
      "Quillmere is performing a hardware test and will create a file called",
      "hwtest.txt. This file will be located in the fishing directory and in the event",
      "of a failure please send it in with your report so the fault can be analysed.",
      "Press any key to run Quillmere with hardware testing turned on",
  });
  console_getch();
}

int app_main_dos() {
  StartupLayers& layers = startup_layers();
  rnd_seed_clock();

  startup_options.hardware_test = startup_read_hwtest() ? 1 : 0;
  if (startup_options.hardware_test) hardware_test_notice();

  host::remove_file(HWTEST_FILE);  // each run begins a new file
  startup_log_step("Quillmere - started");

  startup_log_step("Obtaining settings from fishing.ini file");
  startup_read_options();

  startup_log_step("Setting up hardware timer");
  layers.timer_install(startup_game_timer());
  g_up.timer = true;
  sound_timer_divisor = int16_t(startup_sound_timer());

  if (log_enabled) create_empty("EVENTS.LOG");
  if (startup_options.net_debug_enabled) create_empty("ntdebug.dat");

  kbd_flush();

  if (env_read_file() < 0)
    return end_program({"The file ENVIRON.INF cannot be read from the game folder.",
                        "Quillmere is not installed correctly: please re-install it.", ""},
                       1);

  print_lines({"", "Quillmere, coarse and match fishing - Loading please wait...", ""});

  startup_log_step("Loading settings");
  settings_load_files();
  current_member = int16_t(settings_checked_saved_member());

  // Shutdown.
  game_settings.saved_member = current_member;
  settings_save_files();
  take_down();
  return 0;
}

int app_main_windows() {
  rnd_seed_clock();
  if (env_read_file() < 0) {
    print_lines({"The file ENVIRON.INF cannot be read from the game folder.",
                 "Quillmere is not installed correctly: please re-install it."});
    g_exit_status = 1;
    return 0;
  }

  startup_read_windows_options();

  settings_load_files();
  current_member = int16_t(settings_checked_saved_member());
  // The conditions of the current kind of match are drawn afresh.
  game_settings.conditions_drawn[settings_checked_match_kind()] = 0;

  // Shutdown.
  game_settings.saved_member = current_member;
  settings_save_files();
  return 1;
}

}  // namespace

int app_main() {
  g_up = Up{};
  g_exit_status = 0;
  return lib::windows_edition() ? app_main_windows() : app_main_dos();
}

int app_exit_status() { return g_exit_status; }

void app_emergency_shutdown() { take_down(); }
