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

// The Windows program's session steps are in session/windows_session_hooks.h.
