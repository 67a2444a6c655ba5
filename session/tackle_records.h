// The Windows program's rod (or pole) and reel in use, and the session values they
// shape: the reach of the rod or pole, the reel's speed and its step, the depth
// gauge's level. The chosen files are read into current_rod and current_reel by the
// Windows additions (winadd/rod_files.h) at every set-up, tackle change and dialog
// close; the session reads them here. The DOS program's rod is fixed: none of this
// changes its session.
#pragma once

#include <cstdint>

#include "lib/screen.h"

// A rod's values, a plain struct in memory. On disk (the last 79 bytes of
// data/equip.dat, winadd/equipment.h) it is an exact little-endian dump of its fields,
// packed, in this order. The initial values are the built-in rod's (before any file).
struct RodRecord {
  double ela = 1.2;           // ELA: kept and saved
  int16_t length = 200;       // LENGTH: rod length; a pole's reach when shortest
  int16_t max_length = 200;   // MAXLENGTH: a pole's reach fully extended
  int16_t oby = 520;          // OBY: the butt's y below the screen
  int16_t type = 1;           // TYPE: 1 rod and reel, anything else a pole
  uint8_t reserved16[30] = {0x32, 0x01, 0x0A, 0x00, 0x32, 0xC0, 0x00, 0xA3,
                            0x00, 0x00, 0x00, 0x01, 0x0A, 0x01, 0x05, 0xC8};  // saved as held
  int16_t taper = 0;          // TAPER, percent
  float bend = 0.0f;          // BEND: bend divisor
  int16_t blocks = 0;         // BLOCKS
  int16_t cast = 0;           // CAST
  int16_t whip = 0;           // WHIP
  int16_t col1 = 0, col2 = 0, col3 = 0;  // COL1..COL3, display pixels
  int16_t sections = 0;       // SECTIONS
  int16_t min_sections = 0;   // MINSEC: kept and saved
  uint8_t adjust_sections = 0;  // ADJSEC: kept and saved
  int16_t min_line = 0;       // MINLINE
  int16_t max_line = 0;       // MAXLINE
  int16_t elastic_strength = 0;  // set on the tackle screen
  int16_t pole_line_length = 0;  // set on the tackle screen
  int16_t reserved77 = 0;     // saved as held
};

constexpr int16_t TACKLE_ROD_AND_REEL = 1;
constexpr int16_t TACKLE_POLE = 2;
// The rod keys' defaults (a record read with no file takes these).
constexpr int16_t kRodDefaultColour1 = 10432, kRodDefaultColour2 = 13568, kRodDefaultColour3 = 16739;

constexpr int kReelSoundSize = 100;  // the sound paths hold at most 99 characters

// The reel in use; held in memory only.
struct ReelRecord {
  int16_t cast = 0;        // CAST: read and kept
  int16_t drag_min = 1;    // DRAGMIN: pounds at the lowest drag step
  int16_t drag_max = 10;   // DRAGMAX: at the highest
  int16_t drag_adjust = 10;  // DRAGADJ: number of drag steps
  float speed_min = 0.25f;   // SPDMIN
  float speed_max = 0.75f;   // SPDMAX
  int16_t speed_adjust = 10;  // SPDADJ: number of speed steps
  int16_t bale_arm = 1;       // BALEARM: 0, the reel has no bale-arm control
  char reel_sound[kReelSoundSize] = "sounds/reel.wav";  // RSOUND
  int16_t reel_sound_volume = 60;                       // RSNDVOL
  char drag_sound[kReelSoundSize] = "sounds/drag.wav";  // DSOUND
  int16_t drag_sound_volume = 60;                       // DSNDVOL
  int16_t stagger = 1;  // STAGGER: reel turns per reported turn (0 read as 1)
};

extern RodRecord current_rod;
extern ReelRecord current_reel;

// Session values (kept between passes; set afresh at set-up and tackle change).
extern int16_t pole_reach;       // the rod's or pole's reach in screen units
extern float reel_speed;         // between SPDMIN and SPDMAX
extern int16_t reel_speed_step;  // 0..SPDADJ - 1
extern float depth_gauge_level;  // the depth gauge's level last drawn, percent
extern int32_t reel_turns;       // reel turns reported (every STAGGER-th reeling call)

// The Windows program fishing with a pole (a rod whose TYPE is not 1).
bool tackle_is_pole();
// pole_reach from LENGTH; the reel at its top speed (SPDMAX, step SPDADJ - 1), or at
// SPDMIN with step 0 when spinning.
void tackle_start_reach_and_speed();
// The speed steps and drag steps as used: SPDADJ below 1 counts as 1, DRAGADJ below
// 2 as 2 (both are divided by).
int reel_speed_steps();
int reel_drag_steps();
// The row of the speed gauge's mark for step i: (SPDADJ - (i + 1)) x 42 / (SPDADJ - 1)
// + 5, truncated (k = 0 for one step).
int reel_speed_mark_y(int step);
// The pounds a drag step is worth: DRAGMIN + (DRAGMAX - DRAGMIN) x step / (DRAGADJ - 1),
// truncated.
int reel_drag_pounds(int step);
// The pole's line length and elastic kept to their ranges: the line to
// max(MINLINE, 1)..MAXLINE (MAXLINE first), the elastic to 1..16.
void pole_keep_ranges(RodRecord& rod);
// The pole's line out with no pull: pole line length x 24.
float pole_rest_line_out();
// A pole's line under tension t with a fish of w drams: the elastic stretches (at most
// elastic x 10) and line_out follows; the snap test's weight comes back (elastic x 5
// plus a draw up to t / 10 when t is above 90, else 0).
int16_t pole_line_out(float t, int32_t w);
// What the rod does to the hook-set chance: + a draw WHIP / 20..WHIP / 5, and with a
// pole - a draw elastic..4 x elastic.
int rod_hook_chance_change();
// Where the line is measured from: the pole tip with a pole, else the reel point.
void tackle_line_origin(float* x, float* y);
// The y of the depth gauge's mark for a level, kept to 10..48.
int depth_gauge_mark_y(float level);
// The reel speed's and depth gauge's frames and marks in the control panel.
void hud_draw_tackle_gauges(DrawTarget target);
// The speed gauge's mark at the current step, drawn or erased to the gauge's face.
void hud_draw_speed_mark(bool draw, DrawTarget target);
