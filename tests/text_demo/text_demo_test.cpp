/*
 * Runs text_demo headless under input scripts on fresh game copies. One test crops four
 * screenshots to the button and checks each against its golden and against each other; the other
 * reads the demo's printed clock at two GameTimer rates.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace {

// On an unreadable shot the failure is recorded and an empty image returned, so the later
// comparisons fail instead of crashing.
quill_test::Image button_area(const quill_test::GameCopy& game, const char* shot) {
  auto img = quill_test::read_png(game.shot(shot));
  EXPECT_TRUE(img) << shot;
  if (!img) return {};
  // The button and the pointer's room around it. The crop holds no text, so it does not
  // depend on how FreeType drew the fonts.
  return quill_test::crop(*img, 470, 390, 630, 465);
}

// Collects the number after each "clock " in order: "clock 3\nclock 148\n" gives {3, 148}.
// Stepping past the match keeps find from finding it again.
std::vector<int> clocks(const std::string& out) {
  std::vector<int> v;
  size_t at = 0;
  while ((at = out.find("clock ", at)) != std::string::npos) {
    v.push_back(std::atoi(out.c_str() + at + 6));
    at += 6;
  }
  return v;
}

TEST(TextDemo, ButtonPressShowsSunkenThenRaisedWithoutTrail) {
  quill_test::GameCopy game;
  quill_test::RunResult r = game.run({.program = "text_demo",
                                      .script = "wait 200\n"
                                                "move 530 415\n"
                                                "wait 100\n"
                                                "shot fonts.png\n"
                                                "down\n"
                                                "wait 300\n"
                                                "shot held.png\n"
                                                "up\n"
                                                "wait 300\n"
                                                "shot after.png\n"
                                                "move 300 300\n"
                                                "wait 100\n"
                                                "shot away.png\n"
                                                "key Escape\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  quill_test::Image over = button_area(game, "fonts.png");
  quill_test::Image held = button_area(game, "held.png");
  quill_test::Image after = button_area(game, "after.png");
  quill_test::Image away = button_area(game, "away.png");
  EXPECT_TRUE(quill_test::matches_golden(over, "text_demo", "over"));
  EXPECT_TRUE(quill_test::matches_golden(held, "text_demo", "held"));
  EXPECT_TRUE(quill_test::matches_golden(after, "text_demo", "after"));
  EXPECT_TRUE(quill_test::matches_golden(away, "text_demo", "away"));
  // Raised with the arrow again: the same picture as before the press.
  EXPECT_EQ(after, over);
  // Held down, the button is drawn sunken, so its picture must differ.
  EXPECT_NE(held, over);
}

TEST(TextDemo, GameClockRunsFastOnTheTimerRate) {
  struct Case {
    const char* rate;
    int seconds;
  } cases[] = {{"3", 145}, {"50", 27}};
  for (const Case& c : cases) {
    quill_test::GameCopy game;
    game.set_ini("Fishing", "GameTimer", c.rate);
    quill_test::RunResult r =
        game.run({.program = "text_demo", .script = "key c\nwait 10000\nkey c\nkey Escape\n"});
    ASSERT_EQ(r.status, 0) << r.describe();
    std::vector<int> v = clocks(r.out);
    ASSERT_EQ(v.size(), 2u) << r.out;
    EXPECT_NEAR(v[1] - v[0], c.seconds, 1) << "GameTimer " << c.rate;
  }
}

}  // namespace
