/*
 * Plays out a hooked fish one frame at a time. landing_play_fish derives the fish's strength
 * ratio, tiring time and speed from its species figures, then loops. On each pass the fish steps
 * toward a randomly picked target. Whenever it gets farther away than the line out, the tension is
 * taken from that stretch, the snap and fish-off tests run, and the tackle is pulled back to the
 * line's length. The angler reels with the left button and moves the drag with keys, and end_fight
 * restores the screen whatever the outcome. The fight state sits in globals that the reeling and
 * gauge code share.
 */
#include "session/landing_fight.h"

#include <algorithm>
#include <cmath>

#include "lib/game_settings.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/keyboard.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/landing_reel.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_keys.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/strike.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"
#include "session/windows_session_hooks.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather_effects.h"

float fight_frames = 0.0f;
float fight_tire_frames = 0.0f;
float line_tension = 0.0f;
float rod_bend = 0.0f;
int16_t fight_drag = 1;
float line_factor = 1.0f;
float reel_start_line_out = 0.0f;
float fish_target_x = 0.0f, fish_target_y = 0.0f;
float fish_direction_x = 0.0f, fish_direction_y = 0.0f;

namespace {

constexpr uint16_t kWhite = 0x7FFF;
constexpr const char* kNetPicture = "graphics/lnet.pcx";
constexpr const char* kReelPicture = "graphics/reelfsh.pcx";
constexpr const char* kGlasses = "graphics/glasses.pcx";

int clamp_int(long v, int lo, int hi) { return int(std::clamp<long>(v, lo, hi)); }

// The peg's landing point, read again at the start of each fight; a value off the
// screen (or not a number) is kept to it.
void read_landing_point() {
  const int k = settings_checked_match_kind();
  const int venue = game_settings.match_venue[k], peg = game_settings.match_peg[k];
  // Missing keys fall back to 320 and 454, and the values are then kept on the 640x480 screen.
  landing_x = int16_t(clamp_int(ini_to_int(venue_get_peg_key(peg, venue, "Landx", "320").c_str()), 0, 639));
  landing_y = int16_t(clamp_int(ini_to_int(venue_get_peg_key(peg, venue, "Landy", "454").c_str()), 0, 479));
}

void draw_landing_net() {
  img_draw(landing_x - 55, landing_y - 17, IMG_SKIP_TRANSPARENT, kNetPicture, DRAW_BACK);
  // The net's rows down to the screen bottom are marked so that the next present shows them.
  session_mark_rows(float(landing_y - 17), 479.0f);
}

// Puts the scene back under the landing net: (landing_x - 55, landing_y - 17) to
// (landing_x + 55, 479), clipped to the screen.
void restore_net_area() {
  const uint16_t* scene = scene_pixels();
  const int x0 = std::max(0, landing_x - 55), x1 = std::min(639, landing_x + 55);
  const int y0 = std::max(0, landing_y - 17);
  if (!scene || x0 > x1) return;
  // Copies each row from the scene's 640-wide pixels onto the back buffer, wiping the net drawn
  // there.
  for (int y = y0; y <= 479; ++y) screen_put_row(x0, y, x1 - x0 + 1, &scene[y * 640 + x0], false, 0, DRAW_BACK);
}

void aim_at_new_target() {
  const SessionState& s = session_state;
  landing_pick_target(&fish_target_x, &fish_target_y);
  gfx_direction_unit(&fish_direction_x, &fish_direction_y, fish_target_x, fish_target_y, s.tackle_x, s.tackle_y);
}

// The tackle on the straight line from the reel point through it, at line_out from
// the reel point (in water units).
void hold_tackle_at_line_out() {
  SessionState& s = session_state;
  float ax, ay, tx, ty;
  water_from_screen(s.line_anchor_x, s.line_anchor_y, &ax, &ay);
  water_from_screen(s.tackle_x, s.tackle_y, &tx, &ty);
  const float d = tackle_point_distance(ax, ay, tx, ty);
  if (!(d > 0.0f)) return;
  // Scales the anchor-to-tackle vector to line_out. With the anchor at (0,0), the tackle at
  // (30,40), d = 50 and line_out 40, k is 0.8 and the tackle moves to (24,32).
  const float k = s.line_out / d;
  screen_from_water(ax + (tx - ax) * k, ay + (ty - ay) * k, &s.tackle_x, &s.tackle_y);
}

constexpr const char* kDragMoveSound = "sounds/dragmove.wav";

// The drag a step up or down, kept to 1..10, with its tick and gauge.
void step_drag(int change, int windows_volume) {
  const int drag = fight_drag + change;
  if (drag < 1 || drag > 10) return;
  fight_drag = int16_t(drag);
  session_play_effect(kDragMoveSound, windows_volume);
  landing_draw_drag(true);
}

FightKey windows_fight_key(KeyStroke key) {
  if (key.extended && (key.code == kVkRight || key.code == kVkLeft)) {
    // The drag arrows only work with a rod and reel; otherwise they do nothing.
    if (!winadd_rod_and_reel()) return {};
    return {key.code == kVkRight ? FIGHT_DRAG_UP : FIGHT_DRAG_DOWN};
  }
  if (!key.extended && key.code == 27) return session_state.slack_ratio < 1.1f ? FightKey{FIGHT_CUT_LINE} : FightKey{};
  const int16_t command = session_translate_windows_key(key);
  if (command == CMD_SPEED_UP || command == CMD_SPEED_DOWN || command == CMD_PAUSE) return {FIGHT_KEY_COMMAND, command};
  return {};
}

// The keys waiting in a fight, each acted on; true when the line was cut.
bool fight_keys() {
  const bool windows = lib::windows_edition();
  // Every waiting key is handled this frame. A cut returns at once and leaves any later keys
  // queued.
  while (kbd_key_waiting()) {
    const FightKey key = landing_translate_key(kbd_read_stroke());
    switch (key.action) {
      case FIGHT_DRAG_UP: step_drag(1, windows ? 70 : 0); break;
      case FIGHT_DRAG_DOWN: step_drag(-1, windows ? 50 : 0); break;
      case FIGHT_KEY_COMMAND: session_do_command(key.command); break;
      case FIGHT_CUT_LINE: return true;
      default: break;
    }
  }
  return false;
}

void present_dirty_rows() {
  if (!session_state.rows_dirty) return;
  const int top = std::max<int>(dirty_row_min, 0), bottom = std::min<int>(dirty_row_max, 479);
  if (top > bottom) return;
  screen_present_rows(top, bottom);
  session_redraw_weather_effect();
}

// Every end of the fight: the tackle out, the line and rig off the scene, the net's
// area as it was, the rod and glasses back, the whole screen shown.
void end_fight() {
  SessionState& s = session_state;
  // The line and rig are erased before the net area is copied back from the scene and the rod is
  // redrawn on top; only then is the whole screen presented once.
  s.tackle_in_water = 0;
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_erase_rig(DRAW_BACK);
  restore_net_area();
  tackle_follow_mouse(rod_bend, 1);
  if (s.status_lines_on) img_draw(2, 2, 0, kGlasses, DRAW_BACK);
  s.reel_icon_shown = 0;
  screen_present();
  fish_on = 0;
}

}  // namespace

int landing_strength_figure(SpeciesRecord* species) {
  if (!species) return 1;
  // A negative figure is corrected in the record itself. Zero counts as 1 without being written
  // back, so the ratio never divides by zero.
  if (species->FIGHT[0] < 0) species->FIGHT[0] = 1;
  return species->FIGHT[0] == 0 ? 1 : species->FIGHT[0];
}

float landing_strength_ratio(SpeciesRecord* species, int32_t weight) {
  float s = float(weight) / float(landing_strength_figure(species));
  // Weight 500 against a figure of 100 gives 5. Zero or a negative ratio becomes 0.05, and 5000
  // against 100 is capped from 50 to 20.
  if (!(s > 0.0f)) s = 0.05f;
  return std::min(s, 20.0f);
}

int landing_start_drag(int line_strength) { return std::clamp(line_strength / 2, 1, 10); }

float landing_tire_frames(SpeciesRecord* species, float strength) {
  const int tiring = species ? std::max<int16_t>(species->FIGHT[4], 0) : 0;
  float tire = float(tiring) * 3.0f * strength;
  // With tiring 10 at s = 2, T = 60 is above 10, so a draw from 10..60 (say 35) plus 12 gives 47,
  // which makes 141 frames. At s = 0.2, T = 6 is not above 10 and gives 18 frames. The cap keeps
  // the draw's upper bound within int range.
  if (float(tiring) < tire) tire = float(rnd_int(tiring, int(std::min(tire, 2.0e9f)))) + tire * 0.2f;
  return tire * 3.0f;
}

float landing_swim_speed(SpeciesRecord* species, float strength) {
  return std::fabs((species ? species->FIGHT[1] : 0) * 0.2f * strength + 1.0f);
}

void landing_fish_step(float speed, float* dx, float* dy) {
  *dx = rnd_toward(fish_direction_x * speed);
  *dy = rnd_toward(fish_direction_y * speed);
  if (fight_frames >= fight_tire_frames) {
    *dx /= 3.0f;
    *dy /= 3.0f;
  }
}

void landing_pick_target(float* out_x, float* out_y) {
  const SessionState& s = session_state;
  const int x = clamp_int(long(s.tackle_x), 0, 640), y = clamp_int(long(s.tackle_y), 0, 480);
  // Works from the tackle kept on the screen. In 15 draws of 100, x lies between the tackle and
  // the opposite edge; otherwise x falls in the 40-pixel strip at the tackle's own side. y falls
  // in the top 40 rows, except in 3 draws of 100, where it lies between the tackle and the bottom.
  if (rnd_int(1, 100) < 16) *out_x = float(x <= 320 ? rnd_int(x, 640) : rnd_int(0, x));
  else *out_x = float(x <= 320 ? rnd_int(0, 40) : rnd_int(600, 640));
  *out_y = float(rnd_int(1, 100) < 4 ? rnd_int(y, 480) : rnd_int(0, 40));
}

int16_t landing_line_out(float t, int32_t w) {
  if (fight_drag >= 10) return 0;
  const int64_t wd = std::max<int64_t>(0, int64_t(w) + rnd_int(0, 100) - rnd_int(0, 100));
  // The drag holds when six times the drag reaches the tension, or when the drag reaches the
  // jittered weight / 256. The tension is then returned truncated.
  if (fight_drag * 6 >= t || fight_drag >= wd / 256) return int16_t(std::clamp(t, -32768.0f, 32767.0f));
  // Otherwise the reel gives line and line_out grows. Drag 3 against tension 50 and weight 2560
  // adds (50 - 3) × 0.2 + 1 = 10.4 and returns 0, because 50 is not above 90.
  session_state.line_out += (t - float(fight_drag)) * 0.2f + 1.0f;
  session_play_effect("drag");
  if (t > 90.0f) return int16_t(fight_drag * 8 + rnd_int(0, int(t * 0.1f)));
  return 0;
}

bool landing_line_snap_test(float t, int32_t w) {
  // Calling this can pay line out through landing_line_out.
  const float e = float(landing_line_out(t, w)) * 0.1f;
  const int strength = tackle_selection.line_strength;
  if (strength == 10) return false;
  const int64_t wd = std::max<int64_t>(0, int64_t(w) + rnd_int(0, 100) - rnd_int(0, 100));
  // Tension 40 with drag 8 comes back whole (48 ≥ 40), so e = 4. Line strength 2 against a weight
  // near 5000 (wd / 256 about 19) then snaps when a draw from 0..130 is under 20, which is 20
  // chances in 131.
  if (float(strength) >= e || strength >= wd / 256) return false;
  return float(rnd_int(0, 130)) < (e - float(strength)) * 10.0f;
}

bool landing_fish_off_test(int32_t w) {
  const int d = int(tackle_selection.hook_size) - strike_ideal_hook(strike_fish_band(w));
  if (d == 0) return false;
  // d is the hook's size minus the ideal size for the fish's band. A hook 2 too big has 4 chances
  // in 101, then 6 in 5001; a hook 2 too small has 4 in 101, then 2 in 5001.
  if (rnd_int(0, 100) >= 2 * std::abs(d)) return false;
  return rnd_int(0, 5000) < (d > 0 ? 3 * d : -d);
}

float landing_fish_reel_step(SpeciesRecord* species, int32_t w) {
  const SessionState& s = session_state;
  if (s.slack_ratio > 1.1f) return 1.0f;
  if (fight_frames >= fight_tire_frames) return 0.8f;
  if (species && species->FIGHT[3] > 100) species->FIGHT[3] = 100;
  const float resistance = species ? float(std::max<int16_t>(species->FIGHT[3], 0)) : 0.0f;
  const float x = std::min(float(w) / float(landing_strength_figure(species)), 10.0f);
  // With resistance 50, a weight five times the figure and tension 40, the step is 50 × 5 × 0.001
  // × 0.4 × 0.5 + 0.05 = 0.1 of line.
  return (resistance * x * 0.001f * line_tension * 0.01f) * 0.5f + 0.05f;
}

void landing_draw_tension(float t, bool present) {
  if (!session_state.status_lines_on) return;
  gfx_fill_rect(11, 10, 48, 19, kWhite, DRAW_BACK);
  // The bar fills 37 pixels at tension 100; at tension 50 it ends at int(29.5) = 29.
  if (t > 1.0f) gfx_fill_rect(11, 11, int(std::min(t, 100.0f) * 0.01f * 37.0f + 11.0f), 18, 0x6000, DRAW_BACK);
  if (present) screen_present_rows(11, 18);
}

void landing_draw_drag(bool present) {
  if (!session_state.status_lines_on) return;
  gfx_fill_rect(11, 40, 48, 49, kWhite, DRAW_BACK);
  // The knob moves 3.7 pixels right per drag step: drag 1 sits at columns 11..15 and drag 10 at
  // 44..48.
  const float x = float(std::clamp<int>(fight_drag, 1, 10) - 1) * 0.1f * 37.0f;
  gfx_draw_button_face(int(x + 11.0f), 41, int(x + 15.0f), 48, 0x200, 0x6318, 0, DRAW_BACK);
  if (present) screen_present_rows(39, 49);
}

void landing_draw_reel_picture() {
  if (!session_state.status_lines_on) return;
  img_draw(2, 2, IMG_SKIP_TRANSPARENT, kReelPicture, DRAW_BACK);
  gfx_draw_rect(10, 9, 49, 20, 0, DRAW_BACK);
  gfx_draw_rect(10, 39, 49, 50, 0, DRAW_BACK);
  gfx_fill_rect(11, 10, 48, 19, kWhite, DRAW_BACK);
  gfx_fill_rect(11, 40, 48, 49, kWhite, DRAW_BACK);
  screen_present_rows(2, 60);
}

bool landing_fish_landed() {
  const SessionState& s = session_state;
  const bool at_net = s.tackle_x > float(landing_x - 70) && s.tackle_x < float(landing_x + 70) &&
                      s.tackle_y > float(landing_y - 5);
  return at_net || s.line_out < 16.0f;
}

FightKey landing_translate_key(KeyStroke key) {
  if (lib::windows_edition()) return windows_fight_key(key);
  if (key.code == 72) return {FIGHT_DRAG_UP};
  if (key.code == 80) return {FIGHT_DRAG_DOWN};
  return {};
}

int landing_play_fish(SpeciesRecord* species, int32_t weight) {
  SessionState& s = session_state;
  read_landing_point();
  fight_drag = int16_t(landing_start_drag(tackle_selection.line_strength));
  fish_on = 1;
  rod_bend = 0.0f;
  line_tension = 0.0f;
  aim_at_new_target();
  const float strength = landing_strength_ratio(species, weight);
  fight_frames = 0.0f;
  fight_tire_frames = landing_tire_frames(species, strength);
  const float speed = landing_swim_speed(species, strength);
  const int shake_figure = species ? species->FIGHT[2] : 0;
  s.indicator_frame = 0;
  landing_draw_reel_picture();
  landing_draw_drag(true);
  line_factor = 1.0f;

  int outcome = 0;
  while (outcome == 0) {
    timer_countdown_start();
    fight_frames += 1.0f;
    session_reset_dirty_rows();
    draw_landing_net();
    // The distance before the fish moves; the tension comes from how far this frame's move
    // stretches past it.
    const float d0 = tackle_line_distance(s.line_anchor_x, s.line_anchor_y);
    mouse_poll();
    // The shake figure also picks new targets, with figure + 1 chances in 10001 each frame.
    if (rnd_int(0, 10000) <= shake_figure) aim_at_new_target();
    weather_step_effects(0);
    const float shake = float(shake_figure) * strength * 0.008333f + 1.0f;
    // Reeling needs the left button and more than 15 line out; the bale arm command runs first if
    // the arm is off.
    if (mouse_left_down && s.line_out > 15.0f) {
      if (s.bale_arm_on == 0) session_do_command(CMD_BALE_ARM);
      landing_reel_in(species, weight);
    }
    if (s.slack_ratio < 1.1f) {
      // The rod shakes with the fish's pull.
      const int a = int(std::clamp(shake, 0.0f, 1000.0f));
      const int x = std::clamp(int(mouse_x) + rnd_int(0, a) - rnd_int(0, a), 0, 639);
      mouse_set_position(x, std::max<int>(mouse_y, 0));
    }
    // The rod follows the pointer here without being drawn; it is drawn after the line further
    // down.
    tackle_follow_mouse(rod_bend, 0);

    const float old_x = s.tackle_x, old_y = s.tackle_y;
    float step_x = 0.0f, step_y = 0.0f;
    landing_fish_step(speed, &step_x, &step_y);
    s.tackle_x += step_x;
    s.tackle_y += step_y;
    const float d = tackle_line_distance(s.line_anchor_x, s.line_anchor_y);
    if (d > s.line_out) {
      // The pull is the distance gained this frame times the strength ratio: going from 100 to 103
      // at s = 5 gives 15.
      line_tension = std::clamp((d - d0) * strength, 0.0f, 100.0f);
      // A straight rod only bends in 40 draws of 100; tension 15 bends it to 1.75.
      if (rod_bend != 0.0f || rnd_int(1, 100) > 60) rod_bend = line_tension * 0.05f + 1.0f;
      landing_draw_tension(line_tension, true);
      if (!member_switch_on(NO_LINE_SNAPS)) {
        const int32_t pulled = int32_t(std::min(double(weight) * line_factor, 2147483647.0));
        if (landing_line_snap_test(line_tension, pulled)) {
          sfx_play("sounds/snap.wav");
          outcome = OUTCOME_SNAPPED;
          break;
        }
        if (landing_fish_off_test(weight)) {
          outcome = OUTCOME_FISH_OFF;
          break;
        }
      }
      line_factor = 1.0f;
      // The pointer is kept at row 50 or below while the line is tight.
      if (mouse_y < 50) mouse_set_position(mouse_x, 50);
      hold_tackle_at_line_out();
      s.slack_ratio = 1.0f;
    } else {
      s.slack_ratio = d > 0.0f ? s.line_out / d : 100.0f;
      if (s.slack_ratio > 1.1f) {
        rod_bend = 0.0f;
        landing_draw_tension(0.0f, true);
      }
    }
    s.tackle_x = std::clamp(s.tackle_x, 0.0f, 639.0f);
    s.tackle_y = std::clamp(s.tackle_y, 0.0f, 479.0f);
    if (tackle_cell_depth(s.tackle_x, s.tackle_y) == 0) {
      // The fish cannot swim onto land: back where it was, and the line takes a jolt.
      s.tackle_x = old_x;
      s.tackle_y = old_y;
      tackle_update_line();
      s.indicator_frame = 0;
      line_factor = 2.5f;
    }
    // The old line is erased before the new one is drawn, and the rod goes on top. The net rows
    // are marked because the line can cross them.
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    tackle_draw_line(LINE_DRAW, DRAW_BACK);
    tackle_follow_mouse(rod_bend, 1);
    session_mark_rows(float(landing_y - 17), 479.0f);
    // A landed fish leaves the loop before this frame's rows are presented; end_fight then
    // presents the whole screen.
    if (landing_fish_landed()) {
      outcome = OUTCOME_LANDED;
      break;
    }
    present_dirty_rows();
    session_check_time_up();
    session_run_other_anglers();
    if (s.status_lines_on) session_draw_clock();
    scene_play_ambient();
    weather_step_effects(0);
    if (fight_keys()) {
      outcome = OUTCOME_SNAPPED;  // the line cut
      break;
    }
    session_wait_tick();
  }
  end_fight();
  return outcome;
}
