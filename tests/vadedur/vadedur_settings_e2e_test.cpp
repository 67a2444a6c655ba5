// The Windows program's settings menu from the main menu's "Game settings": its three
// buttons, the sound list and its switches, the mouse-speed slider, the display notice,
// the right button, and the pages it cannot open; what reaches data/sndsets.dat at exit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

const std::string kLogin = qt::login_script("vadedur");
constexpr const char* kExitYes = "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
// The menu's "Game settings": the settings menu in its frame.
constexpr const char* kOpenSettings = "click 430 207\nwait 500\n";
constexpr const char* kSoundButton = "click 330 175\nwait 500\n";
constexpr const char* kControlButton = "click 330 200\nwait 500\n";
constexpr const char* kDisplayButton = "click 330 150\nwait 500\n";
constexpr const char* kMenuClose = "click 330 230\nwait 500\n";
constexpr const char* kRightClick = "down right\nwait 100\nup right\nwait 300\n";

// A shot with the pointer out of the way, so that two shots compare pixel for pixel.
std::string shot(const char* name) { return std::string("move 620 10\nwait 100\nshot ") + name + ".png\n"; }

std::optional<qt::Image> image(const qt::GameCopy& game, const char* name) {
  return qt::read_png(game.shot(std::string(name) + ".png"));
}

// Pixels that differ outside the inclusive rectangle.
int differing_outside(const qt::Image& a, const qt::Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if ((x < x0 || x > x1 || y < y0 || y > y1) && a.at(x, y) != b.at(x, y)) ++n;
  return n;
}

// Pixels that differ in rows y0..y1.
int differing_rows(const qt::Image& a, const qt::Image& b, int y0, int y1) {
  return qt::differing_pixels(qt::crop(a, 0, y0, 640, y1 + 1), qt::crop(b, 0, y0, 640, y1 + 1));
}

// The slider's knob: the columns of row 220 inside the track's edges that are not the
// track's own colour (`track_x` is a column of the track away from the knob).
std::vector<int> knob_columns(const qt::Image& img, int track_x) {
  std::vector<int> xs;
  for (int x = 264; x < 431; ++x)
    if (img.at(x, 220) != img.at(track_x, 220)) xs.push_back(x);
  return xs;
}

}  // namespace

// The sound list: every switch on at first; "Fishing sounds" off changes the list's
// rectangle alone; a switch clicked twice is as before; a click on a row's edge does
// nothing; Close gives the settings menu back, its Close the main menu; the file holds
// the change after Exit.
TEST(VadedurSettings, TheSoundListSwitchesAndSavesAtExit) {
  qt::GameCopy game;
  game.remove("data/sndsets.dat");
  const std::string script = kLogin + kOpenSettings + shot("menu") + kSoundButton + shot("sounds") +
                             "click 220 253\nwait 300\n" + shot("fishing_off") +
                             "click 220 153\nwait 300\nclick 220 153\nwait 300\n" + shot("ambient_twice") +
                             "click 145 153\nwait 300\n" + shot("edge") + "click 310 285\nwait 500\n" +
                             shot("menu_again") + kMenuClose + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto menu = image(game, "menu"), sounds = image(game, "sounds"), off = image(game, "fishing_off"),
             twice = image(game, "ambient_twice"), edge = image(game, "edge"), again = image(game, "menu_again");
  ASSERT_TRUE(menu && sounds && off && twice && edge && again);
  EXPECT_TRUE(qt::matches_golden(*menu, "vadedur", "settings_menu"));
  EXPECT_TRUE(qt::matches_golden(*sounds, "vadedur", "sound_settings"));
  EXPECT_GT(qt::differing_pixels(*sounds, *off), 0) << "Fishing sounds drawn off";
  EXPECT_EQ(differing_outside(*sounds, *off, 150, 145, 300, 280), 0);
  EXPECT_EQ(qt::differing_pixels(*off, *twice), 0) << "two clicks leave the switch as it was";
  EXPECT_EQ(qt::differing_pixels(*off, *edge), 0) << "x = 145 is the row's edge";
  EXPECT_EQ(qt::differing_pixels(*menu, *again), 0) << "the menu as it was";
  EXPECT_EQ(game.read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 0, 5, 0, 0}));
}

// The slider: speed 0 at first (the knob at 265-277), the decrease at 0 stays there,
// ten increases stop at 9 (the knob at 418-430), Close puts rows 100-400 back; the
// speed reaches the file at exit.
TEST(VadedurSettings, TheMouseSliderStepsFromZeroToNine) {
  qt::GameCopy game;
  game.remove("data/sndsets.dat");
  std::string script = kLogin + kOpenSettings + shot("menu") + kControlButton + shot("slider") +
                       "click 251 220\nwait 300\n" + shot("slower_at_zero");
  for (int i = 0; i < 10; ++i) script += "click 444 220\nwait 200\n";
  script += shot("fastest") + "click 320 263\nwait 500\n" + shot("closed") + kMenuClose + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto menu = image(game, "menu"), slider = image(game, "slider"), slower = image(game, "slower_at_zero"),
             fastest = image(game, "fastest"), closed = image(game, "closed");
  ASSERT_TRUE(menu && slider && slower && fastest && closed);
  EXPECT_TRUE(qt::matches_golden(*slider, "vadedur", "control_settings"));
  // A face from x to x + 12 shows its dark edge one column past it, as every bevel does.
  const std::vector<int> at_zero = knob_columns(*slider, 350), at_nine = knob_columns(*fastest, 350);
  ASSERT_FALSE(at_zero.empty() || at_nine.empty());
  EXPECT_EQ(at_zero.front(), 265);
  EXPECT_EQ(at_zero.back(), 278);
  EXPECT_EQ(at_zero.size(), 14u);
  EXPECT_EQ(qt::differing_pixels(*slider, *slower), 0);
  EXPECT_EQ(at_nine.front(), 418);
  EXPECT_EQ(at_nine.back(), 430) << "up to the track's right edge";
  EXPECT_EQ(differing_rows(*menu, *closed, 100, 400), 0);
  const auto bytes = game.read("data/sndsets.dat");
  ASSERT_TRUE(bytes && bytes->size() == 8u);
  EXPECT_EQ((*bytes)[6], 9);
}

// The right button leaves the sound list and the slider, never the settings menu; the
// display button shows its notice until Escape.
TEST(VadedurSettings, TheRightButtonAndTheDisplayNotice) {
  qt::GameCopy game;
  const std::string script = kLogin + kOpenSettings + shot("menu") + kSoundButton + kRightClick + shot("from_list") +
                             kControlButton + kRightClick + shot("from_slider") + kRightClick + shot("still") +
                             kDisplayButton + shot("display") + "key Escape\nwait 500\n" + shot("from_display") +
                             kMenuClose + shot("main") + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto menu = image(game, "menu");
  ASSERT_TRUE(menu);
  for (const char* name : {"from_list", "from_slider", "still", "from_display"}) {
    const auto s = image(game, name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(qt::differing_pixels(*menu, *s), 0) << name;
  }
  const auto display = image(game, "display"), main_menu = image(game, "main");
  ASSERT_TRUE(display && main_menu);
  EXPECT_TRUE(qt::matches_golden(*display, "vadedur", "display_settings"));
  EXPECT_GT(qt::differing_pixels(*menu, *main_menu), 0) << "the settings menu closed";
}

// A page the menu cannot draw leaves its screen unopened: the menu goes on and closes.
TEST(VadedurSettings, AMissingPageLeavesTheMenuAsItWas) {
  qt::GameCopy game;
  game.remove("gsn/settings.gsn");
  game.remove("gsn/msen.gsn");
  const std::string before("\x01\x00\x01\x01\x01\x05\x03\x00", 8);
  game.write("data/sndsets.dat", before);
  const std::string script = kLogin + kOpenSettings + shot("menu") + kSoundButton + shot("no_list") +
                             kControlButton + shot("no_slider") + "click 444 220\nwait 300\n" + kMenuClose + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto menu = image(game, "menu"), no_list = image(game, "no_list"), no_slider = image(game, "no_slider");
  ASSERT_TRUE(menu && no_list && no_slider);
  EXPECT_EQ(qt::differing_pixels(*menu, *no_list), 0);
  EXPECT_EQ(qt::differing_pixels(*menu, *no_slider), 0) << "no slider without its page";
  const auto after = game.read("data/sndsets.dat");
  ASSERT_TRUE(after);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after->data()), after->size()), before);
}

// A page's SOUND line is heard only while "Help file sounds" is on: the display notice,
// given one, opened once with the switch on and once with it off.
TEST(VadedurSettings, APageSoundFollowsTheHelpSoundsSwitch) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    std::string page = game.read_text("gsn/notwin.gsn");
    const size_t end = page.find("END");
    ASSERT_NE(end, std::string::npos);
    page.insert(end, "SOUND 1 sounds/coot.wav\n");
    game.write("gsn/notwin.gsn", page);
    // Only the help pages' sounds as the case has them; nothing else sounds.
    game.write("data/sndsets.dat", std::string({0, 0, char(on ? 1 : 0), 0, 0, 5, 0, 0}));
    game.write("data/equip.dat", "DEF");  // there, so start-up does not beep
    const qt::RunResult r = game.run({.program = "vadedur",
                                      .script = kLogin + kOpenSettings + kDisplayButton + "wait 1000\nkey Escape\n"
                                                "wait 500\n" + kMenuClose + kExitYes,
                                      .extra_args = {"--sound-wav", "out.wav"}});
    ASSERT_EQ(r.status, 0) << r.describe();
    std::ifstream in(game.shot("out.wav"), std::ios::binary);
    const std::vector<char> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(wav.size(), 44u);
    size_t sounding = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) sounding += wav[i] != 0 || wav[i + 1] != 0;
    if (on) EXPECT_GT(sounding, 1000u) << "the coot";
    else EXPECT_EQ(sounding, 0u);
  }
}
