// What the computer anglers of a match are told of the session that runs them.
#pragma once

// Fills angler_session from the session: in session, status lines, the whole game
// seconds since the start (read once here) and the network role. The session's pass
// and its wait loops call it before the anglers' ticks (session_run_other_anglers).
void session_tell_anglers();
