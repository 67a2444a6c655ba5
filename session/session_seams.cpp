// The not-yet-built parts the session calls, in building order. Each body says what
// fills it; see session_seams.h.
#include "session/session_seams.h"

#include "world/species.h"

// --- Session diagnostics file: session/session_diagnostics.cpp.

// --- Network play: filled by the network packets and link (the flags and the leaving
// calls are in net/net_link.cpp).
int net_request_time_gone() { return -1; }
void net_fetch_all_pegs() {}
void net_send_match_start() {}
void net_send_weather(int) {}
void net_send_client_finished() {}
void net_send_match_end() {}
void net_send_all_finished() {}
void net_send_casting() {}
void net_send_changing_tactics() {}

// --- Diagnostic screens: session/diagnostic_screens.cpp.

// --- The Windows program's session steps (rods and reels, poles, the introduction, the
// depth gauge, the constant sound) are reached through session/windows_session_hooks.h.
