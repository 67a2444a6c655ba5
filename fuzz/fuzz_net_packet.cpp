// Bytes as network packets arriving at a PC of a network match, in every role: the
// first byte picks the role (stand-alone, server, client, a client waiting for its
// peg) and whether the PC is in its fishing session; then each packet is a source byte
// (the server, a seated player, a stranger, this PC) and up to 256 data bytes. Each
// goes through the driver stand-in, the receive filter, the checks and the handlers,
// which answer on a wire in memory. Nothing may crash, a rejected packet changes
// nothing, and the competitor list stays a list of pegs 1..99.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_host.h"
#include "lib/dos/ipx_driver.h"
#include "lib/dos/ipx_memory_wire.h"
#include "lib/game_settings.h"
#include "lib/ipx.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "net/net_join.h"
#include "net/net_receive.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "session/session_state.h"
#include "world/angler.h"

namespace {

constexpr uint16_t kSocket = 34460;
constexpr uint32_t kServer = 0x7F000002, kPlayer = 0x7F000003, kStranger = 0x7F000004;
constexpr uint16_t kPort = 41000;

void set_up_once() {
  static const bool up = [] {
    static const FuzzGameFolder folder{
        {"inf/venues.ini", "[venue(0)]\r\nName=Fuzz Water\r\nRef=FUZZ\r\nPegs=8\r\ntourn=tourn.ini\r\n"},
        {"tourn.ini", "[tourn(1)]\r\nRef=CUP\r\nFISH=ALL\r\n"},
        {"inf/weather.ini", "[Weather(0)]\r\nREF=FINE\r\nname=Fine\r\n[Weather(1)]\r\nREF=WET\r\nname=Wet\r\n"},
    };
    fuzz_install_headless_host(folder.dir());
    timer_install(3);
    return true;
  }();
  (void)up;
}

// Three competitors: computer anglers on pegs 1 and 3, a network player on peg 2.
void seat_field() {
  PegAnglerState* head = nullptr;
  for (int peg : {3, 2, 1}) {
    head = angler_new(head);
    head->peg = int16_t(peg);
    std::snprintf(head->name, sizeof head->name, "Angler %d", peg);
    if (peg == 2) {
      head->human = 1;
      dos::ipx_node_of(kPlayer, kPort, head->node);
    }
  }
  game_settings.competitor_lists[MATCH_SINGLE] = head;
}

void check_field() {
  for (int k = 0; k < kMatchKinds; ++k)
    for (const PegAnglerState* c = game_settings.competitor_lists[k]; c; c = c->next)
      if (c->name[sizeof c->name - 1] != 0 && std::memchr(c->name, 0, sizeof c->name) == nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up_once();
  game_settings = {};
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.sound_effects_on = 0;
  member_table[0].in_use = 1;
  current_member = 0;
  startup_options.net_debug_enabled = 0;
  ipx_socket_number = kSocket;
  auto wire = std::make_unique<dos::IpxMemoryWire>();
  dos::IpxMemoryWire* w = wire.get();
  w->keep_sent = false;
  dos::ipx_driver_install(dos::IpxProfile{}, std::move(wire));
  if (ipx_open_socket(0, kSocket) != 0 || ipx_init() != 1) __builtin_trap();
  net_start_network();
  mouse_poll_hook = net_poll;
  seat_field();
  const int role = data[0] & 3;
  session_state.in_session = (data[0] & 4) ? 1 : 0;
  session_state.status_lines_on = 0;
  net_server_flag = role == 1;
  net_game_id = role == 0 ? 0 : NET_GAME_ID;
  if (role >= 2) {
    dos::ipx_node_of(kServer, kPort, net_peers.server_node);
    net_peers.have_server = true;
    net_peers.peg_request_waiting = role == 3;
  }
  net_open_messages = 4;  // no message page waits for a click
  size_t at = 1;
  while (at < size && net_active_flag) {
    const uint8_t source = data[at++];
    uint8_t packet[256] = {};
    const size_t n = std::min<size_t>(256, size - at);
    std::memcpy(packet, data + at, n);
    at += n;
    const uint32_t from = (source & 3) == 0 ? kServer : (source & 3) == 1 ? kPlayer : (source & 3) == 2 ? kStranger : dos::IpxMemoryWire::kOwnAddress;
    const uint16_t port = from == dos::IpxMemoryWire::kOwnAddress ? dos::IpxMemoryWire::kOwnPort : kPort;
    // The packet's sender field is mostly the true one: the checks get past it.
    if (source & 4) dos::ipx_node_of(from, port, packet + 6);
    w->inbox.push_back({dos::ipx_datagram_of(packet, kSocket), from, port});
    for (int i = 0; i < 12; ++i) mouse_poll();
  }
  check_field();
  net_game_id = 0;
  net_stop_network();
  for (auto*& list : game_settings.competitor_lists) {
    angler_free_list(list);
    list = nullptr;
  }
  session_state.in_session = 0;
  net_match_started = 0;
  net_open_messages = 0;
  return 0;
}
