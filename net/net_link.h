// Network match play as the front end sees it: the draw sheet's "Multi-player" and the
// flags its loop reads, and the calls that leave a game or wait for its start. The
// flags the session reads are in session/session_network.h.
#pragma once

#include <cstdint>

#include "session/session_network.h"

// Set by the network code when the pegs of the match change hands: the draw sheet's peg
// list draws itself again once and clears it.
extern uint8_t net_link_redraw;
// Set by the network code when this PC's part in a game changes; the draw sheet's loop
// clears it at every pass.
extern uint8_t net_role_changed;

// The draw sheet's "Multi-player": the network link's window. 1 after it closed, 0 when
// the player declined or the network did not open.
int net_open();

// Tells the game's clients that the server is closing it.
void net_send_server_closing();
// Tells the server that this client leaves its game.
void net_send_client_closing();
// A client's waiting page before its match: 1 when the match starts, 0 when the
// player gave up or the server left.
int net_client_wait_screen();
