// The calls the fishing session makes into parts of the game that are not built yet.
//
// Each is a no-op (or the neutral answer) in session_seams.cpp, where a comment says
// what fills it; the work that builds the part replaces the body there (or moves the
// function to its own file and deletes it here), keeping the name and signature. They
// stand in the order the game is built: the diagnostics file, diagnostic
// screens, and the Windows program's own session steps.
#pragma once

#include <cstdint>

#include "lib/image.h"
#include "lib/screen.h"
#include "session/session_network.h"

struct SpeciesRecord;

// --- Session diagnostics file ------------------------------------------------------
void session_write_diagnostics();

// --- Ambient sounds and scene effects: built (session/scene_ambient.h,
// session/scene_effects.h; the weather step reaches the effects through
// weather_effect_hooks). Included here for the session's code that calls them.
#include "session/scene_ambient.h"
#include "session/scene_effects.h"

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
// The peg's constant sound (peg keys csound, csoundv) while "Constant sounds" is on.
void winadd_start_constant_sound();
void winadd_stop_constant_sound();
// The depth gauge of the control panel.
void winadd_update_depth_gauge();
// A click places a pole's rig at the pole tip.
void pole_place_rig();
