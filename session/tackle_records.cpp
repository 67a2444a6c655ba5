/*
 * Holds the rod or pole and reel in use and turns their fields into session values: the reach, the
 * reel speed and its step, a drag step's pounds, a pole's elastic stretch and the rod's share of
 * the hook-set chance. tackle_start_reach_and_speed sets pole_reach, reel_speed and
 * reel_speed_step from current_rod and current_reel. The gauge drawing reads those globals back,
 * so the gauges show whatever was set last.
 */
#include "session/tackle_records.h"

#include <algorithm>
#include <cmath>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/rnd.h"
#include "session/session_state.h"

RodRecord current_rod;
ReelRecord current_reel;

int16_t pole_reach = 200;
float reel_speed = 0.75f;
int16_t reel_speed_step = 9;
float depth_gauge_level = 0.0f;
int32_t reel_turns = 0;

namespace {

constexpr uint16_t kGaugeFace = gfx_rgb(0, 0, 8);
constexpr uint16_t kGaugeLight = gfx_rgb(28, 28, 28), kGaugeDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kDepthMark = gfx_rgb(31, 31, 0);
constexpr uint16_t kSpeedFace = gfx_rgb(20, 20, 20);
constexpr uint16_t kSpeedMark = gfx_rgb(22, 22, 22);

}  // namespace

// Only the Windows edition has poles, and there any TYPE but 1 counts as one, not only
// TACKLE_POLE.
bool tackle_is_pole() { return lib::windows_edition() && current_rod.type != TACKLE_ROD_AND_REEL; }

// Both floors keep the divisions in reel_speed_mark_y and reel_drag_pounds away from zero.
int reel_speed_steps() { return std::max<int>(current_reel.speed_adjust, 1); }
int reel_drag_steps() { return std::max<int>(current_reel.drag_adjust, 2); }

void tackle_start_reach_and_speed() {
  pole_reach = current_rod.length;
  // Spinning starts at the slowest speed on step 0; every other style starts at the fastest speed
  // on the top step.
  if (session_style() == STYLE_SPINNING) {
    reel_speed = current_reel.speed_min;
    reel_speed_step = 0;
  } else {
    reel_speed = current_reel.speed_max;
    reel_speed_step = int16_t(reel_speed_steps() - 1);
  }
}

int reel_speed_mark_y(int step) {
  const int n = reel_speed_steps();
  // With 10 steps k is 42 / 9, so step 9 sits at row 5 and step 0 at 9 x 4.67 + 5 = 47: faster
  // steps sit higher.
  const double k = n > 1 ? 42.0 / double(n - 1) : 0.0;
  return int(double(n - (step + 1)) * k + 5.0);
}

int reel_drag_pounds(int step) {
  // The 64-bit product cannot overflow. With 1..10 lb over 10 steps, step 4 gives 1 + 9 x 4 / 9 =
  // 5.
  const int64_t lo = current_reel.drag_min, hi = current_reel.drag_max;
  return int(lo + (hi - lo) * step / (reel_drag_steps() - 1));
}

void pole_keep_ranges(RodRecord& rod) {
  // The maximum is applied first, so when MINLINE exceeds MAXLINE the minimum wins.
  if (rod.pole_line_length > rod.max_line) rod.pole_line_length = rod.max_line;
  const int16_t least = std::max<int16_t>(rod.min_line, 1);
  if (rod.pole_line_length < least) rod.pole_line_length = least;
  rod.elastic_strength = std::clamp<int16_t>(rod.elastic_strength, 1, 16);
}

float pole_rest_line_out() { return float(current_rod.pole_line_length) * 24.0f; }

int16_t pole_line_out(float t, int32_t w) {
  SessionState& s = session_state;
  // No tension, or a NaN one, leaves the line at rest with no snap weight.
  if (!(t > 0.0f)) {
    s.line_out = pole_rest_line_out();
    return 0;
  }
  const float tension = std::min(t, 100.0f);
  // Two draws jitter the pull. With w 1000, tension 50 and elastic 8, the stretch is min(1000 x
  // 0.5 / 20, 80) = 25.
  const int64_t pulled = std::max<int64_t>(0, int64_t(w) + rnd_int(0, 100) - rnd_int(0, 100));
  const int64_t stretch = std::min<int64_t>(int64_t(double(pulled) * (tension / 100.0)) / 20,
                                            int64_t(current_rod.elastic_strength) * 10);
  s.line_out = pole_rest_line_out() + float(stretch);
  if (tension > 90.0f) return int16_t(current_rod.elastic_strength * 5 + rnd_int(0, int(tension / 10.0f)));
  return 0;
}

int rod_hook_chance_change() {
  if (!lib::windows_edition()) return 0;
  const int whip = std::max<int>(current_rod.whip, 0);
  // WHIP 100 adds 5..20; a pole with elastic 4 then takes off 4..16.
  int change = rnd_int(whip / 20, whip / 5);
  if (tackle_is_pole()) {
    const int e = current_rod.elastic_strength;
    change -= rnd_int(e, 4 * e);
  }
  return change;
}

void tackle_line_origin(float* x, float* y) {
  const SessionState& s = session_state;
  if (tackle_is_pole()) {
    *x = s.rod_tip_x;
    *y = s.rod_tip_y;
  } else {
    *x = s.line_anchor_x;
    *y = s.line_anchor_y;
  }
}

int depth_gauge_mark_y(float level) {
  // A NaN level fails the self-comparison and sits at the top. Level 50 gives 50 / 100 x 38 + 10 =
  // 29.
  if (!(level == level)) return 10;
  return int(std::clamp(level / 100.0f * 38.0f + 10.0f, 10.0f, 48.0f));
}

void hud_draw_tackle_gauges(DrawTarget target) {
  // The depth gauge: the surface and bottom ends, the mark at the current level.
  gfx_draw_button_face(165, 3, 175, 53, kGaugeFace, kGaugeLight, kGaugeDark, target);
  gfx_fill_rect(167, 5, 173, 9, gfx_rgb(0, 20, 20), target);
  gfx_fill_rect(167, 49, 173, 51, gfx_rgb(0, 24, 0), target);
  screen_hline(168, depth_gauge_mark_y(depth_gauge_level), 172, kDepthMark, target);
  // The reel's speed gauge, with its mark for a rod and reel.
  gfx_draw_button_face(533, 3, 543, 53, kSpeedFace, kGaugeLight, kGaugeDark, target);
  if (!tackle_is_pole()) hud_draw_speed_mark(true, target);
}

void hud_draw_speed_mark(bool draw, DrawTarget target) {
  const int y = reel_speed_mark_y(reel_speed_step);
  if (draw) gfx_draw_button_face(535, y, 541, y + 4, kSpeedMark, kGaugeLight, kGaugeDark, target);
  else gfx_fill_rect(535, y, 541, y + 4, kSpeedFace, target);
}
