// The not-yet-built parts the session calls, in building order. Each body says what
// fills it; see session_seams.h.
#include "session/session_seams.h"

#include "world/species.h"

// --- Session diagnostics file: filled by the diagnostics (session.dat).
void session_write_diagnostics() {}

// --- Diagnostic screens: filled by the developer screens.
void diag_show_average_catch() {}
void diag_show_baits() {}
void diag_show_depths() {}
void diag_show_months() {}
void diag_show_times() {}
void diag_show_weather() {}
void diag_show_features() {}

// --- The Windows program's session steps: filled by the Windows additions (rods and
// reels, poles, the introduction, the depth gauge, the constant sound). What is built
// of them is reached through session/windows_session_hooks.h.
void intro_show_first_time() {}
void rod_load_record() {}
void reel_load_record() {}
void winadd_start_constant_sound() {}
void winadd_stop_constant_sound() {}
void winadd_update_depth_gauge() {}
void pole_place_rig() {}
