/*
 * Flies the cast tackle across the screen and judges where it comes down. cast_fly_tackle reads
 * the peg's Castadd, the tackle weight and the wind, and cast_flight_begin turns them into steps,
 * drift, arc factor and pace. Each tick, cast_flight_frame erases the shadow and the flying
 * tackle, CastFlight::step moves the flight on, and both are drawn again. The drag sound is
 * restarted while the flight runs. After the last step the drag sound is freed and the landing
 * cell decides between tackle_land and the refusal banner. session_state.float_under_block is
 * shared with the float drawing: it is cleared before the flight and freed on each erase.
 */
#include "session/cast_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/sound.h"
#include "lib/speaker.h"
#include "lib/timer.h"
#include "session/float_draw.h"
#include "session/ledger_rig.h"
#include "session/markers.h"
#include "session/realism.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_land.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "world/pegmap.h"
#include "world/venue.h"
#include "world/weather_effects.h"

namespace {

// The upper bound of cast_flight_steps, applied before a fly's extra half.
constexpr int kMaxSteps = 4000;
constexpr float kStartX = 320.0f, kStartY = 480.0f;
constexpr uint16_t kShadowColour = 0x5294;
constexpr const char* kDragSound = "sounds/drag.wav";
constexpr const char* kIllegalSound = "sounds/illegal1.wav";
constexpr int kIllegalPauseTicks = 200;

int kind() { return settings_checked_match_kind(); }

// The float, as the default, gets the full arc; the other styles fly lower.
float arc_factor(int style) {
  switch (style) {
    case STYLE_LEDGER: return 0.6f;
    case STYLE_SPINNING: return 0.4f;
    case STYLE_FLY: return 0.2f;
    default: return 1.0f;
  }
}

// The change of the arc's height at step k of e: up quickly, level in the middle,
// down quickly.
float arc_step(int k, int e, float f) {
  // With e = 100, steps 0..9 add 4f, 10..19 add 3f, down to f. Steps 40..59 add nothing, and
  // 60..99 mirror the rise, so h comes back near 0 over a full flight. A fly flies only half its
  // steps, so it stops in the level middle.
  const double at = double(k), n = double(e);
  if (at < 0.1 * n) return 4 * f;
  if (at < 0.2 * n) return 3 * f;
  if (at < 0.3 * n) return 2 * f;
  if (at < 0.4 * n) return f;
  if (at < 0.6 * n) return 0;
  if (at < 0.7 * n) return -f;
  if (at < 0.8 * n) return -2 * f;
  if (at < 0.9 * n) return -3 * f;
  return -4 * f;
}

// The speed divisor from the tackle's height on the screen: the farther out, the
// slower it crosses the screen. At 400 or below it keeps its value.
float speed_divisor(float y, float u) {
  // The tests cascade, so the last one that holds wins. For y = 180, u is 4 (below 200 but not
  // below 170). At 400 or more, the u passed in is returned unchanged.
  if (y < 400) u = 1;
  if (y < 300) u = 2;
  if (y < 250) u = 3;
  if (y < 200) u = 4;
  if (y < 170) u = 5;
  if (y < 140) u = 6;
  if (y < 120) u = 7;
  if (y < 100) u = 8;
  return u;
}

// The tackle as it flies, by style; mode 0 erases.
void draw_flying(float x, float y, int mode) {
  // For the float, an erase restores the saved block only if one is held, then drops the pointer,
  // so the same block is never restored twice.
  SessionState& s = session_state;
  switch (session_style()) {
    case STYLE_FLOAT:
      if (mode) {
        float_draw_in_flight(x, y, DRAW_SCREEN);
      } else if (s.float_under_block) {
        screen_restore_rect(0, 0, s.float_under_block, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
        s.float_under_block = nullptr;
      }
      break;
    case STYLE_SPINNING: lure_draw_in_flight(x, y, mode, DRAW_SCREEN); break;
    default:
      if (tackle_indicator_ledger()) ledger_draw_in_flight(x, y, mode);
      else tackle_draw_marker_in_flight(x, y, mode, DRAW_SCREEN);
      break;
  }
}

// Spins until the countdown the caller started has run one tick.
void wait_for_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

}  // namespace

void cast_show_illegal(CastLanding landing) {
  session_state.tackle_in_water = 0;
  font_select("tm26");
  // The Windows program's banner is dark blue between a light and a white edge.
  if (lib::windows_edition()) gfx_draw_button_face(0, 200, 639, 234, gfx_rgb(0, 0, 24), gfx_rgb(20, 20, 20), 0x7FFF, DRAW_SCREEN);
  else gfx_draw_button_face(0, 200, 639, 234, 0x6000, 0x5294, 0x7FFF, DRAW_SCREEN);
  if (landing == CAST_ON_LAND)
    font_draw_shadowed(24, 204, 0, 0x7FFF, 1, DRAW_SCREEN, "Illegal cast, you can't catch anything on land");
  else
    font_draw_shadowed(8, 204, 0, 0x7FFF, 1, DRAW_SCREEN, "Illegal cast, you can't fish outside of your peg water");
  if (snd_available()) {
    // The buzzer plays out, tick by tick, then leaves the effect cache.
    const SoundVoice v = session_play_effect(kIllegalSound);
    // A voice of -1 means nothing played. Otherwise this waits a tick at a time while the voice is
    // active.
    while (v != -1 && snd_voice_active(v) == 1) {
      timer_countdown_start();
      wait_for_tick();
    }
    if (v != -1) snd_stop(v);
    sfx_free(kIllegalSound);
  } else {
    // Without a sound device, the buzzer is a PC-speaker tone.
    speaker_tone(100, 50);
  }
  // Over the pause the mouse is polled and the other anglers keep fishing each tick.
  for (int i = 0; i < kIllegalPauseTicks; ++i) {
    timer_countdown_start();
    mouse_poll();
    session_run_other_anglers();
    wait_for_tick();
  }
  screen_present();
}

// In the DOS program the player's power is used unchanged.
int cast_flight_power(int power) { return power + (lib::windows_edition() ? current_rod.cast : 0); }

int cast_flight_steps(int power, int castadd, int weight) {
  // Example: power 50, castadd 0, weight 20 gives trunc(50 × (20 × 0.025 + 1)) = 75 steps. Castadd
  // -40 with weight 0 makes the factor 0.
  castadd = std::clamp(castadd, -40, 400);
  const double steps = std::trunc(double(power) * ((castadd + weight) * 0.025 + 1.0));
  // Zero, negative or NaN results all become a single step.
  if (!(steps >= 1.0)) return 1;
  return steps > kMaxSteps ? kMaxSteps : int(steps);
}

CastDrift cast_wind_drift(int steps, int weight, int wind_x, int wind_y) {
  CastDrift d;
  if (realism_switch(CONDITIONS_EFFECT_TACKLE) != 1) return d;
  // A weight below 1 counts as 1, so the divisions below never divide by zero.
  const float w = float(std::max(weight, 1));
  // Example: wind (10, 10) with weight 4 gives dx = 10 / 8 × 0.5 = 0.625 and dy = 10 / 9 × 0.3333
  // ≈ 0.370. Over 75 steps (half = 37) these become about 0.0169 and 0.0100.
  d.dx = float(wind_x) / (2.0f * w) * 0.5f;
  d.dy = float(wind_y) / (2.0f * w + 1.0f);
  d.dy *= d.dy < 0.0f ? 0.25f : 0.3333f;
  if (steps > 2) {
    const float half = float(steps / 2);  // whole
    d.dx /= half;
    d.dy /= half;
  }
  return d;
}

CastLanding cast_landing_at(float x, float y) {
  const int column = session_pixel(x) / 5, row = session_pixel(y) / 5;
  // Negative points are refused on the floats themselves. Cells outside columns 1..127 or rows
  // 1..95 are outside the peg. A depth of 0 means land.
  if (!(x >= 0.0f && y >= 0.0f) || column < 1 || column > 127 || row < 1 || row > 95) return CAST_OUTSIDE;
  return pegmap_depth(column, row) == 0 ? CAST_ON_LAND : CAST_LEGAL;
}

CastFlight cast_flight_begin(float aim_x, int power, int castadd, int weight, int style, int wind_x, int wind_y) {
  CastFlight f;
  f.steps = cast_flight_steps(power, castadd, weight);
  f.drift = cast_wind_drift(f.steps, weight, wind_x, wind_y);
  f.arc = arc_factor(style);
  const bool fly = style == STYLE_FLY;
  // Example: 75 steps become 112, of which 56 are flown at double pace.
  if (fly) f.steps = int(double(f.steps) * 1.5);
  f.count = fly ? f.steps / 2 : f.steps;
  f.pace = fly ? 2.0f : 1.0f;
  // The horizontal step per flight step. Example: aim 520 over 75 steps gives (520 - 320) / 75 ≈
  // 2.67.
  f.d = (aim_x - kStartX) / float(f.steps);
  f.x = kStartX;
  f.y = kStartY;
  return f;
}

// Only pixels that draw put on the screen are restored, then both are marked off, so a second call
// does nothing.
void CastShadow::put_back() {
  for (int i = 0; i < 2; ++i)
    if (on[i]) screen_put_pixel(x + i, y, saved[i], DRAW_SCREEN);
  on[0] = on[1] = false;
}

void CastShadow::draw(float fx, float fy) {
  x = session_pixel(fx);
  y = session_pixel(fy);
  // The shadow is dimmed or brightened by the scene's light_factor.
  const uint16_t colour = gfx_scale_colour(kShadowColour, light_factor);
  for (int i = 0; i < 2; ++i) {
    on[i] = x + i >= 0 && x + i < 640 && y >= 0 && y < 480;
    if (!on[i]) continue;
    saved[i] = screen_get_pixel(x + i, y, DRAW_SCREEN);
    screen_put_pixel(x + i, y, colour, DRAW_SCREEN);
  }
}

void cast_flight_frame(CastFlight& f, CastShadow& shadow) {
  shadow.put_back();
  // The tackle is drawn h above its ground track y, and only while that point is below the
  // screen's top edge.
  if (f.y - f.h > 0.0f) draw_flying(f.x, f.y - f.h, 0);
  f.step();
  if (f.y - f.h > 0.0f) draw_flying(f.x, f.y - f.h, 1);
  shadow.draw(f.x, f.y);
}

void CastFlight::step() {
  // u is taken from y before the move, so the divisor lags the position by one step.
  u = speed_divisor(y, u);
  h += arc_step(k, steps, arc);
  // The climb is reduced as |d| grows. Example: d = 0.5, u = 2, pace 1 gives y -= 0.5 and x +=
  // 0.75.
  y -= (1.5f - std::fabs(d)) / u * pace;
  x += 1.5f * d * pace;
  // The drift is scaled by k, so the wind's push grows with every step flown.
  x += drift.dx * float(k) * pace;
  y += drift.dy * float(k) * pace;
  ++k;
}

void cast_fly_tackle(float aim_x, int power) {
  const int style = session_style();
  const int w = tackle_total_weight();
  const int k_match = kind();
  const int castadd = ini_to_int(
      venue_get_peg_key(game_settings.match_peg[k_match], game_settings.match_venue[k_match], "Castadd", "0").c_str());
  const WeatherState& weather = game_settings.todays_weather;
  CastFlight f = cast_flight_begin(aim_x, cast_flight_power(power), castadd, w, style, weather.wind_x, weather.wind_y);
  CastShadow shadow;
  SoundVoice drag = -1;
  // Cleared so the first erase cannot restore a block left from an earlier draw.
  session_state.float_under_block = nullptr;  // no saved block from before the flight
  while (!f.done()) {
    timer_countdown_start();
    // When the last drag voice has stopped, or none played, it is started again.
    if (drag == -1 || snd_voice_active(drag) != 1) drag = session_play_effect(kDragSound);
    cast_flight_frame(f, shadow);
    weather_step_effects(0);
    wait_for_tick();
  }
  // The flight's last drawing is taken off: the shadow, then the flying tackle unless the style is
  // spinning or a ledger indicator. The ledger's marker has its own erase.
  if (f.y > 0.0f) shadow.put_back();
  if (f.y - f.h > 0.0f && style != STYLE_SPINNING && !tackle_indicator_ledger()) draw_flying(f.x, f.y - f.h, 0);
  if (tackle_indicator_ledger()) ledger_erase_marker(f.x, f.y, 0, DRAW_SCREEN);
  // The whirr stops before the splash.
  sfx_free(kDragSound);

  // The landing is judged on the ground track (x, y), not on the arc's height.
  const CastLanding landing = cast_landing_at(f.x, f.y);
  if (landing == CAST_LEGAL) tackle_land(f.x, f.y);
  else cast_show_illegal(landing);
}
