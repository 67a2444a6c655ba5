// The Windows program's start-up and shutdown order, in-process on its own platform,
// with recording fakes for its settings files and for the DOS machine's steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "frontend/startup_layers.h"
#include "lib/font.h"
#include "session/sound_effects.h"
#include "tests/support/game_run.h"
#include "tests/win/win_fixture.h"
#include "world/species.h"

namespace {

std::vector<std::string> g_trace;
quill_test::ScratchFolder* g_folder = nullptr;

// Beside each call: whether the default font is loaded yet and the settings saved yet.
std::string context() {
  std::string c = font_current() ? " after the font" : " before the font";
  if (std::filesystem::exists(*g_folder / "data/general.set")) c += ", settings saved";
  return c;
}
void note(const char* what) { g_trace.push_back(what + context()); }

class WindowsStartupOrder : public win_test::WinPlatform {
 protected:
  void SetUp() override {
    g_folder = &folder_;
    g_trace.clear();
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder_ / "data/general.set");
    font_free_all();
    WinPlatform::SetUp();
    StartupLayers& l = startup_layers();
    l.sndset_load = [] { note("sndset_load"); };
    l.rod_load_equipment = [] { note("rod_load_equipment"); };
    l.sndset_save = [] { note("sndset_save"); };
    l.rod_save_equipment = [] { note("rod_save_equipment"); };
    l.timer_install = [](int) { note("timer_install"); };
    l.snd_init = [] {
      note("snd_init");
      return 1;
    };
  }
  void host_options(host::Options& o) override {
    // The login, the menu's Exit button, YES to the question.
    folder_.write("script.txt", quill_test::login_script("vadedur") + "click 430 390\nwait 1000\nclick 275 258\n");
    o.script = (folder_ / "script.txt").string();
  }
  void TearDown() override {
    startup_layers() = real_startup_layers();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    sfx_list.reset();
    font_free_all();
    WinPlatform::TearDown();
    g_folder = nullptr;
  }
};

TEST_F(WindowsStartupOrder, SettingsFilesFirstInAndFirstOutAndNoDosSteps) {
  EXPECT_EQ(app_main(), 1);
  EXPECT_EQ(app_exit_status(), 0);
  const std::vector<std::string> want = {
      "sndset_load before the font",
      "rod_load_equipment before the font",
      "sndset_save after the font",
      "rod_save_equipment after the font",
  };
  EXPECT_EQ(g_trace, want);
  EXPECT_EQ(folder_.read("data/general.set").size(), 85u) << "the whole settings block saved";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hwtest.txt"));
  // The effects of the table are loaded, the reel's not.
  EXPECT_NE(sfx_find("fysplash"), nullptr);
  EXPECT_EQ(sfx_find("Reel"), nullptr);
}

}  // namespace
