// The peg editor run headless: through match_panel ("pegedit V P": the editor, then the
// match settings' panel), and from the menu in edit mode. What it paints lands in the
// peg's map file, and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/byte_diff.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

constexpr const char* kMap = "venues/HERON/peg1.map";
constexpr size_t kCell10x10Depth = (10 * 96 + 10) * 4 + 3;

qt::RunResult run_editor(const qt::GameCopy& game, const std::string& script) {
  return game.run({.program = "match_panel", .script = "wait 500\n" + script + "key Escape\n",
                   .extra_args = {"pegedit", "0", "1"}});
}

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\n"; }
const std::string kClose = click(760, 10) + "wait 300\n";

}  // namespace

TEST(PegEditor, PaintsOneCellAndSavesItOnClose) {
  qt::GameCopy game;
  const auto before = game.read(kMap);
  ASSERT_TRUE(before);
  qt::RunResult r = run_editor(game, "move 600 560\nwait 100\nshot editor.png\n" + click(757, 117) + click(132, 87) +
                                         kClose + "move 620 470\nwait 100\nshot after.png\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  auto editor = qt::read_png(game.shot("editor.png")), after = qt::read_png(game.shot("after.png"));
  ASSERT_TRUE(editor && after);
  EXPECT_EQ(editor->width, 800);
  EXPECT_EQ(editor->height, 600);
  EXPECT_TRUE(qt::matches_golden(*editor, "venues", "peg_editor"));
  EXPECT_EQ(after->width, 640);
  EXPECT_EQ(after->height, 480);
  const auto saved = game.read(kMap);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), before->size());
  EXPECT_EQ(qt::differing_offsets(*before, *saved), std::vector<size_t>{kCell10x10Depth});
  EXPECT_GE((*saved)[kCell10x10Depth], 37);
  EXPECT_LE((*saved)[kCell10x10Depth], 47);
}

TEST(PegEditor, FillPaintsTheWholeRunOfARow) {
  qt::GameCopy game;
  const auto before = game.read(kMap);
  ASSERT_TRUE(before);
  qt::RunResult r = run_editor(game, click(757, 117) + click(40, 70) + click(132, 87) + click(40, 70) + kClose);
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto saved = game.read(kMap);
  ASSERT_TRUE(saved);
  // Row 10 lies over the sky: all land, so the fill runs the whole row.
  for (int c = 0; c < 128; ++c) {
    const uint8_t d = (*saved)[size_t(c * 96 + 10) * 4 + 3];
    EXPECT_TRUE(d >= 37 && d <= 47) << "column " << c << " depth " << int(d);
  }
  EXPECT_EQ(qt::differing_offsets(*before, *saved).size(), 128u);
}

TEST(PegEditor, CloseWithoutAChangeLeavesTheFileAlone) {
  qt::GameCopy game;
  const auto when = std::filesystem::last_write_time(game.path(kMap));
  const auto before = game.read(kMap);
  // Views and list rows changed, no cell painted.
  qt::RunResult r = run_editor(game, click(757, 117) + click(40, 118) + click(40, 142) + click(40, 94) + kClose);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(game.read(kMap), before);
  EXPECT_EQ(std::filesystem::last_write_time(game.path(kMap)), when);
}

TEST(PegEditor, ADataNameThatIsNoMapIsNeitherReadNorWritten) {
  for (const char* data : {"inf/venues.ini", "../x.map", "INF\\venues.ini", "data/general.set"}) {
    SCOPED_TRACE(data);
    qt::GameCopy game;
    game.set_ini("peg(1)", "data", data, "venues/HERON/pegs.ini");
    const auto venues = game.read("inf/venues.ini");
    qt::RunResult r = run_editor(game, click(757, 117) + click(132, 87) + kClose);
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(game.read("inf/venues.ini"), venues);
    EXPECT_FALSE(game.exists("data/general.set"));
    EXPECT_FALSE(std::filesystem::exists(game.dir().parent_path() / "x.map"));
    EXPECT_NE(r.err.find(data), std::string::npos) << r.err;
  }
}

TEST(PegEditor, AFailedSaveSaysSoAndKeepsWhatWasThere) {
  qt::GameCopy game;
  // A folder where the map should be: the new map cannot be put in its place.
  game.remove(kMap);
  game.write(std::string(kMap) + "/keep.txt", "kept");
  qt::RunResult r = run_editor(game, click(757, 117) + click(132, 87) + click(760, 10) + "wait 300\nshot failed.png\n" +
                                         click(400, 560) + "wait 300\nmove 620 470\nwait 100\nshot after.png\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(game.read_text(std::string(kMap) + "/keep.txt"), "kept");
  EXPECT_NE(r.err.find("peg1.map"), std::string::npos) << r.err;
  auto failed = qt::read_png(game.shot("failed.png")), after = qt::read_png(game.shot("after.png"));
  ASSERT_TRUE(failed && after);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*failed, 0, 0, 200, 34), "venues", "peg_editor_not_saved"));
  EXPECT_EQ(after->width, 640) << "the message waits for a click, then the editor closes";
}

// The menu's way in: edit mode typed on the members list, then "Edit peg data" on the
// match settings.
TEST(PegEditor, FromTheMenuInEditMode) {
  qt::GameCopy game;
  const auto before = game.read(kMap);
  std::string login = qt::login_script("fishing");
  // Before the list's Continue: the code typed on the list, its notice answered.
  const std::string cont = "click 460 415\n";
  const auto at = login.find(cont);
  ASSERT_NE(at, std::string::npos);
  login.insert(at, "key Backspace\ntype weir\nwait 300\nshot notice.png\nclick 315 231\nwait 300\n");
  const std::string script = login + "click 220 207\nwait 500\nshot settings.png\n" + click(300, 410) + "wait 300\n" +
                             click(757, 117) + click(132, 87) + kClose + "click 577 72\nwait 500\nclick 430 390\nwait 500\n";
  qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto saved = game.read(kMap);
  ASSERT_TRUE(saved && before);
  EXPECT_EQ(qt::differing_offsets(*before, *saved), std::vector<size_t>{kCell10x10Depth});
}
