// vadedur in a real window: found by its title, showing the menu the headless run
// shows, its pointer under the host's (a click lands there), and F12 ending it at once
// without writing anything; in its session the window holds the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;

TEST(VadedurWindow, FoundByItsTitleFollowsTheHostPointerAndEndsOnF12) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  // One window of that title (xdotool takes a regular expression), the program's.
  quill_test::RunResult titled =
      run.xdotool({"search", "--onlyvisible", "--name", "^Quillmere \\(Windows\\) version 1\\.0$"});
  EXPECT_EQ(quill_test::lines_of(titled.out), std::vector<std::string>{std::to_string(run.window())}) << titled.out;
  // The members list and then the menu, each matching its headless golden on 99% of
  // the pixels or more at 5 bits a channel.
  ASSERT_TRUE(run.log_in());
  const std::string win = std::to_string(run.window());

  // Over the Help button the game's pointer is drawn exactly under the host's, and a
  // click there opens the help index.
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy());
  ASSERT_GT(arrow.width, 0);
  host::GamePoint help = run.window_point(430, 330);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(help.x), std::to_string(help.y)}).status, 0);
  EXPECT_TRUE(run.wait_for_pointer({430, 330}, {&arrow}));
  ASSERT_EQ(run.xdotool({"click", "1"}).status, 0);
  // Over its first link, as the headless golden has it.
  host::GamePoint link = run.window_point(300, 160);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(link.x), std::to_string(link.y)}).status, 0);
  EXPECT_TRUE(run.wait_for(run.looks_like("vadedur", "help_index"))) << "the help index did not open";

  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", win, "key", "--window", win, "F12"}).status, 0);
  EXPECT_TRUE(run.game().wait_for(2s)) << "F12 did not end it within 2 s";
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  for (const char* f : {"data/general.set", "data/rod.set", "data/match.set", "data/sndsets.dat", "data/equip.dat"})
    EXPECT_FALSE(run.copy().exists(f)) << f << " was written";
}

// At the control settings' mouse speed 0 (the session's divisor 10) the session holds
// the mouse: the host pointer cannot leave the window.
TEST(VadedurWindow, TheSessionHoldsTheMouseAtItsOwnSpeed) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  ASSERT_TRUE(run.to_session());
  const std::string win = std::to_string(run.window());
  ASSERT_EQ(run.xdotool({"mousemove", "0", "0"}).status, 0);
  std::this_thread::sleep_for(300ms);
  const auto inside = run.display().geometry(run.window());
  const auto held = run.display().pointer();
  ASSERT_TRUE(inside && held);
  EXPECT_GE(held->first, inside->x) << "the pointer left the window";
  EXPECT_GE(held->second, inside->y) << "the pointer left the window";

  ASSERT_EQ(run.xdotool({"key", "--window", win, "F12"}).status, 0);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
}

// The settings menu in a window as headless (VadedurSettings): Game settings, Sound
// settings, "Fishing sounds" off, Close, Close, Exit and YES write the same bytes; and
// the match settings' venue arrow held a second of real time steps to the last venue.
TEST(VadedurWindow, SoundSettingsAndTheHeldVenueArrow) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  auto click = [&](int x, int y, std::chrono::milliseconds after) {
    ASSERT_EQ(run.click(x, y).status, 0);
    std::this_thread::sleep_for(after);
  };
  click(430, 207, 800ms);
  ASSERT_TRUE(run.wait_for(run.looks_like("vadedur", "settings_menu"))) << "the settings menu did not open";
  click(330, 175, 800ms);
  ASSERT_TRUE(run.wait_for(run.looks_like("vadedur", "sound_settings"))) << "the sound list did not open";
  click(220, 253, 500ms);
  click(310, 285, 800ms);
  click(330, 230, 800ms);
  // Match settings in free practice, its venue arrow held for a second, then Close.
  click(220, 207, 1500ms);
  const std::string win = std::to_string(run.window());
  const host::GamePoint arrow = run.window_point(530, 100);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(arrow.x), std::to_string(arrow.y)}).status, 0);
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(run.xdotool({"mousedown", "1"}).status, 0);
  std::this_thread::sleep_for(1s);
  ASSERT_EQ(run.xdotool({"mouseup", "1"}).status, 0);
  std::this_thread::sleep_for(1500ms);
  click(562, 72, 1500ms);
  click(430, 390, 800ms);
  click(275, 258, 500ms);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  EXPECT_EQ(run.copy().read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 0, 5, 0, 0}));
  const auto general = run.copy().read("data/general.set");
  ASSERT_TRUE(general && general->size() > 12u);
  const int kind = (*general)[3];
  ASSERT_LT(kind, 3) << "a kind with venue arrows";
  EXPECT_EQ((*general)[4 + 2 * kind] | (*general)[5 + 2 * kind] << 8, 2) << "River Wendle";
}


// The fixture pole of the headless tackle runs: REF BARPOLE, 3 sections from 200 to 500.
const std::string kBarPole =
    "[TACKLE]\r\nREF=BARPOLE\r\nNAME=Bar test pole\r\nTYPE=2\r\nLENGTH=200\r\nMAXLENGTH=500\r\nSECTIONS=3\r\n"
    "MINLINE=2\r\nMAXLINE=8\r\n";

// The pole chosen in the rod and reel dialog and set up in a window as a player would
// (each click waited for on the window's pixels): the same data/equip.dat as the
// headless run of the same clicks writes.
TEST(VadedurWindow, ThePoleChosenInTheDialogIsSavedAsHeadless) {
  // The headless run first: its bytes are the ones to match.
  quill_test::GameCopy headless;
  headless.write("tackle/rods/zzzzpole.tkl", kBarPole);
  std::string script = quill_test::login_script("vadedur") + "click 220 147\nwait 1500\nclick 118 103\nwait 800\n";
  for (int i = 0; i < 5; ++i) script += "click 462 174\nwait 300\n";
  script += "click 320 275\nwait 800\n";
  for (int i = 0; i < 3; ++i) script += "click 48 253\nwait 300\n";
  for (int i = 0; i < 2; ++i) script += "click 48 323\nwait 300\n";
  script += "click 600 25\nwait 800\nclick 430 390\nwait 500\nclick 275 258\nwait 500\n";
  const quill_test::RunResult h = headless.run({.program = "vadedur", .script = script});
  ASSERT_EQ(h.status, 0) << h.describe();
  const auto want = headless.read("data/equip.dat");
  ASSERT_TRUE(want && want->size() == 99u);

  quill_test::WindowRun run(1, {.program = "vadedur"});
  run.copy().write("tackle/rods/zzzzpole.tkl", kBarPole);
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  // A click, then the picture (or the part given) until it is no longer what it was.
  auto click_and_wait = [&](int x, int y, const quill_test::FrameRect& area, const char* what) {
    const auto before = run.picture(area);
    ASSERT_TRUE(before);
    ASSERT_EQ(run.click(x, y).status, 0) << what;
    EXPECT_TRUE(run.wait_for([&](const quill_test::Image& img) { return img != *before; }, std::chrono::seconds(30),
                             area))
        << what;
  };
  const quill_test::FrameRect whole{0, 0, 640, 480}, name_box{190, 165, 451, 184}, panel{0, 225, 82, 352};
  click_and_wait(220, 147, whole, "the tackle screen");
  click_and_wait(118, 103, {150, 100, 493, 303}, "the dialog");
  for (int i = 0; i < 5; ++i) click_and_wait(462, 174, name_box, "the next rod");
  click_and_wait(320, 275, panel, "Close: the pole's panel");
  for (int i = 0; i < 3; ++i) click_and_wait(48, 253, panel, "elastic up");
  for (int i = 0; i < 2; ++i) click_and_wait(48, 323, panel, "line up");
  ASSERT_EQ(run.click(600, 25).status, 0);
  ASSERT_TRUE(run.wait_for(run.looks_like("frontend", "vadedur_menu"))) << "Finish: the menu";
  click_and_wait(430, 390, whole, "Exit: its question");
  ASSERT_EQ(run.click(275, 258).status, 0);
  const quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  EXPECT_EQ(run.copy().read("data/equip.dat"), want);
}

// In a pole session in a window the Up key puts a section on: the picture changes.
TEST(VadedurWindow, UpLengthensThePoleInASession) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  run.copy().write("tackle/rods/zzzzpole.tkl", kBarPole);
  std::string equip(99, '\0');
  equip.replace(0, 7, "BARPOLE");
  equip[20 + 73] = 5;  // elastic
  equip[20 + 75] = 4;  // pole line
  run.copy().write("data/equip.dat", equip);
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  ASSERT_TRUE(run.to_session());
  const quill_test::FrameRect scene{0, 61, 640, 480};
  const auto before = run.picture(scene);
  ASSERT_TRUE(before);
  const std::string win = std::to_string(run.window());
  ASSERT_EQ(run.xdotool({"key", "--window", win, "Up"}).status, 0);
  EXPECT_TRUE(run.wait_for([&](const quill_test::Image& img) { return img != *before; }, std::chrono::seconds(20),
                           scene))
      << "Up left the picture as it was";
  ASSERT_EQ(run.xdotool({"key", "--window", win, "F12"}).status, 0);
  EXPECT_EQ(run.wait_end().status, 0);
}
}  // namespace
