// The weather on the scene: frost whitens only land that is not bluish or nearly black,
// rain rings, streaks and flakes go on the screen only and every erase gives the scene
// back (at the screen's edges too), nothing starts above the panels, the casting
// panel's rows are never touched, and a flake past its stop starts again.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "lib/gfx.h"
#include "session/scene_effects.h"
#include "tests/session/session_fixture.h"

namespace {

class SceneEffects : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    scene_clear_effects();
    screen_present();  // the screen shows the scene
  }
  void TearDown() override {
    scene_clear_effects();
    SessionFixture::TearDown();
  }

  // Screen pixels that differ from the back buffer, as points.
  std::set<std::pair<int, int>> screen_changes() const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (screen_get_pixel(x, y, DRAW_SCREEN) != screen_get_pixel(x, y, DRAW_BACK)) out.insert({x, y});
    return out;
  }

  // The pixels the started streaks (rain) or flakes (snow) cover now.
  static std::set<std::pair<int, int>> drawn(bool rain) {
    std::set<std::pair<int, int>> out;
    for (int k = 0; k < weather_streak_count; ++k) {
      const WeatherStreak& s = weather_streaks[k];
      auto add = [&](int x, int y) {
        if (x >= 0 && x < 640 && y >= 0 && y < 480) out.insert({x, y});
      };
      if (rain) {
        for (int y = s.y; y <= s.y + s.third; ++y) add(s.x, y);
      } else {
        for (int dx = -1; dx <= 1; ++dx) add(s.x + dx, s.y);
        add(s.x, s.y - 2);
        add(s.x, s.y + 2);
      }
    }
    return out;
  }

  // Nothing differs from the scene on the screen but what is drawn now: every erase put
  // back all it had to (a streak crossing another may take some of its pixels along).
  bool only_drawn(bool rain) const {
    const auto now = drawn(rain);
    for (const auto& p : screen_changes())
      if (!now.count(p)) {
        ADD_FAILURE() << "left over at " << p.first << "," << p.second;
        return false;
      }
    return true;
  }

  static void queue(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }
};

uint16_t rgb(int r, int g, int b) { return uint16_t(r << 10 | g << 5 | b); }

TEST_F(SceneEffects, FrostWhitensWarmLandColoursOnly) {
  struct Case {
    uint16_t before, after;
  } cases[] = {
      {rgb(20, 20, 5), rgb(24, 24, 18)},  // green-brown land
      {rgb(5, 5, 20), rgb(5, 5, 20)},     // bluish: water or sky
      {rgb(10, 10, 10), rgb(10, 10, 10)}, // blue equal to red and green
      {rgb(3, 3, 2), rgb(3, 3, 2)},       // too dark (r + g + b not above 10)
      {rgb(31, 31, 30), rgb(29, 29, 30)}, // a bright warm pixel is pulled to the frost
  };
  std::vector<uint16_t> pixels(640 * 480);
  for (const Case& c : cases) {
    pixels[100 * 640 + 200] = c.before;
    // One pass (rnd_int(1, 7) gives 1, then 1 again to stop), no offset.
    queue(1, 7, 1);
    for (int i = 0; i < 4; ++i) queue(0, 3, 0);
    queue(1, 7, 1);
    scene_frost_speckle(200, 100, pixels.data());
    EXPECT_EQ(pixels[100 * 640 + 200], c.after) << std::hex << c.before;
  }
  // Column 0 and row 0 are never touched (the speckle needs 0 < x, y).
  pixels[0] = rgb(20, 20, 5);
  queue(1, 7, 1);
  for (int i = 0; i < 4; ++i) queue(0, 3, 0);
  queue(1, 7, 1);
  scene_frost_speckle(0, 0, pixels.data());
  EXPECT_EQ(pixels[0], rgb(20, 20, 5));
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(SceneEffects, SnowCoverKeepsToLandAndToWholeScenes) {
  // Land above row 240 (map rows 0..47), water below.
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, r < 48 ? 0 : 100);
  ImageRecord picture;
  picture.width = 640;
  picture.height = 480;
  picture.pixels.assign(640 * 480, rgb(20, 20, 5));
  scene_apply_snow_cover(&picture);
  int land = 0, water = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (picture.pixels[size_t(y) * 640 + x] != rgb(20, 20, 5)) (y < 240 ? land : water)++;
  EXPECT_GT(land, 640 * 240 * 4 / 10) << "most of the land is frosted";
  EXPECT_LT(water, 640 * 4) << "only the speckles reaching over the shore";
  // A picture of another size is not a scene: left as it is.
  ImageRecord small;
  small.width = 320;
  small.height = 240;
  small.pixels.assign(320 * 240, rgb(20, 20, 5));
  scene_apply_snow_cover(&small);
  for (uint16_t p : small.pixels) ASSERT_EQ(p, rgb(20, 20, 5));
  scene_apply_snow_cover(nullptr);
}

TEST_F(SceneEffects, RingsShadeTheSceneAndTheirEraseGivesItBack) {
  scene_draw_rain_ring(320, 475, 10, 18, 0, DRAW_SCREEN);
  EXPECT_TRUE(screen_changes().empty()) << "a centre at y 475 or below is never drawn";
  for (int x : {0, 320, 639}) {
    scene_draw_rain_ring(x, 200, 12, 16, 0, DRAW_SCREEN);
    const size_t changed = screen_changes().size();
    EXPECT_GT(changed, 0u);
    // Drawn again over itself (a redraw), it is not darkened twice.
    scene_draw_rain_ring(x, 200, 12, 16, 0, DRAW_SCREEN);
    EXPECT_EQ(screen_changes().size(), changed);
    scene_draw_rain_ring(x, 200, 12, 16, -1, DRAW_SCREEN);
    EXPECT_TRUE(screen_changes().empty()) << "at x " << x;
  }
  // At its greatest radius a ring leaves the scene as it is.
  scene_draw_rain_ring(320, 200, 16, 16, 0, DRAW_SCREEN);
  EXPECT_TRUE(screen_changes().empty());
}

TEST_F(SceneEffects, ANewRingShowsOnlyOnWaterAndOnlyOneInTen) {
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, c < 64 ? 0 : 50);  // land left, water right
  struct Case {
    int x, draw;  // the centre's column, and rnd_int(1, 100)
    bool visible;
  } cases[] = {{500, 90, true}, {500, 89, false}, {100, 90, false}, {100, 100, false}, {639, 100, true}};
  for (const Case& c : cases) {
    queue(0, 639, c.x);
    queue(0, 479, 200);
    queue(8, 18, 12);
    queue(1, 100, c.draw);
    scene_start_rings(1);
    EXPECT_EQ(rain_rings[0].visible != 0, c.visible) << c.x << " " << c.draw;
    EXPECT_EQ(rain_rings[0].greatest_radius, 12);
    EXPECT_EQ(rain_rings[0].radius, 1);
  }
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(SceneEffects, StreaksAndFlakesLeaveOnlyWhatIsDrawnNow) {
  for (int rain : {1, 0}) {
    SCOPED_TRACE(rain ? "rain" : "snow");
    session_state.weather_effect = int16_t(rain ? 2 : 3);
    scene_start_streaks(50);
    scene_redraw_streaks(rain);
    EXPECT_TRUE(only_drawn(rain));
    EXPECT_GT(screen_changes().size(), drawn(rain).size() / 2);
    for (int step = 0; step < 400; ++step) {
      scene_step_streaks(0, rain);
      if (step % 37 == 0) {
        EXPECT_TRUE(only_drawn(rain)) << "step " << step;
      }
    }
    // Streaks and flakes at the screen's edges and corners come off whole.
    const int spots[][2] = {{0, 3}, {639, 470}, {2, 479}, {638, 4}, {320, 477}};
    weather_streak_count = 5;
    for (int k = 0; k < 5; ++k) weather_streaks[k] = {int16_t(spots[k][0]), int16_t(spots[k][1]), int16_t(rain ? 10 : 472)};
    screen_present();
    scene_redraw_streaks(rain);
    for (int k = 0; k < 5; ++k) scene_step_streaks(0, rain);
    EXPECT_TRUE(only_drawn(rain));
    scene_clear_effects();
    screen_present();
  }
}

TEST_F(SceneEffects, NothingStartsAboveThePanels) {
  session_state.status_lines_on = 1;
  session_state.weather_effect = 3;
  scene_start_rings(20);
  for (int k = 0; k < rain_ring_count; ++k) EXPECT_GE(rain_rings[k].y, 70);
  scene_start_streaks(50);
  for (int k = 0; k < weather_streak_count; ++k) EXPECT_GE(weather_streaks[k].y, 70);
  for (int step = 0; step < 3000; ++step) {
    scene_step_streaks(0, 0);
    scene_step_rings();
  }
  for (int k = 0; k < weather_streak_count; ++k) EXPECT_GE(weather_streaks[k].y, 70);
  for (int k = 0; k < rain_ring_count; ++k) EXPECT_GE(rain_rings[k].y, 70);
  // A flake that starts again with the panel up starts at y 72 or below.
  session_state.weather_effect = 2;
  scene_start_streaks(50);
  weather_streak_count = 1;
  weather_streaks[0] = {300, 470, 472};
  queue(3, 6, 3);  // down to 473: past its stop
  queue(0, 2, 0);
  queue(0, 2, 0);
  queue(3, 636, 100);
  queue(72, 479, 72);
  queue(82, 102, 90);
  scene_step_streaks(0, 0);
  EXPECT_EQ(weather_streaks[0].x, 100);
  EXPECT_EQ(weather_streaks[0].y, 72);
  EXPECT_EQ(weather_streaks[0].third, 90);
  // Without the panel but with the caller's top flag, rain keeps below y 70 as well.
  session_state.status_lines_on = 0;
  weather_streak_count = 50;
  for (int step = 0; step < 500; ++step) scene_step_streaks(1, 1);
  for (int k = 0; k < weather_streak_count; ++k) EXPECT_GE(weather_streaks[k].y, 70);
}

TEST_F(SceneEffects, AFlakeStoppingAt472StartsAgainOnTheStepThatPassesIt) {
  session_state.weather_effect = 3;
  weather_streak_count = 1;
  weather_streak_cursor = 0;
  weather_streaks[0] = {200, 468, 472};
  queue(3, 6, 3);  // 471: still falling
  queue(0, 2, 1);
  queue(0, 2, 1);
  scene_step_streaks(0, 0);
  EXPECT_EQ(weather_streaks[0].y, 471);
  EXPECT_EQ(weather_streaks[0].x, 200);
  queue(3, 6, 3);  // 474: past it
  queue(0, 2, 2);
  queue(0, 2, 0);
  queue(3, 636, 50);
  queue(3, 479, 470);
  queue(480, 500, 490);  // held to 472
  scene_step_streaks(0, 0);
  EXPECT_EQ(weather_streaks[0].y, 470);
  EXPECT_EQ(weather_streaks[0].x, 50);
  EXPECT_EQ(weather_streaks[0].third, 472);
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(SceneEffects, TheCastingPanelsRowsAreNeverTouched) {
  session_state.cast_panel_shown = 1;
  // What the casting panel shows there: only the screen has it.
  gfx_fill_rect(0, 0, 639, 55, 0x1234, DRAW_SCREEN);
  for (int rain : {1, 0}) {
    session_state.weather_effect = int16_t(rain ? 2 : 3);
    scene_start_streaks(50);
    // Streaks and flakes left from before, reaching into the panel's rows.
    for (int k = 0; k < 10; ++k) weather_streaks[k] = {int16_t(60 * k + 5), int16_t(20 + 3 * k), int16_t(rain ? 30 : 472)};
    scene_redraw_streaks(rain);
    for (int step = 0; step < 300; ++step) scene_step_streaks(0, rain);
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), 0x1234) << x << "," << y;
  }
}

}  // namespace
