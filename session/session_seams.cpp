// The not-yet-built parts the session calls, in building order. Each body says what
// fills it; see session_seams.h.
#include "session/session_seams.h"

#include "world/species.h"

// --- Session diagnostics file: session/session_diagnostics.cpp.

// --- Diagnostic screens: session/diagnostic_screens.cpp.

// --- The Windows program's session steps (rods and reels, poles, the introduction, the
// depth gauge, the constant sound) are reached through session/windows_session_hooks.h.
