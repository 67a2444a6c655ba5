// The DOS program started with no mouse driver, in-process on the headless host with the
// mouse driver stand-in taken away: the notice, a key, then the end on the text screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app_main.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/text_screen.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/edition.h"
#include "lib/startup_options.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace qt = quill_test;

// The rows of the text screen, trailing blanks cut.
std::vector<std::string> text_rows() {
  const host::TextCell* cells = dos::text_screen_cells();
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += char(cells[r * 80 + c].ch);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

class NoMouseRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_set_present(false);
    dos::text_screen_clear();
  }
  void TearDown() override {
    dos::mouse_driver_set_present(true);
    dos::mouse_driver_clear();
    host::uninstall();
    startup_options = StartupOptions{};
  }
  qt::ScratchFolder folder_;
};

TEST_F(NoMouseRun, ShowsTheNoticeTakesAKeyAndEnds) {
  const dos::InterruptHandler bios_tick = dos::get_vector(0x1C);
  const std::filesystem::path shot = folder_ / "nomouse.png";
  folder_.write("script.txt", "wait 2000\nshot " + shot.string() + "\nkey Space\nwait 500\n");
  host::Options o;
  o.headless = true;
  o.script = (folder_ / "script.txt").string();
  host::install(host::make_headless_host(o));

  EXPECT_EQ(app_main(), 0);
  EXPECT_EQ(app_exit_status(), 1) << "a failed start";
  EXPECT_TRUE(qt::matches_golden(shot, "frontend", "nomouse_notice"));

  // Back in text mode with the two lines and what failed last on it; the timer is handed back.
  EXPECT_TRUE(dos::vbe_adapter_text_mode());
  std::vector<std::string> rows = text_rows();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[rows.size() - 3], "Please load mouse driver and run fishing.exe again");
  EXPECT_EQ(rows[rows.size() - 2], "or try running the game from within MS WINDOWS 95");
  EXPECT_EQ(rows.back(), "Quillmere cannot start: no mouse driver");
  EXPECT_EQ(dos::get_vector(0x1C), bios_tick);
  // Nothing of the game was reached: no settings written.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data/general.set"));
}

}  // namespace
