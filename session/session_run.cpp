// The session's set-up and tear-down around the loop.
#include <algorithm>
#include <string>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "session/end_saves.h"
#include "session/fish_pictures.h"
#include "session/float_draw.h"
#include "session/groundbait.h"
#include "session/indicator.h"
#include "session/line.h"
#include "session/member_stats.h"
#include "session/realism.h"
#include "session/record_lists.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_anglers.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_network.h"
#include "session/session_results.h"
#include "session/session_seams.h"
#include "session/tackle_records.h"
#include "session/windows_session_hooks.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bitetest.h"
#include "world/catch_list.h"
#include "world/fishai.h"
#include "world/pegmap.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"
#include "world/weather_effects.h"

namespace {

constexpr const char* kNetPicture = "graphics/lnet.pcx";
constexpr int kFishPictureSet = 3;
constexpr int32_t kDayTicks = 1572479;  // BIOS ticks a day, less one

int kind() { return settings_checked_match_kind(); }
int venue() { return game_settings.match_venue[kind()]; }
int peg() { return game_settings.match_peg[kind()]; }

// A numeric key of the current venue's current peg, read as text with the given default.
int peg_key_number(const char* key, const char* default_value) {
  return ini_to_int(venue_get_peg_key(peg(), venue(), key, default_value).c_str());
}

// The weather step of the session reaches the scene effects and the groundbait
// through these hooks while a session runs.
int hook_effects_switch() { return realism_weather_effects() ? 1 : 0; }
int hook_session_effect() { return session_state.weather_effect; }

// Installed just before the loop and reset by weather_effect_hooks_reset at tear-down.
void install_weather_hooks() {
  weather_effect_hooks = {hook_effects_switch, hook_session_effect, scene_step_rings, scene_step_streaks,
                          groundbait_land};
}


// A network client's clocks run with the server's: back by the match time gone.
void client_clock_from_server() {
  // The seconds gone become BIOS ticks at 18.2 a second: 100 seconds move both clocks back 1820
  // ticks.
  const int gone = session_net_request_time_gone();
  const int32_t back = int32_t(float(gone) * 18.2f);
  session_start_ticks -= back;
  style_start_ticks -= back;
  // Past kDayTicks the start is taken back one day, and the style clock is set to the same start.
  if (session_start_ticks > kDayTicks) {
    session_start_ticks -= kDayTicks;
    style_start_ticks = session_start_ticks;
  }
}

}  // namespace

void session_mouse_ratios() {
  mouse_set_speed(int(fishing_option_number("MickeyX", "128")), int(fishing_option_number("MickeyY", "128")),
                  int(fishing_option_number("MickeyA", "10000")));
}

void session_vary_fish_stock(SpeciesRecord* list) {
  for (SpeciesRecord* s = list; s; s = s->next) {
    // Each factor's bite column is first stored as today's base.
    for (int k = 0; k < FACT_COUNT; ++k) s->daily_bases[k][BITE_COLUMN] = s->factors[k][BITE_COLUMN];
    auto raise = [&](int k, int divisor) {
      const int base = s->daily_bases[k][BITE_COLUMN];
      // Adds between 0 and the base divided by the divisor, clamped to int16_t. With a base of 30
      // and divisor 3 this is rnd_int(0, 10). Only factors 0, 2 and 3 are raised.
      const int v = s->factors[k][BITE_COLUMN] + rnd_int(0, base / divisor);
      s->factors[k][BITE_COLUMN] = int16_t(std::clamp(v, -32768, 32767));
    };
    raise(0, 3);
    raise(2, 5);
    raise(3, 5);
  }
}

void session_load_records() {
  SessionState& s = session_state;
  net_match_ended = 0;
  s.status_lines_on = 1;
  // The groundbait grid is cleared and handed to the bite inputs for this session.
  std::fill(std::begin(groundbait_grid), std::end(groundbait_grid), BiteCellState{});
  bite_inputs.cells = groundbait_grid;
  s.groundbait_count = 0;
  s.session_over = 0;
  // The bale arm starts on, so the first wind sends command 9.
  s.bale_arm_on = 1;
  species_apply_venue_updates(species_catalogue, venue(), peg());
  s.session_catch_weight = 0;
  s.session_fish_count = 0;
  kbd_flush();
  if (kind() != MATCH_PRACTICE) angler_prepare_match(kind());
  game_settings.conditions_drawn[kind()] = 0;
  s.tackle_in_water = 0;
  member_stats_count_session(kind());
  scene_load_ambient(venue(), peg());
  session_load_record_lists();
  session_end_saves_arm();
  // The landing point (defaults 320 and 454), which session_tackle_out measures against.
  landing_x = int16_t(peg_key_number("Landx", "320"));
  landing_y = int16_t(peg_key_number("Landy", "454"));
  pegmap_load(venue(), peg());
  s.venue_peg_count = int16_t(venue_peg_count(venue()));
  bitetest_session_groundbait(species_catalogue);
}

void session_save_records() {
  const int k = kind();
  // Everything saved from here to the statistics goes to the disk as one set.
  session_end_saves_begin();
  session_add_member_minutes();
  if (tackle_indicator_ledger()) indicator_free_graphics(settings_checked_indicator_kind());
  scene_free_fish_pictures(kFishPictureSet);
  // The session's slow mouse ratios must not outlive it: the menus need the driver's.
  if (!lib::windows_edition()) mouse_init();
  session_save_record_lists();
  session_end_saves_did(END_RECORD_LISTS);
  if (k != MATCH_PRACTICE) {
    // A client fetches every peg's status before the results hook runs.
    if (net_client()) session_net_fetch_peg_status();
    if (session_results_hook) session_results_hook();
  }
  session_free_record_lists();
  if (k != MATCH_PRACTICE) {
    angler_finish_match(k);
    session_end_saves_did(END_OTHER_PEGS);
    angler_free_list(game_settings.competitor_lists[k]);
    game_settings.competitor_lists[k] = nullptr;
  }
  catch_free_list(tackle_selection.player_catch_list);
  tackle_selection.player_catch_list = nullptr;
  // A fresh catalogue undoes the session's behaviour updates and stock variation.
  species_free_list(species_catalogue);
  species_catalogue = species_sort_by_name(species_load_all());
  // Voice 0 is stopped unless the finish whistle is still sounding on it, in which case it plays
  // out.
  if (!session_finish_whistle_on_voice(0)) snd_stop(0);
  scene_stop_ambient();
  member_stats_save();
  session_end_saves_commit();
}

void session_run() {
  SessionState& s = session_state;
  const bool windows = lib::windows_edition();
  if (windows) intro_show_first_time();

  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  reel_voice = -1;
  clock_shown_seconds = -1;
  s.session_catch_weight = 0;
  tackle_selection.session_biggest_fish = 0;
  s.session_landed_weight = 0;
  s.session_landed_count = 0;
  s.session_fish_count = 0;
  session_load_records();
  s.auto_retrieve = 0;
  tackle_load_session();
  img_load(kNetPicture);
  if (tackle_indicator_ledger()) indicator_load_graphics(settings_checked_indicator_kind());
  if (windows) winadd_set_session_mouse_divisor();
  else session_mouse_ratios();
  tackle_selection.player_catch_list = nullptr;
  tackle_selection.session_biggest_fish = 0;
  scene_load_fish_pictures(kFishPictureSet);
  if (windows) {
    session_load_tackle_records();
    tackle_start_reach_and_speed();
  }
  // Both clocks start from one reading; a network client then moves them back.
  session_start_ticks = style_start_ticks = clock_read_ticks();
  if (net_client()) client_clock_from_server();
  s.in_session = 1;
  session_tell_anglers();
  if (net_server()) session_net_send_match_start();
  // Flow speed comes from the peg's key and is put back from the FLOWSPEED option at the end.
  startup_options.flow_speed = int16_t(peg_key_number("flowspeed", "100"));
  s.weather_effect = int16_t(weather_type_effect(game_settings.todays_weather.type));
  light_factor = session_light_factor(game_settings.match_start_hour[kind()]);
  scene_load_lit();
  scene_draw();
  if (tackle_indicator_ledger()) {
    const int indicator = settings_checked_indicator_kind();
    // Indicator kinds 2 and 4 start at frame 8, all others at frame 6.
    s.indicator_frame = int16_t(indicator == 2 || indicator == 4 ? 8 : 6);
    indicator_draw(indicator, s.indicator_frame);
  }
  cursor_set("mscur1");
  mouse_hide();
  screen_present();
  if (windows) winadd_start_constant_sound();
  install_weather_hooks();
  // The variation lasts only for the session: session_save_records reloads the catalogue.
  session_vary_fish_stock(species_catalogue);

  session_loop();
  // Stays set from the loop's end, through the end hook, diagnostics and record saves, until after
  // the results.
  session_results_pending = 1;
  if (session_end_hook) session_end_hook();

  if (windows) {
    winadd_reset_mouse_divisor();
    winadd_stop_constant_sound();
  }
  s.in_session = 0;
  angler_session = AnglerSessionFacts{};
  if (!windows && info_mode) diag_show_average_catch();
  if (!windows && startup_options.debug_screens) {
    diag_show_baits();
    diag_show_depths();
    diag_show_months();
    diag_show_times();
    diag_show_weather();
    diag_show_features();
    session_write_diagnostics();
  }
  tackle_erase_rod();
  session_save_records();
  session_results_pending = 0;
  // The network game is left only after the results have been handled.
  if (net_active_flag) session_send_network_result();
  float_forget_block();
  screen_free_block(s.marker_under_block);
  s.marker_under_block = nullptr;
  scene_free();
  weather_effect_hooks_reset();
  startup_options.flow_speed = int16_t(fishing_option_number("FLOWSPEED", "100"));
}
