// Network match play as the front end and the session see it: whether it is on, this
// PC's part in a game, and the calls that leave a game or wait for its start.
//
// The network link and its packets are not built yet: the flags stay 0 and the calls
// do nothing (the waiting page answers that the match starts), so every screen that
// reads them takes its single-player road. The link fills them in, keeping the names.
#pragma once

#include <cstdint>

extern uint8_t net_active_flag;     // network play is on
extern uint8_t net_server_flag;     // this PC is the server
extern uint32_t net_game_id;        // 0: in no game
extern uint8_t net_match_started;   // the server has started the match
// Set by the network code when the pegs of the match change hands: the draw sheet's peg
// list draws itself again once and clears it.
extern uint8_t net_link_redraw;
// Set by the network code when this PC's part in a game changes; the draw sheet's loop
// clears it at every pass.
extern uint8_t net_role_changed;

// The draw sheet's "Multi-player": the network link's screens. 0 when nothing was set up.
int net_open();

// Tells the game's clients that the server is closing it.
void net_send_server_closing();
// Tells the server that this client leaves its game.
void net_send_client_closing();
// A client's waiting page before its match: 1 when the match starts, 0 when the
// player gave up or the server left.
int net_client_wait_screen();
// Closes the IPX socket numbered `socket`.
void ipx_close_socket(uint16_t socket);
