/*
 * Connects the session and angler layers to the network code by filling their hook tables with
 * this layer's senders and fetchers. It also supplies the check the session uses to learn whether
 * every seated network player has fetched the peg statuses.
 */
#include "net/net_hooks.h"

#include "net/net_join.h"
#include "net/net_send.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "world/angler.h"
#include "world/angling_event.h"
#include "lib/game_settings.h"

NetScreenHooks net_screen_hooks;

namespace {

// Every network player seated on this server has fetched the last peg's status.
bool statuses_served() {
  // Only human competitors on pegs 1..99 count, so computer anglers and out-of-range pegs never
  // hold this up. An empty competitor list gives true.
  for (const PegAnglerState* c = game_settings.competitor_lists[settings_checked_match_kind()]; c; c = c->next)
    if (c->human && c->peg >= 1 && c->peg <= 99 && !net_peers.statuses_fetched[c->peg]) return false;
  return true;
}

}  // namespace

void net_install_hooks() {
  SessionNetHooks& h = session_net_hooks;
  h.request_time_gone = net_request_time_gone;
  h.fetch_peg_status = net_fetch_peg_status;
  h.send_match_start = net_send_match_start;
  h.send_weather = net_send_weather;
  h.send_client_finished = net_send_client_finished;
  h.send_match_end = net_send_match_end;
  h.send_all_finished = net_send_all_finished;
  h.send_server_closing = net_send_server_closing;
  h.send_client_closing = net_send_client_closing;
  h.send_angling_event = net_send_angling_event;
  h.statuses_served = statuses_served;
  // The angler code reports events through its own hook, so it is set here along with the
  // session's table.
  angler_event_hook = net_send_angling_event;
}
