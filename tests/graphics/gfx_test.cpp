// Drawing primitives as small pixel maps of the back buffer ('.' untouched).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "lib/gfx.h"
#include "tests/graphics/display_fixture.h"

using namespace graphics_test;

namespace {

// Four distinct RGB555 values the maps can tell apart; 0 is what screen_clear leaves, so it maps
// to '.'.
constexpr uint16_t kInk = 0x7FFF, kLight = 0x0421, kDark = 0x0842, kFace = 0x0C63;

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mode 0x110 is the 640x480 15-bit screen whose coordinates these tests assume; every call
    // below draws into its back buffer only.
    ASSERT_TRUE(set_mode(0x110, false));
    screen_clear(DRAW_BACK);
  }
  // Rows of the w by h area at (x0, y0), one character per pixel.
  static std::string map(int x0, int y0, int w, int h) {
    const std::map<uint16_t, char> legend{{0, '.'}, {kInk, '#'}, {kLight, 'L'}, {kDark, 'D'}, {kFace, 'F'}};
    std::string s;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        auto it = legend.find(back(x, y));
        // A value outside the legend shows as '?', so a stray colour fails the comparison visibly.
        s += it == legend.end() ? '?' : it->second;
      }
      s += '\n';
    }
    return s;
  }
};

TEST_F(GfxTest, RectanglesReachOnePastTheRightEdge) {
  // Columns run from x1 to one past x2 (1 to 5) while rows stop at y2 (1 to 2).
  gfx_fill_rect(1, 1, 4, 2, kInk, DRAW_BACK);
  EXPECT_EQ(map(0, 0, 8, 4),
            "........\n"
            ".#####..\n"
            ".#####..\n"
            "........\n");
  screen_clear(DRAW_BACK);
  gfx_draw_rect(6, 4, 1, 1, kInk, DRAW_BACK);  // corners in any order
  // Unlike the fill, the outline stops at x2: columns 1 to 6, rows 1 to 4.
  const std::string outline =
      "........\n"
      ".######.\n"
      ".#....#.\n"
      ".#....#.\n"
      ".######.\n"
      "........\n";
  EXPECT_EQ(map(0, 0, 8, 6), outline);
  screen_clear(DRAW_BACK);
  gfx_draw_rect(1, 1, 6, 4, kInk, DRAW_BACK);
  EXPECT_EQ(map(0, 0, 8, 6), outline);
}

TEST_F(GfxTest, Bevel) {
  // Two pixels thick, columns 1 to 9 (one past x2) and rows 1 to 6; at the top-right and
  // bottom-left corners the dark edge takes the diagonal.
  gfx_draw_bevel(1, 1, 8, 6, kLight, kDark, DRAW_BACK);
  EXPECT_EQ(map(0, 0, 12, 8),
            "............\n"
            ".LLLLLLLLD..\n"
            ".LLLLLLLDD..\n"
            ".LL.....DD..\n"
            ".LL.....DD..\n"
            ".LLDDDDDDD..\n"
            ".LDDDDDDDD..\n"
            "............\n");
}

TEST_F(GfxTest, ButtonFaceCoversOneColumnPastX2) {
  gfx_draw_button_face(100, 100, 160, 120, kFace, kLight, kDark, DRAW_BACK);
  // Bounding box of every non-zero pixel in a margin around the button.
  int minx = 999, maxx = -1, miny = 999, maxy = -1;
  for (int y = 90; y < 130; ++y)
    for (int x = 90; x < 170; ++x)
      if (back(x, y)) minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  EXPECT_EQ(minx, 100);
  EXPECT_EQ(maxx, 161);
  EXPECT_EQ(miny, 100);
  EXPECT_EQ(maxy, 120);
  EXPECT_EQ(back(130, 110), kFace);
  EXPECT_EQ(back(102, 102), kFace);  // the face meets the bevel's inner corner
}

TEST_F(GfxTest, DialogFrameWithoutFillLeavesTheInside) {
  // Ink under the frame shows which pixels a frame without fill leaves alone.
  gfx_fill_rect(0, 0, 99, 99, kInk, DRAW_BACK);
  gfx_draw_dialog_frame(10, 10, 80, 80, 6, 12, -1, kFace, kLight, kDark, DRAW_BACK);
  EXPECT_EQ(back(45, 45), kInk);
  EXPECT_EQ(back(13, 30), kFace);  // left band
  EXPECT_EQ(back(45, 15), kFace);  // top band
  EXPECT_EQ(back(10, 10), kLight);
  // With 0 in the fill argument instead of -1 the inside comes out 0.
  gfx_draw_dialog_frame(10, 10, 80, 80, 6, 12, 0, kFace, kLight, kDark, DRAW_BACK);
  EXPECT_EQ(back(45, 45), 0);
}

TEST_F(GfxTest, LinesLeaveOutTheirEndPoint) {
  // A line from a point to itself draws nothing; the second line draws columns 0 to 2, not 3.
  gfx_draw_line(5, 5, 5, 5, kInk, DRAW_BACK);
  gfx_draw_line(0, 0, 3, 0, kInk, DRAW_BACK);
  EXPECT_EQ(map(0, 0, 8, 1), "###.....\n");
  EXPECT_EQ(back(5, 5), 0);
  screen_clear(DRAW_BACK);
  // Six points from (6,7) up to row 2: the error term starts at 2*2-6 = -2 and moves x left after
  // the points on rows 6 and 3.
  gfx_draw_line(6, 7, 4, 1, kInk, DRAW_BACK);  // steep, towards the top left
  EXPECT_EQ(map(0, 0, 8, 8),
            "........\n"
            "........\n"
            "....#...\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            "......#.\n"
            "......#.\n");
  screen_clear(DRAW_BACK);
  // Six points from x 7 down to 2; y rises after the points at x 6 and 3.
  gfx_draw_line(7, 3, 1, 1, kInk, DRAW_BACK);  // shallow, towards the top left
  EXPECT_EQ(map(0, 0, 8, 4),
            "........\n"
            "..#.....\n"
            "...###..\n"
            "......##\n");
}

TEST_F(GfxTest, FishingLineOverTheScene) {
  // A uniform grey scene, 10 in each channel.
  std::vector<uint16_t> scene(640 * 480, (10 << 10) | (10 << 5) | 10);
  struct Case {
    int mode;
    uint16_t expect;
  };
  // A mode of 0 or more draws that colour; -1 puts back the scene pixel; -2 and -3 draw it two
  // steps lighter (12) or darker (8) per channel.
  const Case cases[] = {{int(kInk), kInk},
                        {-1, scene[0]},
                        {-2, (12 << 10) | (12 << 5) | 12},
                        {-3, (8 << 10) | (8 << 5) | 8}};
  // Quality 3 draws each third step: on the line from 0 to 9, steps 3, 6 and 9 land on x 2, 5 and
  // 8.
  gfx_line_quality = 3;
  for (const Case& c : cases) {
    screen_clear(DRAW_BACK);
    gfx_draw_line_over(0, 0, 9, 0, c.mode, DRAW_BACK, scene.data());
    for (int x = 0; x < 12; ++x) EXPECT_EQ(back(x, 0), (x == 2 || x == 5 || x == 8) ? c.expect : 0) << c.mode << " " << x;
  }
  gfx_line_quality = 1;
  screen_clear(DRAW_BACK);
  // Unlike gfx_draw_line this keeps its far end: from x -2 to 3 the screen gets columns 0 to 3.
  gfx_draw_line_over(-2, 1, 3, 1, kInk, DRAW_BACK, scene.data());
  EXPECT_EQ(map(0, 1, 6, 1), "####..\n");
  gfx_line_quality = 2;
  screen_clear(DRAW_BACK);
  scene[2 * 640 + 1] = kDark;
  // The restore ignores the quality of 2 and puts back every scene pixel from x 0 to 3, returning
  // 4 here.
  EXPECT_EQ(gfx_draw_line_restore(0, 2, 3, 2, 0x8000, DRAW_BACK, scene.data(), 0), 4);
  EXPECT_EQ(back(1, 2), kDark);
  EXPECT_EQ(back(3, 2), scene[0]);
}

// The whole walk of a line, point by point: the points on the screen drawn at every n-th
// step, the far end included or not.
std::vector<bool> whole_walk(int x1, int y1, int x2, int y2, int n, bool far_end) {
  std::vector<bool> on(640 * 480, false);
  // sx and sy are the step signs; the walk runs along the axis of larger extent.
  const int dx = x2 - x1, dy = y2 - y1, sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int ax = std::abs(dx), ay = std::abs(dy), major = std::max(ax, ay), minor = std::min(ax, ay);
  // Bresenham error term; when it is 0 or more the minor axis also steps.
  int d = 2 * minor - major, x = x1, y = y1;
  for (int i = 0; i < major + (far_end ? 1 : 0); ++i) {
    // Steps are counted from the start even while off screen, so a clipped drawing must keep the
    // same numbering to light the same points.
    if ((i + 1) % n == 0 && x >= 0 && x < 640 && y >= 0 && y < 480) on[size_t(y) * 640 + size_t(x)] = true;
    if (d >= 0) {
      (ax >= ay ? y : x) += (ax >= ay ? sy : sx);
      d += 2 * (minor - major);
    } else {
      d += 2 * minor;
    }
    (ax >= ay ? x : y) += (ax >= ay ? sx : sy);
  }
  return on;
}

// A page's line (its far end left out) draws the points of the whole walk on the screen,
// however far off its ends lie.
TEST_F(GfxTest, LinesToFarOffPointsDrawTheWholeWalksPoints) {
  // Ends at the 16-bit limits check that no arithmetic overflows; a single point and the vertical
  // line at x 640 must leave the screen untouched.
  const std::array<int, 4> lines[] = {{-32768, -32768, 32767, 32767}, {32767, 100, -32768, 200}, {320, 240, 320, -32768},
                                      {-32768, 479, 32767, 0},         {700, 10, -700, 470},     {639, 479, 0, 0},
                                      {10, 10, 10, 10},                {-5, 3, 9, 3},            {5, 5, 6, 5},
                                      {100, -4000, 110, 4000},         {-50, 600, 800, -20},     {640, 0, 640, 479}};
  for (const auto& l : lines) {
    screen_clear(DRAW_BACK);
    gfx_draw_line(l[0], l[1], l[2], l[3], kInk, DRAW_BACK);
    // gfx_draw_line matches the walk with every point drawn and its far end left out.
    const std::vector<bool> on = whole_walk(l[0], l[1], l[2], l[3], 1, false);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) wrong += (back(x, y) == kInk) != on[size_t(y) * 640 + size_t(x)];
    EXPECT_EQ(wrong, 0) << "line " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
  }
}

// The fishing line's ends can lie thousands of pixels off the screen; only the part on
// it is walked. Every point drawn must still be the one the whole walk puts there, with
// the same step number (every n-th point is drawn).
TEST_F(GfxTest, LinesFarOffTheScreenDrawTheSamePointsAsTheWholeWalk) {
  // gfx_draw_line_over includes its far end, as the test at the top of this group shows.
  auto expected = [](int x1, int y1, int x2, int y2, int n) { return whole_walk(x1, y1, x2, y2, n, true); };
  // A uniform dark scene, so restored pixels are the ones equal to kDark.
  const std::vector<uint16_t> scene(640 * 480, kDark);
  const std::array<int, 4> lines[] = {
      {320, 519, 4000, -4000}, {320, 519, -4096, 100},  {319, 520, 5, -4096}, {-3000, 240, 3000, 241},
      {100, -4000, 110, 4000}, {639, 479, 0, 0},         {-50, -50, 700, 530},  {700, 10, -700, 470},
      {20, 500, 20, 600},      {4000, 4000, 4001, 4005}, {10, 10, 10, 10},      {-5, 3, 9, 3},
      {635, -2000, 600, 479},  {-4096, -4096, 4096, 4096}};
  for (int quality : {1, 3}) {
    gfx_line_quality = quality;
    for (const auto& l : lines) {
      screen_clear(DRAW_BACK);
      gfx_draw_line_over(l[0], l[1], l[2], l[3], kInk, DRAW_BACK, scene.data());
      const std::vector<bool> on = expected(l[0], l[1], l[2], l[3], quality);
      int wrong = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += (back(x, y) == kInk) != on[size_t(y) * 640 + size_t(x)];
      EXPECT_EQ(wrong, 0) << "quality " << quality << ", line " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
      screen_clear(DRAW_BACK);
      // Restoring takes every point whatever the quality, so it is checked against a step of 1.
      gfx_draw_line_restore(l[0], l[1], l[2], l[3], 0x8000, DRAW_BACK, scene.data(), 0);
      const std::vector<bool> all = expected(l[0], l[1], l[2], l[3], 1);
      wrong = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += (back(x, y) == kDark) != all[size_t(y) * 640 + size_t(x)];
      EXPECT_EQ(wrong, 0) << "restored, line " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    }
  }
  // Leaves the quality at 2, the value the earlier test also sets.
  gfx_line_quality = 2;
}

TEST_F(GfxTest, Arrows) {
  gfx_draw_arrow_up(0, 0, kInk, DRAW_BACK);
  gfx_draw_arrow_down(10, 0, kInk, DRAW_BACK);
  gfx_draw_arrow_right(0, 10, kInk, DRAW_BACK);
  // The down arrow at x 10 fills columns 11 to 17, one right of its x, while the up arrow at x 0
  // fills 0 to 6; the left arrow at 12 fills columns 12 to 21.
  gfx_draw_arrow_left(12, 10, kInk, DRAW_BACK);
  EXPECT_EQ(map(0, 0, 18, 8),
            "...#.........###..\n"
            "..###........###..\n"
            ".#####.......###..\n"
            "#######......###..\n"
            "..###......#######\n"
            "..###.......#####.\n"
            "..###........###..\n"
            "..###.........#...\n");
  EXPECT_EQ(map(0, 10, 22, 7),
            "......#........#......\n"
            "......##......##......\n"
            "#########....#########\n"
            "##########..##########\n"
            "#########....#########\n"
            "......##......##......\n"
            "......#........#......\n");
}

TEST_F(GfxTest, EllipseTruncatesTowardZero) {
  gfx_draw_ellipse(-0.8f, 3.0f, 0.0f, 0.0f, kInk, DRAW_BACK);  // -0.3 truncates to column 0
  EXPECT_EQ(back(0, 3), kInk);
  // Radii 5 and 3 around (20,20) reach (25,20), (20,23) and (15,20).
  gfx_draw_ellipse(20.0f, 20.0f, 5.0f, 3.0f, kInk, DRAW_BACK);
  EXPECT_EQ(back(25, 20), kInk);
  EXPECT_EQ(back(20, 23), kInk);
  EXPECT_EQ(back(15, 20), kInk);
}

TEST(Direction, NormsAndEqualPoints) {
  float x, y;
  // The difference (4-0, 2-0) divided by its larger component, 4, gives (1, 0.5).
  gfx_direction_maxnorm(&x, &y, 4, 2, 0, 0);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  gfx_direction_maxnorm(&x, &y, 3, 3, 3, 3);
  EXPECT_EQ(x, 0.0f);
  // The first point minus the second, (-3, -1), divided by |dx|+|dy| = 4 rather than the Euclidean
  // length, gives (-0.75, -0.25).
  gfx_direction_unit(&x, &y, 0, 0, 3, 1);
  EXPECT_FLOAT_EQ(x, -0.75f);
  EXPECT_FLOAT_EQ(y, -0.25f);
  gfx_direction_unit(&x, &y, 1, 1, 1, 1);
  // For equal points the components must sum to 0.
  EXPECT_EQ(x + y, 0.0f);
}

}  // namespace
