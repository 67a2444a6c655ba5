// Execute from the advanced options, headless: the selector lists the programs of the
// game folder, the picked one runs with its path and folder as arguments in its folder,
// the display is set again after it as start-up set it, and the menu comes back; Cancel
// runs nothing; the places drop-down reaches the home folder; the Windows program runs
// nothing and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

// Each constant is one piece of the run's script, a click at screen coordinates followed by a
// wait, so a test builds its whole input by joining them in the order the menus appear.
const std::string kAdvanced = "click 430 150\nwait 500\n";
const std::string kExecute = "click 370 185\nwait 500\n";
const std::string kExport = "click 370 155\nwait 500\n";
const std::string kRow0 = "click 190 167\nwait 200\n";
const std::string kOk = "click 470 147\nwait 1000\n";
const std::string kCancel = "click 470 171\nwait 1000\n";
const std::string kExit = "click 430 390\nwait 500\n";
// The recorder writes its argument count, its first two arguments and its working folder with
// links resolved, joined by "|", to ran.txt in that folder, so one file shows both the argument
// vector and where the program ran.
const char* kRecorder = "#!/bin/sh\nprintf '%s|%s|%s|%s' \"$#\" \"$1\" \"$2\" \"$(pwd -P)\" > ran.txt\n";

void add_program(qt::GameCopy& game, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << kRecorder;
  // The owner gets every right, and group and others get read and execute, so the script can be
  // run directly through its shebang line.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  (void)game;
}

// The shot with the folder line (where the temporary folder's path shows) blanked.
qt::Image masked(const fs::path& png) {
  qt::Image img = *qt::read_png(png);
  // Rows 312 to 325 and columns 135 to 513, both inclusive, are zeroed in every channel, so the
  // comparison does not depend on the temporary folder's name.
  for (int y = 312; y <= 325; ++y)
    for (int x = 135; x <= 513; ++x) {
      // Pixels are packed RGB, three bytes each, row after row, and the size_t cast keeps y *
      // width out of int arithmetic.
      uint8_t* p = &img.rgb[(size_t(y) * img.width + x) * 3];
      p[0] = p[1] = p[2] = 0;
    }
  return img;
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Each search resumes one past the last match, so overlapping matches count: count_of("aaa",
  // "aa") is 2.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Execute, RunsThePickedProgramAndTheMenuComesBack) {
  qt::GameCopy game;
  add_program(game, game.path("runme.sh"));
  const std::string script = qt::login_script() + "shot menu.png\n" + kAdvanced + kExecute + "shot selector.png\n" +
                             kRow0 + kOk + "shot after.png\n" + kExit;
  // FISHING_VBE set to trace=vbe.txt makes the run log its display calls to vbe.txt in the game
  // copy, which the checks below read.
  const qt::RunResult r = game.run({.script = script, .seed = 7, .env = {{"FISHING_VBE", "trace=vbe.txt"}}});
  ASSERT_EQ(r.status, 0) << r.describe();
  // The folder is made canonical because the recorder prints pwd -P, and a folder reached through
  // a symbolic link would otherwise have two spellings.
  const std::string g = fs::canonical(game.dir()).string();
  // The expected text means two arguments, the first the game folder and the second empty, with
  // the game folder as the working folder.
  EXPECT_EQ(game.read_text("ran.txt"), "2|" + g + "||" + g);
  EXPECT_TRUE(qt::matches_golden(masked(game.shot("selector.png")), "tools", "execute_selector"));
  const auto menu = qt::read_png(game.shot("menu.png")), after = qt::read_png(game.shot("after.png"));
  ASSERT_TRUE(menu && after);
  EXPECT_LE(qt::differing_pixels(*menu, *after), qt::kTwoPointers);
  // Text mode for the program, then the start-up's mode, before the exit's text mode.
  const std::string trace = game.read_text("vbe.txt");
  // Each find starts at the previous match, so the three entries must appear in this order, and a
  // mode set logged only before the first "0000 0003" does not count.
  const size_t text_mode = trace.find("0000 0003");
  ASSERT_NE(text_mode, std::string::npos) << trace;
  const size_t again = trace.find("4F02 4110 -> 004F", text_mode);
  ASSERT_NE(again, std::string::npos) << trace;
  EXPECT_NE(trace.find("0000 0003", again), std::string::npos) << trace;
  EXPECT_NE(r.out.find("Running runme.sh"), std::string::npos) << r.out;
}

TEST(Execute, CancelRunsNothing) {
  qt::GameCopy game;
  add_program(game, game.path("runme.sh"));
  const std::string script = qt::login_script() + kAdvanced + kExecute + kCancel + kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 7, .env = {{"FISHING_VBE", "trace=vbe.txt"}}});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_FALSE(game.exists("ran.txt"));
  // Exactly one "4F02 4110" entry is allowed, the start-up's, so a cancelled run logs no second
  // one.
  EXPECT_EQ(count_of(game.read_text("vbe.txt"), "4F02 4110"), 1u);
}

TEST(Execute, HomeFromThePlaces) {
  qt::GameCopy game;
  // The program sits under the work folder, not the game copy, so the two clicks after kExecute
  // must move the selector to HOME for it to be listed.
  const fs::path home = game.work_dir() / "h";
  add_program(game, home / "tool.sh");
  const std::string script = qt::login_script() + kAdvanced + kExecute + "click 366 288\nwait 300\n" +
                             "click 350 316\nwait 300\n" + kRow0 + kOk + kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 7, .env = {{"HOME", home.string()}}});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::string h = fs::canonical(home).string();
  // ran.txt is written in home, the program's folder, so it is read by its full path.
  std::ifstream in(home / "ran.txt");
  std::string ran((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ran, "2|" + h + "||" + h);
}

TEST(Execute, WindowsProgramSaysItIsNotOffered) {
  qt::GameCopy game;
  add_program(game, game.path("runme.sh"));
  // Both the Execute and the Export buttons are tried, each notice is closed with Escape, and the
  // run ends with the exit click and its confirmation.
  const std::string script = qt::login_script("vadedur") + kAdvanced + kExecute + "shot notwin.png\n" +
                             "key Escape\nwait 500\n" + kAdvanced + kExport + "shot notwin_export.png\n" +
                             "key Escape\nwait 500\n" + "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
  const qt::RunResult r = game.run({.program = "vadedur", .script = script, .seed = 7});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("notwin.png"), "tools", "vadedur_notwin"));
  const auto a = qt::read_png(game.shot("notwin.png")), b = qt::read_png(game.shot("notwin_export.png"));
  ASSERT_TRUE(a && b);
  // The two shots differ by at most kTwoPointers pixels, so Export shows the same notice as
  // Execute.
  EXPECT_LE(qt::differing_pixels(*a, *b), qt::kTwoPointers);
  EXPECT_FALSE(game.exists("ran.txt"));
}

}  // namespace
