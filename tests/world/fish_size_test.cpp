// The weight of the fish that bites: the size column weighed into a percentage p, a
// draw that picks the heaviest size class whose share reaches it, a weight drawn up to
// that class's part of MAXSIZE times p, cut by each groundbait load in the cell and
// never left under MINSIZE.
#include <cstring>

#include "tests/world/bite_fixture.h"

namespace {

using bite::BiteFixture;

constexpr int16_t kShares[10] = {300, 250, 200, 100, 80, 30, 20, 10, 7, 3};
constexpr int kMinsize = 20, kMaxsize = 2000;
constexpr int16_t kStyleSize[4] = {10, 40, 70, 95};

class FishSize : public BiteFixture {
 protected:
  void SetUp() override {
    BiteFixture::SetUp();
    // Size-column figures (column 0) and weights; the bite column holds 77 throughout.
    std::memcpy(s.SIZE, kShares, sizeof kShares);
    s.MINSIZE = kMinsize;
    s.MAXSIZE = kMaxsize;
    SpeciesBaitEntry be;
    be.figures[0] = 60;
    be.figures[1] = 77;
    std::strcpy(be.prefix, "MAG");
    s.bait_entries.push_back(be);
    SpeciesWeatherEntry we;
    we.figures[0] = 30;
    we.figures[1] = 77;
    std::strcpy(we.ref, "SUN");
    s.weather_entries.push_back(we);
    for (int b = 0; b < 10; ++b) {
      s.CLOUD[b][0] = int16_t(40 + b);
      s.RAIN[b][0] = int16_t(45 + b);
      s.SUN[b][0] = int16_t(50 + b);
      s.DEPTH[b][0] = int16_t(30 + 5 * b);
      s.CLOUD[b][1] = s.RAIN[b][1] = s.SUN[b][1] = s.DEPTH[b][1] = 77;
    }
    for (int i = 0; i < 12; ++i) {
      s.MONTH[i][0] = int16_t(21 + i);
      s.TEMP[i][0] = int16_t(35 + 4 * i);
      s.MONTH[i][1] = s.TEMP[i][1] = 77;
    }
    for (int h = 0; h < 24; ++h) {
      s.TIME[h][0] = int16_t(10 + 2 * h);
      s.TIME[h][1] = 77;
    }
    int16_t* styles[4] = {s.FLOAT, s.LEDGER, s.SPIN, s.FLY};
    for (int i = 0; i < 4; ++i) {
      styles[i][0] = kStyleSize[i];
      styles[i][1] = 77;
    }
    for (int f = 0; f < 16; ++f) {
      s.AREA[f][0] = int16_t(20 + 3 * f);
      s.AREA[f][1] = 77;
    }
    const int weights[FACT_COUNT] = {3, 4, 1, 2, 1, 3, 2, 1, 2, 6, 2};  // BAITFACT ... MNTHFACT
    for (int k = 0; k < FACT_COUNT; ++k) {
      s.factors[k][0] = int16_t(weights[k]);
      s.factors[k][1] = 500;
    }
    s.groundbait_size = 80;
    bite_inputs.weather.cloud = bite_inputs.weather.rain = bite_inputs.weather.sun = 50;  // bands 4
    bite_inputs.weather.temperature = 12;                                                // band 6
    bite_inputs.match_month = 9;
    bite_inputs.match_start_hour = 12;
    bite_inputs.cells = cells_;
    cells_[bite::kColumn * PEGMAP_ROWS + bite::kRow] = BiteCellState{};
    pegmap_set_depth(bite::kColumn, bite::kRow, 100);  // band 3
  }
  SpeciesRecord s;
  static inline BiteCellState cells_[PEGMAP_COLUMNS * PEGMAP_ROWS];
};

TEST_F(FishSize, TheHeaviestClassReachedWeighedByTheMomentAndTheGroundbait) {
  struct Case {
    const char* what;
    int r, k;  // the class draw and the class it picks
    int level = 0, style = 0;
    bool bait = true, weather = true;
    int depth = 100, flow = 0;
    std::vector<int> features = {};
    int loads = 0;
    int weight_draw = -1;  // the value of rnd(MINSIZE, w); -1: its top
  };
  // Shares 300 250 200 100 80 30 20 10 7 3 for classes 0-9.
  const std::vector<Case> cases = {
      {"r 1: every class reaches it", 1, 9},
      {"r 3", 3, 9},
      {"r 4", 4, 8},
      {"r 8", 8, 7},
      {"r 11", 11, 6},
      {"r 21", 21, 5},
      {"r 31", 31, 4},
      {"r 81", 81, 3},
      {"r 101", 101, 2},
      {"r 201", 201, 1},
      {"r 250, the top at level 0", 250, 1},
      {"level 3 draws up to 550: r 251", 251, 0, 3},
      {"level 3, r 301: no class reaches it", 301, 0, 3},
      {"level 7 draws up to 950", 950, 0, 7},
      {"ledger", 101, 2, 0, 1},
      {"spinning", 101, 2, 0, 2},
      {"fly", 101, 2, 0, 3},
      {"no bait entry", 31, 4, 0, 0, false},
      {"no weather entry", 31, 4, 0, 0, true, false},
      {"deepest water has no depth term; features and fast flow", 31, 4, 0, 0, true, true, 255, 3,
       {AREA_REED, AREA_SNAG, AREA_SAND, AREA_LILLY}},
      {"two loads of groundbait", 11, 6, 0, 0, true, true, 100, 0, {}, 2},
      {"the lowest weight drawn", 11, 6, 0, 0, true, true, 100, 0, {}, 0, kMinsize},
  };
  for (const Case& c : cases) {
    bite_inputs.level = c.level;
    bite_inputs.fishing_style = c.style;
    bite_inputs.hook_bait = c.bait ? kMaggot : kPlug;
    bite_inputs.weather.type = int16_t(c.weather ? 0 : 2);
    pegmap_clear();
    pegmap_set_depth(bite::kColumn, bite::kRow, c.depth);
    pegmap_set_flow_speed(bite::kColumn, bite::kRow, c.flow);
    for (int f : c.features) pegmap_set_feature(bite::kColumn, bite::kRow, f);
    cells_[bite::kColumn * PEGMAP_ROWS + bite::kRow].loads = c.loads;

    // p, weighed from the size column as the moment has it.
    double S = 0;
    long W = 0;
    if (c.bait) S += 60 * 3.0, W += 3;
    if (c.weather) S += 30 * 2.0, W += 2;
    S += (40 + 4) * 1.0 + (45 + 4) * 1.0 + (50 + 4) * 1.0;  // cloud, rain, sun bands 4
    W += 3;
    S += (21 + 8) * 2.0;  // September
    W += 2;
    S += (10 + 2 * 12) * 1.0;  // noon
    W += 1;
    S += kStyleSize[c.style] * 6.0;
    W += 6;
    const int band = c.depth * 100 / 255 / 10;
    if (band < 10) S += (30 + 5 * band) * 2.0, W += 2;
    S += (35 + 4 * 6) * 3.0;  // temperature band 6
    W += 3;
    for (int f : c.features) {
      const bool is_cover = f == 3 || f == 5 || f == 6 || f == 7 || f == 8 || f == 9;
      S += (20 + 3 * f) * (is_cover ? 2.0 : 1.0);
      W += is_cover ? 2 : 1;
    }
    S += (20 + 3 * (12 + c.flow)) * 4.0;
    W += 4;
    const double p = S / double(W) * 0.01;
    int w = int((c.k + 1) * 0.1 * kMaxsize);
    w = int(w * p);
    ASSERT_GE(w, kMinsize) << c.what;
    const int drawn = c.weight_draw < 0 ? w : c.weight_draw;
    int expect = drawn;
    for (int i = 0; i < c.loads; ++i) expect = int(expect * 80 * 0.01);

    rnd_script_clear();
    bite::draw_is(1, 100 * c.level + 250, c.r);
    bite::draw_is(kMinsize, w, drawn);
    rnd_script_push(bite::kSentinel);
    const long tones = bitetest_tone_count;
    EXPECT_EQ(bitetest_fish_size(bite::kX, bite::kY, &s), expect) << c.what << " (p " << p << ")";
    EXPECT_EQ(rnd_script_pending(), 1) << c.what << ": draws taken";
    EXPECT_EQ(bitetest_tone_count - tones, c.weather ? 0 : 1) << c.what;
  }
}

TEST_F(FishSize, OverHundredPercentIsDrawnAfreshAndUnderMinsizeRaisedAtRandom) {
  // A weather entry weighing far over 100 percent: p = rnd(1, 100), logged.
  s.weather_entries[0].figures[0] = 250;
  s.factors[FACT_WTHR][0] = 100;
  rnd_script_clear();
  bite::draw_is(1, 100, 37);
  bite::draw_is(1, 250, 101);  // class 2: w = trunc(trunc(3 x 0.1 x 2000) x 0.37)
  const int w = int(int(3 * 0.1 * kMaxsize) * (37 * 0.01));
  bite::draw_is(kMinsize, w, w);
  rnd_script_push(bite::kSentinel);
  clear_events();
  EXPECT_EQ(bitetest_fish_size(bite::kX, bite::kY, &s), w);
  EXPECT_EQ(rnd_script_pending(), 1);
  EXPECT_EQ(events(), "Fish size percentage greater than 100 !\n");

  // Three loads of a groundbait weighing 10 percent leave next to nothing:
  // MINSIZE + rnd(0, MINSIZE + 5).
  s.weather_entries[0].figures[0] = 30;
  s.factors[FACT_WTHR][0] = 2;
  s.groundbait_size = 10;
  cells_[bite::kColumn * PEGMAP_ROWS + bite::kRow].loads = 3;
  rnd_script_clear();
  bite::draw_is(1, 250, 101);
  rnd_script_push(32767);  // the top of rnd(MINSIZE, w)
  bite::draw_is(0, kMinsize + 5, 7);
  rnd_script_push(bite::kSentinel);
  EXPECT_EQ(bitetest_fish_size(bite::kX, bite::kY, &s), kMinsize + 7);
  EXPECT_EQ(rnd_script_pending(), 1);
}

}  // namespace
