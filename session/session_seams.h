// The calls the fishing session makes into parts of the game that are not built yet.
//
// Each is a no-op (or the neutral answer) in session_seams.cpp, where a comment says
// what fills it; the work that builds the part replaces the body there (or moves the
// function to its own file and deletes it here), keeping the name and signature. They
// stand in the order the game is built: session keys, casting, groundbait, bites,
// landing, the control panel, the diagnostics file, ledger indicators, rod-tip and lure
// bites, ambient sounds and fish pictures, scene effects, the record book, network
// play, diagnostic screens, and the Windows program's own session steps.
#pragma once

#include <cstdint>

#include "lib/image.h"
#include "lib/screen.h"
#include "session/session_network.h"

struct SpeciesRecord;

// --- Groundbait --------------------------------------------------------------------
// Cancels a pending catapult landing or a growing ring and erases the ring.
void groundbait_clear_marker();
// One step of the catapult ball's landing (run from the weather-effects step).
int groundbait_land();
// The catapult: aim, fire and the ball's flight.
void groundbait_fire_catapult();

// --- Bites of the ledger, rod-tip and lure sequences -----------------------------
// Each plays a whole bite of its style: 1 hooked, 0 struck and not hooked, -1 no
// strike and not hooked (the strike goes through strike_resolve).
int indicator_run_bite(SpeciesRecord* species, int32_t weight, bool retrieving);
int tip_run_bite(SpeciesRecord* species, int32_t weight, bool retrieving);
int lure_run_bite(SpeciesRecord* species, int32_t weight, bool retrieving);
// Whether the fishing style's bite sequence is built: float only for now.
bool session_style_has_bites(int style);

// --- Session diagnostics file ------------------------------------------------------
void session_write_diagnostics();

// --- Ledgers and bite indicators ---------------------------------------------------
void indicator_load_graphics(int kind);
void indicator_free_graphics(int kind);
// Draws the indicator box and frame on the back buffer and presents rows 438..479.
void indicator_draw(int kind, int frame);
// One frame of the indicator between bites; 1 when it changed.
int indicator_update();
// One frame of the ledger rolling with the flow; 1 when the rig moved.
int ledger_flow_step();
// A landed indicator rig's entry point on the water.
void indicator_draw_entry_point(float x, float y);
// The indicator rig flying out in a cast, on the screen; mode 0 puts the scene back.
void ledger_draw_in_flight(float x, float y, int mode);

// --- Rod-tip, fly and spinning bites -------------------------------------------------
// One frame of the spinning lure's depth; returns 1.
int tackle_update_lure_depth(bool retrieving);

// --- Ambient sounds -----------------------------------------------------------------
int scene_load_ambient(int venue, int peg);
// One chance of an ambient sound: the voice, or 0.
int scene_play_ambient();
void scene_stop_ambient();

// --- Scene effects (the weather step reaches them through weather_effect_hooks) ----
void scene_apply_snow_cover(ImageRecord* picture);
void scene_start_rings(int n);
void scene_start_streaks(int n);
void scene_redraw_rings();
void scene_redraw_streaks(int rain_flag);
void scene_step_rings();
void scene_step_streaks(int top_flag, int rain_flag);

// --- Tackle box ----------------------------------------------------------------------
// The tackle selection screen (the tackle change runs it; the selection stays as it is
// until it is built).
void tacklebox_show();

// --- Diagnostic screens --------------------------------------------------------------
void diag_show_average_catch();
void diag_show_baits();
void diag_show_depths();
void diag_show_months();
void diag_show_times();
void diag_show_weather();
void diag_show_features();

// --- The Windows program's session steps ---------------------------------------------
// The first-time introduction, shown once.
void intro_show_first_time();
// Read the chosen rod's and reel's keys into the current rod and reel records.
void rod_load_record();
void reel_load_record();
// The session's mouse divisor from the control settings (set), and back to 1.0 (reset).
void winadd_set_session_mouse_divisor();
void winadd_reset_mouse_divisor();
// The peg's constant sound (peg keys csound, csoundv) while "Constant sounds" is on.
void winadd_start_constant_sound();
void winadd_stop_constant_sound();
// The depth gauge of the control panel.
void winadd_update_depth_gauge();
// A click places a pole's rig at the pole tip.
void pole_place_rig();
// The "Fishing sounds" switch of the sound settings (on until they are built).
bool winadd_fishing_sounds_on();
