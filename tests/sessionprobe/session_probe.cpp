// The session probes' shared body (tests/sessionprobe/session_probe.h): one fishing
// session on chosen settings, headless under a script or in a window, until the
// pre-session screen and the match settings can lead there themselves. Its options:
//
//   [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE]
//                [--venue V] [--peg P] [--kind K] [--minutes M] [--hour H] [--float N] [--bait N] [--style S]
//                [--switches LIST] [--weather TYPE CLOUD SUN WX WY] [--rig X Y]
//                [--bite SECS REF DRAMS] [--fight] [--trace] [--check-clean] [--shot-end FILE]
//                [--tourn T] [--specimen REF] [--results]
//
// It runs the program's own start-up to the main menu, fills member slot 0 as the
// login does ("Guest member"), sets the match and tackle settings given (float fishing
// with --float or --bait, else --style: 0 float, 1 ledger, 2 spinning, 3 fly), runs
// session_run, prints a summary and shuts down as the program does. A match (kind 1 to
// 3) whose competitor list is empty gets its field of computer anglers built first, as
// the pre-session screen will do.
//  --switches  the guest's realism switches and display options that are on, separated
//              by commas: lose_bait, reel_in, bite_warning, conditions, no_snaps,
//              rod_quality, light, weather (or "none"; all are off otherwise)
//  --rig X Y   the tackle lands at X, Y as a legal cast would, on the first pass; a point
//              off the peg's water or on land is refused (exit status 2)
//  --bite      SECS virtual seconds into the session, a bite of the species REF of DRAMS
//              drams in the rig's style's own sequence (while the tackle is in the water);
//              it prints its result and its pace (seconds, timer ticks and share of a
//              core a second)
//  --fight     the --bite goes on as the session's own bites do: a hooked fish is played
//              (the fight) and the outcome settled (booked, or the lost fish's banner and,
//              in the Windows program, the near-miss page); "bite: outcome N" then gives
//              the outcome (1 landed, 0 missed, -1 snapped or cut, -2 off)
//  --trace     a line per pass: the rig's phase, shown height, position, depth, line out
//              (and what the platform adds at its end); a line per step of a cast's sweep
//              and of its power, with its time; and "fight: drag step K" at each step of
//              the drag while a fish is on
//  --check-clean  when the loop ends: the line, the float and the rod are erased and the
//              back buffer must equal the lit scene outside the control panel's rows;
//              otherwise the exit status is 1
//  --shot-end FILE  a screenshot when the loop ends
//  --tourn T   the tournament fished (kind 3); its rules are read before the session
//  --specimen REF  the species of a specimen match (kind 2)
//  --results   after a match, the results are ranked, saved and shown as the game shows
//              them (their table waits for Close); without it the session ends without
//              results
//
// The summary tells the session's pace on the clock it ran by (real time in a window):
// passes a second and the share of a core it took, and for each fish played the fight's
// frames, the platform timer's ticks a second and the longest line the fish took
// (scripts/window-pace.sh reads them); then the platform's mouse line. It ends with the
// groundbait the swim took: "groundbait: count N" and a line "cell C R loads L fed S"
// for each fed cell (column, row, loads, the second it was last fed).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/sessionprobe/session_probe.h"

#include "frontend/app_main.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/timer.h"
#include "session/bite_check.h"
#include "session/cast.h"
#include "session/float_bite.h"
#include "session/float_draw.h"
#include "session/landing_fight.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_results.h"
#include "session/session_seams.h"
#include "session/strike.h"
#include "session/session_state.h"
#include "session/tackle_land.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"
#include "world/angler_match.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

struct ProbeOptions {
  std::optional<int> venue, peg, kind, minutes, hour, float_index, bait, tourn, style;
  std::optional<std::string> specimen;
  std::optional<std::string> switches;
  std::optional<WeatherState> weather;
  std::optional<std::pair<float, float>> rig;
  struct Bite {
    double seconds = 0;
    std::string ref;
    int drams = 0;
  };
  std::optional<Bite> bite;
  bool trace = false, check_clean = false, results = false, fight = false;
  std::string shot_end;
};

ProbeOptions g_opts;
const SessionProbePlatform* g_platform = nullptr;

uint64_t timer_ticks() { return g_platform->timer_ticks ? g_platform->timer_ticks() : 0; }

struct Run {
  long passes = 0;
  uint64_t first_pass_us = 0;
  bool rigged = false, bitten = false;
  int bite_result = 0;
  int32_t game_seconds = 0;
  uint64_t end_us = 0;
  double cpu_start = 0, cpu_end = 0;  // the process's CPU seconds at the first pass and the end
  bool rig_refused = false;
  long unclean = -1;  // pixels that differ from the scene; -1 not checked
  int unclean_x = 0, unclean_y = 0;
  // The fish being played: when it was first seen on (clock, fight frame, timer ticks).
  bool fight_seen = false;
  uint64_t fight_start_us = 0, fight_start_ticks = 0;
  float fight_start_frames = 0;
  float fight_longest_line = 0;  // the line out at its longest while the fish was on
  int fight_drag = 0;            // the drag step last seen
} g_run;

bool parse_int(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end) return false;
  out = int(v);
  return true;
}

bool parse_float(const char* text, float& out) {
  char* end = nullptr;
  out = std::strtof(text, &end);
  return *text && !*end;
}

// Takes the probe's own options out of args (leaving the program's); false with an
// error message on a bad one.
bool take_probe_options(std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](size_t k) -> const char* { return i + k < args.size() ? args[i + k].c_str() : nullptr; };
    auto need = [&](size_t n) {
      for (size_t k = 1; k <= n; ++k)
        if (!value(k)) {
          error = a + " needs " + std::to_string(n) + " value(s)";
          return false;
        }
      return true;
    };
    auto one_int = [&](std::optional<int>& field) {
      int v = 0;
      if (!need(1) || !parse_int(value(1), v)) {
        if (error.empty()) error = a + " needs a number";
        return false;
      }
      field = v;
      ++i;
      return true;
    };
    if (a == "--venue") { if (!one_int(g_opts.venue)) return false; }
    else if (a == "--peg") { if (!one_int(g_opts.peg)) return false; }
    else if (a == "--kind") { if (!one_int(g_opts.kind)) return false; }
    else if (a == "--minutes") { if (!one_int(g_opts.minutes)) return false; }
    else if (a == "--hour") { if (!one_int(g_opts.hour)) return false; }
    else if (a == "--float") { if (!one_int(g_opts.float_index)) return false; }
    else if (a == "--bait") { if (!one_int(g_opts.bait)) return false; }
    else if (a == "--tourn") { if (!one_int(g_opts.tourn)) return false; }
    else if (a == "--specimen") {
      if (!need(1)) return false;
      g_opts.specimen = value(1);
      ++i;
    }
    else if (a == "--style") { if (!one_int(g_opts.style)) return false; }
    else if (a == "--switches") {
      if (!need(1)) return false;
      g_opts.switches = value(1);
      ++i;
    } else if (a == "--weather") {
      int v[5];
      if (!need(5)) return false;
      for (int k = 0; k < 5; ++k)
        if (!parse_int(value(size_t(k) + 1), v[k])) {
          error = "--weather needs TYPE CLOUD SUN WX WY as numbers";
          return false;
        }
      WeatherState w = game_settings.todays_weather;
      w.type = int16_t(v[0]);
      w.cloud = uint8_t(v[1]);
      w.sun = uint8_t(v[2]);
      w.wind_x = int16_t(v[3]);
      w.wind_y = int16_t(v[4]);
      g_opts.weather = w;
      i += 5;
    } else if (a == "--rig") {
      float x = 0, y = 0;
      if (!need(2) || !parse_float(value(1), x) || !parse_float(value(2), y)) {
        if (error.empty()) error = "--rig needs X Y";
        return false;
      }
      g_opts.rig = {x, y};
      i += 2;
    } else if (a == "--bite") {
      ProbeOptions::Bite b;
      float secs = 0;
      if (!need(3) || !parse_float(value(1), secs) || !parse_int(value(3), b.drams)) {
        if (error.empty()) error = "--bite needs SECS REF DRAMS";
        return false;
      }
      b.seconds = secs;
      b.ref = value(2);
      g_opts.bite = b;
      i += 3;
    } else if (a == "--trace") {
      g_opts.trace = true;
    } else if (a == "--fight") {
      g_opts.fight = true;
    } else if (a == "--check-clean") {
      g_opts.check_clean = true;
    } else if (a == "--results") {
      g_opts.results = true;
    } else if (a == "--shot-end") {
      if (!need(1)) return false;
      g_opts.shot_end = value(1);
      ++i;
    } else {
      const int taken = g_platform->take_option ? g_platform->take_option(args, i, error) : 0;
      if (taken < 0) return false;
      if (taken == 0) rest.push_back(a);
      else i += size_t(taken - 1);
    }
  }
  args = rest;
  return true;
}

// The guest's switches and display options from --switches.
bool apply_switches(MemberRecord& m, const std::string& list) {
  static const char* const kNames[] = {"lose_bait", "reel_in", "bite_warning", "conditions", "no_snaps"};
  for (int16_t& sw : m.switches) sw = 0;
  m.rod_quality = m.light_effects = m.weather_effects = 0;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    bool known = name.empty() || name == "none";
    for (int k = 0; k < 5; ++k)
      if (name == kNames[k]) {
        m.switches[k] = 1;
        known = true;
      }
    if (name == "rod_quality") known = (m.rod_quality = 1);
    if (name == "light") known = (m.light_effects = 1);
    if (name == "weather") known = (m.weather_effects = 1);
    if (!known) {
      std::fprintf(stderr, "%s: unknown switch %s\n", g_platform->name, name.c_str());
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Member slot 0 as the login leaves it.
void fill_guest_slot() {
  member_load_all();
  MemberRecord& guest = member_table[0];
  guest.in_use = 1;
  member_set_name(guest, "Guest member");
  current_member = 0;
  member_info_load(current_member);
  member_save_all();
}

// Whether a legal cast could land at the point: on the peg's water.
bool legal_landing(float x, float y) {
  const int k = settings_checked_match_kind();
  pegmap_load(game_settings.match_venue[k], game_settings.match_peg[k]);
  const int column = int(x) / 5, row = int(y) / 5;
  if (!(x >= 0 && y >= 0) || column < 1 || column > 127 || row < 1 || row > 95) return false;
  return pegmap_depth(column, row) > 0;
}

double cpu_seconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

void trace_pass() {
  const SessionState& s = session_state;
  std::printf("pass %ld us %llu phase %d shown %d x %.3f y %.3f depth %.3f line %.3f slack %.4f in %d time %d icon %d%s\n",
              g_run.passes, static_cast<unsigned long long>(platform_clock_us()), s.rig_phase, s.indicator_frame,
              double(s.tackle_x), double(s.tackle_y), double(s.tackle_depth), double(s.line_out),
              double(s.slack_ratio), s.tackle_in_water, int(session_time_of_day()), s.reel_icon_shown,
              g_platform->trace_tail ? g_platform->trace_tail().c_str() : "");
}

void on_pass() {
  ++g_run.passes;
  const uint64_t now = platform_clock_us();
  if (g_run.passes == 1) {
    g_run.first_pass_us = now;
    g_run.cpu_start = cpu_seconds();
  }
  if (g_opts.rig && !g_run.rigged) {
    g_run.rigged = true;
    tackle_erase_rod();  // as a cast does first: the next pass draws rod and line afresh
    tackle_land(g_opts.rig->first, g_opts.rig->second);
  }
  if (g_opts.bite && !g_run.bitten && session_state.tackle_in_water &&
      double(now - g_run.first_pass_us) >= g_opts.bite->seconds * 1e6) {
    g_run.bitten = true;
    SpeciesRecord* species = species_find_by_ref(species_catalogue, g_opts.bite->ref.c_str());
    if (!species) std::fprintf(stderr, "%s: no species %s\n", g_platform->name, g_opts.bite->ref.c_str());
    const uint64_t bite_start_us = platform_clock_us(), bite_start_ticks = timer_ticks();
    const double bite_start_cpu = cpu_seconds();
    const float bite_x = session_state.tackle_x, bite_y = session_state.tackle_y;
    const bool retrieving = mouse_left_down != 0;
    g_run.bite_result = g_opts.fight ? strike_dispatch_bite(species, g_opts.bite->drams, retrieving)
                                     : strike_run_style_bite(species, g_opts.bite->drams, retrieving);
    const double bite_seconds = double(platform_clock_us() - bite_start_us) / 1e6;
    static const char* const kReactions[] = {"slide", "lift", "dip", "bob", "pause", "settle",
                                             "pull under", "hold", "let go", "retrieved"};
    const int r = strike_last_reaction;
    std::printf("bite: %s %d, reaction %d (%s), %s, auto retrieve %d\n", g_opts.fight ? "outcome" : "result",
                g_run.bite_result, r,
                r >= 0 && r <= 9 ? kReactions[r] : "none", strike_last_struck ? "struck" : "not struck",
                session_state.auto_retrieve);
    std::printf("bite pace: seconds %.3f, ticks a second %.1f, share of a core %.3f\n", bite_seconds,
                bite_seconds > 0 ? double(timer_ticks() - bite_start_ticks) / bite_seconds : 0.0,
                bite_seconds > 0 ? (cpu_seconds() - bite_start_cpu) / bite_seconds : 0.0);
    if (g_opts.fight && species) session_settle_bite(species, g_opts.bite->drams, bite_x, bite_y, g_run.bite_result);
  }
  if (g_platform->on_pass) g_platform->on_pass();
  if (g_opts.trace) trace_pass();
}

// Every few polls of the mouse: notes when a fish is first seen on the line, and
// While it is played: the longest line it took and (traced) each step of the drag.
void on_poll() {
  if (!fish_on) return;
  if (!g_run.fight_seen) {
    g_run.fight_seen = true;
    g_run.fight_start_us = platform_clock_us();
    g_run.fight_start_ticks = timer_ticks();
    g_run.fight_start_frames = fight_frames;
    g_run.fight_longest_line = session_state.line_out;
    g_run.fight_drag = fight_drag;
  }
  g_run.fight_longest_line = std::max(g_run.fight_longest_line, session_state.line_out);
  if (fight_drag != g_run.fight_drag) {
    g_run.fight_drag = fight_drag;
    if (g_opts.trace) std::printf("fight: drag step %d\n", int(fight_drag));
  }
}

// Each bite the session found: its species, weight and what came of it; after a fight,
// its frames and its pace.
void on_bite(const SpeciesRecord* species, int32_t weight, int outcome) {
  std::printf("fish: %s, %d drams, outcome %d\n", species ? species->REF : "none", int(weight), outcome);
  if (!g_run.fight_seen) return;
  g_run.fight_seen = false;
  const double seconds = double(platform_clock_us() - g_run.fight_start_us) / 1e6;
  const double frames = double(fight_frames - g_run.fight_start_frames);
  const double ticks = double(timer_ticks() - g_run.fight_start_ticks);
  std::printf("fight: frames %d, seconds %.3f, frames a second %.1f, ticks a second %.1f, longest line %.3f\n",
              int(fight_frames), seconds, seconds > 0 ? frames / seconds : 0.0, seconds > 0 ? ticks / seconds : 0.0,
              double(g_run.fight_longest_line));
}

// Each step of a cast's sweep (power 0) and of its power, with its time.
void on_cast_step(int x, int power) {
  if (power == 0) std::printf("cast: sweep x %d us %llu\n", x, static_cast<unsigned long long>(platform_clock_us()));
  else std::printf("cast: power %d x %d us %llu\n", power, x, static_cast<unsigned long long>(platform_clock_us()));
}

// Whether what is on the screen is the back buffer: no drawing left that only the
// screen holds (a banner, the casting panel, a ripple).
bool screen_is_back() {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (screen_get_pixel(x, y, DRAW_SCREEN) != screen_get_pixel(x, y, DRAW_BACK)) return false;
  return true;
}

// After each key's command: the casting and key state the end-to-end runs check.
void on_command(int16_t command) {
  const SessionState& s = session_state;
  std::printf("command %d: cast_aim_x %.2f cast_power %d tackle_x %.3f tackle_y %.3f tackle_in_water %d line_out %.3f "
              "bale_arm_on %d status_lines_on %d auto_retrieve %d drag_setting %.8f screen_is_back %d\n",
              int(command), double(cast_aim_x), int(cast_power), double(s.tackle_x), double(s.tackle_y),
              s.tackle_in_water, double(s.line_out), s.bale_arm_on, s.status_lines_on, s.auto_retrieve,
              double(drag_setting), screen_is_back() ? 1 : 0);
  std::fflush(stdout);
}

// The loop has ended: the end shot, then (when asked) the scene must come back clean.
void on_end() {
  g_run.end_us = platform_clock_us();
  g_run.cpu_end = cpu_seconds();
  g_run.game_seconds = session_elapsed_seconds();
  if (!g_opts.shot_end.empty()) host::get().write_screenshot(g_opts.shot_end);
  if (!g_opts.check_clean) return;
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_erase_rig(DRAW_BACK);
  tackle_erase_rod();
  const uint16_t* scene = scene_pixels();
  const uint16_t* back = screen_back_buffer();
  const int first_row = session_state.status_lines_on ? 61 : 0;  // the panel and its icons
  g_run.unclean = 0;
  for (int y = first_row; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (pixel_to_555(back[y * 640 + x]) != scene[y * 640 + x]) {
        if (g_run.unclean++ == 0) {
          g_run.unclean_x = x;
          g_run.unclean_y = y;
        }
      }
}

// The numeric tables of two species lists, species by species.
bool same_catalogue(const SpeciesRecord* a, const SpeciesRecord* b) {
  for (; a && b; a = a->next, b = b->next) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (a->NAME != b->NAME || !same(a->REF, b->REF) || !same(a->GENERAL, b->GENERAL) || !same(a->SIZE, b->SIZE) ||
        !same(a->factors, b->factors) || !same(a->AREA, b->AREA) || !same(a->MONTH, b->MONTH) ||
        !same(a->TIME, b->TIME) || !same(a->DEPTH, b->DEPTH) || !same(a->FIGHT, b->FIGHT) ||
        !same(a->check_counters, b->check_counters) || a->bait_entries.size() != b->bait_entries.size())
      return false;
  }
  return !a && !b;
}

// Lets the sounds the session left playing (the finish whistle) play out, as the
// next screen would, for at most 3 seconds.
void let_sounds_finish() {
  const uint64_t until = platform_clock_us() + 3'000'000;
  auto sounding = [] {
    for (int v = 0; v < kSoundVoices; ++v)
      if (snd_voice_active(v) == 1) return true;
    return false;
  };
  while (sounding() && platform_clock_us() < until) {
    timer_countdown_start();
    while (timer_countdown_expired(1) == 0) platform_idle();
  }
}

void print_summary() {
  const SessionState& s = session_state;
  const double seconds = double(g_run.end_us - g_run.first_pass_us) / 1e6;
  std::printf("session: passes %ld, seconds %.3f, game seconds %d, quit early %d, over %d, cpu %.2f\n", g_run.passes,
              seconds, int(g_run.game_seconds), session_quit_early, s.session_over, g_run.cpu_end - g_run.cpu_start);
  std::printf("pace: passes a second %.1f, share of a core %.3f\n", seconds > 0 ? double(g_run.passes) / seconds : 0.0,
              seconds > 0 ? (g_run.cpu_end - g_run.cpu_start) / seconds : 0.0);
  std::printf("tackle: in water %d, x %.3f, y %.3f, depth %.3f, line out %.3f, phase %d, shown %d\n",
              s.tackle_in_water, double(s.tackle_x), double(s.tackle_y), double(s.tackle_depth), double(s.line_out),
              s.rig_phase, s.indicator_frame);
  if (g_platform->print_mouse) g_platform->print_mouse();
  std::printf("groundbait: count %d\n", s.groundbait_count);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) {
      const BiteCellState& cell = groundbait_grid[c * PEGMAP_ROWS + r];
      if (cell.loads > 0) std::printf("cell %d %d loads %d fed %d\n", c, r, int(cell.loads), int(cell.groundbait_time));
    }
  SpeciesRecord* fresh = species_sort_by_name(species_load_all());
  std::printf("catalogue: %s\n", same_catalogue(species_catalogue, fresh) ? "as loaded" : "changed");
  species_free_list(fresh);
  if (g_run.unclean == 0) std::printf("clean: yes\n");
  else if (g_run.unclean > 0)
    std::printf("clean: no, %ld pixels differ, the first at %d,%d\n", g_run.unclean, g_run.unclean_x, g_run.unclean_y);
}

void probe_screen() {
  fill_guest_slot();
  MemberRecord& guest = member_table[0];
  if (g_opts.switches && !apply_switches(guest, *g_opts.switches)) {
    g_run.rig_refused = true;
    return;
  }
  if (g_opts.kind) game_settings.match_kind = uint8_t(*g_opts.kind);
  const int k = settings_checked_match_kind();
  if (g_opts.venue) game_settings.match_venue[k] = int16_t(*g_opts.venue);
  if (g_opts.peg) game_settings.match_peg[k] = int16_t(*g_opts.peg);
  if (g_opts.minutes) game_settings.match_duration[k] = int16_t(*g_opts.minutes);
  if (g_opts.hour) game_settings.match_start_hour[k] = int16_t(*g_opts.hour);
  if (g_opts.weather) game_settings.todays_weather = *g_opts.weather;
  if (g_opts.float_index || g_opts.bait) tackle_selection.fishing_style = STYLE_FLOAT;
  if (g_opts.float_index) tackle_selection.selected_float = int16_t(*g_opts.float_index);
  if (g_opts.bait) tackle_selection.hook_bait = uint8_t(*g_opts.bait);
  if (g_opts.tourn) game_settings.tournament_number = int16_t(*g_opts.tourn);
  if (g_opts.specimen) {
    const int index = species_index_of(species_catalogue, g_opts.specimen->c_str());
    if (index < 0) {
      std::fprintf(stderr, "%s: no species %s\n", g_platform->name, g_opts.specimen->c_str());
      g_run.rig_refused = true;
      return;
    }
    game_settings.specimen_species = int16_t(index);
  }
  if (k != MATCH_PRACTICE && !game_settings.competitor_lists[k]) {
    game_settings.competitor_lists[k] =
        angler_build_field(nullptr, game_settings.match_peg[k], game_settings.match_venue[k]);
    if (k == MATCH_TOURNAMENT) angler_read_tournament_rules();
  }
  if (g_opts.style) tackle_selection.fishing_style = uint8_t(*g_opts.style);
  if (g_platform->before_session && !g_platform->before_session()) {
    g_run.rig_refused = true;
    return;
  }
  if (g_opts.rig && !legal_landing(g_opts.rig->first, g_opts.rig->second)) {
    std::fprintf(stderr, "%s: %g,%g is not water of the peg\n", g_platform->name, double(g_opts.rig->first),
                 double(g_opts.rig->second));
    g_run.rig_refused = true;
    return;
  }
  // A match's results table waits for Close: only a run that asks for it shows it.
  if (!g_opts.results) session_results_hook = nullptr;
  session_pass_hook = on_pass;
  session_end_hook = on_end;
  session_bite_hook = on_bite;
  session_command_hook = on_command;
  if (g_opts.trace) cast_step_hook = on_cast_step;
  mouse_poll_hook = on_poll;  // every few polls: the fight's start is taken with its frame
  session_run();
  session_pass_hook = nullptr;
  session_end_hook = nullptr;
  session_bite_hook = nullptr;
  session_command_hook = nullptr;
  cast_step_hook = nullptr;
  mouse_poll_hook = nullptr;
  print_summary();
  let_sounds_finish();
  std::fflush(stdout);
}

}  // namespace

int session_probe_main(const std::vector<std::string>& probe_args, const char* argv0,
                       const SessionProbePlatform& platform) {
  g_platform = &platform;
  std::vector<std::string> args = probe_args;
  std::string error;
  if (!take_probe_options(args, error)) {
    std::fprintf(stderr, "%s: %s\n", platform.name, error.c_str());
    return 2;
  }
  std::vector<std::string> command = {argv0};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> program_argv;
  for (std::string& a : command) program_argv.push_back(a.data());
  app_menu_replacement = probe_screen;
  const int status = run_program(int(program_argv.size()), program_argv.data(), platform.edition, platform.shell);
  if (status != 0) return status;
  if (g_run.rig_refused) return 2;
  if (g_run.unclean > 0) return 1;
  return 0;
}
