// The pre-session screen end to end, headless: from the menu's "Go fishing !" into a
// session and back, a tournament that refuses the player's style, and the Windows
// program's way in and out.
#include <gtest/gtest.h>

#include <string>

#include "frontend/settings_files.h"
#include "lib/game_settings.h"
#include "tests/frontend/fishing_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

// The pointer is drawn into the screen, so two shots with the pointer in other places
// differ by at most two pointers.
using qt::differing_pixels;
using qt::kTwoPointers;

int32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// The record files a landed fish would write.
const char* kRecordFiles[] = {"data/records.dat", "members/rec0.dat", "records/heron.rec", "records/heron01.rec"};

TEST(PreSessionRun, MenuIntoASessionAndBack) {
  qt::GameCopy game;
  fr::use_test_biter(game);
  const std::string script = qt::login_script() + "shot menu.png\n" + fr::kGoFishing + "shot presession.png\n" +
                             fr::kStartSession + "shot session.png\n" + fr::kFinishSession + "shot back.png\n" +
                             fr::kExit;
  qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("presession.png"), "presession", "go_fishing"));
  auto menu = qt::read_png(game.shot("menu.png")), back = qt::read_png(game.shot("back.png"));
  auto session = qt::read_png(game.shot("session.png")), pre = qt::read_png(game.shot("presession.png"));
  ASSERT_TRUE(menu && back && session && pre);
  // The session was up (its scene, not the screen before it), and its end gave back the menu.
  EXPECT_GT(differing_pixels(*session, *pre), 100000);
  EXPECT_LE(differing_pixels(*menu, *back), kTwoPointers);
  // The session counted in the guest's statistics: one free-practice session.
  auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info && info->size() == 384);
  EXPECT_EQ(le32(*info, 0), 1);
}

// general.set: a tournament with its conditions drawn on Heron Mere, the Carp Cup
// (carp only, float or ledger); rod.set: fly fishing. CARP is not loaded.
TEST(PreSessionRun, TournamentRefusal) {
  qt::GameCopy game;
  fr::use_test_biter(game);
  GameSettings g;
  g.match_kind = MATCH_TOURNAMENT;
  g.conditions_drawn[MATCH_TOURNAMENT] = 1;
  g.match_venue[MATCH_TOURNAMENT] = 0;
  g.match_peg[MATCH_TOURNAMENT] = 3;
  g.tournament_number = 2;
  const auto general = settings_general_bytes(g);
  game.write("data/general.set", std::string(general.begin(), general.end()));
  TackleSelection t;
  t.fishing_style = STYLE_FLY;
  const auto rod = settings_rod_bytes(t);
  game.write("data/rod.set", std::string(rod.begin(), rod.end()));
  const std::string script = qt::login_script() + fr::kGoFishing + "shot presession.png\n" +
                             "click 537 395\nwait 800\nshot tfishc.png\n"
                             "click 320 304\nwait 500\nshot box.png\n"
                             "click 320 280\nwait 800\nshot again.png\n" +
                             fr::kCancel + fr::kExit;
  qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("presession.png"), "presession", "tournament"));
  EXPECT_TRUE(qt::matches_golden(game.shot("tfishc.png"), "presession", "tfishc"));
  EXPECT_TRUE(qt::matches_golden(game.shot("box.png"), "presession", "tournament_fly_refused"));
  auto pre = qt::read_png(game.shot("presession.png")), again = qt::read_png(game.shot("again.png"));
  ASSERT_TRUE(pre && again);
  EXPECT_LE(differing_pixels(*pre, *again), kTwoPointers);
  for (const char* f : kRecordFiles) EXPECT_FALSE(game.exists(f)) << f;
  EXPECT_FALSE(game.exists("members/inf0.dat"));
}

TEST(PreSessionRun, VadedurGoFishingAndCancel) {
  qt::GameCopy game;
  fr::use_test_biter(game);
  const std::string script = qt::login_script("vadedur") + "shot menu.png\n" + fr::kGoFishing +
                             "shot presession.png\n" + fr::kCancel + "shot back.png\n" +
                             "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
  qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto menu = qt::read_png(game.shot("menu.png")), back = qt::read_png(game.shot("back.png"));
  auto pre = qt::read_png(game.shot("presession.png"));
  ASSERT_TRUE(menu && back && pre);
  EXPECT_GT(differing_pixels(*menu, *pre), 100000);
  EXPECT_LE(differing_pixels(*menu, *back), kTwoPointers);
}

}  // namespace
