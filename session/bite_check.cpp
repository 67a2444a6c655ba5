/*
 * Decides and settles bites during a session. session_check_bites fills bite_inputs from the
 * session, tackle and settings, and asks bite_chain_decide for a species and weight. It then warns
 * the player and hands the bite to the strike code, whose outcome session_settle_bite acts on.
 * That step records a landed fish, counts a missed bite, or shows the lost banner. Under debug
 * screens the strike is skipped and the hook alone is called, with outcome 0.
 */
#include "session/bite_check.h"

#include <algorithm>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/speaker.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "session/catch_record.h"
#include "session/groundbait.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_network.h"
#include "session/windows_session_hooks.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/strike.h"
#include "session/tackle_setup.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/species.h"
#include "world/weather_effects.h"

namespace {

constexpr int kWarningTicks = 5;
constexpr int kBannerTicks = 300;

int kind() { return settings_checked_match_kind(); }

// Runs n game-timer ticks, calling each once per tick.
template <typename Each>
void for_ticks(int n, Each each) {
  // Each tick restarts the countdown before the callback and waits for the tick after it, so the
  // callback's work falls inside the tick.
  for (int i = 0; i < n; ++i) {
    timer_countdown_start();
    each();
    session_wait_tick();
  }
}

// The Windows program's fish grow bolder as they bite: the three stock figures the
// day's variation changes (session_vary_fish_stock), each x 1.03, truncated.
void stock_after_bite(SpeciesRecord* s) {
  // A factor of 100 becomes 103, and -50 becomes -51 because the int conversion truncates toward
  // zero. The clamp keeps the result inside int16_t.
  for (int k : {0, 2, 3}) {
    int16_t& f = s->factors[k][BITE_COLUMN];
    f = int16_t(std::clamp(int(double(f) * 1.03), -32768, 32767));
  }
}

}  // namespace

void (*session_bite_hook)(const SpeciesRecord*, int32_t, int) = nullptr;

void session_fill_bite_inputs(bool retrieving) {
  const SessionState& s = session_state;
  const int k = kind();
  BiteInputs& in = bite_inputs;
  in.level = member_checked_level(member_current());
  in.tackle_x = s.tackle_x;
  in.tackle_y = s.tackle_y;
  in.tackle_depth = s.tackle_depth;
  in.hook_bait = tackle_selection.hook_bait;
  in.hook_size = tackle_selection.hook_size;
  in.line_strength = tackle_selection.line_strength;
  in.float_depth = tackle_selection.float_depth;
  for (int i = 0; i < 8; ++i) in.groundbait_mix[i] = tackle_selection.groundbait_mix[i];
  in.fishing_style = session_style();
  in.match_kind = k;
  in.match_month = game_settings.match_month[k];
  in.match_start_hour = game_settings.match_start_hour[k];
  in.weather = game_settings.todays_weather;
  in.session_fish_count = s.session_fish_count;
  in.session_seconds = session_elapsed_seconds();
  in.tackle_total_weight = tackle_total_weight();
  in.groundbait_count = s.groundbait_count;
  in.cells = groundbait_grid;
  in.retrieving = retrieving;
  in.auto_retrieve = s.auto_retrieve != 0;
}

void session_bite_warning() {
  if (!member_switch_on(AUDIBLE_BITE_WARNING)) return;
  if (lib::windows_edition()) {
    session_play_effect("bitewarn");
    return;
  }
  if (snd_available()) {
    sfx_play("bitewarn");
    return;
  }
  // Converts five timer ticks into milliseconds. With a divisor of 65536 that is
  // 5*65536*1000/1193181 = 274 ms, and the result never drops below 1 ms.
  const int ms = int(int64_t(kWarningTicks) * timer_divisor() * 1000 / 1193181);
  speaker_tone(1000, ms > 0 ? ms : 1);
  // After the tone, the warning still takes five ticks, stepping the weather effects in each.
  for_ticks(kWarningTicks, [] { weather_step_effects(0); });
}

void session_show_lost_banner(int outcome) {
  const bool snapped = outcome == OUTCOME_SNAPPED;
  gfx_draw_button_face(0, 200, 639, 234, 0x6000, 0x5294, 0x7FFF, DRAW_SCREEN);
  font_select("tm26");
  font_draw_shadowed(snapped ? 164 : 124, 204, 0, 0x7FFF, 1, DRAW_SCREEN,
                     snapped ? "Your line has snapped !!!!" : "The fish has got off your hook !!");
  // The banner stays up for 300 ticks. Each tick polls the mouse and, outside practice, runs the
  // other anglers.
  for_ticks(kBannerTicks, [] {
    mouse_poll();
    if (kind() != MATCH_PRACTICE) session_run_other_anglers();
  });
  screen_present();
}

bool session_check_bites(bool retrieving) {
  const SessionState& s = session_state;
  // With this switch on, no bite is tried while there is no bait on the hook.
  if (member_switch_on(LOSE_BAIT_ON_MISSED_BITE) && bait_on_hook == 0) return false;
  session_fill_bite_inputs(retrieving);
  const BiteDecision bite = bite_chain_decide(species_catalogue);
  if (!bite.species) return false;
  // The settled catch uses the place of the bite, read before the warning and strike code run.
  const float bite_x = s.tackle_x, bite_y = s.tackle_y;
  if (lib::windows_edition()) stock_after_bite(bite.species);
  session_bite_warning();
  groundbait_clear_marker();
  if (startup_options.debug_screens) {
    // The debug path reports a bite without striking or settling, and nothing is recorded.
    if (session_bite_hook) session_bite_hook(bite.species, bite.weight, 0);
    return true;
  }

  session_settle_bite(bite.species, bite.weight, bite_x, bite_y,
                      strike_dispatch_bite(bite.species, bite.weight, retrieving));
  return true;
}

void session_settle_bite(SpeciesRecord* species, int32_t weight, float bite_x, float bite_y, int outcome) {
  if (outcome == OUTCOME_LANDED) {
    session_record_catch(bite_x, bite_y, species, weight);
    session_net_send_caught_fish(species, weight, bite_x, bite_y);
    if (session_state.status_lines_on) session_draw_catch_lines(species, weight);
  } else if (outcome == OUTCOME_MISSED) {
    member_info_add(member_info.kinds[kind()].missed_bites, 1);
  } else {
    session_show_lost_banner(outcome);
    if (lib::windows_edition()) session_show_near_miss(species, weight);
  }
  if (session_bite_hook) session_bite_hook(species, weight, outcome);
  // Drops any keys pressed while the bite played out, so they do not carry into the session.
  kbd_flush();
}
