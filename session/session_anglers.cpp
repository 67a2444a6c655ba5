/*
 * Copies the session's flags, elapsed seconds and network role into angler_session on each call;
 * outside a session the seconds read 0, and server is checked before client.
 */
#include "session/session_anglers.h"

#include "session/session_clock.h"
#include "session/session_network.h"
#include "session/session_state.h"
#include "world/angler_work.h"

void session_tell_anglers() {
  const SessionState& s = session_state;
  angler_session.in_session = s.in_session;
  angler_session.status_lines_on = s.status_lines_on;
  angler_session.seconds = s.in_session ? session_elapsed_seconds() : 0;
  angler_session.net_role = net_server() ? NET_ROLE_SERVER : net_client() ? NET_ROLE_CLIENT : NET_ROLE_NONE;
}
