/*
 * Keeps the weather's rings and streaks in fixed pools, each with a count of entries in use and a
 * cursor. The start functions fill the first count entries and set the cursor to 0. Each step
 * function moves only the entry at the cursor (three for rain) and advances it, wrapping at the
 * count, while the redraw functions paint every entry again where it is. Drawing goes to the
 * screen, and erasing copies the back buffer's pixel over it, so the back buffer must already hold
 * the scene. At count 0 the step functions do nothing, which is how scene_clear_effects stops the
 * weather.
 */
#include "session/scene_effects.h"

#include <algorithm>

#include "lib/rnd.h"
#include "session/ripple.h"
#include "session/session_state.h"
#include "world/pegmap.h"

RainRing rain_rings[kRainRings];
int16_t rain_ring_count = 0, rain_ring_cursor = 0;
WeatherStreak weather_streaks[kWeatherStreaks];
int16_t weather_streak_count = 0, weather_streak_cursor = 0;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPanelTop = 70, kFlakePanelTop = 72;
// The lowest row a flake's restart row may be set to; a flake placed at or below its capped
// restart row starts again on its next step.
constexpr int kStreakFloor = 472;
// The casting panel's rows: nothing of the weather is drawn or erased there while it is up.
constexpr int kCastPanelRows = 56;
constexpr int kSnowEffect = 3;

// Whether new rings, streaks and flakes keep below the panels.
bool keep_below(int top_flag = 0) {
  // True when the status lines or the casting panel are up, or the caller's flag asks; the default
  // flag of 0 lets the start functions ask only about the panels.
  const SessionState& s = session_state;
  return s.status_lines_on || s.cast_panel_shown || top_flag;
}

// The first row the weather may touch on the screen.
int top_row() { return session_state.cast_panel_shown ? kCastPanelRows : 0; }

// The scene's pixel (the back buffer's) back on the screen.
void restore(int x, int y) {
  // Rows above the casting panel's last row are left alone, so an erase never draws over the
  // panel.
  if (y < top_row()) return;
  screen_put_pixel(x, y, screen_get_pixel(x, y, DRAW_BACK), DRAW_SCREEN);
}

void plot(int x, int y, uint16_t colour) {
  if (y >= top_row()) screen_put_pixel(x, y, colour, DRAW_SCREEN);
}

uint16_t lit(uint16_t colour) { return gfx_scale_colour(colour, light_factor); }

// Screen pixels map to peg map cells of 5 by 5: pixel (323, 211) reads cell (64, 42).
bool on_water(int x, int y) { return pegmap_depth(x / 5, y / 5) > 0; }

// Places a ring anew but keeps its ticks, so it keeps its turn of moving. Radius 1 is not drawn
// here: unless the rings are redrawn meanwhile, the ring first shows at radius 2 on its next move.
void start_ring(RainRing& r) {
  r.x = int16_t(rnd_int(0, kWidth - 1));
  r.y = int16_t(keep_below() ? rnd_int(kPanelTop, kHeight - 1) : rnd_int(0, kHeight - 1));
  r.visible = on_water(r.x, r.y) ? 1 : 0;
  r.greatest_radius = int16_t(rnd_int(8, 18));
  r.radius = 1;
  // Only about one ring in ten on the water shows.
  if (rnd_int(1, 100) < 90) r.visible = 0;
}

// Rows y to y + third, the streak's whole length, come back from the back buffer.
void erase_streak(const WeatherStreak& s) {
  for (int y = s.y; y <= s.y + s.third; ++y) restore(s.x, y);
}

void draw_streak(const WeatherStreak& s) {
  // Clipped at top_row; a streak lying wholly above it draws nothing.
  const int top = std::max<int>(s.y, top_row());
  if (top <= s.y + s.third) screen_vline(s.x, top, s.y + s.third, lit(kRainGrey), DRAW_SCREEN);
}

// Each streak is erased at its old place before it moves. The first erase after
// scene_start_streaks uses the length of 10 to 30 set there, and later erases use lengths of 3 to
// 10.
void step_rain(int top_flag) {
  for (int n = 0; n < 3; ++n) {
    WeatherStreak& s = weather_streaks[weather_streak_cursor];
    erase_streak(s);
    s.x = int16_t(rnd_int(0, kWidth - 1));
    s.y = int16_t(keep_below(top_flag) ? rnd_int(kPanelTop, kHeight - 1) : rnd_int(3, kHeight - 1));
    s.third = int16_t(rnd_int(3, 10));
    draw_streak(s);
    if (++weather_streak_cursor >= weather_streak_count) weather_streak_cursor = 0;
  }
}

void step_snow(int top_flag) {
  WeatherStreak& f = weather_streaks[weather_streak_cursor];
  // A flake spans x - 1 to x + 1 and y - 2 to y + 2, so this 5 by 5 box erases all of it.
  for (int y = f.y - 2; y <= f.y + 2; ++y)
    for (int x = f.x - 2; x <= f.x + 2; ++x) restore(x, y);
  f.y = int16_t(f.y + rnd_int(3, 6));
  const int right = rnd_int(0, 2);
  const int left = rnd_int(0, 2);
  f.x = int16_t(std::clamp(f.x + right - left, 2, kWidth - 2));
  // Worked: a flake restarted at y 100 gets a restart row of 110 to 130, say 120. Falling 3 to 6
  // rows a turn, it starts again after about five of its turns.
  if (f.y >= f.third) {
    f.x = int16_t(rnd_int(3, 636));
    f.y = int16_t(keep_below(top_flag) ? rnd_int(kFlakePanelTop, kHeight - 1) : rnd_int(3, kHeight - 1));
    f.third = int16_t(std::min(rnd_int(f.y + 10, f.y + 30), kStreakFloor));
  }
  scene_draw_snow_flake(f.x, f.y, lit(kSnowWhite));
  if (++weather_streak_cursor >= weather_streak_count) weather_streak_cursor = 0;
}

}  // namespace

void scene_frost_speckle(int x, int y, uint16_t* pixels) {
  for (int i = 0; i < rnd_int(1, 7); ++i) {
    // Each point is offset by the difference of two draws of 0 to 3, so by -3 to 3 and most often
    // near the centre. Points on row or column 0, or off the picture, are skipped.
    int px = x + rnd_int(0, 3);
    px -= rnd_int(0, 3);
    int py = y + rnd_int(0, 3);
    py -= rnd_int(0, 3);
    if (px <= 0 || px >= kWidth || py <= 0 || py >= kHeight) continue;
    uint16_t& p = pixels[size_t(py) * kWidth + size_t(px)];
    // Worked: r 20, g 16, b 8 sums 44 with blue lowest, so it becomes r 24, g 22, b 19, each
    // channel moved halfway towards near white.
    const int r = p >> 10 & 31, g = p >> 5 & 31, b = p & 31;
    // Sky and water (bluish) and the darkest shadows stay as they are.
    if (r + g + b > 10 && b < r && b < g) p = uint16_t((r + 28) / 2 << 10 | (g + 28) / 2 << 5 | (b + 31) / 2);
  }
}

void scene_apply_snow_cover(ImageRecord* picture) {
  if (!picture || picture->width != kWidth || picture->height != kHeight ||
      picture->pixels.size() != size_t(kWidth) * kHeight)
    return;
  uint16_t* pixels = picture->pixels.data();
  // One land flag per 5-pixel column, refilled every fifth row as a new peg map row begins.
  bool land[kWidth / 5];
  for (int y = 0; y < kHeight; ++y) {
    if (y % 5 == 0)
      for (int c = 0; c < kWidth / 5; ++c) land[c] = pegmap_depth(c, y / 5) == 0;
    // Rows 0, 1 and 2 start at x 0, 2 and 1, so x + y is always a multiple of 3 and the speckled
    // pixels lie on diagonals.
    for (int x = (3 - y % 3) % 3; x < kWidth; x += 3)
      if (land[x / 5]) scene_frost_speckle(x, y, pixels);
  }
}

void scene_clear_effects() {
  // Only the counts and cursors are reset; the pools keep their old values until the start
  // functions overwrite them.
  rain_ring_count = rain_ring_cursor = 0;
  weather_streak_count = weather_streak_cursor = 0;
}

void scene_draw_rain_ring(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target) {
  if (y >= 475 || radius <= 0) return;
  const float c = float(radius);
  // Worked: radius 3 of a greatest radius of 12 gives 0.5 + 0.25 x 0.5 = 0.625. At its greatest
  // radius the factor is 1 and the ring matches the scene; a greatest radius of 0 also gives 1.
  const float factor = greatest_radius > 0 ? 0.5f + c / float(greatest_radius) * 0.5f : 1.0f;
  for (int m = 1; m <= radius; ++m) {
    const RingRow r = ripple_ring_row(x, y, c, m);
    const int points[4][2] = {{r.xl, r.ya}, {r.xl, r.yb}, {r.xr, r.ya}, {r.xr, r.yb}};
    for (const auto& p : points) {
      if (p[1] < top_row()) continue;
      // The shade is worked from the scene, so a ring drawn again over itself (a redraw
      // after rows were not presented) is not darkened twice.
      const uint16_t scene = screen_get_pixel(p[0], p[1], DRAW_BACK);
      screen_put_pixel(p[0], p[1], mode == -1 ? scene : gfx_scale_colour(scene, factor), target);
    }
  }
}

void scene_start_rings(int n) {
  // Clamped to the pool: 25 gives 20, and a negative count gives 0.
  rain_ring_count = int16_t(std::clamp(n, 0, kRainRings));
  rain_ring_cursor = 0;
  for (int k = 0; k < rain_ring_count; ++k) {
    rain_rings[k].ticks = 0;
    start_ring(rain_rings[k]);
  }
}

void scene_redraw_rings() {
  for (int k = 0; k < rain_ring_count; ++k) {
    const RainRing& r = rain_rings[k];
    if (r.visible) scene_draw_rain_ring(r.x, r.y, r.radius, r.greatest_radius, 0, DRAW_SCREEN);
  }
}

// One ring per call: with 20 rings each ring is visited every 20 calls and grows every 40. A
// growing ring is erased at its old radius before its new radius is drawn; past its greatest
// radius it is placed anew instead.
void scene_step_rings() {
  if (rain_ring_count <= 0) return;
  RainRing& r = rain_rings[rain_ring_cursor];
  // A ring moves every second visit.
  if (++r.ticks % 2 == 0) {
    if (r.visible) scene_draw_rain_ring(r.x, r.y, r.radius, r.greatest_radius, -1, DRAW_SCREEN);
    ++r.radius;
    if (r.radius > r.greatest_radius) start_ring(r);
    else if (r.visible) scene_draw_rain_ring(r.x, r.y, r.radius, r.greatest_radius, 0, DRAW_SCREEN);
  }
  if (++rain_ring_cursor >= rain_ring_count) rain_ring_cursor = 0;
}

void scene_start_streaks(int n) {
  weather_streak_count = int16_t(std::clamp(n, 0, kWeatherStreaks));
  weather_streak_cursor = 0;
  const bool snow = session_state.weather_effect == kSnowEffect;
  for (int k = 0; k < weather_streak_count; ++k) {
    WeatherStreak& s = weather_streaks[k];
    s.x = int16_t(rnd_int(0, kWidth - 1));
    s.y = int16_t(keep_below() ? rnd_int(kPanelTop, kHeight - 1) : rnd_int(3, kHeight - 1));
    // The cap at 472 can only take effect for snow, and a flake whose capped restart row is not
    // below it starts again on its first step.
    s.third = int16_t(std::min(snow ? rnd_int(s.y + 3, s.y + 10) : rnd_int(10, 30), kStreakFloor));
  }
}

void scene_redraw_streaks(int rain_flag) {
  const uint16_t colour = lit(rain_flag ? kRainGrey : kSnowWhite);
  for (int k = 0; k < weather_streak_count; ++k) {
    const WeatherStreak& s = weather_streaks[k];
    if (rain_flag) draw_streak(s);
    else if (s.x >= 3 && s.x <= 636 && s.y >= 4 && s.y <= 474) scene_draw_snow_flake(s.x, s.y, colour);
  }
}

void scene_step_streaks(int top_flag, int rain_flag) {
  if (weather_streak_count <= 0) return;
  if (rain_flag) step_rain(top_flag);
  else step_snow(top_flag);
}

void scene_draw_snow_flake(int x, int y, uint16_t colour) {
  plot(x - 1, y, colour);
  plot(x, y, colour);
  plot(x + 1, y, colour);
  plot(x, y - 2, colour);
  plot(x, y + 2, colour);
}
