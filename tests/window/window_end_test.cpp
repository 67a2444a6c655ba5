// Every way a game in a real window ends: closed through the window manager (the DOS
// program saves what Exit saves; the Windows program saves nothing), asked to end by
// SIGTERM as a close, and the display going away under it (on the menu, and during
// its shutdown).
#include <dirent.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;

const char* const kSettingsFiles[] = {"data/general.set", "data/rod.set", "data/match.set"};

TEST(WindowEnd, ClosingTheDosProgramOnTheMenuSavesWhatExitSaves) {
  // What the menu's Exit writes.
  quill_test::GameCopy exited;
  quill_test::RunResult r = exited.run({.script = quill_test::login_script() + "click 430 390\n"});
  ASSERT_EQ(r.status, 0) << r.describe();

  quill_test::WindowRun run(2);
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  for (const char* f : kSettingsFiles) EXPECT_FALSE(run.copy().exists(f)) << f << " before the close";
  ASSERT_TRUE(run.display().close_window(run.window()));
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  for (const char* f : kSettingsFiles) {
    ASSERT_TRUE(run.copy().exists(f)) << f;
    EXPECT_EQ(run.copy().read(f), exited.read(f)) << f;
  }
}

TEST(WindowEnd, ClosingTheWindowsProgramSavesNothing) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  ASSERT_TRUE(run.display().close_window(run.window()));
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  for (const char* f : kSettingsFiles) EXPECT_FALSE(run.copy().exists(f)) << f;
}

// Clicks frame pixel (x, y) and waits for most of the picture to change: the next screen.
bool click_to_next_screen(const quill_test::WindowRun& run, int x, int y) {
  const auto before = run.picture();
  if (!before || run.click(x, y).status != 0) return false;
  return run
      .wait_for([&](const quill_test::Image& now) { return quill_test::share_equal(now, *before) < 0.5; }, 60s)
      .has_value();
}

// SIGTERM (the desktop session's end, a service manager, kill) ends a game that idles
// in its window as the window's close does, within 2 s: on the menu and in a fishing
// session, both programs.
TEST(WindowEnd, SigtermEndsAnIdleGameAsACloseDoes) {
  struct Case {
    const char* program;
    bool session;
  };
  for (const Case c : {Case{"fishing", false}, Case{"vadedur", false}, Case{"fishing", true}, Case{"vadedur", true}}) {
    const bool dos = std::string(c.program) == "fishing";
    SCOPED_TRACE(testing::Message() << c.program << (c.session ? " in a session" : " on the menu"));
    quill_test::WindowRun run(1, {.program = c.program});
    ASSERT_TRUE(run.open());
    ASSERT_TRUE(run.log_in());
    if (c.session) {
      ASSERT_TRUE(click_to_next_screen(run, 220, 100)) << "\"Go fishing !\" did not open its screen";
      ASSERT_TRUE(click_to_next_screen(run, 537, 395)) << "\"Go fishing\" did not start the session";
    }
    std::this_thread::sleep_for(1s);
    run.game().signal(SIGTERM);
    EXPECT_TRUE(run.game().wait_for(2s)) << "still running 2 s after SIGTERM";
    quill_test::RunResult end = run.wait_end();
    EXPECT_EQ(end.signal, 0) << end.describe();
    EXPECT_EQ(end.status, 0) << end.describe();
    // What a close saves: the DOS program's settings on the menu, the Windows program's nothing.
    if (!c.session) {
      for (const char* f : kSettingsFiles) EXPECT_EQ(run.copy().exists(f), dos) << f;
    }
  }
}

// Processes still running whose command line names the folder.
std::vector<int> processes_naming(const std::string& folder) {
  std::vector<int> found;
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  while (dirent* e = ::readdir(proc)) {
    int pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::string(e->d_name) + "/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (cmdline.find(folder) != std::string::npos) found.push_back(pid);
  }
  ::closedir(proc);
  return found;
}

// The X server killed under the game, on the menu or once its shutdown has begun (the
// settings written): it ends within 2 s, through its shutdown, and leaves nothing behind.
TEST(WindowEnd, TheDisplayGoingAwayEndsTheGameAtOnce) {
  for (int i = 0; i < 20; ++i) {
    const bool in_shutdown = i % 2 == 1;
    SCOPED_TRACE(testing::Message() << "run " << i << (in_shutdown ? ", during the shutdown" : ", on the menu"));
    quill_test::WindowRun run(1);
    ASSERT_TRUE(run.open());
    ASSERT_TRUE(run.log_in());
    if (in_shutdown) {
      ASSERT_EQ(run.click(430, 390).status, 0);  // Exit
      auto deadline = std::chrono::steady_clock::now() + 30s;
      while (!run.copy().exists("data/general.set") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
      ASSERT_TRUE(run.copy().exists("data/general.set")) << "the shutdown did not begin";
    }
    run.display().kill();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.game().wait_for(2s)) << "still running 2 s after the display went away";
    EXPECT_LE(std::chrono::steady_clock::now() - killed, 2s);
    quill_test::RunResult end = run.game().finish();
    EXPECT_EQ(end.signal, 0) << end.describe();
    if (in_shutdown) {
      // It had ended normally already, and says so.
      EXPECT_EQ(end.status, 0) << end.describe();
    } else {
      // The settings are saved as a close saves them; the loss is reported.
      EXPECT_EQ(end.status, 1) << end.describe();
      EXPECT_NE(end.err.find("the display went away"), std::string::npos) << end.err;
    }
    for (const char* f : kSettingsFiles) EXPECT_TRUE(run.copy().exists(f)) << f;
    EXPECT_TRUE(processes_naming(run.copy().dir().string()).empty()) << "a process was left behind";
  }
}

}  // namespace
