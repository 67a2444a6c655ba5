// Playing a hooked fish: the fish swims toward random targets against the line, the
// angler reels with the left button and sets the drag with the arrow keys, the
// tension and drag gauges show the state, and the fight ends with the fish in the
// landing net, a snapped line or the fish off the hook.
#pragma once

#include <cstdint>

#include "lib/keyboard.h"

struct SpeciesRecord;

// The fight state (while a fish is played).
extern float fight_frames;       // frames since the fish was hooked
extern float fight_tire_frames;  // frames after which the fish is tired
extern float line_tension;       // 0..100, the fish's pull this frame
extern float rod_bend;           // bend of the rod tip, 0 straight
extern int16_t fight_drag;       // the reel's drag, 1..10
extern float line_factor;        // weight multiplier of the snap test: 2.5 the frame after land
extern float reel_start_line_out;
extern float fish_target_x, fish_target_y;
extern float fish_direction_x, fish_direction_y;  // |dx| + |dy| = 1

// The fight's figures as they are used: a first figure (drams per unit of strength)
// that is negative counts as 1 and is written back; the fourth (reeling resistance)
// is lowered to 100 in the record, a negative one counts as 0; a negative fifth
// (tiring time) counts as 0.
int landing_strength_figure(SpeciesRecord* species);
// Strength ratio s = weight / first figure: 0.05 when not positive, at most 20.
float landing_strength_ratio(SpeciesRecord* species, int32_t weight);
// The drag a fight starts with: half the line strength, 1..10.
int landing_start_drag(int line_strength);
// The frames after which the fish tires: T = fifth figure x 3 x s; when the figure is
// below T, a draw from the figure to T (truncated) plus a fifth of T; then three times.
float landing_tire_frames(SpeciesRecord* species, float strength);
// The fish's swimming speed: second figure x 0.2 x s + 1, taken positive.
float landing_swim_speed(SpeciesRecord* species, float strength);
// The fish's move this frame toward its target at the speed: each axis a draw between
// 0 and its share of the speed; a third of it once the fish is tired (fight_frames at
// or past fight_tire_frames).
void landing_fish_step(float speed, float* dx, float* dy);

// The fish branch of one reeling step: the line taken in. A slack line comes in 1.0
// a step, a tired fish 0.8, a fresh one by its reeling resistance, its weight against
// the first figure and the tension.
float landing_fish_reel_step(SpeciesRecord* species, int32_t weight);

// The fish is in the landing net's reach (less than 70 pixels across from landing_x,
// below landing_y - 5) or nearly all the line is in (below 16).
bool landing_fish_landed();

// What a key does in a fight, in the edition's form. The DOS program: the drag a step up
// with 72 (cursor up, also a capital H), down with 80 (cursor down, also a capital P).
// The Windows program: with a rod and reel the drag up with cursor right and down with
// cursor left; cursor up and down and P run their session commands (the reel's speed or
// a pole's sections, the pause); Esc cuts the line while it is tight.
enum FightKeyAction { FIGHT_KEY_NONE, FIGHT_DRAG_UP, FIGHT_DRAG_DOWN, FIGHT_KEY_COMMAND, FIGHT_CUT_LINE };
struct FightKey {
  FightKeyAction action = FIGHT_KEY_NONE;
  int16_t command = 0;  // FIGHT_KEY_COMMAND: the session command
};
FightKey landing_translate_key(KeyStroke key);

// Plays the fish: 1 landed, -1 line snapped, -2 fish got off.
int landing_play_fish(SpeciesRecord* species, int32_t weight);
// The effective tension for the snap test; may pay line out.
int16_t landing_line_out(float tension, int32_t weight);
bool landing_line_snap_test(float tension, int32_t weight);
bool landing_fish_off_test(int32_t weight);
// A new target for the fish from the tackle's position.
void landing_pick_target(float* out_x, float* out_y);
void landing_draw_tension(float tension, bool present);
void landing_draw_drag(bool present);
void landing_draw_reel_picture();
