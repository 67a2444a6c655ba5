// The not-yet-built parts the session calls, in building order. Each body says what
// fills it; see session_seams.h.
#include "session/session_seams.h"

#include "world/species.h"

// --- Session diagnostics file: session/session_diagnostics.cpp.

// --- Diagnostic screens: session/diagnostic_screens.cpp.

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
