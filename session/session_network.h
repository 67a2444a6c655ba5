// The session's part in a network match: the flags it reads, who runs the match, the
// pages and waits at its end, and leaving the network game afterwards.
//
// The network layer sits above the session: the session reaches its senders and its
// waits only through `session_net_hooks`, which the program's entry fills (run_menu);
// while an entry is null the call does nothing (or answers "no server").
#pragma once

#include <cstdint>

struct AnglingEvent;
struct SpeciesRecord;

extern uint8_t net_active_flag;     // network play is on
extern uint8_t net_server_flag;     // this PC is the server
extern uint32_t net_game_id;        // 0: in no game
extern uint8_t net_match_started;   // the server has started the match
// Set from the session loop's end until the tear-down has shown the results: a leave
// (S002, S003) is then only marked, the field stays for the results table.
extern uint8_t session_results_pending;

// The network layer's calls the session makes.
struct SessionNetHooks {
  int (*request_time_gone)() = nullptr;       // seconds the server's match has run, -1
  void (*fetch_peg_status)() = nullptr;       // a client's fetch of every peg after the match
  void (*send_match_start)() = nullptr;
  void (*send_weather)(int type) = nullptr;
  void (*send_client_finished)() = nullptr;
  void (*send_match_end)() = nullptr;
  void (*send_all_finished)() = nullptr;
  void (*send_server_closing)() = nullptr;
  void (*send_client_closing)() = nullptr;
  void (*send_angling_event)(int delivery_kind, const AnglingEvent& event) = nullptr;
  // The server's clients have each fetched every peg's status after the match.
  bool (*statuses_served)() = nullptr;
};
extern SessionNetHooks session_net_hooks;

// Network play is on and this PC belongs to a game: as its server or as a client.
bool net_server();
bool net_client();

// The hooks' calls, each doing nothing while its hook is null.
int session_net_request_time_gone();
void session_net_fetch_peg_status();
void session_net_send_match_start();
void session_net_send_weather(int type);
void session_net_send_client_finished();
void session_net_send_match_end();
void session_net_send_all_finished();
// The player's angling events: the cast, the tackle change (peg, new style, float
// depth, hook bait) and a landed fish (its species, weight and where it was landed).
void session_net_send_casting();
void session_net_send_changing_tactics();
void session_net_send_caught_fish(const SpeciesRecord* species, int32_t weight, float x, float y);

// A client whose match the server ended: the "match ended" page, the finished
// message, then polling (which services the network) until all have finished or Esc.
void session_client_wait_all_finished();
// The server's end: the page "gsn/netmsend.gsn" while it waits for the clients.
void session_server_end_of_match();
// The server's wait for the clients at the end of a network match.
void session_wait_network_result();
// After a network match: leaves the network game.
void session_send_network_result();
