// The order of start-up and shutdown, checked on recording fakes of the platform
// layers, in-process on the headless host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "frontend/startup_layers.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "tests/support/scratch_folder.h"

namespace {

std::vector<std::string> g_trace;
quill_test::ScratchFolder* g_folder = nullptr;

// What the fakes note beside each call: the last step logged so far and whether the
// settings have been written yet.
std::string context() {
  auto bytes = g_folder->read("hwtest.txt");
  std::string log(bytes.begin(), bytes.end());
  std::string last;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) last = line;
  if (!last.empty() && last.back() == '\r') last.pop_back();
  bool saved = std::filesystem::exists(*g_folder / "data/general.set");
  return " after \"" + last + "\"" + (saved ? ", settings saved" : "");
}

void fake_timer_install(int rate) { g_trace.push_back("timer_install " + std::to_string(rate) + context()); }
void fake_timer_remove() { g_trace.push_back("timer_remove" + context()); }

class StartupOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    g_folder = &folder_;
    g_trace.clear();
    folder_.write("ENVIRON.INF", ";\r\nFONTDIR fonts/\r\nEND\r\n");
    folder_.write("inf/fishing.ini", "[Fishing]\r\nhwtest = 1\r\nGameTimer = 7\r\n");
    std::filesystem::create_directories(folder_ / "data");
    host::set_game_dir(folder_.path());
    startup_layers().timer_install = fake_timer_install;
    startup_layers().timer_remove = fake_timer_remove;
  }
  void TearDown() override {
    startup_layers() = real_startup_layers();
    lib::set_edition(lib::Edition::Dos);
    host::uninstall();
    startup_options = StartupOptions{};
    g_folder = nullptr;
  }
  void start_host(const std::string& script) {
    folder_.write("script.txt", script);
    host::Options o;
    o.headless = true;
    o.script = (folder_ / "script.txt").string();
    host::install(host::make_headless_host(o));
  }
  std::vector<std::string> hwtest_lines() {
    auto bytes = folder_.read("hwtest.txt");
    std::vector<std::string> lines;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
    return lines;
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(StartupOrder, DosStartUpAndShutdown) {
  folder_.write("hwtest.txt", "a line from an earlier run\n");
  start_host("key Enter\n");
  EXPECT_EQ(app_main(), 0);
  EXPECT_EQ(app_exit_status(), 0);
  const std::vector<std::string> steps = {"Quillmere - started", "Obtaining settings from fishing.ini file",
                                          "Setting up hardware timer", "Loading settings"};
  EXPECT_EQ(hwtest_lines(), steps);
  const std::vector<std::string> calls = {"timer_install 7 after \"Setting up hardware timer\"",
                                          "timer_remove after \"Loading settings\", settings saved"};
  EXPECT_EQ(g_trace, calls);
  app_emergency_shutdown();  // nothing left to take down
  EXPECT_EQ(g_trace.size(), 2u);
}

TEST_F(StartupOrder, MissingEnvironmentFileEndsStartUpAfterTakingTheTimerDown) {
  std::filesystem::remove(folder_ / "ENVIRON.INF");
  start_host("key Enter\n");
  EXPECT_EQ(app_main(), 0);
  EXPECT_NE(app_exit_status(), 0);
  ASSERT_EQ(g_trace.size(), 2u);
  EXPECT_EQ(g_trace[1], "timer_remove after \"Setting up hardware timer\"") << "no settings are written";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/rod.set"));
  app_emergency_shutdown();
  EXPECT_EQ(g_trace.size(), 2u);
}

TEST_F(StartupOrder, StoppedWhileWaitingForTheHardwareTestKey) {
  start_host("");  // no key ever comes
  EXPECT_THROW(app_main(), host::ScriptEnded);
  app_emergency_shutdown();
  EXPECT_TRUE(g_trace.empty()) << "nothing was up yet";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/general.set"));
}

TEST_F(StartupOrder, WindowsOrderHasNoTimer) {
  lib::set_edition(lib::Edition::Windows);
  folder_.write("data/general.set", std::string("\x01\x01\x01\x02", 4));
  start_host("");
  EXPECT_EQ(app_main(), 1);
  EXPECT_EQ(app_exit_status(), 0);
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hwtest.txt"));
  EXPECT_EQ(folder_.read("data/general.set").size(), 85u);
}

}  // namespace
