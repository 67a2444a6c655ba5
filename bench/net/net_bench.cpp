// Speed of the network service the mouse poll runs: an idle net_poll (eight slots
// looked at, nothing arrived) and eight angling events from the server taken from the
// driver stand-in, checked and dispatched. NETDEBUG is off: no file is opened. Each is
// set against one full 640 by 480 16-bit frame copy timed in the same run (counter
// vs_copy); the aims are 0.25 and 2.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/frame_copy.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/ipx_driver.h"
#include "lib/dos/ipx_memory_wire.h"
#include "lib/game_settings.h"
#include "lib/ipx.h"
#include "lib/startup_options.h"
#include "net/net_join.h"
#include "net/net_receive.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "session/session_state.h"
#include "world/angler.h"
#include "world/angling_event.h"

namespace {

constexpr uint16_t kSocket = 34460;
dos::IpxMemoryWire* g_wire = nullptr;
std::vector<uint8_t> g_event;

// A client in its session, the server at 127.0.0.2, a computer angler on peg 3.
void set_up() {
  static bool up = false;
  if (up) return;
  up = true;
  host::Options o;
  o.headless = true;
  o.game_dir = QUILL_GAME_DIR;
  host::install(host::make_headless_host(o));
  host::set_game_dir(QUILL_GAME_DIR);
  startup_options.net_debug_enabled = 0;
  auto wire = std::make_unique<dos::IpxMemoryWire>();
  g_wire = wire.get();
  g_wire->keep_sent = false;
  dos::ipx_driver_install(dos::IpxProfile{}, std::move(wire));
  ipx_open_socket(0, kSocket);
  ipx_init();
  net_start_network();
  net_game_id = NET_GAME_ID;
  dos::ipx_node_of(0x7F000002, 5000, net_peers.server_node);
  net_peers.have_server = true;
  game_settings.match_kind = MATCH_SINGLE;
  PegAnglerState* c = angler_new(nullptr);
  c->peg = 3;
  game_settings.competitor_lists[MATCH_SINGLE] = c;
  session_state.in_session = 1;
  session_state.status_lines_on = 0;
  uint8_t p[256] = {};
  NetHeader h{};
  h.delivery = DELIVER_GAME_CLIENTS;
  h.game_id = NET_GAME_ID;
  std::memcpy(h.sender, net_peers.server_node, 6);
  h.type = NET_ANGLING_EVENT;
  std::memcpy(p, &h, sizeof h);
  NetAnglingEvent e{};
  e.kind = EVENT_CASTING;
  e.peg = 3;
  std::memcpy(p + kNetPayload, &e, sizeof e);
  g_event = dos::ipx_datagram_of(p, kSocket);
}

template <typename Step>
void measure(benchmark::State& state, Step step) {
  timed_against_copy(state, step, 500);
}

void BM_NetPollIdle(benchmark::State& state) {
  set_up();
  measure(state, [] {
    dos::ipx_driver_pump();
    net_poll();
  });
}
BENCHMARK(BM_NetPollIdle);

void BM_EightAnglingEvents(benchmark::State& state) {
  set_up();
  const uint64_t before = net_counts.dispatched;
  measure(state, [] {
    for (int i = 0; i < 8; ++i) g_wire->inbox.push_back({g_event, 0x7F000002, 5000});
    dos::ipx_driver_pump();
    net_poll();
  });
  if (net_counts.dispatched - before != 8 * uint64_t(state.iterations())) state.SkipWithError("not all dispatched");
}
BENCHMARK(BM_EightAnglingEvents);

}  // namespace
BENCHMARK_MAIN();
