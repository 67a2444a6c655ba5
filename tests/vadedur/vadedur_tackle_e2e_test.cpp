// The Windows program's rods, reels and poles, headless from its menu: the rod and reel
// dialog over the tackle screen, a pole chosen and set up and its choice saved in
// data/equip.dat, a pole session whose Up key lengthens the pole and whose click lays
// the rig, and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

const std::string kLogin = qt::login_script("vadedur");
const std::string kTackleScreen = "click 220 147\nwait 1500\n";
const std::string kRodPicture = "click 118 103\nwait 800\n";
const std::string kAway = "move 600 450\nwait 100\n";
const std::string kRodBack = "click 178 174\nwait 300\n";
const std::string kRodOn = "click 462 174\nwait 300\n";
const std::string kClose = "click 320 275\nwait 800\n";
const std::string kFinish = "click 600 25\nwait 800\n";
constexpr const char* kExitYes = "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
// Into a practice session from the menu: "Go fishing !", then "Go fishing".
const std::string kToSession = "click 220 100\nwait 1000\nclick 537 395\nwait 3000\n";

// The fixture pole, last of the rods in name order.
const std::string kBarPole =
    "[TACKLE]\r\nREF=BARPOLE\r\nNAME=Bar test pole\r\nTYPE=2\r\nLENGTH=200\r\nMAXLENGTH=500\r\nSECTIONS=3\r\n"
    "MINLINE=2\r\nMAXLINE=8\r\n";

std::optional<qt::Image> shot(const qt::GameCopy& game, const char* name) { return qt::read_png(game.shot(name)); }
qt::Image dialog_area(const qt::Image& img) { return qt::crop(img, 150, 100, 493, 303); }

// Pixels that differ outside the dialog's rectangle.
int differing_outside_dialog(const qt::Image& a, const qt::Image& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if ((x < 150 || x > 492 || y < 100 || y > 302) && a.at(x, y) != b.at(x, y)) ++n;
  return n;
}

std::vector<uint8_t> equipment_with(const char* ref) {
  std::vector<uint8_t> equip(99, 0);
  for (size_t i = 0; ref[i] && i < 10; ++i) equip[i] = uint8_t(ref[i]);
  return equip;
}

}  // namespace

// The dialog over the tackle screen (golden); "<" on the first rod and ">" on the last
// change nothing; Close leaves the screen outside the dialog as it was, and the tackle
// screen as before.
TEST(VadedurTackle, TheRodAndReelDialog) {
  qt::GameCopy game;
  std::string script = kLogin + kTackleScreen + kAway + "shot tackle.png\n" + kRodPicture + kAway +
                       "shot dialog.png\n" + kRodBack + kAway + "shot first_back.png\n";
  for (int i = 0; i < 4; ++i) script += kRodOn;
  script += kAway + "shot last.png\n" + kRodOn + kAway + "shot last_on.png\n" + kClose + kAway + "shot closed.png\n" +
            kFinish + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto tackle = shot(game, "tackle.png"), dialog = shot(game, "dialog.png"),
             first_back = shot(game, "first_back.png"), last = shot(game, "last.png"),
             last_on = shot(game, "last_on.png"), closed = shot(game, "closed.png");
  ASSERT_TRUE(tackle && dialog && first_back && last && last_on && closed);
  EXPECT_TRUE(qt::matches_golden(dialog_area(*dialog), "vadedur", "rod_dialog"));
  EXPECT_EQ(dialog_area(*dialog), dialog_area(*first_back)) << "\"<\" on the first rod";
  EXPECT_NE(dialog_area(*dialog), dialog_area(*last)) << "the last rod's name";
  EXPECT_EQ(dialog_area(*last), dialog_area(*last_on)) << "\">\" on the last rod";
  EXPECT_EQ(differing_outside_dialog(*tackle, *dialog), 0);
  EXPECT_EQ(*tackle, *closed) << "Close puts the tackle screen back";
}

// A pole stepped to and set up (elastic up x 3, line up x 2): equip.dat holds its REF,
// its values and the two settings; a rerun's dialog shows the pole again. A 12-letter
// REF survives a restart too.
TEST(VadedurTackle, TheChoiceIsKept) {
  qt::GameCopy game;
  game.write("tackle/rods/zzzzpole.tkl", kBarPole);
  std::string choose = kLogin + kTackleScreen + kRodPicture;
  for (int i = 0; i < 5; ++i) choose += kRodOn;
  choose += kAway + "shot chosen.png\n" + kClose + "click 48 253\nwait 300\nclick 48 253\nwait 300\n"
            "click 48 253\nwait 300\nclick 48 323\nwait 300\nclick 48 323\nwait 300\n" + kAway +
            "shot panel.png\n" + kFinish + kExitYes;
  qt::RunResult r = game.run({.program = "vadedur", .script = choose});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto equip = game.read("data/equip.dat");
  ASSERT_TRUE(equip);
  ASSERT_EQ(equip->size(), 99u);
  const std::vector<uint8_t> ref(equip->begin(), equip->begin() + 10);
  EXPECT_EQ(ref, (std::vector<uint8_t>{'B', 'A', 'R', 'P', 'O', 'L', 'E', 0, 0, 0}));
  auto word = [&](size_t at) { return int((*equip)[at]) | int((*equip)[at + 1]) << 8; };
  EXPECT_EQ(word(28), 200);
  EXPECT_EQ(word(30), 500);
  EXPECT_EQ(word(34), 2);
  EXPECT_EQ(word(84), 3);
  EXPECT_EQ(word(93), 4) << "elastic";
  EXPECT_EQ(word(95), 4) << "pole line";
  const auto chosen = shot(game, "chosen.png"), panel = shot(game, "panel.png");
  ASSERT_TRUE(chosen && panel);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*panel, 0, 225, 82, 352), "vadedur", "pole_panel"));

  // The rerun's dialog shows the pole's name at once.
  r = game.run({.program = "vadedur", .script = kLogin + kTackleScreen + kRodPicture + kAway + "shot again.png\n" +
                                                kClose + kFinish + kExitYes});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto again = shot(game, "again.png");
  ASSERT_TRUE(again);
  EXPECT_EQ(qt::crop(*again, 190, 165, 451, 184), qt::crop(*chosen, 190, 165, 451, 184));

  // A 12-letter REF is saved cut to 10 and still found after a restart.
  std::string twelve_pole = kBarPole;
  twelve_pole.replace(twelve_pole.find("BARPOLE"), 7, "TWELVELETTER");
  game.write("tackle/rods/zzzzpole.tkl", twelve_pole);
  game.write("data/equip.dat", std::string(10, '\0'));
  std::string twelve = kLogin + kTackleScreen + kRodPicture;
  for (int i = 0; i < 5; ++i) twelve += kRodOn;
  twelve += kClose + kFinish + kExitYes;
  r = game.run({.program = "vadedur", .script = twelve});
  ASSERT_EQ(r.status, 0) << r.describe();
  r = game.run({.program = "vadedur", .script = kLogin + kTackleScreen + kRodPicture + kAway + "shot twelve.png\n" +
                                                kClose + kFinish + kExitYes});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto twelve_shot = shot(game, "twelve.png");
  ASSERT_TRUE(twelve_shot);
  EXPECT_EQ(qt::crop(*twelve_shot, 190, 165, 451, 184), qt::crop(*chosen, 190, 165, 451, 184));
  const auto saved = game.read("data/equip.dat");
  ASSERT_TRUE(saved && saved->size() == 99u);
  EXPECT_EQ(std::string(saved->begin(), saved->begin() + 10), "TWELVELETT");
}

// A pole session: Up lengthens the pole (the picture changes) until its last section; a
// click on the water lays the float at the tip (the panel's line field shows the pole
// line, 4).
TEST(VadedurTackle, APoleSession) {
  qt::GameCopy game;
  game.write("tackle/rods/zzzzpole.tkl", kBarPole);
  std::vector<uint8_t> equip = equipment_with("BARPOLE");
  equip[20 + 75] = 4;  // pole line 4
  equip[20 + 73] = 5;  // elastic 5
  game.write("data/equip.dat", std::string(equip.begin(), equip.end()));
  std::string script = kLogin + kToSession + "move 320 240\nwait 300\nshot s0.png\n";
  for (int i = 1; i <= 4; ++i) script += "key Up\nwait 300\nshot s" + std::to_string(i) + ".png\n";
  script += "click 320 240\nwait 3000\nshot laid.png\n" + std::string("key F12\n");
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<qt::Image> shots;
  for (int i = 0; i <= 4; ++i) {
    const auto s = shot(game, ("s" + std::to_string(i) + ".png").c_str());
    ASSERT_TRUE(s) << i;
    shots.push_back(qt::crop(*s, 0, 61, 640, 480));
  }
  for (int i = 1; i <= 3; ++i) EXPECT_NE(shots[size_t(i - 1)], shots[size_t(i)]) << "section " << i;
  EXPECT_EQ(shots[3], shots[4]) << "no section beyond the last";
  const auto laid = shot(game, "laid.png");
  ASSERT_TRUE(laid);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*laid, 122, 21, 160, 37), "vadedur", "pole_line_field"));
}

namespace {

// The bale arm and the cast key, 700 ms of sweep and 300 ms of power: the float lands on
// Heron Mere's peg 1 and settles.
const std::string kCast = "key b\nwait 50\nkey c\nwait 700\ndown left\nwait 300\nup left\nwait 3000\n";

// Whole seconds of the panel's clock field.
qt::Image clock_field(const qt::Image& img) { return qt::crop(img, 548, 3, 632, 18); }

}  // namespace

// A 10 lb fish on a 1 lb line is lost: after the banner the near-miss page ("About 10
// lbs", golden); Continue puts the scene back.
TEST(VadedurTackle, TheNearMissPage) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 1, 20, false);
  game.set_ini("Fishing", "TESTFISH", "TESTBITE");
  game.set_ini("Fishing", "TESTSIZE", "10");
  const std::string script = kLogin + kToSession + kCast + "shot before.png\ntype /\nwait 5500\n" +
                             "down right\nwait 100\nup right\nwait 100\ndown left\nwait 6000\nup left\n" +
                             "move 600 450\nwait 200\nshot page.png\nclick 325 220\nwait 500\nmove 600 450\n"
                             "wait 100\nshot after.png\nkey F12\n";
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto before = shot(game, "before.png"), page = shot(game, "page.png"), after = shot(game, "after.png");
  ASSERT_TRUE(before && page && after);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*page, 200, 100, 521, 252), "vadedur", "near_miss_page"));
  EXPECT_GT(qt::differing_pixels(qt::crop(*page, 200, 100, 420, 235), qt::crop(*after, 200, 100, 420, 235)), 1000)
      << "Continue took the page away";
}

// The pause: p at 7 s, closed by Escape 5 s later: from then on the clock runs 5 s (to
// a second) behind an unpaused run's; a pause of 0.6 s changes nothing. The Escape
// that closed the page does not reach the session.
TEST(VadedurTackle, ThePauseStopsTheClock) {
  struct Case {
    const char* what;
    std::string pause;
    int behind_ms;
  } cases[] = {{"5 s", "type p\nwait 5000\nkey Escape\n", 5000}, {"0.6 s", "type p\nwait 600\nkey Escape\n", 0}};
  qt::GameCopy plain_game;
  const qt::RunResult plain = plain_game.run(
      {.program = "vadedur",
       .script = kLogin + kToSession + "wait 9500\nshot t1.png\nwait 1000\nshot t2.png\nkey F12\n"});
  ASSERT_EQ(plain.status, 0) << plain.describe();
  const auto t1 = shot(plain_game, "t1.png"), t2 = shot(plain_game, "t2.png");
  ASSERT_TRUE(t1 && t2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qt::GameCopy game;
    const int rest = 9500 - 7000 + c.behind_ms;
    const std::string script = kLogin + kToSession + "wait 7000\n" + c.pause + "wait " +
                               std::to_string(rest - (c.behind_ms ? c.behind_ms : 600)) + "\nshot p.png\nkey F12\n";
    const qt::RunResult r = game.run({.program = "vadedur", .script = script});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto p = shot(game, "p.png");
    ASSERT_TRUE(p);
    // The page's own drawing and closing take a little of the paused time: a second's
    // slack.
    EXPECT_TRUE(clock_field(*p) == clock_field(*t1) || clock_field(*p) == clock_field(*t2));
    EXPECT_NE(clock_field(*t1), clock_field(*t2));
  }
}

// A page closed by Escape in a session takes the key whole: the Escape's character,
// which comes after its key, never reaches the session (where it would ask "Finish this
// fishing session ?"). Each way to such a page, the box's place compared with the box
// itself a second later.
TEST(VadedurTackle, EscapeClosingAPageStaysWithThePage) {
  const std::string after = "wait 1000\nmove 600 450\nwait 100\nshot after.png\nkey F12\n";
  const std::string tackle_change = "type t\nwait 1500\n", tackle_finish = "click 600 25\nwait 1500\n";
  struct Case {
    const char* what;
    std::string to_page;  // from the session to a page, Escape, and back to the session
    bool first_session = false;
  } cases[] = {
      {"the pause", "type p\nwait 1000\nkey Escape\nwait 500\n"},
      {"the line strength page", tackle_change + "click 90 255\nwait 500\nkey Escape\nwait 500\n" + tackle_finish},
      {"the hook size page", tackle_change + "click 95 325\nwait 500\nkey Escape\nwait 500\n" + tackle_finish},
      {"a rod's page from the rod and reel dialog",
       tackle_change + kRodPicture + "click 220 153\nwait 500\nkey Escape\nwait 500\n" + kClose + tackle_finish},
      {"the keys page before the first session", "key Escape\nwait 2000\n", true},
  };
  qt::GameCopy plain;
  qt::RunResult r = plain.run(
      {.program = "vadedur", .script = kLogin + kToSession + "key Escape\nwait 1000\nmove 600 450\nwait 100\n"
                                                             "shot finish.png\nkey F12\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto finish = shot(plain, "finish.png");
  ASSERT_TRUE(finish);
  const qt::Image box = qt::crop(*finish, 175, 165, 465, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qt::GameCopy game;
    if (c.first_session) game.remove("data/imin.dat");
    r = game.run({.program = "vadedur", .script = kLogin + kToSession + c.to_page + after});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto shown = shot(game, "after.png");
    ASSERT_TRUE(shown);
    EXPECT_GT(qt::differing_pixels(qt::crop(*shown, 175, 165, 465, 255), box), 5000) << "the finish question is up";
  }
}
