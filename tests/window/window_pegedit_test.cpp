// The peg editor in a real window (match_panel pegedit 0 1): the window keeps its size
// while the game's screen is 800 by 600; a click on depth row 3 and then on cell
// (10,10) paints that cell, in the window as in the headless run; CLOSE writes the
// one byte to the peg's map and brings the 640 by 480 panel back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_diff.h"
#include "tests/support/window_run.h"

namespace qt = quill_test;

namespace {

using namespace std::chrono_literals;

constexpr const char* kMap = "venues/HERON/peg1.map";
constexpr size_t kCell10x10Depth = (10 * 96 + 10) * 4 + 3;
// Cell (10,10)'s mark on the editor's screen: 5 rows from 129, 85, and 6 columns (a
// row fill ends a pixel past its last column: the mark runs into the next cell's first).
constexpr qt::FrameRect kCell{129, 85, 135, 90};
// Depth row 3 of the list (its button, where the selection's bevel shows).
constexpr qt::FrameRect kRow3{725, 107, 791, 128};
// Where the pointer waits between clicks: below the map, over no button.
constexpr int kRestX = 600, kRestY = 560;

// Compared at 5 bits a channel, as the game's colours are.
bool same5(uint32_t a, uint32_t b) { return (a & 0xF8F8F8) == (b & 0xF8F8F8); }

// Whether every pixel of the mark has depth band 3's colour: red and blue 28 of 31,
// no green (the list's "3 - 4 Feet" caption colour).
bool cell_painted_band3(const qt::Image& img) {
  for (int y = kCell.y0; y < kCell.y1; ++y)
    for (int x = kCell.x0; x < kCell.x1; ++x)
      if (!same5(img.at(x, y), 0xE000E0)) return false;
  return true;
}

// Pixels where two pictures differ, as "x,y".
std::vector<std::string> differing_at(const qt::Image& a, const qt::Image& b) {
  std::vector<std::string> at;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) at.push_back(std::to_string(x) + "," + std::to_string(y));
  return at;
}

std::vector<std::string> cell_pixels() {
  std::vector<std::string> at;
  for (int y = kCell.y0; y < kCell.y1; ++y)
    for (int x = kCell.x0; x < kCell.x1; ++x) at.push_back(std::to_string(x) + "," + std::to_string(y));
  return at;
}

}  // namespace

TEST(PegEditorWindow, PaintsTheClickedCellSavesItAndReturnsTo640x480) {
  // The same clicks headless: what the window must show at each step.
  qt::GameCopy headless;
  const std::string rest = "move " + std::to_string(kRestX) + " " + std::to_string(kRestY) + "\nwait 100\n";
  qt::RunResult ref = headless.run({.program = "match_panel",
                                    .script = "wait 500\nclick 757 117\nwait 200\nclick 132 87\nwait 200\n" + rest +
                                              "shot painted.png\nclick 760 10\nwait 300\nmove 620 470\nwait 100\n"
                                              "shot back.png\nkey Escape\n",
                                    .extra_args = {"pegedit", "0", "1"}});
  ASSERT_EQ(ref.status, 0) << ref.describe();
  const auto painted_ref = qt::read_png(headless.shot("painted.png")), back_ref = qt::read_png(headless.shot("back.png"));
  ASSERT_TRUE(painted_ref && back_ref);
  ASSERT_EQ(painted_ref->width, 800);
  ASSERT_EQ(back_ref->width, 640);
  ASSERT_TRUE(cell_painted_band3(*painted_ref));

  // A 2x window: 1280 by 960, where every pixel of an 800 by 600 screen shows.
  qt::WindowRun run(2, {.program = "match_panel", .extra_args = {"pegedit", "0", "1"}});
  const auto before = run.copy().read(kMap);
  ASSERT_TRUE(before);
  ASSERT_TRUE(run.open());
  const std::string win = std::to_string(run.window());
  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", win}).status, 0);
  run.screen_size(800, 600);
  const qt::Pointer arrow = qt::read_pointer(run.copy());
  ASSERT_GT(arrow.width, 0);
  auto rest_pointer = [&] {
    const host::GamePoint p = run.window_point(kRestX, kRestY);
    return run.xdotool({"mousemove", "--window", win, std::to_string(p.x), std::to_string(p.y)}).status == 0 &&
           run.wait_for_pointer({kRestX, kRestY}, {&arrow}, 0, 30s).has_value();
  };

  // The editor as the headless run shows it, in the window's 800 by 600 picture.
  ASSERT_TRUE(run.wait_for(run.looks_like("venues", "peg_editor"), 60s)) << "the editor did not show at 800x600";
  const auto opened = run.picture(kRow3);
  ASSERT_TRUE(opened);
  ASSERT_EQ(run.click(757, 117).status, 0);
  ASSERT_TRUE(run.wait_for([&](const qt::Image& img) { return qt::differing_pixels(img, *opened) > 0; }, 30s, kRow3))
      << "depth row 3 was not selected";
  ASSERT_TRUE(rest_pointer());
  const auto chosen = run.picture();
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(cell_painted_band3(*chosen));

  // The pointer, over the cell for the click, is moved off it to see the whole cell.
  ASSERT_EQ(run.click(132, 87).status, 0);
  ASSERT_TRUE(rest_pointer());
  const auto painted = run.wait_for(cell_painted_band3, 30s);
  ASSERT_TRUE(painted) << "the clicked cell was not painted";
  // The mark alone changed, and the picture is the headless one's.
  EXPECT_EQ(differing_at(*chosen, *painted), cell_pixels());
  EXPECT_GE(qt::share_equal(*painted, *painted_ref), 0.99);

  // CLOSE: the match settings' panel at 640 by 480, as headless.
  ASSERT_EQ(run.click(760, 10).status, 0);
  run.screen_size(640, 480);
  const host::GamePoint over = run.window_point(620, 470);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(over.x), std::to_string(over.y)}).status, 0);
  const auto back =
      run.wait_for([&](const qt::Image& img) { return qt::share_equal(img, *back_ref) >= 0.99; }, 60s);
  EXPECT_TRUE(back) << "the 640x480 panel did not come back";

  // The window has had the focus since the start (there is no window manager to move it).
  ASSERT_EQ(run.xdotool({"key", "Escape"}).status, 0);
  qt::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  const auto saved = run.copy().read(kMap);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), before->size());
  EXPECT_EQ(qt::differing_offsets(*before, *saved), std::vector<size_t>{kCell10x10Depth});
  EXPECT_GE((*saved)[kCell10x10Depth], 37);
  EXPECT_LE((*saved)[kCell10x10Depth], 47);
}
