// A network match between separate copies of the game on this machine's loopback: a
// server S and clients A and B, each a process on the host's clock (--realtime), its
// own game folder and member, started together and kept in step by "await" lines on
// each other's ntdebug.dat. Each sets up the link from the draw sheet, S serves, A
// and B join in turn, all go fishing, A casts, the match ends by time and each shows
// the same results. The same match again under a flood of hostile datagrams.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/frontend/match_runs.h"
#include "tests/net/net_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace mr = match_runs;
namespace nr = net_runs;

namespace {

// The three copies: their members, the ports their sends go from (fixed, so the link
// window shows the same node every run; below the range the system hands out, so that
// no other program's socket holds one by chance). Each run of the match sends from
// ports of its own, `port_offset` on from these, so the runs may go side by side.
struct Pc {
  const char* member;
  int from_port;
};
constexpr Pc kServer{"Sam Server", 30131}, kClientA{"Ann Client", 30132}, kClientB{"Bob Client", 30133};

// Log lines the scripts and the checks wait for.
const std::string kInfoOnPeg8 = "RECIEVE PACKET 0000S008 - I have info on peg 8";
const std::string kStarting = "RECIEVE PACKET 0000S013";
const std::string kAllFinished = "S019";
const std::string kLeaves = "SENDING PACKET 0000S003";
const std::string kStatusPeg8 = "RECIEVE PACKET 0000S015 - I have peg status for peg 8";

// After a match's results are up: their Close, then the menu's Exit.
const std::string kResultsToExit = mr::kSheetClose + fr::kExit;

// The server: serves, waits for both clients to hold the whole draw, starts the match
// and, once everyone has finished and both clients have left, leaves its results and
// the program (a leave that came first would end the clients' games before theirs).
std::string server_script(const qt::GameCopy& s, const qt::GameCopy& a, const qt::GameCopy& b) {
  return nr::realtime_login() + nr::kToTheLink + nr::kSetup + "shot link.png\n" + nr::await(a, kInfoOnPeg8) +
         nr::await(b, kInfoOnPeg8) + "wait 3000\n" + nr::kLinkClose + mr::kSheetClose + nr::kGoFishing +
         nr::await(s, kAllFinished) + "wait 4000\nshot results.png\n" + nr::await(a, kLeaves) + nr::await(b, kLeaves) +
         kResultsToExit;
}

// A client: joins once the one before it is in (its log has `before_has`; then
// `wait_after`, for a server that is still setting up), goes fishing when all are in (its Go
// fishing waits for the server's start), and leaves when its results are up.
std::string client_script(const qt::GameCopy& self, const qt::GameCopy& before, const std::string& before_has,
                          const std::string& wait_after, const qt::GameCopy& last, bool casts) {
  std::string s = nr::realtime_login() + nr::kToTheLink + nr::await(before, before_has) + wait_after;
  // The second client first tries to serve itself: the server there says no (its
  // answer in the log, then the page it brings up).
  if (!casts)
    s += "click 210 250\n" + nr::await(self, "RECIEVE PACKET 0000S001") +
         "wait 1000\nshot nonetsrv.png\nclick 320 286\nwait 500\n";
  // The link and the sheet are shot once the last client is in too (its joining
  // redraws them).
  s += nr::kJoin + nr::await(self, kInfoOnPeg8) + nr::await(last, kInfoOnPeg8) + "wait 1500\nshot link.png\n" +
       nr::kLinkClose +
                  "shot sheet.png\n" + mr::kSheetClose + nr::kGoFishing + nr::await(self, kStarting) + "wait 3000\n";
  if (casts) s += fr::kFloatCast + fr::kLandTheFish;
  return s + nr::await(self, kStatusPeg8) + "wait 4000\nshot results.png\n" + kResultsToExit;
}

class NetMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = nr::free_port();
    for (auto* g : {&s_, &a_, &b_}) fr::use_test_biter(*g);
    nr::prepare(s_, kServer.member, port_);
    nr::prepare(a_, kClientA.member, port_);
    nr::prepare(b_, kClientB.member, port_);
    // Each picks the single match: a draw sheet to reach the link from (a client's
    // match then comes from the server).
    for (auto* g : {&s_, &a_, &b_}) nr::set_short_single_match(*g);
  }

  // Starts the three copies, waits for their ends; extra work runs meanwhile (until
  // `stop` is set once all have ended). Each sends from its Pc's port plus
  // `port_offset`: a run of its own beside the others.
  void play(int port_offset, std::atomic<bool>* stop = nullptr) {
    auto start = [&](const qt::GameCopy& g, const Pc& pc, std::string script) {
      return g.start({.script = std::move(script),
                      .extra_args = {"--realtime"},
                      .env = {{"FISHING_IPX", "from=" + std::to_string(pc.from_port + port_offset)}}});
    };
    auto s = start(s_, kServer, server_script(s_, a_, b_));
    auto a = start(a_, kClientA, client_script(a_, s_, "SENDING PACKET 0000S000", "wait 7000\n", b_, true));
    auto b = start(b_, kClientB, client_script(b_, a_, kInfoOnPeg8, "wait 500\n", b_, false));
    for (auto* p : {s.get(), a.get(), b.get()}) p->wait_for(std::chrono::minutes(4));
    if (stop) *stop = true;
    rs_ = s->finish();
    ra_ = a->finish();
    rb_ = b->finish();
  }

  void expect_all_ended_well() {
    EXPECT_EQ(rs_.status, 0) << "S: " << rs_.describe();
    EXPECT_EQ(ra_.status, 0) << "A: " << ra_.describe();
    EXPECT_EQ(rb_.status, 0) << "B: " << rb_.describe();
  }

  // The same results on the three (each peg's angler and figures), a fish among them,
  // the three members on their pegs.
  void expect_same_results() {
    const auto rows = nr::result_rows(s_);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(nr::result_rows(a_), rows);
    EXPECT_EQ(nr::result_rows(b_), rows);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const nr::ResultRow& r) { return r.fish > 0; }));
    for (const Pc& pc : {kServer, kClientA, kClientB})
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const nr::ResultRow& r) { return r.name == pc.member; }))
          << pc.member;
  }

  int port_ = 0;
  qt::GameCopy s_, a_, b_;
  qt::RunResult rs_, ra_, rb_;
};

TEST_F(NetMatch, ThreeCopiesOnLoopbackFishOneMatch) {
  play(0);
  expect_all_ended_well();
  EXPECT_TRUE(qt::matches_golden(s_.shot("link.png"), "net", "match_link_server"));
  EXPECT_TRUE(qt::matches_golden(a_.shot("link.png"), "net", "match_link_client"));
  // A's draw: S and B in green, A itself in blue.
  EXPECT_TRUE(qt::matches_golden(a_.shot("sheet.png"), "net", "match_draw_client"));
  // B's Setup while S serves.
  EXPECT_TRUE(qt::matches_golden(b_.shot("nonetsrv.png"), "net", "nonetsrv"));
  expect_same_results();

  const auto s_log = qt::lines_of(s_.read_text("ntdebug.dat"));
  EXPECT_EQ(nr::first_missing_in_order(s_log, nr::server_sequence()), "");
  EXPECT_EQ(nr::count_containing(s_log, "RECIEVE PACKET 0000S005"), 2);
  for (const qt::GameCopy* c : {&a_, &b_}) {
    const auto log = qt::lines_of(c->read_text("ntdebug.dat"));
    EXPECT_EQ(nr::first_missing_in_order(log, nr::client_sequence()), "");
  }
  // A's cast reaches S and B.
  for (const qt::GameCopy* c : {&s_, &b_})
    EXPECT_NE(c->read_text("ntdebug.dat").find("RECIEVE PACKET 0000S012 - Casting"), std::string::npos);
}

TEST_F(NetMatch, HostileDatagramsChangeNothing) {
  std::atomic<bool> stop{false};
  int sent = 0;
  std::thread flood([&] { sent = nr::flood_broadcast(port_, 2000, stop); });
  play(3, &stop);
  flood.join();
  EXPECT_GT(sent, 100);
  expect_all_ended_well();
  expect_same_results();
  for (const qt::GameCopy* c : {&s_, &a_, &b_}) {
    EXPECT_NE(c->read_text("ntdebug.dat").find(" : Rejected"), std::string::npos);
  }
}

// Two PCs on a LAN of their own: network namespaces joined by a veth pair, each copy
// on its end's subnet (FISHING_IPX=lan=IFACE); S serves, A joins, two minutes.
TEST(NetLan, TwoNamespacesFishOneMatch) {
  const qt::RunResult can = qt::run_command({"/usr/bin/unshare", "-rn", "/bin/true"}, qt::binary_dir(), {}, 30);
  if (can.status != 0) GTEST_SKIP() << "no user and network namespaces here (unshare -rn): " << can.describe();
  const int port = nr::free_port();
  qt::GameCopy s, a;
  for (auto* g : {&s, &a}) fr::use_test_biter(*g);
  nr::prepare(s, kServer.member, port);
  nr::prepare(a, kClientA.member, port);
  nr::set_short_single_match(s, 2);
  nr::set_short_single_match(a, 2);
  const std::string server = nr::realtime_login() + nr::kToTheLink + nr::kSetup + nr::await(a, kInfoOnPeg8) +
                             "wait 3000\n" + nr::kLinkClose + mr::kSheetClose + nr::kGoFishing +
                             nr::await(s, kAllFinished) + "wait 4000\n" + kResultsToExit;
  const std::string client = nr::realtime_login() + nr::kToTheLink + nr::await(s, "SENDING PACKET 0000S000") +
                             "wait 7000\n" + nr::kJoin + nr::await(a, kInfoOnPeg8) + "wait 1500\n" + nr::kLinkClose + mr::kSheetClose +
                             nr::kGoFishing + nr::await(a, kStatusPeg8) + "wait 4000\n" + kResultsToExit;
  const std::string lan = (qt::source_dir() / "tests/net/lan_pair.sh").string();
  const qt::RunResult r = qt::run_command(
      {"/usr/bin/unshare", "-rn", "/bin/sh", lan, nr::realtime_command(s, server), nr::realtime_command(a, client)},
      qt::binary_dir(), {}, 240);
  ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  const auto rows = nr::result_rows(s);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(nr::result_rows(a), rows);
  // Their nodes are the LAN's, not the loopback's.
  EXPECT_NE(a.read_text("ntdebug.dat").find("RECIEVE PACKET 0000S006"), std::string::npos);
}

}  // namespace
