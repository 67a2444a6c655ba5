// The weather on the fishing screen: frost on the land of a snow day's picture, rain
// falling as short grey streaks, snow as small white flakes, and light rain as widening
// rings on the water.
//
// Frost changes the loaded venue picture once, at set-up. Everything else is drawn on
// the visible screen only, over the scene the back buffer keeps, and erased by copying
// the back buffer's pixels back: rain and snow never change the scene itself. Each step
// touches one ring, one flake or three streaks, so the weather costs little a frame.
//
// New rings, streaks and flakes keep below the control panel while it is shown (and
// below the casting panel while a cast shows it, or when the caller's top flag asks):
// nothing starts above y 70, flakes above y 72.
#pragma once

#include <cstdint>

#include "lib/image.h"
#include "lib/screen.h"

constexpr int kRainRings = 20, kWeatherStreaks = 50;
// Colours before the scene's light is applied (5:5:5).
constexpr uint16_t kRainGrey = 0x4210, kSnowWhite = 0x7FFF;

struct RainRing {
  uint8_t visible = 0;
  int16_t x = 0, y = 0;  // the ring's centre, screen pixels
  int16_t radius = 0, greatest_radius = 0;
  int16_t ticks = 0;
};

// Rain: y and length; snow: y and the y at which the flake starts again.
struct WeatherStreak {
  int16_t x = 0, y = 0;
  int16_t third = 0;
};

extern RainRing rain_rings[kRainRings];
extern int16_t rain_ring_count, rain_ring_cursor;
extern WeatherStreak weather_streaks[kWeatherStreaks];
extern int16_t weather_streak_count, weather_streak_cursor;

// Frosts the land (peg map depth 0) of a 640 by 480 picture: every third pixel along
// the diagonals speckles its neighbourhood. Any other size is left alone.
void scene_apply_snow_cover(ImageRecord* picture);
// A few pixels near x, y of a 640-wide picture whitened, unless bluish (sky, water) or
// nearly black.
void scene_frost_speckle(int x, int y, uint16_t* pixels);

// Forgets every started ring, streak and flake (a new session's loop starts its own).
void scene_clear_effects();

void scene_start_rings(int n);
void scene_redraw_rings();
void scene_step_rings();
// One ring: drawn (mode not -1) by shading the scene under its points, darker the
// younger it is, or erased (-1) from the back buffer. Only for a centre above y 475.
void scene_draw_rain_ring(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target);

void scene_start_streaks(int n);
// Every started streak (rain flag 1) or flake (0) drawn again.
void scene_redraw_streaks(int rain_flag);
// Rain: three streaks move; snow: one flake drifts down.
void scene_step_streaks(int top_flag, int rain_flag);
// A flake: three pixels across and one above and below, two rows off.
void scene_draw_snow_flake(int x, int y, uint16_t colour);
