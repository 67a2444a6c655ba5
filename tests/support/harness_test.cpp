// The harness itself: runs, captured output, game-copy edits, PNG round trips.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

TEST(Harness, RunsBothProgramsOnACopyAndCapturesOutput) {
  for (const char* program : {"fishing", "vadedur"}) {
    // A new copy in each pass, removed at the end of the pass, so the second program never sees
    // files the first one left.
    qt::GameCopy game;
    // Logged in to the main menu, then out by its Exit button (YES to the Windows exit question).
    qt::RunResult r =
        game.run({.program = program, .script = qt::login_script(program) + "click 430 390\nwait 1000\nclick 275 258\n"});
    EXPECT_FALSE(r.timed_out) << program;
    EXPECT_EQ(r.signal, 0) << program << r.describe();
    EXPECT_EQ(r.status, 0) << program << r.describe();
    if (std::string_view(program) == "fishing") {
      EXPECT_NE(r.out.find("Loading please wait"), std::string::npos) << r.describe();
    }
    // The run worked on the temporary copy, never on the built folder.
    EXPECT_NE(game.dir(), qt::game_dir());
  }
}

TEST(Harness, ReportsABadCommandLine) {
  qt::GameCopy game;
  // Defaults: "fishing", headless, seed 1 and an empty script; an unknown option must give exit
  // status 2 and a message on stderr.
  qt::RunResult r = game.run({.extra_args = {"--no-such-option"}});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option"), std::string::npos) << r.err;
}

TEST(Harness, RunCommandReportsHowTheProgramEnded) {
  const struct {
    const char* shell;
    int status, signal;
  } cases[] = {{"exit 0", 0, 0}, {"exit 3", 3, 0}, {"kill -KILL $$", -1, SIGKILL}};
  for (const auto& c : cases) {
    // A shell covers the three ways a run can end without the game; binary_dir only serves as an
    // existing working folder. A shell that kills itself leaves status at -1 with SIGKILL.
    qt::RunResult r = qt::run_command({"/bin/sh", "-c", c.shell}, qt::binary_dir());
    EXPECT_EQ(r.status, c.status) << c.shell << ": " << r.describe();
    EXPECT_EQ(r.signal, c.signal) << c.shell;
  }
  // With SIGCHLD ignored the child is reaped unseen: a failing run must not pass as a
  // clean one.
  struct sigaction ignore = {}, saved = {};
  ignore.sa_handler = SIG_IGN;
  // With SIGCHLD ignored the child is reaped as it ends and waitpid fails, which takes the unseen
  // path; the old action is put back straight after the run so later tests are unaffected.
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &saved), 0);
  qt::RunResult r = qt::run_command({"/bin/sh", "-c", "exit 1"}, qt::binary_dir());
  ::sigaction(SIGCHLD, &saved, nullptr);
  EXPECT_NE(r.status, 0) << r.describe();
  EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err;
}

TEST(Harness, EditsIniFilesKeepingCrLf) {
  qt::GameCopy game;
  game.write("inf/test.ini", "; options\r\n[Fishing]\r\nLog = 0\r\n[Other]\r\nLog = 5\r\n");
  // Section and key match without case, so "Log = 0" under [Fishing] becomes "LOG = 1"; "hwtest"
  // is absent, so it goes right under the header, before LOG; [New] is appended; "Log = 5" leaves
  // [Other], whose header stays.
  game.set_ini("fishing", "LOG", "1", "inf/test.ini");
  game.set_ini("Fishing", "hwtest", "1", "inf/test.ini");
  game.set_ini("New", "a", "b", "inf/test.ini");
  game.remove_ini("Other", "log", "inf/test.ini");
  EXPECT_EQ(game.read_text("inf/test.ini"),
            "; options\r\n[Fishing]\r\nhwtest = 1\r\nLOG = 1\r\n[Other]\r\n[New]\r\na = b\r\n");
  game.remove("inf/test.ini");
  EXPECT_FALSE(game.exists("inf/test.ini"));
}

TEST(Harness, PngRoundTripAndGoldenMismatch) {
  qt::GameCopy game;
  qt::Image img;
  img.width = 3;
  img.height = 2;
  // Row-major with three bytes per pixel: the top row is red, green, blue, so (2,0) reads
  // 0x0000FF.
  img.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_TRUE(qt::write_png(game.shot("a.png"), img));
  auto back = qt::read_png(game.shot("a.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, img);
  EXPECT_EQ(back->at(2, 0), 0x0000FFu);
  EXPECT_FALSE(qt::read_png(game.shot("missing.png")));
  // With the variable set, matches_golden would write this golden into the source tree instead of
  // failing.
  if (!std::getenv("QUILL_UPDATE_GOLDENS")) {
    EXPECT_FALSE(qt::matches_golden(img, "support", "no-such-golden"));
  }
}

TEST(Harness, LooksPastAPicturesEdgesFindNothing) {
  // A shot of another size than a test expects (the text screen, say) must fail its
  // checks, not read past its pixels.
  const qt::Image img{.width = 3, .height = 2, .rgb = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}};
  for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 1}, {1, -1}, {600, 470}})
    EXPECT_EQ(img.at(x, y), qt::Image::kOutside) << x << "," << y;
  EXPECT_EQ(img.at(2, 1), 0x060606u);
  // Clamped to columns 1 to 3 and rows 1 to 2, which leaves the 2x1 picture of pixels 5 and 6;
  // from (5,5) both corners clamp to the edge, which gives an empty picture.
  const qt::Image part = qt::crop(img, 1, 1, 10, 10);
  EXPECT_EQ(part, (qt::Image{.width = 2, .height = 1, .rgb = {5, 5, 5, 6, 6, 6}}));
  const qt::Image none = qt::crop(img, 5, 5, 9, 9);
  EXPECT_EQ(none.width * none.height, 0);
  EXPECT_TRUE(none.rgb.empty());
}
