// A client's side of joining and playing a match: the peg request, the fetches of
// every peg's angler and status, the server's time, and the wait for the start.
#pragma once

// 1 accepted (the match information applied, every peg fetched), else 0.
int net_request_peg();
void net_fetch_all_pegs();
void net_fetch_peg_status();
// Seconds the server's session has run, -1 without an answer or when it is not fishing.
int net_request_time_gone();
// Waits for a click strictly inside the page's button, shown pressed.
void net_wait_page_button(int x1, int y1, int x2, int y2);
// The link window's parts (net_link.cpp).
void net_draw_link_window();
void net_draw_role();
void net_link_loop();
int net_setup_server();
int net_join();
// Network play on once the socket is open and the driver found: the node table, the
// send block and the receive blocks posted. Off outside a game: the socket closed and
// the blocks freed.
void net_start_network();
void net_stop_network();
