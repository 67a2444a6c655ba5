// The order of start-up and shutdown, checked on recording fakes of the platform
// layers, in-process on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "frontend/save_on_close.h"
#include "frontend/startup_layers.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe.h"
#include "lib/edition.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"
#include "world/bait.h"
#include "world/species.h"

namespace {

std::vector<std::string> g_trace;

// Answers the hardware test's key, logs in, then leaves by the menu's Exit button (and,
// in the Windows program, says YES to the exit question).
std::string to_menu_and_exit(const char* program) {
  return "key Enter\n" + quill_test::login_script(program) + "click 430 390\nwait 1000\nclick 275 258\n";
}
quill_test::ScratchFolder* g_folder = nullptr;

// What the fakes note beside each call: the last step logged so far and whether the
// settings have been written yet.
std::string context() {
  auto bytes = g_folder->read("hwtest.txt");
  const std::vector<std::string> lines = quill_test::lines_of(std::string(bytes.begin(), bytes.end()));
  const std::string last = lines.empty() ? "" : lines.back();
  bool saved = std::filesystem::exists(*g_folder / "data/general.set");
  return " after \"" + last + "\"" + (saved ? ", settings saved" : "");
}

void fake_timer_install(int rate) { g_trace.push_back("timer_install " + std::to_string(rate) + context()); }
void fake_timer_remove() { g_trace.push_back("timer_remove" + context()); }
int fake_snd_init() {
  g_trace.push_back("snd_init" + context());
  return 1;
}
int fake_snd_available() { return 1; }
void fake_snd_set_voices(int n) { g_trace.push_back("snd_set_voices " + std::to_string(n) + context()); }
void fake_snd_start_output() { g_trace.push_back("snd_start_output" + context()); }
// The 32 voice stops are noted as one line, with the voices in order.
void fake_snd_stop(int voice) {
  if (voice == 0) g_trace.push_back("snd_stop 0");
  else g_trace.back() += " " + std::to_string(voice);
}
int fake_sfx_free_all() {
  g_trace.push_back("sfx_free_all");
  return 1;
}
void fake_snd_stop_output() { g_trace.push_back("snd_stop_output"); }
void fake_snd_exit() { g_trace.push_back("snd_exit"); }
void fake_shutdown_video() { g_trace.push_back("shutdown_video" + context()); }

std::string all_voices() {
  std::string s = "snd_stop";
  for (int v = 0; v < 32; ++v) s.append(1, ' ').append(std::to_string(v));
  return s;
}

// The calls of a DOS start that brought the timer and sound up and then took them down:
// the display first when `video_down` is not empty, then sound, then the timer.
std::vector<std::string> timer_and_sound_up_and_down(const std::string& video_down, const std::string& timer_down) {
  std::vector<std::string> calls = {"timer_install 7 after \"Setting up hardware timer\"",
                                    "snd_init after \"Initialising sound card\"",
                                    "snd_set_voices 16 after \"Setting sound channels\"",
                                    "snd_start_output after \"Testing sound playing\""};
  if (!video_down.empty()) calls.push_back(video_down);
  calls.insert(calls.end(), {all_voices(), "sfx_free_all", "snd_stop_output", "snd_exit", timer_down});
  return calls;
}

// Files a start opens, by name as stored, counted through the path resolver.
std::map<std::string, int> g_opens;
void count_open(const std::filesystem::path& p, bool) { ++g_opens[p.filename().string()]; }

class StartupOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    g_folder = &folder_;
    g_trace.clear();
    // The whole game folder: start-up now runs through the display, pointer and menu.
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder_ / "hwtest.txt");
    folder_.write("inf/fishing.ini", "[Fishing]\r\nhwtest = 1\r\nGameTimer = 7\r\n");
    std::filesystem::create_directories(folder_ / "data");
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Dos);
    fresh_machine();
    startup_layers().timer_install = fake_timer_install;
    startup_layers().timer_remove = fake_timer_remove;
    StartupLayers& l = startup_layers();
    l.snd_init = fake_snd_init;
    l.snd_available = fake_snd_available;
    l.snd_set_voices = fake_snd_set_voices;
    l.snd_start_output = fake_snd_start_output;
    l.snd_stop = fake_snd_stop;
    l.sfx_free_all = fake_sfx_free_all;
    l.snd_stop_output = fake_snd_stop_output;
    l.snd_exit = fake_snd_exit;
    l.shutdown_video = fake_shutdown_video;
  }
  void TearDown() override {
    startup_layers() = real_startup_layers();
    lib::set_edition(lib::Edition::Dos);
    // The DOS order leaves the fish loaded for the program's end, and the fake display
    // shutdown leaves the screen up.
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    fresh_machine();
    host::uninstall();
    startup_options = StartupOptions{};
    vbe_log_enabled = 0;  // a DOS run with the hardware test leaves the video log on
    g_folder = nullptr;
  }
  // A machine as at power-on: no screen mode, mouse driver present and idle, pointer
  // not set up, no key waiting (a run's unread key would answer the next run's hardware
  // test), timer chip at the BIOS rate with its clock taken afresh from the next host.
  static void fresh_machine() {
    mouse_reset_for_test();
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    graphics_test::fresh_machine();
    dos::timer_chip_reset();
  }
  void start_host(const std::string& script) {
    folder_.write("script.txt", script);
    host::Options o;
    o.headless = true;
    o.script = (folder_ / "script.txt").string();
    host::install(host::make_headless_host(o));
  }
  // Starts to the menu and leaves, with the folder's files dated back as an installed
  // game's are (a file changed a moment ago is read again at each lookup); counts the
  // files opened in g_opens, expects each INI file once, returns the baits loaded.
  int start_counting_opens() {
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_.path()))
      if (e.is_regular_file()) std::filesystem::last_write_time(e.path(), past);
    g_opens.clear();
    bait_unload();  // loaded once a run: an earlier test's start may have loaded them
    host::set_file_open_observer(count_open);
    start_host(to_menu_and_exit("fishing"));
    EXPECT_EQ(app_main(), 0);
    host::set_file_open_observer(nullptr);
    EXPECT_EQ(app_exit_status(), 0);
    const int baits = bait_count();
    bait_unload();
    for (const auto& [name, opens] : g_opens) {
      if (name.ends_with(".ini") || name.ends_with(".INI")) {
        EXPECT_LE(opens, 1) << name;
      }
    }
    return baits;
  }
  // The game's main function as the entry runs it when the window closes under it.
  void run_until_closed() {
    EXPECT_THROW(app_main(), host::WindowClosed);
    app_close_shutdown();
  }
  std::vector<std::string> hwtest_lines() {
    auto bytes = folder_.read("hwtest.txt");
    return quill_test::lines_of(std::string(bytes.begin(), bytes.end()));
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(StartupOrder, DosStartUpAndShutdown) {
  folder_.write("hwtest.txt", "a line from an earlier run\n");
  start_host(to_menu_and_exit("fishing"));
  EXPECT_EQ(app_main(), 0);
  EXPECT_EQ(app_exit_status(), 0);
  const std::vector<std::string> lines = hwtest_lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), "Quillmere - started");
  EXPECT_EQ(lines[1], "Obtaining settings from fishing.ini file");
  EXPECT_EQ(lines[2], "Setting up hardware timer");
  EXPECT_EQ(lines.back(), "Going to login");
  EXPECT_EQ(lines[lines.size() - 2], "Loading baits");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Loading settings"), lines.end());
  const std::vector<std::string> calls =
      timer_and_sound_up_and_down("shutdown_video after \"Going to login\", settings saved",
                                  "timer_remove after \"Going to login\", settings saved");
  EXPECT_EQ(g_trace, calls);
  app_emergency_shutdown();  // nothing left to take down
  EXPECT_EQ(g_trace.size(), calls.size());
}

TEST_F(StartupOrder, MissingEnvironmentFileEndsStartUpAfterTakingTheTimerDown) {
  std::filesystem::remove(folder_ / "ENVIRON.INF");
  start_host("key Enter\n");
  EXPECT_EQ(app_main(), 0);
  EXPECT_NE(app_exit_status(), 0);
  // Sound was up: it goes down before the timer, in the shutdown's order.
  const std::vector<std::string> calls =
      timer_and_sound_up_and_down("", "timer_remove after \"Testing sound playing\"");
  EXPECT_EQ(g_trace, calls) << "no settings are written";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/rod.set"));
  app_emergency_shutdown();
  EXPECT_EQ(g_trace.size(), calls.size());
}

TEST_F(StartupOrder, NoMouseDriverEndsInTheShutdownsOrder) {
  dos::mouse_driver_set_present(false);
  start_host("key Enter\nwait 3000\nkey Space\n");  // the hardware test's key, then the notice's
  EXPECT_EQ(app_main(), 0);
  EXPECT_EQ(app_exit_status(), 1);
  // The notice put the display in text mode itself; sound goes down before the timer.
  const std::vector<std::string> calls = timer_and_sound_up_and_down("", "timer_remove after \"Init mouse\"");
  EXPECT_EQ(g_trace, calls);
  app_emergency_shutdown();
  EXPECT_EQ(g_trace.size(), calls.size());
}

TEST_F(StartupOrder, StoppedWhileWaitingForTheHardwareTestKey) {
  start_host("");  // no key ever comes
  EXPECT_THROW(app_main(), host::ScriptEnded);
  app_emergency_shutdown();
  EXPECT_TRUE(g_trace.empty()) << "nothing was up yet";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/general.set"));
}

// Start-up reads each INI file once however many lookups it makes.
TEST_F(StartupOrder, EachIniFileIsReadOnce) {
  EXPECT_GT(start_counting_opens(), 10);
  EXPECT_EQ(g_opens["baits.ini"], 1);
  EXPECT_EQ(g_opens["fishing.ini"], 1);
}

// A catalogue of thousands of baits (add-ons merge into it) starts like the shipped one:
// each bait's two dozen lookups used to read the whole file again.
TEST_F(StartupOrder, FiveThousandBaitsStartLikeTwenty) {
  const std::string shipped = [&] {
    auto b = folder_.read("inf/baits.ini");
    return std::string(b.begin(), b.end());
  }();
  const size_t first = shipped.find("[Bait(0)]"), second = shipped.find("[Bait(1)]");
  ASSERT_NE(second, std::string::npos);
  const std::string lines = shipped.substr(first + 9, second - first - 9);  // bait 0's
  std::string big;
  for (int n = 0; n < 5000; ++n) big += "[Bait(" + std::to_string(n) + ")]" + lines;
  folder_.write("inf/baits.ini", big);
  EXPECT_EQ(start_counting_opens(), 5000);
  EXPECT_EQ(g_opens["baits.ini"], 1);
}

TEST_F(StartupOrder, ClosingTheWindowOnTheMenuSavesTheSettingsAsExitDoesThenShutsDown) {
  start_host(to_menu_and_exit("fishing"));
  ASSERT_EQ(app_main(), 0);
  const auto general = folder_.read("data/general.set"), rod = folder_.read("data/rod.set"),
             match = folder_.read("data/match.set");
  ASSERT_FALSE(general.empty());
  std::filesystem::remove_all(folder_ / "data");
  std::filesystem::create_directories(folder_ / "data");
  host::uninstall();
  species_free_list(species_catalogue);  // the first run's: the second loads its own
  species_catalogue = nullptr;
  fresh_machine();
  g_trace.clear();

  start_host("key Enter\n" + quill_test::login_script("fishing") + "close\n");  // on the menu
  run_until_closed();
  EXPECT_EQ(folder_.read("data/general.set"), general);
  EXPECT_EQ(folder_.read("data/rod.set"), rod);
  EXPECT_EQ(folder_.read("data/match.set"), match);
  EXPECT_EQ(g_trace, timer_and_sound_up_and_down("shutdown_video after \"Going to login\", settings saved",
                                                 "timer_remove after \"Going to login\", settings saved"));
  app_emergency_shutdown();  // nothing left to take down
}

TEST_F(StartupOrder, ClosingTheWindowBeforeTheSettingsAreLoadedWritesNone) {
  // Still waiting for the hardware test's key: nothing is up and nothing is saved.
  start_host("close\n");
  run_until_closed();
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/general.set"));
}

// A screen's unsaved work: saved when the window closes under the screen, innermost
// screen first, and only then; a screen left normally has saved it itself.
std::vector<std::string> g_saved;
void save_outer() { g_saved.push_back("outer"); }
void save_inner() { g_saved.push_back("inner"); }

TEST(SaveOnClose, SavesTheWorkOfTheScreensTheWindowClosedUnderOnce) {
  g_saved.clear();
  {
    SaveOnClose outer(save_outer);
    { SaveOnClose inner(save_inner); }
  }
  save_on_close_run();
  EXPECT_TRUE(g_saved.empty()) << "both screens ended normally";

  try {
    SaveOnClose outer(save_outer);
    { SaveOnClose done(save_outer); }  // a screen already left
    SaveOnClose inner(save_inner);
    throw host::WindowClosed{};
  } catch (const host::WindowClosed&) {
  }
  save_on_close_run();
  EXPECT_EQ(g_saved, (std::vector<std::string>{"inner", "outer"}));
  save_on_close_run();
  EXPECT_EQ(g_saved.size(), 2u) << "once";

  try {
    SaveOnClose outer(save_outer);
    throw host::ScriptEnded{};
  } catch (const host::ScriptEnded&) {
  }
  save_on_close_forget();  // a stopped run keeps nothing
  save_on_close_run();
  EXPECT_EQ(g_saved.size(), 2u);
}

}  // namespace
