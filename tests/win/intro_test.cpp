// The introduction at the start of a session's set-up: the first session of any kind
// shows the title picture with its three lines, then the key page (shut here by the
// script's Escape), and writes the marker; once the marker is there a match (kinds 1 to
// 3) shows the title picture alone while it is set up, and free practice nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/environ.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/screen.h"
#include "tests/support/game_run.h"
#include "tests/win/win_fixture.h"
#include "winadd/intro.h"

namespace {

class Introduction : public win_test::WinPlatform {
 protected:
  void host_options(host::Options& o) override { o.script_text = "wait 200\nkey Escape\nwait 200\n"; }
  void SetUp() override {
    WinPlatform::SetUp();
    for (const char* name : {"ENVIRON.INF", "graphics/credits.pcx", "gsn/keys.gsn", "fonts/tm26.OVF", "fonts/tm20.OVF",
                             "fonts/sys16b.OVF", "fonts/sys10b.OVF", "fonts/hlv15.OVF", "cursors/mscur1.ovc",
                             "cursors/busy.ovc"}) {
      std::filesystem::create_directories((folder_ / name).parent_path());
      std::filesystem::copy_file(quill_test::game_dir() / name, folder_ / name);
    }
    std::filesystem::create_directories(folder_ / "data");
    env_read_file();  // the font and cursor folders
  }
  // The screen as the window shows it.
  std::vector<uint8_t> shown() { return host::render_display(host::get().display()).rgb; }
  std::vector<uint8_t> black() {
    gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
    screen_present();
    return shown();
  }
  std::vector<uint8_t> title_picture_alone() {
    black();
    img_draw(0, 0, IMG_DROP_AFTER, "graphics/credits.pcx", DRAW_BACK);
    screen_present();
    return shown();
  }
};

TEST_F(Introduction, LaterAMatchShowsTheTitlePictureAloneAndPracticeNothing) {
  folder_.write(kIntroMarkerFile, std::string(4, '\0'));
  const std::vector<uint8_t> picture = title_picture_alone(), nothing = black();
  ASSERT_NE(picture, nothing);
  for (int kind = MATCH_PRACTICE; kind <= MATCH_TOURNAMENT; ++kind) {
    SCOPED_TRACE(kind);
    game_settings.match_kind = uint8_t(kind);
    black();
    winadd_intro_show_first_time();
    EXPECT_EQ(shown(), kind == MATCH_PRACTICE ? nothing : picture);
  }
  game_settings = GameSettings{};
}

TEST_F(Introduction, TheFirstSessionOfAMatchShowsTheLinesAndThePageAndLeavesTheMarker) {
  const std::vector<uint8_t> picture = title_picture_alone(), nothing = black();
  game_settings.match_kind = MATCH_SINGLE;
  winadd_intro_show_first_time();
  const std::vector<uint8_t> after = shown();
  EXPECT_NE(after, picture) << "the three lines over the picture";
  EXPECT_NE(after, nothing);
  EXPECT_EQ(folder_.read(kIntroMarkerFile).size(), 4u);
  game_settings = GameSettings{};
}

}  // namespace
