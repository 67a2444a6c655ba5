#include "session/indicator.h"
#include "session/ledger_bite.h"
#include "session/lure_bite.h"
#include "session/strike.h"

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "session/float_bite.h"
#include "session/landing_fight.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "session/tip_bite.h"
#include "world/bait.h"
#include "world/species.h"

int strike_last_reaction = -1;
bool strike_last_struck = false;

namespace {

// Hook-set chance in percent by reaction; 5 never hooks, 7 always does.
constexpr int kHookChance[10] = {40, 35, 50, 20, 3, 0, 80, 100, 40, 70};
// Bait-loss weight by reaction.
constexpr int kBaitLossWeight[10] = {40, 5, 31, 24, 2, 4, 90, 100, 70, 60};

int hook_chance(int reaction, int style) {
  if (reaction == 8) {
    if (style == STYLE_FLY) return 60;
    if (style == STYLE_SPINNING) return 70;
  }
  return reaction >= 0 && reaction <= 9 ? kHookChance[reaction] : 50;
}

}  // namespace

int strike_fish_band(int32_t weight) {
  const int32_t band = weight / 128;
  return band < 0 ? 0 : band > 7 ? 7 : int(band);
}

bool strike_bait_loss_test(int reaction) {
  if (!member_switch_on(LOSE_BAIT_ON_MISSED_BITE) || bait_on_hook != 1 || session_state.tackle.bait_art != 0)
    return false;
  // A reaction outside the table carries no weight of its own.
  int w = reaction >= 0 && reaction <= 9 ? kBaitLossWeight[reaction] : 0;
  const int d = int(tackle_selection.hook_size) - session_state.tackle.bait_hksize;
  w += d > 0 ? 10 * d : 2 * d;
  const int against = rnd_int(0, w);
  if (rnd_int(0, 130) >= against) return false;
  bait_on_hook = 0;
  return true;
}

bool strike_hook_test(SpeciesRecord*, int reaction, int32_t weight) {
  if (reaction == 5) return false;
  if (reaction == 7) return true;
  const int style = session_style();
  // The Windows program's rod whips the hook home; a pole's elastic gives.
  const int chance = hook_chance(reaction, style) + rod_hook_chance_change();
  if (rnd_int(0, 100) > chance) return false;
  const int hook = tackle_selection.hook_size;
  if (style == STYLE_FLOAT || style == STYLE_LEDGER) {
    const BaitRecord* bait = bait_by_index(tackle_selection.hook_bait);
    const int d = bait ? hook - bait->Hksize : 0;
    if (d > 0 && rnd_int(0, 100) < 5 * d) return false;
    if (d < 0 && rnd_int(0, 70) < 6 * -d) return false;
  }
  const int d = hook - strike_ideal_hook(strike_fish_band(weight));
  if (d > 0 && rnd_int(0, 100) < 5 * d) return false;
  if (d < 0 && rnd_int(0, 70) < 7 * -d) return false;
  return true;
}

bool strike_resolve(int reaction, SpeciesRecord* species, int32_t weight, bool struck) {
  strike_last_reaction = reaction;
  strike_last_struck = struck;
  SessionState& s = session_state;
  if (struck) {
    sfx_play("strike");
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    mouse_set_position(320, 480);  // the rod upright
  } else if (reaction != 8) {
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
  }
  if (struck || reaction != 8) {
    mouse_poll();
    tackle_follow_mouse(0.0f, 0);
    // A reel's line runs from the reel point to the tackle; a pole's hangs from its tip
    // at the length set on the tackle screen, which no pull lengthens.
    s.line_out = tackle_is_pole() ? pole_rest_line_out() : tackle_line_distance(s.line_anchor_x, s.line_anchor_y);
    tackle_update_line();
    tackle_draw_line(LINE_DRAW, DRAW_BACK);
    screen_present_rows(80, 479);
  }
  strike_bait_loss_test(reaction);
  return strike_hook_test(species, reaction, weight);
}

int strike_run_style_bite(SpeciesRecord* species, int32_t weight, bool retrieving) {
  if (!species) return -1;
  switch (session_style()) {
    case STYLE_FLOAT: return float_run_bite(species, weight, retrieving);
    case STYLE_LEDGER: {
      if (!tackle_indicator_ledger()) return tip_run_bite(species, weight, retrieving);
      const int result = indicator_run_bite(species, weight, retrieving);
      // The indicator back at rest: a quiver tip or drop-off light always, a swing tip
      // or bobbin only when the line is not being reeled.
      const int kind = settings_checked_indicator_kind();
      if (kind == INDICATOR_QUIVER_TIP || kind == INDICATOR_DROP_OFF || !retrieving)
        session_state.indicator_frame = int16_t(indicator_rest_frame(kind));
      indicator_draw(kind, session_state.indicator_frame);
      return result;
    }
    case STYLE_FLY:
      // The Windows program's sunk fly is taken like a lure.
      if (lib::windows_edition() && session_state.tackle_depth >= 10.0f)
        return lure_run_bite(species, weight, retrieving);
      return tip_run_bite(species, weight, retrieving);
    default: return lure_run_bite(species, weight, retrieving);
  }
}

int strike_dispatch_bite(SpeciesRecord* species, int32_t weight, bool retrieving) {
  if (!species) return OUTCOME_MISSED;
  const int result = strike_run_style_bite(species, weight, retrieving);
  if (result == 1) return landing_play_fish(species, weight);
  if (result == 0) sfx_play("missbite");
  return OUTCOME_MISSED;
}
