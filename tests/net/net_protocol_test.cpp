// Network match play in-process on a fake wire: what each sender puts out, how the
// receive side filters and checks packets, the echo rule, the match information a
// client applies or refuses, the link's blocks, and what the driver stand-in drops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/ipx_driver.h"
#include "lib/dos/ipx_memory_wire.h"
#include "lib/dos/mouse_driver.h"
#include "lib/game_settings.h"
#include "lib/ipx.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/report.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "net/net_handlers.h"
#include "net/net_io.h"
#include "net/net_join.h"
#include "net/net_packet.h"
#include "net/net_receive.h"
#include "net/net_send.h"
#include "net/net_state.h"
#include "session/session_network.h"
#include "tests/graphics/display_fixture.h"
#include "tests/presession/free_lists.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"
#include "world/angler.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

// The address and port the peer's datagrams come from on the fake wire. peer_packet builds the
// header's sender node from the same pair that deliver gives as the datagram's source, so the two
// agree unless a test changes one of them.
constexpr uint32_t kPeerAddress = 0x7F000002;
constexpr uint16_t kPeerPort = 40001;
// The socket this PC opens. SetUp gives it to ipx_socket_number, and datagram_of addresses every
// datagram to it by default, so the driver keeps them; the driver test counts on datagrams of any
// other shape being dropped.
constexpr uint16_t kSocket = 34460;

using MemoryWire = dos::IpxMemoryWire;

// Borrowed view of the wire whose ownership SetUp moves into the driver. Tests read `sent` and
// push to `inbox` through it; TearDown clears it.
MemoryWire* g_wire = nullptr;

std::vector<uint8_t> datagram_of(const NetPacket& p, uint16_t socket = kSocket) {
  // Wraps the packet's bytes in a full datagram for `socket`, ready to push to the wire's inbox.
  return dos::ipx_datagram_of(p.data(), socket);
}

// A packet from the peer with its header filled.
NetPacket peer_packet(NetMessageType type, uint16_t delivery, uint32_t game_id, const uint8_t* destination = nullptr) {
  // Zero-filled, so the header fields not set below (length, reserved) and the whole payload start
  // as 0.
  NetPacket p{};
  NetHeader h{};
  h.delivery = delivery;
  h.game_id = game_id;
  // The sender node is built from the peer's address and port, which lets the receive side's
  // sender-node check pass when deliver uses the same pair as the source.
  dos::ipx_node_of(kPeerAddress, kPeerPort, h.sender);
  // With no destination given, the destination node stays all zero.
  if (destination) std::memcpy(h.destination, destination, 6);
  h.type = type;
  // The header sits at the start of the packet; tests write any payload after this with
  // net_put_payload or put_i16.
  std::memcpy(p.data(), &h, sizeof h);
  return p;
}

// Writes a 16-bit value at a byte offset by memcpy. It is used to put a peg number at kNetPayload
// in a request.
void put_i16(NetPacket& p, size_t at, int16_t v) { std::memcpy(p.data() + at, &v, sizeof v); }

// Two uppercase hex digits per byte, starting at `from`. It stops at the vector's end, so a short
// vector gives a shorter string rather than a read past it. Example: {0x5A, 0x00} gives "5A00".
// `b` holds the two digits and the terminator.
std::string hex(const std::vector<uint8_t>& bytes, size_t from, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = from; i < from + n && i < bytes.size(); ++i) {
    std::snprintf(b, sizeof b, "%02X", bytes[i]);
    s += b;
  }
  return s;
}

// The packet (the data bytes) of the last datagram sent.
std::vector<uint8_t> last_packet() {
  // Needs at least one datagram sent. The first 30 bytes of each datagram come before the packet;
  // the send test also takes the packet from byte 30.
  const auto& d = g_wire->sent.back();
  return std::vector<uint8_t>(d.begin() + 30, d.end());
}

// Runs the net code in-process. Each test gets one member, loaded species and baits, a headless
// screen and a fresh in-memory wire installed as the driver. The tests then play server, client or
// lone PC by setting the net globals directly.
class NetProtocol : public ::testing::Test {
 protected:
  // The game data is copied once for the whole suite into a scratch folder. SetUp points the host
  // at that folder before anything loads from it.
  static void SetUpTestSuite() {
    folder_ = new quill_test::ScratchFolder;
    for (const char* d : {"inf", "venues", "fish", "fonts", "cursors", "graphics", "gsn", "sounds"})
      std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / d, folder_->path() / d,
                            std::filesystem::copy_options::recursive);
    // ENVIRON.INF is a single file, so it is copied apart from the folders above.
    std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / "ENVIRON.INF", folder_->path() / "ENVIRON.INF");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // The net code, the settings and the member table are process globals, so each one the tests
  // touch is reset here. Without this, one test's server flag, game id or counts would carry into
  // the next.
  void SetUp() override {
    host::set_game_dir(folder_->path());
    report_quiet(true);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    timer_install(3);
    game_settings = {};
    game_settings.match_kind = MATCH_SINGLE;
    tackle_selection = {};
    member_table = {};
    // One member in use. The S008 payload test expects this name in its bytes.
    member_table[0].in_use = 1;
    member_set_name(member_table[0], "Ann Angler");
    current_member = 0;
    // Set before the driver is installed and the socket opened, so both use kSocket.
    ipx_socket_number = kSocket;
    species_catalogue = species_sort_by_name(species_load_all());
    bait_load_all();
    // The wire is made here and only a raw pointer is kept. The unique_ptr goes to the driver,
    // which owns it from then on.
    auto wire = std::make_unique<MemoryWire>();
    g_wire = wire.get();
    dos::ipx_driver_install(dos::IpxProfile{}, std::move(wire));
    // Counters start at zero, so each test's counts cover only its own sends and receives.
    net_counts = {};
  }
  void TearDown() override {
    // Leaves the game before stopping the network, then frees what the loads above took.
    net_game_id = 0;
    net_stop_network();
    free_competitor_lists();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    bait_unload();
    game_settings = {};
    member_table = {};
    timer_remove();
    graphics_test::take_down_game_screen();
    g_wire = nullptr;
  }

  // The socket open, the driver found, the blocks posted: network play on.
  void network_on() {
    // Opening the socket must return 0 and ipx_init 1 (driver found). Only then does
    // net_start_network post its blocks; the block test counts ten.
    ASSERT_EQ(ipx_open_socket(0, kSocket), 0);
    ASSERT_EQ(ipx_init(), 1);
    net_start_network();
    // From here on every mouse_poll runs net_poll, which is how settle drives the receive side.
    mouse_poll_hook = net_poll;
  }
  void be_server() {
    network_on();
    // A server: the server flag set and the game id given, as a PC that has served would have.
    net_server_flag = 1;
    net_game_id = NET_GAME_ID;
  }
  void be_client() {
    network_on();
    net_server_flag = 0;
    net_game_id = NET_GAME_ID;
    // The client's server is the peer. Packets sent from kPeerAddress and kPeerPort count as from
    // its server, and a stranger's fail that check.
    dos::ipx_node_of(kPeerAddress, kPeerPort, net_peers.server_node);
    net_peers.have_server = true;
  }
  // Lets the driver and the receive side take in what waits on the wire.
  void settle() {
    // Thirty polls, each running net_poll through the hook that network_on sets. The counts
    // checked after settle assume the queued datagrams are taken in within them.
    for (int i = 0; i < 30; ++i) mouse_poll();
  }
  void deliver(const NetPacket& p) {
    // Comes from the peer's address and port, matching the sender node that peer_packet wrote.
    g_wire->inbox.push_back({datagram_of(p), kPeerAddress, kPeerPort});
    settle();
  }

  // One folder for the whole suite; it is made and deleted by the static suite hooks.
  static quill_test::ScratchFolder* folder_;
};
quill_test::ScratchFolder* NetProtocol::folder_ = nullptr;

TEST_F(NetProtocol, EveryTypeGoesOutWithItsKindSizeAndDeclaredLength) {
  be_server();
  // A zero packet with the peer as sender. The reply senders (game id, peg info, time gone, peg
  // status) take it as the request they answer.
  uint8_t request[kNetPacketSize] = {};
  NetHeader h{};
  dos::ipx_node_of(kPeerAddress, kPeerPort, h.sender);
  std::memcpy(request, &h, sizeof h);
  const AnglingEvent cast{EVENT_CASTING, 1};
  NetPacket prepared{};
  // Match information for the peg allocation send, built from the current settings.
  net_build_match_info(prepared);
  struct Case {
    NetMessageType type;
    // A plain function pointer, so the lambdas below cannot capture. That is why the request, the
    // cast and the prepared packet come in as arguments, and why state is changed through globals.
    void (*send)(const uint8_t* request, const AnglingEvent& cast, const uint8_t* prepared);
  };
  const Case cases[] = {
      {NET_REQUEST_GAME_ID,
       [](const uint8_t*, const AnglingEvent&, const uint8_t*) {
         // Sent by a PC not yet in a game (a server would answer its own request).
         net_server_flag = 0;
         // Game id 0 and no server flag while sending. The server state is restored afterwards so
         // the later cases send as a server.
         net_game_id = 0;
         net_send_request_game_id(2);
         net_server_flag = 1;
         net_game_id = NET_GAME_ID;
       }},
      {NET_GAME_ID_REPLY, [](const uint8_t* r, const AnglingEvent&, const uint8_t*) { net_send_game_id(r); }},
      {NET_SERVER_CLOSING, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_server_closing(); }},
      {NET_CLIENT_CLOSING, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_client_closing(); }},
      {NET_REQUEST_SERVER, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_request_server(); }},
      {NET_REQUEST_PEG, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_request_peg(); }},
      {NET_PEG_ALLOCATION, [](const uint8_t*, const AnglingEvent&, const uint8_t* p) { net_send_peg_allocation(p); }},
      {NET_REQUEST_PEG_INFO, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_request_peg_info(3); }},
      {NET_PEG_INFO, [](const uint8_t* r, const AnglingEvent&, const uint8_t*) { net_send_peg_info(r); }},
      {NET_MESSAGE,
       [](const uint8_t*, const AnglingEvent&, const uint8_t*) { 
         // To another node: this PC would show its own message and wait for OK.
         const uint8_t other[6] = {1, 2, 3, 4, 5, 6};
         // Delivered to a node other than this one, so only the packet goes out, with no message
         // shown here.
         net_send_message("Hi", 1, DELIVER_NODE, other);
       }},
      {NET_REQUEST_TIME, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_request_time(); }},
      {NET_TIME_GONE, [](const uint8_t* r, const AnglingEvent&, const uint8_t*) { net_send_time_gone(r); }},
      {NET_ANGLING_EVENT, [](const uint8_t*, const AnglingEvent& e, const uint8_t*) { net_send_angling_event(6, e); }},
      {NET_MATCH_START, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_match_start(); }},
      {NET_REQUEST_PEG_STATUS, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_request_peg_status(3); }},
      {NET_PEG_STATUS, [](const uint8_t* r, const AnglingEvent&, const uint8_t*) { net_send_peg_status(r); }},
      {NET_MATCH_END, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_match_end(); }},
      {NET_END_ACK, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_end_ack(); }},
      {NET_CLIENT_FINISHED, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_client_finished(); }},
      {NET_ALL_FINISHED, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_all_finished(); }},
      {NET_WEATHER, [](const uint8_t*, const AnglingEvent&, const uint8_t*) { net_send_weather(1); }},
  };
  // One case per message type, so a type added to the table without a case here fails at once.
  ASSERT_EQ(std::size(cases), size_t(kNetTypes));
  for (const Case& c : cases) {
    // Cleared so that the size check below sees only this case's send.
    g_wire->sent.clear();
    c.send(request, cast, prepared.data());
    ASSERT_EQ(g_wire->sent.size(), 1u) << "S" << c.type;
    const auto& d = g_wire->sent.back();
    // Every type goes out as a datagram of the same full size; only the bytes up to the type's
    // size may be non-zero.
    ASSERT_EQ(d.size(), dos::kIpxDatagramSize);
    const std::vector<uint8_t> p(d.begin() + 30, d.end());
    const NetHeader out = net_header_of(p.data());
    // The header is packed: its fields are read into aligned values before a check
    // takes them by reference.
    const auto type = out.type;
    const auto delivery = out.delivery;
    const auto length = out.length;
    const auto reserved = out.reserved;
    const auto game_id = out.game_id;
    const NetTypeInfo& info = kNetTypeTable[c.type];
    EXPECT_EQ(type, c.type);
    if (info.delivery) {
      EXPECT_EQ(delivery, info.delivery) << "S" << c.type;
    }
    EXPECT_EQ(length, info.declared) << "S" << c.type;
    EXPECT_EQ(reserved, 0u);
    // Every type carries game id 2 except NET_REQUEST_SERVER, which carries 1. The game id request
    // is sent with net_game_id at 0 and still carries its argument, 2.
    EXPECT_EQ(game_id, c.type == NET_REQUEST_SERVER ? 1u : 2u) << "S" << c.type;
    EXPECT_TRUE(net_same_node(out.sender, net_own_node));
    // Bytes past the type's declared size are checked to be zero to the packet's end.
    for (size_t i = info.size; i < kNetPacketSize; ++i) ASSERT_EQ(p[i], 0) << "S" << c.type << " byte " << i;
    settle();  // the echo clears the type's busy flag
    EXPECT_EQ(net_send_busy_flags[c.type], 0) << "S" << c.type;
  }
  // No send had to wait out a busy flag, which shows that each echo cleared its flag before the
  // next type went.
  EXPECT_EQ(net_counts.waits_given_up, 0u);
}

TEST_F(NetProtocol, PayloadsByteForByte) {
  be_server();
  game_settings.match_venue[MATCH_SINGLE] = 0;
  game_settings.match_peg[MATCH_SINGLE] = 2;
  game_settings.match_month[MATCH_SINGLE] = 6;
  game_settings.match_duration[MATCH_SINGLE] = 90;
  game_settings.match_start_hour[MATCH_SINGLE] = 7;
  // Weather fields whose bytes appear in S006 and S020: 14 gives "0E00", 40 "28", 10 "0A", 55
  // "37", -3 "FDFF" and 4 "0400".
  game_settings.todays_weather = WeatherState{1, 14, 40, 10, 55, -3, 4};
  // Only the low byte goes out in S008: 0x148 shows there as "48".
  tackle_selection.float_depth = 0x148;
  tackle_selection.fishing_style = 1;
  // S006: the match information.
  NetPacket info{};
  net_build_match_info(info);
  auto m = net_payload_of<NetMatchInfo>(info.data());
  m.peg = 5;
  // The peg is overwritten to 5 before sending, so the payload shows "0500" where the setting says
  // 2.
  net_put_payload(info, m);
  net_send_peg_allocation(info.data());
  const std::string venue = venue_get_key(0, "Ref", "<None>");
  // The expected bytes of a fixed text field: at most n-1 characters, then zeros, so the field
  // always ends in a zero.
  auto text_hex = [](const std::string& t, size_t n) {
    std::vector<uint8_t> b(n, 0);
    std::memcpy(b.data(), t.data(), std::min(t.size(), n - 1));
    return hex(b, 0, n);
  };
  // The settings traced into bytes: peg 5 gives "0500", month 6 "0600", duration 90 (0x5A) "5A00"
  // and start hour 7 "0700". Then come the weather fields and the tournament and species refs in
  // fixed-width fields.
  EXPECT_EQ(hex(last_packet(), 30, 55),
            "01" + text_hex(venue, 9) + "0500" + "0600" + "5A00" + "0700" + text_hex(weather_type_ref(1), 9) +
                "0E00" + "28" + "0A" + "37" + "FDFF" + "0400" +
                text_hex(venue_get_tournament_key(0, 0, "Ref", "<None>"), 9) +
                text_hex(species_at_index(species_catalogue, 0)->REF, 10));
  settle();
  // S008 for the server's own peg.
  uint8_t request[kNetPacketSize] = {};
  NetPacket r{};
  // The request asks for peg 2, the server's own peg in the settings above, so the answer carries
  // this PC's name and node.
  put_i16(r, kNetPayload, 2);
  std::memcpy(request, r.data(), kNetPacketSize);
  net_send_peg_info(request);
  // Name in 40 bytes, then this PC's six-byte node, then "01" for fishing_style 1, the depth's low
  // byte "48" and the first bait's ref in 25 bytes.
  EXPECT_EQ(hex(last_packet(), 30, 77), "0200" + text_hex("Ann Angler", 40) + "01" + hex(std::vector<uint8_t>(net_own_node, net_own_node + 6), 0, 6) +
                                            "00" + "01" + "48" + text_hex(bait_by_index(0) ? bait_by_index(0)->Ref : "", 25));
  settle();
  // S012: a landed fish.
  AnglingEvent e{};
  e.kind = EVENT_CAUGHT_FISH;
  e.peg = 2;
  e.style = 1;
  e.depth = 0x48;
  std::strcpy(e.bait_ref, "MAGGOT");
  std::strcpy(e.species_ref, "ROACH");
  e.weight = 0x123;
  e.x = 300;
  e.y = -2;
  net_send_angling_event(6, e);
  // The delivery kind passed to the send, 6, shows in the first two bytes of the packet.
  EXPECT_EQ(hex(last_packet(), 0, 2), "0600");
  // Weight 0x123 goes in four bytes as "23010000", x 300 (0x12C) as "2C01" and y -2 as "FEFF". The
  // refs go in 15-byte fields.
  EXPECT_EQ(hex(last_packet(), 30, 44), "0300" "0200" "01" "48" + text_hex("MAGGOT", 15) + text_hex("ROACH", 15) +
                                            "23010000" "2C01" "FEFF");
  settle();
  // S015 about a computer angler's peg.
  PegAnglerState* c = angler_new(nullptr);
  c->peg = 4;
  c->match_fish = 3;
  c->match_weight = 0x200;
  c->method = 2;
  c->depth = 9;
  c->best_fish = 0x100;
  c->fish_count = 5;
  c->total_weight = 0x300;
  game_settings.competitor_lists[MATCH_SINGLE] = c;
  put_i16(r, kNetPayload, 4);
  std::memcpy(request, r.data(), kNetPacketSize);
  net_send_peg_status(request);
  // match_fish 3 gives "03000000", match_weight 0x200 "00020000", method "02" and depth "09", then
  // 20 zero bytes, best_fish 0x100, fish_count 5 and total_weight 0x300.
  EXPECT_EQ(hex(last_packet(), 30, 44), "0400" "03000000" "00020000" "02" "09" + text_hex("", 20) + "00010000" "05000000" "00030000");
  settle();
  // S020: the weather.
  net_send_weather(1);
  // The same weather bytes that S006 carries, here as a payload of their own.
  EXPECT_EQ(hex(last_packet(), 30, 19), "01" + text_hex(weather_type_ref(1), 9) + "0E00" "28" "0A" "37" "FDFF" "0400");
}

TEST_F(NetProtocol, FilterTableAcceptsOrSaysWhy) {
  network_on();
  uint8_t other[6] = {1, 2, 3, 4, 5, 6};
  const std::string other_text = "01.02.03.04.05.06";
  const std::string mine = net_node_text(net_own_node);
  enum Role { Alone, Server, Client };
  struct Case {
    uint16_t kind;
    Role role;
    bool same_game;
    bool to_me;
    std::string want;
  };
  // The reason text names the destination node that was asked for and this PC's node, in the
  // dotted form that net_node_text gives.
  const std::string client_node = " because message for client on address " + other_text + " , Mine is -> " + mine;
  const std::string specific_node = " because message for specific on address " + other_text + " , Mine is -> " + mine;
  const Case cases[] = {
      {1, Alone, false, false, ""},
      {2, Alone, false, false, " because i'm not a server"},
      {2, Server, false, false, ""},
      {3, Client, true, false, ""},
      {3, Client, false, false, " because i'm not a client"},
      {3, Server, true, false, " because i'm not a client"},
      {4, Server, true, false, ""},
      {4, Server, false, false, " because i'm not a server"},
      {4, Client, true, false, " because i'm not a server"},
      {5, Client, false, true, ""},
      {5, Client, false, false, client_node},
      {5, Server, false, true, client_node.substr(0, 0) + " because message for client on address " + mine + " , Mine is -> " + mine},
      {6, Client, true, false, ""},
      {6, Server, false, false, " - I SHOULD NOT HAVE IGNORED THIS"},
      {7, Server, false, true, ""},
      {7, Alone, false, false, specific_node},
  };
  for (const Case& c : cases) {
    // The role sets the globals: only Server sets the server flag, and only Alone clears the game
    // id.
    net_server_flag = c.role == Server;
    net_game_id = c.role == Alone ? 0 : NET_GAME_ID;
    // Game id 7 stands for another game. Same-game cases copy this PC's own id into the packet.
    const NetPacket p = peer_packet(NET_MESSAGE, c.kind, c.same_game ? net_game_id : 7, c.to_me ? net_own_node : other);
    EXPECT_EQ(net_ignore_reason(p.data()), c.want) << "kind " << c.kind << " role " << c.role;
  }
  // Left as a lone PC, since the last case set these.
  net_game_id = 0;
  net_server_flag = 0;
}

TEST_F(NetProtocol, HostilePacketsAreRejectedAndChangeNothing) {
  be_client();
  uint8_t peer[6];
  dos::ipx_node_of(kPeerAddress, kPeerPort, peer);
  uint8_t stranger[6];
  dos::ipx_node_of(0x7F000009, 5555, stranger);
  struct Case {
    const char* what;
    NetPacket packet;
    const uint8_t* source;
    std::string want;
  };
  // A type number past the table's last type.
  NetPacket bad_type = peer_packet(NetMessageType(25), 3, 2);
  NetPacket wrong_kind = peer_packet(NET_MATCH_START, DELIVER_ALL, 2);
  NetPacket spoofed = peer_packet(NET_SERVER_CLOSING, DELIVER_GAME, 2);
  NetPacket from_stranger = spoofed;
  // The header keeps the peer's node but now names the stranger as sender, and the stranger is
  // also the source. So the sender check passes and the from-my-server check fails, unlike
  // `spoofed`.
  std::memcpy(from_stranger.data() + offsetof(NetHeader, sender), stranger, 6);
  NetPacket unterminated = peer_packet(NET_MESSAGE, DELIVER_ALL, 2);
  // 200 'A's from two bytes into the payload leave the message text with no terminator.
  std::memset(unterminated.data() + kNetPayload + 2, 'A', 200);
  // A peg allocation addressed to this PC's node while no peg request is outstanding.
  NetPacket unasked = peer_packet(NET_PEG_ALLOCATION, DELIVER_CLIENT_NODE, 2, net_own_node);
  NetPacket client_type = peer_packet(NET_REQUEST_PEG_INFO, DELIVER_GAME_SERVER, 2);
  NetPacket heavy = peer_packet(NET_ANGLING_EVENT, DELIVER_GAME_CLIENTS, 2);
  NetAnglingEvent e{};
  e.kind = EVENT_CAUGHT_FISH;
  e.peg = 1;
  // One dram over 2^24.
  e.weight = (1 << 24) + 1;
  net_put_payload(heavy, e);
  const Case cases[] = {
      {"a type past 20", bad_type, peer, "type"},
      {"S013 to everybody", wrong_kind, peer, "kind"},
      {"a header node that is not the sender's", spoofed, stranger, "sender node"},
      {"S002 from a stranger", from_stranger, stranger, "not from my server"},
      {"an unterminated message", unterminated, peer, "text"},
      {"S006 nobody asked for", unasked, peer, "no peg request"},
      {"a client's request to a client", client_type, peer, "client message to a client"},
      {"a fish over 2^24 drams", heavy, peer, "value"},
  };
  game_settings.match_venue[MATCH_SINGLE] = 0;
  for (const Case& c : cases) EXPECT_EQ(net_reject_reason(c.packet.data(), c.source), c.want) << c.what;

  // Delivered from the wire: logged as rejected, the client stays in its game.
  startup_options.net_debug_enabled = 1;
  host::remove_file("ntdebug.dat");
  g_wire->inbox.push_back({datagram_of(from_stranger), 0x7F000009, 5555});
  g_wire->inbox.push_back({datagram_of(bad_type), kPeerAddress, kPeerPort});
  settle();
  startup_options.net_debug_enabled = 0;
  // Neither rejected packet ended the game, not even the server-closing one from the stranger.
  EXPECT_EQ(net_game_id, NET_GAME_ID);
  EXPECT_EQ(net_active_flag, 1);
  EXPECT_EQ(net_counts.rejected, 2u);
  EXPECT_EQ(net_counts.dispatched, 0u);
  std::string log;
  if (auto bytes = host::read_file("ntdebug.dat")) log.assign(bytes->begin(), bytes->end());
  // The log gives the delivery kind, then the type: DELIVER_GAME with S002 shows as "Incoming = 6,
  // Packet = 2", and the bad type as "Incoming = 3,  Packet = 25".
  EXPECT_NE(log.find("Incoming = 6,  Packet = 2 : Rejected not from my server"), std::string::npos) << log;
  EXPECT_NE(log.find("Incoming = 3,  Packet = 25 : Rejected type"), std::string::npos) << log;
}

TEST_F(NetProtocol, OwnEchoClearsTheBusyFlagAndASecondSendWaitsForIt) {
  be_server();
  uint8_t request[kNetPacketSize] = {};
  // With no echo, nothing clears the busy flag that each send sets.
  g_wire->echo = false;
  net_send_peg_info(request);
  EXPECT_EQ(net_send_busy_flags[NET_PEG_INFO], 1);
  // No echo: the second waits its 500 ticks, gives up, and goes.
  net_send_peg_info(request);
  EXPECT_EQ(g_wire->sent.size(), 2u);
  EXPECT_EQ(net_counts.waits_given_up, 1u);
  // With the echo: this PC ignores its own S008 (it is not a client), but the echo
  // clears the flag, so the next goes at once.
  g_wire->echo = true;
  // Cleared by hand, since the echo was off when the flag was set.
  net_send_busy_flags[NET_PEG_INFO] = 0;
  net_send_peg_info(request);
  settle();
  EXPECT_EQ(net_send_busy_flags[NET_PEG_INFO], 0);
  // The one ignored packet is this PC's own S008, taken in and ignored because it is not a client;
  // taking it in still cleared the flag.
  EXPECT_EQ(net_counts.ignored, 1u);
  net_send_peg_info(request);
  // The count of waits given up stays at one, so this send did not wait.
  EXPECT_EQ(net_counts.waits_given_up, 1u);
}

TEST_F(NetProtocol, MatchInformationAppliedOrRefusedWhole) {
  game_settings.match_venue[MATCH_SINGLE] = 0;
  game_settings.todays_weather.type = 1;
  game_settings.match_kind = MATCH_SINGLE;
  NetPacket base{};
  net_build_match_info(base);
  // Each case starts from the same base, with peg 2 and month 3 set, and then applies its one
  // change.
  auto with = [&](auto change) {
    NetPacket p = base;
    auto m = net_payload_of<NetMatchInfo>(p.data());
    m.peg = 2;
    m.month = 3;
    change(m);
    net_put_payload(p, m);
    return p;
  };
  struct Case {
    const char* what;
    NetPacket packet;
    int32_t want;
    const char* ref;
  };
  const Case cases[] = {
      {"all known", with([](NetMatchInfo&) {}), MATCH_INFO_OK, ""},
      {"another venue", with([](NetMatchInfo& m) { net_put_text(m.venue_ref, "NOWHERE"); }), MATCH_INFO_NO_VENUE, "NOWHERE"},
      {"a peg past the venue's", with([](NetMatchInfo& m) { m.peg = 99; }), MATCH_INFO_NO_PEG, ""},
      {"another tournament", with([](NetMatchInfo& m) { m.kind = MATCH_TOURNAMENT; net_put_text(m.tournament_ref, "CUPX"); }),
       MATCH_INFO_NO_TOURNAMENT, "CUPX"},
      {"another weather", with([](NetMatchInfo& m) { net_put_text(m.weather_ref, "MONSOON"); }), MATCH_INFO_NO_WEATHER, "MONSOON"},
      {"another species", with([](NetMatchInfo& m) { m.kind = MATCH_SPECIMEN; net_put_text(m.species, "SHARK"); }),
       MATCH_INFO_NO_SPECIES, "SHARK"},
  };
  for (const Case& c : cases) {
    // Reset before each case, since the accepted case writes peg 2 and month 3 into the settings.
    game_settings.match_month[MATCH_SINGLE] = 9;
    game_settings.match_peg[MATCH_SINGLE] = 1;
    game_settings.match_kind = MATCH_SINGLE;
    const GameSettings before = game_settings;
    EXPECT_EQ(net_apply_match_info(c.packet.data()), c.want) << c.what;
    if (c.want == MATCH_INFO_OK) {
      EXPECT_EQ(game_settings.match_peg[MATCH_SINGLE], 2);
      EXPECT_EQ(game_settings.match_month[MATCH_SINGLE], 3);
    } else {
      // A refused packet names the unknown ref. The peg case has no ref and leaves it empty.
      EXPECT_STREQ(net_refused_ref, c.ref) << c.what;
      // A refusal leaves the kind, peg and month as they were, so nothing is applied in part.
      EXPECT_EQ(game_settings.match_kind, before.match_kind) << c.what;
      EXPECT_EQ(game_settings.match_peg[MATCH_SINGLE], 1) << c.what;
      EXPECT_EQ(game_settings.match_month[MATCH_SINGLE], 9) << c.what;
    }
  }
}

TEST_F(NetProtocol, LinkOnAndOffTwentyTimesLeavesNoBlocks) {
  const int before = dos::dpmi_dos_blocks_in_use();
  for (int i = 0; i < 20; ++i) {
    network_on();
    // Each time on takes ten DOS blocks, and each stop gives back all of them. Twenty rounds make
    // a block kept per round show as a growing count.
    EXPECT_EQ(dos::dpmi_dos_blocks_in_use(), before + 10) << "the address, the send block and 8 receive blocks";
    net_stop_network();
    EXPECT_EQ(dos::dpmi_dos_blocks_in_use(), before);
    // The stop also closes the socket and clears the active flag.
    EXPECT_FALSE(dos::ipx_driver_socket_open());
    EXPECT_EQ(net_active_flag, 0);
  }
}

TEST_F(NetProtocol, DriverDropsWhatIsNotA286ByteDatagramOfItsSocketAndSubnet) {
  network_on();
  const NetPacket p = peer_packet(NET_MESSAGE, DELIVER_ALL, 0);
  auto bad = [&](auto change, uint32_t from = kPeerAddress) {
    std::vector<uint8_t> d = datagram_of(p);
    change(d);
    g_wire->inbox.push_back({d, from, kPeerPort});
  };
  // Seven bad datagrams: one cut short to 200 bytes, one a byte long, header bytes 0, 3, 5 and 17
  // changed, and a good one from an address off the peer's subnet.
  bad([](std::vector<uint8_t>& d) { d.resize(200); });
  bad([](std::vector<uint8_t>& d) { d.push_back(0); });
  bad([](std::vector<uint8_t>& d) { d[0] = 0x12; });
  bad([](std::vector<uint8_t>& d) { d[3] = 0x10; });
  bad([](std::vector<uint8_t>& d) { d[5] = 4; });
  bad([](std::vector<uint8_t>& d) { d[17] ^= 1; });
  bad([](std::vector<uint8_t>&) {}, 0x0A000001);
  const uint64_t dropped = dos::ipx_driver_counts().dropped;
  settle();
  // All seven are dropped by the driver, and none reaches the net code's dispatch.
  EXPECT_EQ(dos::ipx_driver_counts().dropped - dropped, 7u);
  EXPECT_EQ(net_counts.dispatched, 0u);
  // A good one gets through, with its source node taken from the wire.
  g_wire->inbox.push_back({datagram_of(p), kPeerAddress, kPeerPort});
  const uint64_t received = dos::ipx_driver_counts().received;
  settle();
  EXPECT_EQ(dos::ipx_driver_counts().received - received, 1u);
}

}  // namespace

namespace {

// The server at the other end of the wire answers a client's peg fetches, except for
// peg 3, whose answer is lost; the screen is kept as peg 4 is asked for (peg 3's box).
class LossyServer {
 public:
  explicit LossyServer(std::filesystem::path shot) : shot_(std::move(shot)) {
    // This PC's own node on the wire, used as the destination of the status answers.
    dos::ipx_node_of(MemoryWire::kOwnAddress, MemoryWire::kOwnPort, own_);
    // Each datagram this PC sends is answered at once from the hook, by pushing the reply to the
    // inbox, which the next polls take in.
    g_wire->on_send = [this](const std::vector<uint8_t>& d) { answer(d.data() + 30); };
  }
  // The hook is removed so no later send calls into this object once it is gone.
  ~LossyServer() { g_wire->on_send = nullptr; }

 private:
  void answer(const uint8_t* request) {
    const NetHeader h = net_header_of(request);
    // The request's payload starts with the peg number asked for.
    const int16_t peg = int16_t(net_i16_at(request, kNetPayload));
    // The screen is saved when peg 4's status is asked for. By then peg 3's status has gone
    // unanswered, so its error box is on the screen.
    if (h.type == NET_REQUEST_PEG_STATUS && peg == 4) host::get().write_screenshot(shot_);
    // Peg 3 gets no answer of either kind.
    if (peg == 3) return;
    if (h.type == NET_REQUEST_PEG_INFO) {
      // Peg info goes to the game's clients, with the name "Angler N" for peg N.
      NetPacket p = peer_packet(NET_PEG_INFO, DELIVER_GAME_CLIENTS, NET_GAME_ID);
      NetPegInfo info{};
      info.peg = peg;
      net_put_text(info.name, ("Angler " + std::to_string(peg)).c_str());
      net_put_payload(p, info);
      g_wire->inbox.push_back({datagram_of(p), kPeerAddress, kPeerPort});
    } else if (h.type == NET_REQUEST_PEG_STATUS) {
      // Peg status is addressed to this PC's node. The figures are derived from the peg, e.g. peg
      // 5 gets 5 fish and weight 500.
      NetPacket p = peer_packet(NET_PEG_STATUS, DELIVER_NODE, NET_GAME_ID, own_);
      NetPegStatus st{};
      st.peg = peg;
      st.match_fish = peg;
      st.match_weight = 100 * peg;
      net_put_payload(p, st);
      g_wire->inbox.push_back({datagram_of(p), kPeerAddress, kPeerPort});
    }
  }

  std::filesystem::path shot_;
  uint8_t own_[6];
};

}  // namespace

TEST_F(NetProtocol, ALostPegAnswerIsSkippedOrShownAsAnError) {
  be_client();
  // The venue needs at least four pegs, so that peg 3 can be lost and peg 4 can be asked for after
  // it.
  const int pegs = venue_peg_count(game_settings.match_venue[MATCH_SINGLE]);
  ASSERT_GE(pegs, 4);
  // The process id in the name keeps side-by-side runs from writing the same shot.
  const auto shot = std::filesystem::temp_directory_path() / ("net_loss_" + std::to_string(::getpid()) + ".png");
  LossyServer server(shot);
  // The draw: every peg's angler but peg 3's (lost) and this PC's own.
  net_fetch_all_pegs();
  std::vector<int> seated, want;
  for (const PegAnglerState* c = game_settings.competitor_lists[MATCH_SINGLE]; c; c = c->next) seated.push_back(c->peg);
  for (int peg = 1; peg <= pegs; ++peg)
    if (peg != 3 && peg != net_own_peg()) want.push_back(peg);
  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(seated, want);
  // The status: each answered peg takes its figures; peg 3's error is on the page.
  mouse_set_position(620, 470);  // the pointer off the page
  net_fetch_peg_status();
  for (const PegAnglerState* c = game_settings.competitor_lists[MATCH_SINGLE]; c; c = c->next)
    EXPECT_EQ(c->match_fish, c->peg) << "peg " << c->peg;
  EXPECT_TRUE(quill_test::matches_golden(shot, "net", "peg_status_error"));
  // The shot is removed after the check, so the temp folder keeps nothing.
  std::filesystem::remove(shot);
}
