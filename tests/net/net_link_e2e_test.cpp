// The network link from the draw sheet's Multi-player, headless: the link window of a
// stand-alone PC and of a server, and the notices when the network cannot be had
// (the port held by another program, no socket, no driver). Every run ends at the menu.
// (The Windows program's Multi-player does nothing; its IPX layer answers "no driver".)
#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/fishing_runs.h"
#include "tests/frontend/match_runs.h"
#include "tests/net/net_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace mr = match_runs;

namespace {

using net_runs::free_port;

// The draw sheet's Multi-player and YES on the question.
const std::string kToTheLink = qt::login_script() + mr::kTenMinuteSingleMatch + fr::kViewDraw + mr::kMultiPlayer +
                               "click 275 258\nwait 1500\n";
// Out of the draw sheet and the pre-session screen, and Exit.
const std::string kBackOut = mr::kSheetClose + fr::kCancel + fr::kExit;
using net_runs::kLinkClose;
const std::string kSetup = "click 210 250\nwait 6000\n";
const std::string kNoticeOk = "click 320 286\nwait 500\n";

void use_port(qt::GameCopy& game, int port) {
  game.set_ini("Fishing", "NETSOCKET", std::to_string(port));
  game.set_ini("Fishing", "NETDEBUG", "1");
}

TEST(NetLinkRun, StandAloneThenServerAndBackToTheMenu) {
  qt::GameCopy game;
  use_port(game, free_port());
  const qt::RunResult r = game.run({.script = kToTheLink + "shot link.png\n" + kSetup + "shot server.png\n" + kLinkClose +
                                              mr::kSheetClose + fr::kCancel + "click 275 258\nwait 1000\n" + fr::kExit,
                                    .env = {{"FISHING_IPX", "from=40123"}}});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("link.png"), "net", "link_standalone"));
  EXPECT_TRUE(qt::matches_golden(game.shot("server.png"), "net", "link_server"));
  // The request, its own echo (not for a PC that is no server yet), and the leave.
  const std::string log = game.read_text("ntdebug.dat");
  const size_t request = log.find("SENDING PACKET 0000S000 - Request game id : 2");
  const size_t echo = log.find("Incoming = 2,  Packet = 0 : Ignoring because i'm not a server");
  const size_t leave = log.find("SENDING PACKET 0000S002 - Server closing down, my peg = ");
  EXPECT_TRUE(request < echo && echo < leave && leave != std::string::npos) << log;
}

TEST(NetLinkRun, WithoutTheNetworkANoticeAndNetworkPlayStaysOff) {
  struct Case {
    const char* what;
    const char* profile;
    bool hold_port;
    const char* golden;
  };
  const Case cases[] = {
      {"the port held by a plain socket", "", true, "nosocket"},
      {"no socket to be had", "absent", false, "nosocket"},
      {"no driver", "undetected", false, "noipx"},
  };
  for (const Case& c : cases) {
    qt::GameCopy game;
    const int port = free_port();
    use_port(game, port);
    int held = -1;
    if (c.hold_port) {
      held = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_ANY);
      a.sin_port = htons(uint16_t(port));
      ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << c.what;
    }
    qt::Environment env;
    if (*c.profile) env.emplace_back("FISHING_IPX", c.profile);
    // After the notice the sheet is back: Multi-player asks again, the network being off.
    const qt::RunResult r = game.run({.script = kToTheLink + "shot notice.png\n" + kNoticeOk + mr::kMultiPlayer +
                                                "shot again.png\nclick 355 258\nwait 500\n" + kBackOut,
                                      .env = env});
    if (held >= 0) ::close(held);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.describe();
    EXPECT_TRUE(qt::matches_golden(game.shot("notice.png"), "net", c.golden)) << c.what;
    EXPECT_TRUE(qt::matches_golden(game.shot("again.png"), "net", "netwarn")) << c.what;
  }
}

}  // namespace
