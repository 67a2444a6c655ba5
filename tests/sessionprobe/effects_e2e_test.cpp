// The weather on the fishing screen, end to end: Heron Mere's Willow Bay at noon with
// "Weather effects" on, each weather against the same run on a fair day. Snow frosts
// the land and never the water or the sky, and its flakes fall below the panel; rain
// falls in grey streaks; drizzle rings the water; a cast in snow shows the casting panel
// as a dry cast does; and every run's scene comes back clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
using namespace probe;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRainGrey = 0x848484;

std::vector<std::string> weather_run(int type, bool clean = true) {
  std::vector<std::string> a = {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", "12", "--switches", "weather",
                                "--weather", std::to_string(type), "50", "50", "3", "-2"};
  if (clean) a.push_back("--check-clean");
  return a;
}

struct Shots {
  qt::GameCopy game;
  qt::RunResult result;
  qt::Image shot(const std::string& name) const {
    auto img = qt::read_png(game.shot(name));
    EXPECT_TRUE(img) << name;
    return img ? *img : qt::Image{};
  }
};

// The peg's map: depth of the cell under a screen pixel.
struct PegMap {
  std::vector<uint8_t> bytes;
  int depth(int x, int y) const {
    const size_t cell = size_t(x / 5) * 96 + size_t(y / 5);
    return cell * 4 + 3 < bytes.size() ? bytes[cell * 4 + 3] : 0;
  }
};

int r_of(uint32_t c) { return int(c >> 16 & 255); }
int g_of(uint32_t c) { return int(c >> 8 & 255); }
int b_of(uint32_t c) { return int(c & 255); }
int brightness(uint32_t c) { return r_of(c) + g_of(c) + b_of(c); }

bool is_flake_centre(const qt::Image& img, int x, int y) {
  return img.at(x, y) == kWhite && img.at(x - 1, y) == kWhite && img.at(x + 1, y) == kWhite &&
         img.at(x, y - 2) == kWhite && img.at(x, y + 2) == kWhite;
}

// Whether a pixel may be part of a flake: white, or next to a flake centre's pixels.
bool by_a_flake(const qt::Image& img, int x, int y) {
  if (img.at(x, y) != kWhite) return false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (is_flake_centre(img, x + dx, y + dy)) return true;
  return false;
}

// Rows 0..69 but the weather line of the control panel (232..529 x 39..53).
bool same_top(const qt::Image& a, const qt::Image& b) {
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 640; ++x) {
      if (y >= 39 && y <= 53 && x >= 232 && x <= 529) continue;
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  return true;
}

// d0.png, d1.png, ...
std::string drizzle_shot(int i) {
  std::string name = "d";
  name += std::to_string(i);
  name += ".png";
  return name;
}

void run(Shots& s, int type, const std::string& script, bool clean = true) {
  s.result = run_probe(s.game, script + kFinish, weather_run(type, clean));
  ASSERT_EQ(s.result.status, 0) << s.result.describe();
  if (clean) {
    EXPECT_NE(s.result.out.find("clean: yes"), std::string::npos) << s.result.out;
  }
}

TEST(SceneEffectsRun, SnowFrostsTheLandAndFallsBelowThePanel) {
  Shots fair, snow;
  run(fair, 2, "wait 10000\nshot s.png\n");
  run(snow, 11, "wait 10000\nshot s.png\n");
  const qt::Image a = fair.shot("s.png"), b = snow.shot("s.png");
  PegMap map{*snow.game.read("venues/HERON/peg1.map")};
  int land = 0, whiter = 0, flakes = 0;
  for (int y = 61; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint32_t before = a.at(x, y), after = b.at(x, y);
      if (map.depth(x, y) == 0) {
        ++land;
        whiter += brightness(after) > brightness(before);
      }
      const bool bluish = b_of(before) >= r_of(before) || b_of(before) >= g_of(before);
      if (bluish && after != before) {
        EXPECT_TRUE(by_a_flake(b, x, y)) << "a bluish pixel changed at " << x << "," << y;
      }
      if (y >= 72 && is_flake_centre(b, x, y)) ++flakes;
    }
  ASSERT_GT(land, 10000);
  EXPECT_GE(whiter * 10, land * 4) << whiter << " of " << land << " land pixels whiter";
  EXPECT_GE(flakes, 18);
  // With the panel up no flake starts above y 72: nothing white above row 70 but what
  // the fair day has (frost never reaches pure white).
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 640; ++x)
      if (b.at(x, y) == kWhite) {
        EXPECT_EQ(a.at(x, y), kWhite) << "white at " << x << "," << y;
      }
  EXPECT_TRUE(qt::matches_golden(snow.game.shot("s.png"), "sessionprobe", "weather_snow"));
}

TEST(SceneEffectsRun, RainFallsInGreyStreaks) {
  Shots fair, rain;
  run(fair, 2, "wait 10000\nshot s.png\n");
  run(rain, 7, "wait 10000\nshot s.png\n");
  const qt::Image a = fair.shot("s.png"), b = rain.shot("s.png");
  int runs = 0;
  for (int x = 0; x < 640; ++x) {
    int length = 0;
    for (int y = 0; y <= 480; ++y) {
      if (y < 480 && b.at(x, y) == kRainGrey && a.at(x, y) != kRainGrey) {
        ++length;
        continue;
      }
      if (length >= 3 && length <= 30) ++runs;
      length = 0;
    }
  }
  EXPECT_GE(runs, 12);
  EXPECT_TRUE(same_top(a, b)) << "nothing starts above y 70 with the panel up";
  EXPECT_TRUE(qt::matches_golden(rain.game.shot("s.png"), "sessionprobe", "weather_rain"));
}

TEST(SceneEffectsRun, DrizzleRingsTheWater) {
  Shots fair, drizzle;
  std::string script;
  for (int i = 0; i < 30; ++i) script += "wait 2000\nshot " + drizzle_shot(i) + "\n";
  run(fair, 2, script);
  run(drizzle, 5, script);
  PegMap map{*drizzle.game.read("venues/HERON/peg1.map")};
  // Water within a ring's reach (18 across, 6 up or down) of a pixel.
  auto near_water = [&](int x, int y) {
    for (int dy = -7; dy <= 7; dy += 1)
      for (int dx = -19; dx <= 19; dx += 1) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && px < 640 && py >= 0 && py < 480 && map.depth(px, py) > 0) return true;
      }
    return false;
  };
  int shots_with_rings = 0;
  for (int i = 0; i < 30; ++i) {
    const std::string name = drizzle_shot(i);
    const qt::Image a = fair.shot(name), b = drizzle.shot(name);
    int darker = 0;
    for (int y = 61; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (brightness(b.at(x, y)) < brightness(a.at(x, y))) {
          ++darker;
          EXPECT_TRUE(near_water(x, y)) << name << " at " << x << "," << y;
        }
    shots_with_rings += darker >= 8;
    EXPECT_TRUE(same_top(a, b)) << name;
  }
  EXPECT_GE(shots_with_rings, 2) << "rings drawn";
  EXPECT_TRUE(qt::matches_golden(drizzle.game.shot("d29.png"), "sessionprobe", "weather_drizzle"));
}

TEST(SceneEffectsRun, ACastInSnowShowsTheCastingPanelAsADryCast) {
  Shots dry, snow;
  const std::string script = kLegalCast + "wait 400\nshot sweep.png\nwait 300\ndown left\nwait 200\nshot power.png\n"
                             "wait 100\nup left\nwait 1500\n";
  run(dry, 2, script);
  run(snow, 11, script);
  for (const char* shot : {"sweep.png", "power.png"})
    EXPECT_EQ(qt::crop(dry.shot(shot), 0, 0, 640, 56), qt::crop(snow.shot(shot), 0, 0, 640, 56)) << shot;
}

}  // namespace
