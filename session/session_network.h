// The session's part in a network match: who runs the match, the pages and waits at
// its end, and leaving the network game afterwards.
#pragma once

// Network play is on and this PC belongs to a game: as its server or as a client.
bool net_server();
bool net_client();

// A client whose match the server ended: the "match ended" page, the finished
// message, then polling (which services the network) until all have finished or Esc.
void session_client_wait_all_finished();
// The server's end: the page "gsn/netmsend.gsn" while it waits for the clients.
void session_server_end_of_match();
// The server's wait for the clients at the end of a network match.
void session_wait_network_result();
// After a network match: leaves the network game.
void session_send_network_result();
