// Start-up and shutdown of both programs.
//
// The DOS program brings everything up itself, in a fixed order, and takes it down in
// a fixed order; the Windows program's platform is up before it runs and its order
// differs. Each layer joins the sequences at its own place when it is built. Both
// orders end in the login on the members list, then the main menu.
#include "frontend/app_main.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "frontend/fishing_ini.h"
#include "frontend/members_screen.h"
#include "frontend/menu_loop.h"
#include "frontend/record_book.h"
#include "frontend/save_failure_box.h"
#include "frontend/results_sheet.h"
#include "frontend/save_on_close.h"
#include "frontend/settings_files.h"
#include "frontend/startup_layers.h"
#include "frontend/startup_pointer.h"
#include "frontend/startup_video.h"
#include "frontend/tackle_screen.h"
#include "frontend/execute_platform.h"
#include "frontend/windows_startup.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/log.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/report.h"
#include "lib/rnd.h"
#include "lib/save_reports.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "net/net_hooks.h"
#include "frontend/match_conditions.h"
#include "frontend/match_draw.h"
#include "session/ripple.h"
#include "session/session_results.h"
#include "session/session_keys.h"
#include "world/match_panel.h"
#include "session/sound_effects.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/weather.h"

void (*app_menu_replacement)() = nullptr;

namespace {

// The main-menu loop, or the screen a probe runs in its place.
void run_menu() {
  match_panel_record_book = records_show_book;
  session_results_hook = results_show_match;
  net_install_hooks();
  net_screen_hooks.draw_conditions = matchset_draw_conditions;
  net_screen_hooks.redraw_draw_sheet = [] { matchdraw_show(0); };
  tacklebox_show_hook = tacklebox_show;
  execute_steps() = frontend_execute_steps();
  if (app_menu_replacement) app_menu_replacement();
  else app_menu_loop();
}

// What is up, so that every way out takes down exactly that, once.
struct Up {
  bool timer = false;
  bool sound = false;
  bool video = false;
  bool settings = false;  // loaded: a close saves them
};
Up g_up;
int g_exit_status = 0;

void print_lines(std::initializer_list<const char*> lines) {
  for (const char* l : lines) {
    console_print(l);
    console_print("\n");
  }
}

// Empties a log file: a new empty file takes its name (a link at the name is replaced,
// never followed).
void create_empty(const char* name) { host::write_file_atomic(name, "", 0); }

// The sound library's part of the shutdown: voices stopped, samples freed, a pause
// for the mixer, output stopped, the library shut down.
void take_down_sound() {
  if (!g_up.sound) return;
  g_up.sound = false;
  StartupLayers& layers = startup_layers();
  if (!layers.snd_available()) return;
  for (int v = 0; v < 32; ++v) layers.snd_stop(v);
  layers.sfx_free_all();
  platform_delay_ms(100);
  layers.snd_stop_output();
  layers.snd_exit();
}

// A save that fails is shown in a box while the screen can show one.
void save_box_on() { save_failure_box = save_failure_box_show; }
void save_box_off() { save_failure_box = nullptr; }

// The shutdown from the display on: what every way out shares.
void take_down() {
  save_box_off();
  if (g_up.video) {
    startup_layers().shutdown_video();
    g_up.video = false;
  }
  take_down_sound();
  if (g_up.timer) {
    startup_layers().timer_remove();
    g_up.timer = false;
  }
  img_free_all();
}

// Start-up cannot go on: what failed is said on standard error (and EVENTS.LOG) and
// on the text screen after the program's own message, and the program ends non-zero.
void startup_failed(const std::string& what) {
  report_startup_failure(what);
  console_print(("Quillmere cannot start: " + what + "\n").c_str());
  g_exit_status = 1;
}

// A start-up failure that ends the program: everything up goes down in the shutdown's
// order, then the lines are printed on the text screen with what failed.
int end_program(std::initializer_list<const char*> lines, const std::string& what) {
  take_down();
  print_lines(lines);
  startup_failed(what);
  return 0;
}

// The DOS program's shutdown: the settings saved as the player left them, then down.
void shut_down_dos() {
  mouse_show();
  if (g_up.settings) {
    g_up.settings = false;
    game_settings.saved_member = current_member;
    settings_save_files();
  }
  take_down();
}

// Reads ENVIRON.INF; false when it is missing. Words it does not know are reported (the
// game goes on: the folders it does set are used).
bool read_environment() {
  int unknown = env_read_file();
  if (unknown < 0) return false;
  if (unknown > 0) report_file_problem("ENVIRON.INF", std::to_string(unknown) + " words not understood");
  return true;
}

// What failed when the arrow cursor could not be made current: its file and why, as
// the cursor loader reported it.
std::string arrow_cursor_failure() {
  const std::string file = cursor_file_name("mscur1");
  const std::string& last = report_last_problem();
  return last.starts_with(file + ": ") ? last : file + ": cannot be loaded";
}

void hardware_test_notice() {
  print_lines({
      "Quillmere is performing a hardware test and will create a file called",
      "hwtest.txt. This file will be located in the fishing directory and in the event",
      "of a failure please send it in with your report so the fault can be analysed.",
      "Press any key to run Quillmere with hardware testing turned on",
  });
  kbd_read_key();  // waits for a key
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

  startup_log_step("Initialising sound card");
  g_up.sound = true;
  if (!layers.snd_init()) {
    startup_log_step("Sound card not initialised - trying again");
    layers.snd_init();
  }
  startup_log_step("Setting sound channels");
  if (layers.snd_available()) layers.snd_set_voices(16);
  sfx_load_table();
  kbd_flush();
  startup_log_step("Testing sound playing");
  if (layers.snd_available()) layers.snd_start_output();

  if (!read_environment())
    return end_program({"The file ENVIRON.INF cannot be read from the game folder.",
                        "Quillmere is not installed correctly: please re-install it.", ""},
                       "ENVIRON.INF: cannot be read");
  weather_pick_day();

  print_lines({"", "Quillmere, coarse and match fishing - Loading please wait...", ""});

  startup_log_step("Loading fish");
  species_catalogue = species_sort_by_name(species_load_all());

  startup_log_step("Allocating ripple mask");
  ripple_alloc_buffer();

  if (!app_set_video_mode(startup_options.hardware_test, startup_options.vbe_banked)) {
    take_down();
    startup_failed("no 640x480 video mode could be set (VMODE1, VMODE2 and VBE2.0 in inf/fishing.ini)");
    return 0;
  }
  g_up.video = true;

  StartupPointerResult pointer = startup_mouse_and_pointer(startup_options.hardware_test, page_draw);
  if (pointer != STARTUP_POINTER_UP) {
    // The page, the key and text mode are done; the rest goes down in the shutdown's order.
    g_up.video = false;
    take_down();
    const char* const* lines = startup_pointer_failure_lines(pointer);
    print_lines({lines[0], lines[1]});
    startup_failed(pointer == STARTUP_NO_MOUSE ? "no mouse driver" : arrow_cursor_failure());
    return 0;
  }
  mouse_show();
  save_box_on();

  if (!startup_alloc_back_buffer(startup_options.hardware_test))
    return end_program({""}, "not enough memory for the screen buffer");
  if (startup_options.vbe_banked == 1) page_view(0, 0, "gsn/vbe1.gsn", DRAW_SCREEN);

  startup_log_step("Loading settings");
  settings_load_files();
  current_member = int16_t(settings_checked_saved_member());
  g_up.settings = true;

  if (!layers.snd_available()) page_view(0, 0, "gsn/nosound.gsn", DRAW_SCREEN);

  startup_log_step("Loading baits");
  bait_load_all();
  screen_clear(DRAW_BACK);

  startup_log_step("Going to login");
  member_login(MEMBER_LOGIN_STARTUP);

  try {
    run_menu();
  } catch (const DisplayNotRestored&) {
    // A program the player ran left no display to come back to: the two lines are on
    // the text screen; the settings are saved as Exit saves them.
    shut_down_dos();
    g_exit_status = 1;
    return 0;
  }
  shut_down_dos();
  return 0;
}

int app_main_windows() {
  StartupLayers& layers = startup_layers();
  rnd_seed_clock();
  if (!read_environment()) {
    print_lines({"The file ENVIRON.INF cannot be read from the game folder.",
                 "Quillmere is not installed correctly: please re-install it."});
    startup_failed("ENVIRON.INF: cannot be read");
    return 0;
  }
  layers.sndset_load();
  layers.rod_load_equipment();
  font_load("tm20");

  app_draw_loading_screen();

  if (cursor_set("mscur1") != 1) {
    const std::string what = arrow_cursor_failure();
    report_startup_failure(what);
    g_exit_status = 1;
    app_show_installation_failure(what.c_str());
    return 0;
  }
  mouse_set_position(320, 240);
  cursor_set("busy");
  mouse_show();
  save_box_on();

  startup_read_windows_options();

  ripple_alloc_buffer();
  sfx_load_table();
  weather_pick_day();
  species_catalogue = species_sort_by_name(species_load_all());
  settings_load_files();
  current_member = int16_t(settings_checked_saved_member());
  bait_load_all();
  cursor_set("mscur1");
  // The conditions of the current kind of match are drawn afresh.
  game_settings.conditions_drawn[settings_checked_match_kind()] = 0;

  member_login(MEMBER_LOGIN_STARTUP);
  run_menu();

  // Shutdown.
  layers.sndset_save();
  layers.rod_save_equipment();
  ripple_free_buffer();
  game_settings.saved_member = current_member;
  settings_save_files();
  save_box_off();
  species_free_list(species_catalogue);
  species_catalogue = nullptr;
  img_free_all();
  return 1;
}

}  // namespace

int app_main() {
  g_up = Up{};
  g_exit_status = 0;
  report_reset();
  save_reports_reset();
  save_box_off();
  save_reports_watch();
  // What a stopped save left: a set whose list is down is finished, other temporaries
  // go, before anything is read.
  host::finish_interrupted_saves();
  return lib::windows_edition() ? app_main_windows() : app_main_dos();
}

int app_exit_status() { return g_exit_status; }

void app_emergency_shutdown() {
  save_box_off();
  save_on_close_forget();
  host::save_set_abandon();
  take_down();
}

void app_close_shutdown() {
  // No box can be shown once the window is gone: failures go to standard error.
  save_box_off();
  if (lib::windows_edition()) {
    save_on_close_forget();
    host::save_set_abandon();
    take_down();
    return;
  }
  if (g_up.settings) save_on_close_run();
  save_on_close_forget();
  // A set left open by a screen without a saver is not whole: nothing of it is written.
  host::save_set_abandon();
  shut_down_dos();
}
