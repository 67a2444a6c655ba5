// The strike on scripted draws: the fish's size band, the hook-set chance by reaction
// and style, the hook against the bait and against the fish, and the bait coming off.
#include <gtest/gtest.h>

#include "lib/member_table.h"
#include "session/strike.h"
#include "tests/session/session_fixture.h"
#include "tests/support/scripted_draws.h"
#include "world/bait.h"

namespace {

namespace qt = quill_test;

class Strike : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    BaitRecord maggots;
    maggots.index = 0;
    maggots.Hksize = 20;
    bait_catalogue = {maggots};
    tackle_selection.hook_bait = 0;
    tackle_selection.hook_size = 20;
    tackle_selection.fishing_style = STYLE_FLOAT;
    session_state.tackle.bait_hksize = 20;
    session_state.tackle.bait_art = 0;
    bait_on_hook = 1;
  }
  void TearDown() override {
    bait_catalogue.clear();
    SessionFixture::TearDown();
  }
  static void draw(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }
  static constexpr int32_t kBand2 = 300;  // 300 / 128 = 2: hook 20 suits it
};

TEST(StrikeBand, DramsOver128CappedAt7) {
  struct Case {
    int32_t drams;
    int band;
  } cases[] = {{-5, 0}, {0, 0}, {127, 0}, {128, 1}, {895, 6}, {896, 7}, {1023, 7}, {1024, 7}, {1 << 30, 7}};
  for (const Case& c : cases) EXPECT_EQ(strike_fish_band(c.drams), c.band) << c.drams;
}

TEST_F(Strike, HookSetChanceByReactionAndStyle) {
  // The draw at the chance hooks, one above fails; nothing else is drawn with the hook
  // suiting both the bait and the fish.
  struct Case {
    int reaction, style, chance;
  } cases[] = {{0, STYLE_FLOAT, 40}, {1, STYLE_FLOAT, 35}, {2, STYLE_FLOAT, 50}, {3, STYLE_FLOAT, 20},
               {4, STYLE_FLOAT, 3},  {6, STYLE_FLOAT, 80}, {8, STYLE_FLOAT, 40}, {8, STYLE_LEDGER, 40},
               {8, STYLE_FLY, 60},   {8, STYLE_SPINNING, 70}, {9, STYLE_FLOAT, 70}, {12, STYLE_FLOAT, 50},
               {-3, STYLE_FLOAT, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reaction " << c.reaction << " style " << c.style);
    tackle_selection.fishing_style = uint8_t(c.style);
    qt::ScriptedDraws scripted({qt::draw(0, 100, c.chance)});
    EXPECT_TRUE(strike_hook_test(nullptr, c.reaction, kBand2));
    EXPECT_TRUE(scripted.taken());
    scripted.queue({qt::draw(0, 100, c.chance + 1)});
    EXPECT_FALSE(strike_hook_test(nullptr, c.reaction, kBand2));
    EXPECT_TRUE(scripted.taken());
  }
}

TEST_F(Strike, ASettleNeverHooksAndARunAlwaysDoesWithoutADraw) {
  tackle_selection.hook_size = 10;  // far too big for the bait and the fish
  draw(0, 100, 0);
  EXPECT_FALSE(strike_hook_test(nullptr, 5, 50));
  EXPECT_TRUE(strike_hook_test(nullptr, 7, 50));
  EXPECT_EQ(rnd_script_pending(), 1) << "neither drew";
}

TEST_F(Strike, HookAgainstTheBaitForFloatAndLedgerThenAgainstTheFish) {
  // After the chance (a draw of 0): the bait's Hksize 20 against the hook (float and
  // ledger only), then the fish's ideal hook 24 - 2 x band. A hook too small (d > 0)
  // fails on rnd(0, 100) below 5d; one too big on rnd(0, 70) below 6|d| (the bait) or
  // 7|d| (the fish). Each penalty's draw one below its threshold fails, at it passes.
  struct Case {
    const char* what;
    int style, hook;
    int32_t weight;
    std::vector<qt::ScriptedDraw> penalties;  // after the chance's draw
    bool hooked;
  };
  const Case cases[] = {
      {"float: hook 22 smaller than the bait's 20, fish band 1 suits it", STYLE_FLOAT, 22, 200,
       {qt::draw(0, 100, 9)}, false},
      {"", STYLE_FLOAT, 22, 200, {qt::draw(0, 100, 10)}, true},
      {"ledger: the same", STYLE_LEDGER, 22, 200, {qt::draw(0, 100, 9)}, false},
      {"", STYLE_LEDGER, 22, 200, {qt::draw(0, 100, 10)}, true},
      {"float: hook 18 bigger than the bait's, band 3 suits it", STYLE_FLOAT, 18, 400, {qt::draw(0, 70, 11)}, false},
      {"", STYLE_FLOAT, 18, 400, {qt::draw(0, 70, 12)}, true},
      {"float: hook 21, a size small for the bait and big for band 1", STYLE_FLOAT, 21, 200, {qt::draw(0, 100, 4)},
       false},
      {"", STYLE_FLOAT, 21, 200, {qt::draw(0, 100, 5), qt::draw(0, 70, 6)}, false},
      {"", STYLE_FLOAT, 21, 200, {qt::draw(0, 100, 5), qt::draw(0, 70, 7)}, true},
      {"float: hook 24 on a band 7 fish", STYLE_FLOAT, 24, 1024, {qt::draw(0, 100, 20), qt::draw(0, 100, 69)}, false},
      {"", STYLE_FLOAT, 24, 1024, {qt::draw(0, 100, 20), qt::draw(0, 100, 70)}, true},
      {"float: hook 16 on a band 0 fish", STYLE_FLOAT, 16, 100, {qt::draw(0, 70, 24), qt::draw(0, 70, 55)}, false},
      {"", STYLE_FLOAT, 16, 100, {qt::draw(0, 70, 24), qt::draw(0, 70, 56)}, true},
      {"spinning skips the bait: hook 22 on band 0", STYLE_SPINNING, 22, 100, {qt::draw(0, 70, 13)}, false},
      {"", STYLE_SPINNING, 22, 100, {qt::draw(0, 70, 14)}, true},
      {"fly skips the bait: hook 24 on band 1", STYLE_FLY, 24, 128, {qt::draw(0, 100, 9)}, false},
      {"", STYLE_FLY, 24, 128, {qt::draw(0, 100, 10)}, true},
      {"fly: hook 24 on band 0 (127 drams) draws nothing more", STYLE_FLY, 24, 127, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " (style " << c.style << ", hook " << c.hook << ", " << c.weight
                                    << " drams)");
    tackle_selection.fishing_style = uint8_t(c.style);
    tackle_selection.hook_size = uint8_t(c.hook);
    std::vector<qt::ScriptedDraw> draws = {qt::draw(0, 100, 0)};
    draws.insert(draws.end(), c.penalties.begin(), c.penalties.end());
    qt::ScriptedDraws scripted;
    scripted.queue(draws);
    EXPECT_EQ(strike_hook_test(nullptr, 0, c.weight), c.hooked);
    EXPECT_TRUE(scripted.taken());
  }
  // A hook bait missing from the catalogue gives no bait penalty.
  tackle_selection.fishing_style = STYLE_FLOAT;
  tackle_selection.hook_size = 22;
  tackle_selection.hook_bait = 5;
  qt::ScriptedDraws scripted({qt::draw(0, 100, 0)});
  EXPECT_TRUE(strike_hook_test(nullptr, 0, 200));
  EXPECT_TRUE(scripted.taken());
}

TEST_F(Strike, TheBaitComesOffOnADrawBelowItsWeightedChance) {
  member_table[0].switches[LOSE_BAIT_ON_MISSED_BITE] = 1;
  // w = the reaction's weight, + 10d for a hook smaller than the bait's (d > 0), + 2d
  // for a bigger one; lost when a 0..130 draw is below a 0..w draw.
  struct Case {
    int reaction, hook, w;
  } cases[] = {{0, 20, 40}, {1, 20, 5}, {6, 20, 90}, {7, 20, 100}, {8, 20, 70}, {9, 20, 60},
               {0, 22, 60}, {0, 18, 36}, {5, 24, 44}};
  for (const Case& c : cases) {
    tackle_selection.hook_size = uint8_t(c.hook);
    bait_on_hook = 1;
    rnd_script_clear();
    draw(0, c.w, c.w);
    draw(0, 130, c.w);
    EXPECT_FALSE(strike_bait_loss_test(c.reaction)) << "reaction " << c.reaction << " hook " << c.hook;
    EXPECT_EQ(bait_on_hook, 1);
    EXPECT_EQ(rnd_script_pending(), 0) << "w " << c.w << " drawn as the range";
    draw(0, c.w, c.w);
    draw(0, 130, c.w - 1);
    EXPECT_TRUE(strike_bait_loss_test(c.reaction)) << "reaction " << c.reaction << " hook " << c.hook;
    EXPECT_EQ(bait_on_hook, 0);
  }
}

TEST_F(Strike, NoBaitLossWithTheSwitchOffAnArtificialBaitOrNoBait) {
  auto lost = [&] {
    bait_on_hook = bait_on_hook ? 1 : 0;
    rnd_script_clear();
    draw(0, 100, 100);
    draw(0, 130, 0);
    return strike_bait_loss_test(7);
  };
  EXPECT_FALSE(lost()) << "switch off";
  member_table[0].switches[LOSE_BAIT_ON_MISSED_BITE] = 1;
  session_state.tackle.bait_art = 1;
  EXPECT_FALSE(lost()) << "artificial";
  session_state.tackle.bait_art = 0;
  bait_on_hook = 0;
  EXPECT_FALSE(lost()) << "no bait";
  bait_on_hook = 1;
  EXPECT_TRUE(lost());
}

}  // namespace
