// The pieces of the network runs between processes: script steps from the draw
// sheet's Multi-player to the link and back, the game folders' set-up (member, port,
// debug log, a short single match), the expected traffic, and a flood of hostile
// datagrams onto the loopback broadcast.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "lib/dos/ipx_memory_wire.h"
#include "net/net_packet.h"
#include "tests/frontend/fishing_runs.h"
#include "tests/frontend/match_runs.h"
#include "tests/frontend/results_file_check.h"
#include "tests/support/game_run.h"

namespace net_runs {

// On the host's clock start-up takes as long as the machine needs: the login waits
// for the members list longer than on the virtual clock.
inline std::string realtime_login() {
  return "wait 6000\nclick 320 280\nwait 1000\nclick 460 415\nwait 1500\nmove 320 240\nwait 100\n";
}

// The menu's "Go fishing !", View draw, Multi-player and YES on the question: the link.
inline const std::string kToTheLink = fishing_runs::kGoFishing + fishing_runs::kViewDraw +
                                      match_runs::kMultiPlayer + "click 275 258\nwait 1500\n";
// The link's Setup (it waits for another server's answer), Join (the run then awaits
// the draw's last peg in the log), and its Close.
inline const std::string kSetup = "click 210 250\nwait 7000\n";
inline const std::string kJoin = "click 280 250\nwait 500\n";
inline const std::string kLinkClose = "click 430 250\nwait 500\n";
// The pre-session screen's "Go fishing" (a client's waits for the server's start).
inline const std::string kGoFishing = "click 537 395\nwait 1000\n";

// A UDP port nobody holds now.
inline int free_port() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A script line that holds the later ones until `game`'s traffic log has `text`.
inline std::string await(const quill_test::GameCopy& game, const std::string& text) {
  return "await " + game.path("ntdebug.dat").string() + " " + text + "\n";
}

// A shell command that runs `fishing` headless on the host's clock on `game` with
// `script` (written to the copy's working folder), for a run not started by GameCopy.
inline std::string realtime_command(const quill_test::GameCopy& game, const std::string& script) {
  const auto file = game.work_dir() / "realtime_script.txt";
  std::ofstream(file, std::ios::binary) << script;
  return "cd '" + game.work_dir().string() + "' && exec '" + (quill_test::binary_dir() / "fishing").string() +
         "' --headless --realtime --seed 1 --script '" + file.string() + "' --game-dir '" + game.dir().string() + "'";
}

// members/members.dat with `member` in slot 1 ("No line snaps" on), the slot the
// login keeps (set_short_single_match saves it): slot 0 is always the guest. The
// network on `port` with its log.
inline void prepare(quill_test::GameCopy& game, const std::string& member, int port) {
  std::string members(24 * 73, '\0');
  members[2] = 1;
  const std::string guest = "Guest member";
  members.replace(3, guest.size(), guest);
  members[73 + 2] = 1;
  members.replace(73 + 3, member.size(), member);
  members[73 + 41] = 1;
  game.write("members/members.dat", members);
  game.set_ini("Fishing", "NETSOCKET", std::to_string(port));
  game.set_ini("Fishing", "NETDEBUG", "1");
}

// The game settings with the single match chosen at Heron Mere, for `minutes`: a run
// on the virtual clock picks the kind and saves the settings, whose length is then set.
inline void set_short_single_match(quill_test::GameCopy& game, int minutes = 3) {
  const quill_test::RunResult r = game.run({.script = quill_test::login_script() + match_runs::kMatchSettings +
                                                      match_runs::kSingle + match_runs::kCloseBox + fishing_runs::kExit});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto general = game.read("data/general.set");
  ASSERT_TRUE(general && general->size() > 31);
  ASSERT_EQ((*general)[3], 1) << "the single match";
  (*general)[30] = uint8_t(minutes);
  (*general)[31] = 0;
  (*general)[general->size() - 2] = 1;  // the member kept for the login: slot 1
  (*general)[general->size() - 1] = 0;
  game.write("data/general.set", std::string(general->begin(), general->end()));
}

// The first of `want` that no line holds in this order (other lines may come between),
// or "" when each is there.
inline std::string first_missing_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  size_t at = 0;
  for (const std::string& w : want) {
    while (at < lines.size() && lines[at].find(w) == std::string::npos) ++at;
    if (at == lines.size()) return w;
    ++at;
  }
  return "";
}

inline int count_containing(const std::vector<std::string>& lines, const std::string& text) {
  return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

// The server's traffic in order: its request, the match's start and end, everyone
// finished, and its leave.
inline std::vector<std::string> server_sequence() {
  return {"SENDING PACKET 0000S000", "SENDING PACKET 0000S013", "SENDING PACKET 0000S016",
          "SENDING PACKET 0000S019", "SENDING PACKET 0000S002"};
}

// A client's: its requests for the server and a peg, the peg, the draw's eight pegs,
// the start, the end, its finish, everyone's, the eight pegs' status and its leave.
inline std::vector<std::string> client_sequence() {
  std::vector<std::string> s = {"SENDING PACKET 0000S004", "SENDING PACKET 0000S005", "RECIEVE PACKET 0000S006"};
  for (int peg = 1; peg <= 8; ++peg) s.push_back("RECIEVE PACKET 0000S008 - I have info on peg " + std::to_string(peg));
  for (const char* l : {"RECIEVE PACKET 0000S013", "RECIEVE PACKET 0000S016", "SENDING PACKET 0000S018",
                        "RECIEVE PACKET 0000S019"})
    s.emplace_back(l);
  for (int peg = 1; peg <= 8; ++peg)
    s.push_back("RECIEVE PACKET 0000S015 - I have peg status for peg " + std::to_string(peg));
  s.emplace_back("SENDING PACKET 0000S003");
  return s;
}

// What the three results files must share: each peg's angler and five figures.
struct ResultRow {
  std::string name;
  int peg;
  int32_t weight, fish, biggest, total_fish, total_weight;
  bool operator==(const ResultRow&) const = default;
};

inline std::vector<ResultRow> result_rows(const quill_test::GameCopy& game) {
  std::vector<ResultRow> rows;
  if (auto file = game.read("data/results.his"))
    for (const match_runs::Entry& e : match_runs::entries_of(*file))
      rows.push_back({e.name, e.peg, e.match_weight, e.match_fish, e.biggest, e.total_fish, e.total_weight});
  return rows;
}

// Up to `count` hostile datagrams onto the loopback broadcast at `port` until `stop`:
// random bytes of random lengths, and well-formed datagrams of a stranger carrying
// bad types and kinds, server messages (a leave among them) and unterminated texts.
// Returns how many went out.
inline int flood_broadcast(int port, int count, const std::atomic<bool>& stop) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  // The stranger's own node (its address and port), which the driver reports as the
  // sender: half its packets name it, so they pass the sender check and meet the rest.
  sockaddr_in own{};
  own.sin_family = AF_INET;
  own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own);
  socklen_t own_len = sizeof own;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &own_len);
  uint8_t stranger[6];
  std::memcpy(stranger, &own.sin_addr.s_addr, 4);
  std::memcpy(stranger + 4, &own.sin_port, 2);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(0x7FFFFFFF);
  to.sin_port = htons(uint16_t(port));
  std::mt19937 rng(37);
  auto any = [&](int n) { return int(rng() % uint32_t(n)); };
  int sent = 0;
  for (int i = 0; i < count && !stop; ++i) {
    std::vector<uint8_t> d;
    if (i % 2 == 0) {
      d.resize(size_t(any(1001)));
      for (auto& b : d) b = uint8_t(rng());
    } else {
      uint8_t data[256];
      for (auto& b : data) b = uint8_t(rng());  // every text without its end
      NetHeader h{};
      h.delivery = uint16_t(1 + any(7));
      h.game_id = i % 3 ? NET_GAME_ID : rng();
      std::memcpy(h.sender, stranger, 6);
      if (i % 4 == 1) h.sender[3] ^= 0x5A;  // a node it is not
      const uint32_t types[] = {NET_SERVER_CLOSING, NET_PEG_ALLOCATION, NET_PEG_INFO, NET_MESSAGE,
                                NET_TIME_GONE, NET_ANGLING_EVENT, NET_MATCH_START, NET_PEG_STATUS,
                                NET_MATCH_END, NET_ALL_FINISHED, NET_WEATHER, 21, 0xFFFFFFFF};
      h.type = types[any(int(sizeof types / sizeof types[0]))];
      std::memcpy(data, &h, sizeof h);
      d = dos::ipx_datagram_of(data, uint16_t(port));
    }
    if (::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0) ++sent;
    usleep(20000);
  }
  ::close(fd);
  return sent;
}

}  // namespace net_runs
