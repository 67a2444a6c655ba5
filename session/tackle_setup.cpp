/*
 * Reads the chosen float, ledger and bait entries from their catalogues into one TackleSetup. From
 * session_state.tackle it then derives the rig's total weight, whether a ledger is fished freeline
 * or with an indicator, its sinking speed and its depth frame by frame. The weight, sink and depth
 * functions all read the struct that tackle_load_session stores. tackle_update_depth adds the
 * sink_speed that tackle_sink_speed sets.
 */
#include "session/tackle_setup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lib/game_settings.h"
#include "lib/ini.h"
#include "session/ledger_catalogue.h"
#include "session/session_state.h"
#include "world/pegmap.h"

namespace {

int read_number(const char* section, const char* key, int n, const char* default_value, const char* path) {
  return ini_to_int(ini_read_numbered(section, key, n, default_value, path));
}

// A weight below 0 counts as 0: tackle weights divide casts.
int16_t weight(int v) { return int16_t(std::max(0, int(int16_t(v)))); }

void load_float(TackleSetup& t, int n) {
  auto num = [&](const char* key, const char* def) { return read_number("Float", key, n, def, FLOATS_FILE); };
  t.float_length = uint8_t(num("Length", "5"));
  t.float_width = uint8_t(num("Width", "1"));
  t.float_topcol = int16_t(num("Topcol", "0") & 0x7FFF);
  t.float_weight = weight(num("Weight", "5"));
  t.float_bouyant = int16_t(num("Bouyant", "50"));
  t.float_sens = int16_t(num("Sens", "50"));
  t.float_shot = uint8_t(num("Shot", "2"));
  t.float_black = int16_t(num("Black", "1"));
  t.float_lumin = int16_t(num("Lumin", "0"));
}

// A value or a sum of two entries' values, held to what the 16-bit field can carry.
int16_t saturated(int v) { return int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX))); }

// Entry n is the lead and a nonzero extra is a second entry read as a feeder. Values are clamped
// to 16 bits before and after the sums, so a splash of 30000 + 10000 stores 32767.
void load_ledger(TackleSetup& t, int n, int extra) {
  // Every ledger key the session reads defaults to 0, as "<None>" reads.
  auto num = [](int entry, const char* key) { return saturated(ini_to_int(ledger_ini_read(key, entry))); };
  t.ledger_display = num(n, "Display");
  t.ledger_weight = weight(num(n, "Weight"));
  t.ledger_splash = num(n, "Splash");
  t.ledger_sens = num(n, "Sens");
  t.ledger_type = uint8_t(num(n, "Type"));
  if (extra != 0) {
    // The feeder adds its weight and splash and takes its sensitivity off the lead's.
    t.ledger_weight = weight(saturated(t.ledger_weight + weight(num(extra, "Weight"))));
    t.ledger_splash = saturated(t.ledger_splash + num(extra, "Splash"));
    t.ledger_sens = saturated(t.ledger_sens - num(extra, "Sens"));
  }
}

void load_bait(TackleSetup& t, int n) {
  auto num = [&](const char* key, const char* def) { return read_number("Bait", key, n, def, BAITS_FILE); };
  t.bait_type = uint8_t(num("Type", "0"));
  t.bait_weight = weight(num("Weight", "0"));
  t.bait_smell = int16_t(num("Smell", "0"));
  t.bait_sight = int16_t(num("Sight", "0"));
  t.bait_move = int16_t(num("Move", "0"));
  t.bait_art = uint8_t(num("Art", "0"));
  t.bait_hksize = int16_t(num("Hksize", "20"));
  // Zeroing first and copying one byte short leaves bait_ref terminated even when Ref fills it.
  std::memset(t.bait_ref, 0, sizeof t.bait_ref);
  std::strncpy(t.bait_ref, ini_read_numbered("Bait", "Ref", n, "", BAITS_FILE), sizeof t.bait_ref - 1);
  t.bait_sinkspd = int16_t(num("Sinkspd", "82"));
  t.bait_reelf = int16_t(num("Reelf", "80"));
  t.bait_reels = int16_t(num("Reels", "80"));
  t.bait_drop = int16_t(num("Drop", "50"));
  t.bait_still = int16_t(num("Still", "0"));
}

}  // namespace

void tackle_load_session() {
  // Fields of the styles not loaded keep the struct's initial values, and the whole struct is
  // stored at once at the end.
  TackleSetup t;
  const int style = session_style();
  // The ledger's weight, splash and sensitivity start at 0 whatever the style.
  t.ledger_weight = t.ledger_splash = t.ledger_sens = 0;
  if (style == STYLE_FLOAT) load_float(t, tackle_selection.selected_float);
  if (style == STYLE_LEDGER)
    load_ledger(t, tackle_selection.selected_ledger, tackle_selection.selected_extra_ledger);
  load_bait(t, tackle_selection.hook_bait);
  session_state.tackle = t;
}

int tackle_total_weight() {
  const TackleSetup& t = session_state.tackle;
  // A float of 5 and a bait of 0 drams give 7; fly and spinning count only the bait and the fixed
  // 2.
  int w = 2 + t.bait_weight;
  switch (session_style()) {
    case STYLE_FLOAT: w += t.float_weight; break;
    case STYLE_LEDGER: w += t.ledger_weight; break;
    default: break;
  }
  return w;
}

// The split is at 4 drams: a lead of 1 with a bait of 0 weighs 3 and is freeline. Both tests are
// false outside ledgering.
bool tackle_freeline_ledger() { return session_style() == STYLE_LEDGER && tackle_total_weight() < 4; }
bool tackle_indicator_ledger() { return session_style() == STYLE_LEDGER && tackle_total_weight() >= 4; }

void tackle_sink_speed() {
  const TackleSetup& t = session_state.tackle;
  float& s = session_state.sink_speed;
  switch (session_style()) {
    // Per frame, shot 2 and bait 0 give 3 x 0.005 = 0.015. A ledger of 5 with bait 1 gives 5 x
    // 0.01 = 0.05, and SINKSPD 82 gives about 0.68. A fly gets 0.
    case STYLE_FLOAT: s = (1.0f + float(t.float_shot) + float(t.bait_weight)) * 0.005f; break;
    case STYLE_LEDGER: s = float(t.ledger_weight - 1 + t.bait_weight) * 0.01f; break;
    case STYLE_SPINNING: s = float(t.bait_sinkspd) * 0.008333f; break;
    default: s = 0.0f; break;
  }
}

int tackle_cell_depth(float x, float y) {
  // Cells are 5 pixels square, so x 123, y 47 reads column 24, row 9.
  if (!(x >= 0.0f && x < 640.0f && y >= 0.0f && y < 480.0f)) return -1;
  return pegmap_depth(int(x) / 5, int(y) / 5);
}

int tackle_update_depth() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 255;
  if (tackle_freeline_ledger()) {
    s.tackle_depth = 0.0f;  // the bait floats
    return 1;
  }
  const int cell = tackle_cell_depth(s.tackle_x, s.tackle_y);
  if (cell < 0) return 0;  // reeled in below the screen: off the map, depth not followed
  const float b = float(cell);
  switch (session_style()) {
    case STYLE_FLY:
      return 0;
    case STYLE_FLOAT: {
      // A float deeper than the bottom under it is raised to the bottom and counted as sinking
      // this frame.
      if (s.tackle_depth > b) {
        s.tackle_depth = b;
        return 0;
      }
      const float set = float(tackle_selection.float_depth);
      // Past the set depth, with the indicator frame above 0, it is held at the set depth, or at
      // the bottom if that is shallower.
      if (s.tackle_depth > set && s.indicator_frame > 0) {
        s.tackle_depth = std::min(set, b);
        return 1;
      }
      s.tackle_depth += s.sink_speed;
      if (s.tackle_depth < b) return 0;
      s.tackle_depth = b;
      return 1;
    }
    // Sinking is clamped to the bottom but is reported as resting only on the next frame, when the
    // depth equals it exactly.
    default:  // ledger with an indicator, spinning
      if (s.tackle_depth == b) return 1;
      s.tackle_depth = std::min(s.tackle_depth + s.sink_speed, b);
      return 0;
  }
}
