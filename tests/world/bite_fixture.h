// What the bite decision's tests share: a game folder with a small bait catalogue and
// weather file, clean inputs, the level factors as the game defines them, and the
// scripted draws that put a check exactly on either side of its threshold.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lib/rnd.h"
#include "tests/world/world_fixture.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/pegmap.h"

namespace bite {

// LevelFactor of the realism levels 0 to 7.
constexpr double kLevelFactor[8] = {1.7, 1.9, 2.0, 2.1, 2.2, 2.3, 2.5, 3.0};
inline double level_factor(int level) { return level >= 0 && level <= 7 ? kLevelFactor[level] : 1.0; }

// The bait at the cell the tests fish: pixel (52, 33) lies in map cell (10, 6).
constexpr int kX = 52, kY = 33, kColumn = 10, kRow = 6;

// A raw value queued after a check's own draws: a check that takes one draw too many
// takes it, and the count of values left shows it.
constexpr int kSentinel = 12345;

// Queues the draw rnd(lo, hi) = v: the smallest raw value that gives v.
inline void draw_is(int lo, int hi, int v) { rnd_script_push(rnd_raw_for_int(lo, hi, v)); }
// Queues the largest raw value that gives v - 1. With draw_is(lo, hi, v) it pins the
// range too: a draw over a wider range gives v or more, a narrower one less than v - 1.
inline void draw_just_below(int lo, int hi, int v) { rnd_script_push(rnd_raw_for_int(lo, hi, v) - 1); }

// One draw of a check: r = rnd(0, F), passing when r < T.
struct Threshold {
  int F;
  double T;
};

// Runs a check whose draws are `draws`, in order, all of which must pass: for each in
// turn, with those before it drawing 0, the largest draw below T passes the check and
// the smallest at T fails it (taking no further draw).
inline void expect_thresholds(const std::string& what, const std::function<bool()>& check,
                              const std::vector<Threshold>& draws) {
  for (size_t i = 0; i < draws.size(); ++i) {
    const int edge = int(std::ceil(draws[i].T));
    ASSERT_GE(edge, 1) << what << ": draw " << i << " cannot pass";
    ASSERT_GE(draws[i].F, edge) << what << ": draw " << i << " cannot reach its threshold";
    for (bool at : {false, true}) {
      rnd_script_clear();
      for (size_t j = 0; j < i; ++j) draw_is(0, draws[j].F, 0);
      if (at) {
        draw_is(0, draws[i].F, edge);
      } else {
        draw_just_below(0, draws[i].F, edge);
        for (size_t j = i + 1; j < draws.size(); ++j) draw_is(0, draws[j].F, 0);
      }
      rnd_script_push(kSentinel);
      EXPECT_EQ(check(), !at) << what << ": draw " << i << " of rnd(0, " << draws[i].F << ") "
                              << (at ? "at " : "just below ") << draws[i].T;
      EXPECT_EQ(rnd_script_pending(), 1) << what << ": draw " << i << (at ? " at" : " below") << ": draws taken";
    }
  }
  rnd_script_clear();
}

// A check that fails before it draws anything.
inline void expect_fails_without_a_draw(const std::string& what, const std::function<bool()>& check) {
  rnd_script_clear();
  rnd_script_push(kSentinel);
  EXPECT_FALSE(check()) << what;
  EXPECT_EQ(rnd_script_pending(), 1) << what << ": drew";
  rnd_script_clear();
}

// The game folder: two baits (a hook bait with a liking for each quarter of the year
// and of the day, and a floating lure) and three weather types.
class BiteFixture : public GameDirTest {
 protected:
  static constexpr int kMaggot = 0, kPlug = 1;
  void SetUp() override {
    GameDirTest::SetUp();
    write("inf/baits.ini",
          "[Bait(0)]\r\nRef=MAGGOT\r\nSmell=40\r\nMove=60\r\nSight=50\r\n"
          "Month1-3=90\r\nMonth4-6=80\r\nMonth7-9=70\r\nMonth10-12=60\r\n"
          "Hour0-5=95\r\nHour6-11=85\r\nHour12-17=75\r\nHour18-23=65\r\n"
          "[Bait(1)]\r\nRef=PLUG\r\nSmell=40\r\nMove=60\r\nSight=50\r\nSinkspd=0\r\n");
    write("inf/weather.ini", "[Weather(0)]\r\nRef=SUNNY\r\n[Weather(1)]\r\nRef=FOGGY\r\n[Weather(2)]\r\nRef=HAIL\r\n");
    bait_unload();
    bait_load_all();
    reset_inputs();
  }
  // Fresh inputs: the bait at the tests' cell, MAGGOT on the hook, the first weather
  // type, no groundbait, an empty water map and no draws queued.
  static void reset_inputs() {
    bitetest_forget_weather_ref();
    bite_inputs = BiteInputs{};
    bite_inputs.tackle_x = kX;
    bite_inputs.tackle_y = kY;
    bite_inputs.hook_bait = kMaggot;
    groundbait_multiplier = 1.0f;
    pegmap_clear();
    rnd_script_clear();
  }
  void TearDown() override {
    rnd_script_clear();
    bait_unload();
    GameDirTest::TearDown();
  }
  // Sets the groundbait multiplier as the bite decision does (exact binary fractions
  // only, so the tests' products are the game's).
  static void set_multiplier(double m) { groundbait_multiplier = float(m); }
};

}  // namespace bite
