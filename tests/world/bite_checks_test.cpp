// Each check of the bite decision against its own numbers: the threshold T each one
// works out for the moment's bait, tackle, weather, month, hour, level and water, and
// the draw it makes against its factor weight F, scripted just below T (passes) and at
// T (fails). Species are built here with only the figures a check reads; the other
// columns of the same tables hold different figures, so a check reading the wrong
// column or entry misses its edge.
#include <algorithm>
#include <cstring>

#include "tests/world/bite_fixture.h"

namespace {

using bite::BiteFixture;
using bite::expect_fails_without_a_draw;
using bite::expect_thresholds;
using bite::level_factor;

// A weather entry (bite column 1) or bait entry for a species built by a test.
SpeciesWeatherEntry weather_entry(const char* ref, int16_t size, int16_t bite_figure, int16_t caution, int16_t depth) {
  SpeciesWeatherEntry e;
  // The four figure slots follow the column order used throughout these tests: 0 size, 1 bite, 2
  // caution, 3 depth. Each test puts different numbers in each slot, so a check that reads the
  // wrong column lands off its edge.
  e.figures[0] = size;
  e.figures[1] = bite_figure;
  e.figures[2] = caution;
  e.figures[3] = depth;
  // Copies at most one character less than the field holds, so a longer ref is cut short rather
  // than run past the array.
  std::strncpy(e.ref, ref, sizeof e.ref - 1);
  return e;
}

// A bait entry has no depth figure, only size, bite and caution. Its prefix is matched against the
// start of the hook bait's ref, so "MAG" serves a maggot bait and "PLUG" a plug.
SpeciesBaitEntry bait_entry(const char* prefix, int16_t size, int16_t bite_figure, int16_t caution) {
  SpeciesBaitEntry e;
  e.figures[0] = size;
  e.figures[1] = bite_figure;
  e.figures[2] = caution;
  std::strncpy(e.prefix, prefix, sizeof e.prefix - 1);
  return e;
}

// A factor weight per column: size, bite, caution, depth.
void set_factor(SpeciesRecord& s, FactorKind k, int16_t size, int16_t bite_figure, int16_t caution, int16_t depth) {
  // Slot 1 is the weight F that a check draws against. It is the first number of each pair handed
  // to expect_thresholds below, such as 400 for BAIT.
  s.factors[k][0] = size;
  s.factors[k][1] = bite_figure;
  s.factors[k][2] = caution;
  s.factors[k][3] = depth;
}

// Builds the level and groundbait suffix for failure messages. std::to_string prints a double with
// six decimals, so level 7 at 1.25 reads " level 7 m 1.250000".
std::string at(int level, double m) { return " level " + std::to_string(level) + " m " + std::to_string(m); }

// Adds nothing of its own. The hook bait, weather type and other bite_inputs start from
// BiteFixture, and each test changes only what its check reads.
class BiteChecks : public BiteFixture {};

// T is the bite figure scaled by the month's liking and then by the hour's, truncating after each
// step. Month 5 and hour 14 fall in month quarter 1 and hour quarter 2: trunc(77 x 0.80) = 61,
// then trunc(61 x 0.75) = 45.
TEST_F(BiteChecks, BaitReadsTheEntryTimesTheBaitsMonthAndHourLikings) {
  SpeciesRecord s;
  s.bait_entries.push_back(bait_entry("MAG", 11, 77, 13));
  set_factor(s, FACT_BAIT, 3, 400, 5, 7);
  // Percent likings for each quarter of the year (months 1-3, 4-6, 7-9, 10-12) and each quarter of
  // the day (hours 0-5, 6-11, 12-17, 18-23).
  const int month_liking[4] = {90, 80, 70, 60}, hour_liking[4] = {95, 85, 75, 65};
  struct Case {
    int month, hour, month_band, hour_band, level;
    double m;
  };
  // Each band at both of its ends; level and groundbait count for nothing here.
  const Case cases[] = {{1, 0, 0, 0, 0, 1.0},    {3, 5, 0, 0, 0, 1.0},   {4, 6, 1, 1, 0, 1.0},  {6, 11, 1, 1, 0, 1.0},
                        {7, 12, 2, 2, 0, 1.0},   {9, 17, 2, 2, 0, 1.0},  {10, 18, 3, 3, 0, 1.0}, {12, 23, 3, 3, 0, 1.0},
                        {5, 14, 1, 2, 7, 1.25}, {11, 2, 3, 0, 4, 0.75}};
  // The last two rows use level 7 at 1.25 and level 4 at 0.75, yet the expected T ignores both.
  // BAIT must not scale by the level or the groundbait.
  for (const Case& c : cases) {
    bite_inputs.match_month = c.month;
    bite_inputs.match_start_hour = c.hour;
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    int T = int(77 * (month_liking[c.month_band] * 0.01));
    T = int(T * (hour_liking[c.hour_band] * 0.01));
    expect_thresholds("BAIT month " + std::to_string(c.month) + " hour " + std::to_string(c.hour),
                      [&] { return bitetest_bait(&s); }, {{400, double(T)}});
  }
  // No entry for the bait on the hook, an entry with no liking, no such bait: no draw.
  bite_inputs.hook_bait = kPlug;
  // The species holds only a MAG entry, so the plug finds nothing to match. The check must give up
  // before drawing.
  expect_fails_without_a_draw("BAIT without an entry", [&] { return bitetest_bait(&s); });
  bite_inputs.hook_bait = 9;
  expect_fails_without_a_draw("BAIT without a bait", [&] { return bitetest_bait(&s); });
  bite_inputs.hook_bait = kMaggot;
  // An entry whose bite figure is 0 counts as no liking at all. It also fails without a draw
  // rather than drawing against a threshold of 0.
  s.bait_entries[0].figures[1] = 0;
  expect_fails_without_a_draw("BAIT with a liking of 0", [&] { return bitetest_bait(&s); });
  expect_fails_without_a_draw("BAIT without a species", [&] { return bitetest_bait(nullptr); });
}

// fishing_style 0 to 3 picks FLOAT, LEDGER, SPIN or FLY. Each style's size figure is 9 while its
// bite figure differs, so only the right table and column give the expected edge. The level 7 row
// at 1.25 shows STYLE is scaled by neither the level nor the groundbait.
TEST_F(BiteChecks, StyleReadsTheFigureOfTheStyleFished) {
  SpeciesRecord s;
  const int16_t figures[4] = {31, 42, 53, 64};
  int16_t* styles[4] = {s.FLOAT, s.LEDGER, s.SPIN, s.FLY};
  for (int i = 0; i < 4; ++i) {
    styles[i][0] = 9;
    styles[i][1] = figures[i];
  }
  set_factor(s, FACT_STYL, 2, 300, 4, 6);
  struct Case {
    int style, level;
    double m;
  };
  for (Case c : {Case{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}, {3, 0, 1.0}, {1, 7, 1.25}}) {
    bite_inputs.fishing_style = c.style;
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    expect_thresholds("STYLE " + std::to_string(c.style) + at(c.level, c.m), [&] { return bitetest_style(&s); },
                      {{300, double(figures[c.style])}});
  }
}

TEST_F(BiteChecks, TimeAndMonthReadTheirOwnEntryTimesTheLevelFactor) {
  SpeciesRecord s;
  for (int h = 0; h < 24; ++h) {
    s.TIME[h][0] = 5;
    s.TIME[h][1] = int16_t(20 + h);
    s.TIME[h][2] = 7;
  }
  for (int m = 0; m < 12; ++m) {
    s.MONTH[m][0] = 5;
    // Month m + 1 is stored at index m, so match_month 1 to 12 reads the figure 30 + month.
    s.MONTH[m][1] = int16_t(30 + m + 1);
    s.MONTH[m][2] = 7;
  }
  set_factor(s, FACT_TIME, 3, 500, 5, 7);
  set_factor(s, FACT_MNTH, 4, 600, 6, 8);
  struct Case {
    int level, hour, month;
    double m;
  };
  const Case cases[] = {{0, 0, 1, 1.0},  {1, 23, 12, 1.0}, {2, 6, 6, 1.0},  {3, 17, 7, 1.0},
                        {4, 12, 2, 1.0}, {5, 5, 11, 1.0},  {6, 18, 3, 1.0}, {7, 11, 9, 1.25}};
  for (const Case& c : cases) {
    bite_inputs.level = c.level;
    bite_inputs.match_start_hour = c.hour;
    bite_inputs.match_month = c.month;
    set_multiplier(c.m);
    expect_thresholds("TIME hour " + std::to_string(c.hour) + at(c.level, c.m), [&] { return bitetest_time(&s); },
                      {{500, level_factor(c.level) * (20 + c.hour)}});
    expect_thresholds("MONTH " + std::to_string(c.month) + at(c.level, c.m), [&] { return bitetest_month(&s); },
                      {{600, level_factor(c.level) * (30 + c.month)}});
  }
}

// Type 0 picks the SUN entry and type 1 the FOG entry here. The figure is first truncated after
// scaling by m, then multiplied by the unscaled level's factor. For type 0 at 0.75 that gives
// trunc(45 x 0.75) = 33, and T = level_factor(2) x 33.
TEST_F(BiteChecks, WeatherScalesTheEntryByTheGroundbaitThenTheLevel) {
  SpeciesRecord s;
  s.weather_entries.push_back(weather_entry("SUN", 5, 45, 7, 9));
  s.weather_entries.push_back(weather_entry("FOG", 5, 61, 7, 9));
  set_factor(s, FACT_WTHR, 3, 500, 5, 7);
  struct Case {
    int type, level;
    double m;
    int figure;
  };
  const Case cases[] = {{0, 0, 1.0, 45}, {1, 3, 1.0, 61}, {0, 2, 0.75, 45}, {0, 1, 0.75, 45}, {1, 6, 1.25, 61}};
  for (const Case& c : cases) {
    bite_inputs.weather.type = int16_t(c.type);
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    const int a = int(c.figure * c.m);
    expect_thresholds("WEATHER type " + std::to_string(c.type) + at(c.level, c.m), [&] { return bitetest_weather(&s); },
                      {{500, level_factor(c.level) * a}});
  }
  // A day whose weather the species has no entry for: no draw, one tone.
  bite_inputs.weather.type = 2;
  // bitetest_tone_count is read before the call so the check can be shown to sound exactly one
  // tone for the missing entry.
  const long tones = bitetest_tone_count;
  expect_fails_without_a_draw("WEATHER without an entry", [&] { return bitetest_weather(&s); });
  EXPECT_EQ(bitetest_tone_count, tones + 1);
}

// Four draws in a fixed order: cloud, rain and sun against FACT_COND's 400, then temperature
// against FACT_TEMP's 600. Each uses the bite column of its own band. A cover value c falls in
// band trunc((c - 1) / 10), so 10 is band 0, 11 band 1, and both 0 and 100 stay within 0 to 9.
TEST_F(BiteChecks, ConditionsDrawCloudRainSunAndTemperatureInTurn) {
  SpeciesRecord s;
  for (int b = 0; b < 10; ++b) {
    s.CLOUD[b][1] = int16_t(30 + b);
    s.RAIN[b][1] = int16_t(50 + b);
    s.SUN[b][1] = int16_t(70 + b);
    s.CLOUD[b][0] = s.RAIN[b][0] = s.SUN[b][0] = 3;
    s.CLOUD[b][2] = s.RAIN[b][2] = s.SUN[b][2] = 4;
  }
  for (int b = 0; b < 12; ++b) {
    s.TEMP[b][1] = int16_t(90 + b);
    s.TEMP[b][0] = 3;
    s.TEMP[b][2] = 4;
  }
  set_factor(s, FACT_COND, 3, 400, 5, 7);
  set_factor(s, FACT_TEMP, 4, 600, 6, 8);
  struct Case {
    int cloud, rain, sun, temperature, level;
    double m;
    int cloud_band, rain_band, sun_band, temperature_band;
  };
  // The cover bands at their edges, the temperature bands at theirs; the groundbait
  // scales the level the cloud, rain and temperature draws take their factor from
  // (5 x 1.25 is level 6; 7 x 1.25 is no level, factor 1.0; 3 x 0.75 is level 2) and
  // the sun's threshold itself.
  const Case cases[] = {
      {0, 100, 1, -9, 0, 1.0, 0, 9, 0, 0},     {10, 11, 91, -8, 1, 1.0, 0, 1, 9, 1},
      {20, 21, 30, -5, 5, 1.25, 1, 2, 2, 2},   {55, 45, 100, 2, 7, 1.25, 5, 4, 9, 3},
      {99, 5, 60, 3, 3, 0.75, 9, 0, 5, 4},     {41, 31, 12, 10, 2, 1.0, 4, 3, 1, 6},
      {71, 81, 61, 28, 6, 0.75, 7, 8, 6, 11},  {100, 0, 50, 22, 4, 1.25, 9, 0, 4, 9},
  };
  for (const Case& c : cases) {
    bite_inputs.weather.cloud = uint8_t(c.cloud);
    bite_inputs.weather.rain = uint8_t(c.rain);
    bite_inputs.weather.sun = uint8_t(c.sun);
    bite_inputs.weather.temperature = int16_t(c.temperature);
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    // The groundbait scales the level before its factor is looked up, truncating. 5 x 1.25 gives
    // 6, 3 x 0.75 gives 2, and 7 x 1.25 gives 8, past the last level. The sun's threshold instead
    // keeps the plain level and multiplies the product by m.
    const double scaled = level_factor(int(c.level * c.m));
    expect_thresholds("CONDITIONS cloud " + std::to_string(c.cloud) + " rain " + std::to_string(c.rain) + " sun " +
                          std::to_string(c.sun) + " temperature " + std::to_string(c.temperature) + at(c.level, c.m),
                      [&] { return bitetest_conditions(&s); },
                      {{400, scaled * (30 + c.cloud_band)},
                       {400, scaled * (50 + c.rain_band)},
                       {400, level_factor(c.level) * (70 + c.sun_band) * c.m},
                       {600, scaled * (90 + c.temperature_band)}});
  }
}

// The band is trunc(trunc(depth x 100 / 255) / 10). 25 gives 9, so band 0; 26 gives 10, band 1;
// 229 gives 89, band 8; 230 gives 90, band 9. T is level_factor(trunc(level x m)) x the DEPTH bite
// figure of that band.
TEST_F(BiteChecks, WaterDepthReadsTheDepthBandOfTheBaitsCell) {
  SpeciesRecord s;
  for (int b = 0; b < 10; ++b) {
    s.DEPTH[b][0] = 3;
    s.DEPTH[b][1] = int16_t(40 + 3 * b);
    s.DEPTH[b][2] = 4;
  }
  set_factor(s, FACT_DPTH, 3, 500, 5, 7);
  struct Case {
    int depth, band, level;
    double m;
  };
  // Band = trunc(depth x 100 / 255) / 10.
  const Case cases[] = {{0, 0, 0, 1.0},  {25, 0, 1, 1.0},   {26, 1, 2, 1.0},  {51, 2, 0, 1.0},
                        {128, 5, 5, 1.25}, {229, 8, 3, 0.75}, {230, 9, 7, 1.25}, {254, 9, 4, 1.0}};
  for (const Case& c : cases) {
    pegmap_set_depth(bite::kColumn, bite::kRow, c.depth);
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    expect_thresholds("WATER DEPTH " + std::to_string(c.depth) + at(c.level, c.m),
                      [&] { return bitetest_water_depth(bite::kX, bite::kY, &s); },
                      {{500, level_factor(int(c.level * c.m)) * (40 + 3 * c.band)}});
  }
  // The deepest water lies beyond the table.
  pegmap_set_depth(bite::kColumn, bite::kRow, 255);
  // 255 gives 100 and so band 10, one past the ten DEPTH rows. The check must fail before drawing.
  expect_fails_without_a_draw("WATER DEPTH 255", [&] { return bitetest_water_depth(bite::kX, bite::kY, &s); });
}

// The flow speed 0 to 3 selects the AREA rows STILL, SRUN, MRUN and FRUN in turn. As with STYLE,
// the threshold is the bare figure, unscaled by level or groundbait.
TEST_F(BiteChecks, WaterFlowReadsTheRowOfTheCellsFlowSpeed) {
  SpeciesRecord s;
  const int16_t figures[4] = {21, 32, 43, 54};  // STILL, SRUN, MRUN, FRUN
  for (int i = 0; i < 4; ++i) {
    s.AREA[AREA_STILL + i][0] = 8;
    s.AREA[AREA_STILL + i][1] = figures[i];
    s.AREA[AREA_STILL + i][2] = 9;
  }
  set_factor(s, FACT_FLOW, 3, 300, 5, 7);
  struct Case {
    int speed, level;
    double m;
  };
  for (Case c : {Case{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}, {3, 0, 1.0}, {2, 7, 1.25}}) {
    pegmap_set_flow_speed(bite::kColumn, bite::kRow, c.speed);
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    expect_thresholds("WATER FLOW " + std::to_string(c.speed) + at(c.level, c.m),
                      [&] { return bitetest_water_flow(bite::kX, bite::kY, &s); }, {{300, double(figures[c.speed])}});
  }
}

// Two draws: cover against FACT_TOP's 400 at level_factor x cover, then bed against FACT_BOT's 500
// with the result also multiplied by m. Both blends start at 50 and take features 0 to 10 in index
// order. With no features, cover runs 55, 47, 38, 29, 19, then 52, because integer halving makes
// the order matter.
TEST_F(BiteChecks, AreaBlendsCoverAndBedFeaturesPresentAndAbsent) {
  SpeciesRecord s;
  const int16_t figures[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 15, 25, 35};  // SAND ... SNAG
  for (int f = 0; f < 12; ++f) {
    s.AREA[f][0] = 7;
    s.AREA[f][1] = figures[f];
    s.AREA[f][2] = 8;
  }
  set_factor(s, FACT_TOP, 3, 400, 5, 7);
  set_factor(s, FACT_BOT, 4, 500, 6, 8);
  struct Case {
    std::vector<int> features;
    int level;
    double m;
  };
  const Case cases[] = {
      {{}, 0, 1.0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 1.0},
      {{AREA_REED, AREA_OHANG, AREA_MUD, AREA_ROOTS}, 3, 1.25},
      {{AREA_SAND, AREA_CLEAR, AREA_LILLY, AREA_SNAG}, 6, 0.75},
      {{AREA_CLOSE, AREA_WEED, AREA_ROCK}, 7, 1.0},
  };
  for (const Case& c : cases) {
    pegmap_clear();
    pegmap_set_depth(bite::kColumn, bite::kRow, 100);
    for (int f : c.features) pegmap_set_feature(bite::kColumn, bite::kRow, f);
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    // Cover features 3, 5, 6, 7, 8, 9 and bed features 0, 1, 2, 4, 10 in turn, each
    // halfway to its liking when present and to its dislike when absent; SNAG not at all.
    int cover = 50, bed = 50;
    // Each step halves the distance toward the figure when the feature is present, or toward 100
    // minus it when absent, with integer division. Feature 11 is never visited, so it moves
    // neither blend.
    for (int f = 0; f <= 10; ++f) {
      const bool present = std::find(c.features.begin(), c.features.end(), f) != c.features.end();
      const bool is_cover = f == 3 || f == 5 || f == 6 || f == 7 || f == 8 || f == 9;
      int& v = is_cover ? cover : bed;
      v = present ? (v + figures[f]) / 2 : (v + 100 - figures[f]) / 2;
    }
    expect_thresholds("AREA with " + std::to_string(c.features.size()) + " features" + at(c.level, c.m),
                      [&] { return bitetest_area(bite::kX, bite::kY, &s); },
                      {{400, level_factor(c.level) * cover}, {500, level_factor(c.level) * bed * c.m}});
  }
}

// Here the draw is rnd(0, n) against m x 10 rather than a factor weight against a threshold. A
// slower catch rate or a lower level factor shrinks n, so low draws, which pass, become likelier.
TEST_F(BiteChecks, FishPerMinuteDrawsOverTheCatchRateAgainstTheGroundbait) {
  struct Case {
    int fish, seconds, level;
    double m;
  };
  // n = trunc(LevelFactor x fish / seconds x 60 x 30); passes while rnd(0, n) < m x 10.
  for (Case c : {Case{3, 600, 0, 1.0}, {3, 600, 7, 1.25}, {10, 100, 2, 0.75}, {7, 1000, 4, 1.0}}) {
    bite_inputs.session_fish_count = c.fish;
    bite_inputs.session_seconds = c.seconds;
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    // Divides in double before multiplying, so 3 fish in 600 seconds gives 0.005 x 1800 = 9 times
    // the level factor, not 0.
    const int n = int(level_factor(c.level) * (double(c.fish) / c.seconds) * 60 * 30);
    expect_thresholds("FISH PER MIN " + std::to_string(c.fish) + " in " + std::to_string(c.seconds) + at(c.level, c.m),
                      [&] { return bitetest_fish_per_minute(); }, {{n, c.m * 10}});
  }
  // No fish yet, or no time gone: rnd(0, 0), and the highest draw still passes.
  for (Case c : {Case{0, 600, 0, 0.75}, {5, 0, 7, 0.75}}) {
    bite_inputs.session_fish_count = c.fish;
    bite_inputs.session_seconds = c.seconds;
    bite_inputs.level = c.level;
    set_multiplier(c.m);
    rnd_script_push(32767);
    EXPECT_TRUE(bitetest_fish_per_minute()) << c.fish << " in " << c.seconds;
    EXPECT_EQ(rnd_script_pending(), 0);
  }
}

// The caution column (2) differs in every entry, while the bite column holds 90 throughout. Each
// caution figure a case reads therefore moves S by a known amount.
class FishCaution : public BiteFixture {
 protected:
  void SetUp() override {
    BiteFixture::SetUp();
    // Caution column (2) figures: each table's entries differ, and so do its other
    // columns. Neighbouring entries lie far enough apart that reading the next one
    // moves S by a whole unit or more.
    for (int i = 0; i < 10; ++i) {
      s.CLOUD[i][2] = int16_t(11 + 60 * i);
      s.RAIN[i][2] = int16_t(21 + 60 * i);
      s.SUN[i][2] = int16_t(31 + 60 * i);
      s.CLOUD[i][1] = s.RAIN[i][1] = s.SUN[i][1] = 90;
    }
    for (int i = 0; i < 12; ++i) {
      s.TEMP[i][2] = int16_t(41 + 60 * i);
      s.MONTH[i][2] = int16_t(51 + 60 * i);
      s.TEMP[i][1] = s.MONTH[i][1] = 90;
    }
    for (int i = 0; i < 24; ++i) {
      s.TIME[i][2] = int16_t(61 + 60 * i);
      s.TIME[i][1] = 90;
    }
    s.GENERAL[1] = 90;
    s.GENERAL[2] = 30;
    s.weather_entries.push_back(weather_entry("SUN", 1, 90, 44, 3));
    s.bait_entries.push_back(bait_entry("MAG", 1, 90, 66));
    set_factor(s, FACT_COND, 9, 90, 4, 9);
    set_factor(s, FACT_DPTH, 9, 90, 6, 9);
    set_factor(s, FACT_MNTH, 9, 90, 3, 9);
    set_factor(s, FACT_TIME, 9, 90, 5, 9);
    set_factor(s, FACT_WTHR, 9, 90, 7, 9);
    set_factor(s, FACT_BAIT, 9, 90, 2, 9);
    // FACT_TEMP's caution weight of 99 never enters the expected sum. The temperature term is
    // weighted by FACT_DPTH's 6 instead, so this value only catches a check that uses the wrong
    // factor.
    set_factor(s, FACT_TEMP, 9, 90, 99, 9);  // temperature weighs with DPTHFACT, not this
    bite_inputs.line_strength = 0;
    bite_inputs.hook_size = 24;
    // The check reads each cell's cast_time through this pointer. The array is static and shared
    // by every case, and each case sets only the fixture cell.
    bite_inputs.cells = cells_;
  }
  SpeciesRecord s;
  static inline BiteCellState cells_[PEGMAP_COLUMNS * PEGMAP_ROWS];
};

// S is a weighted mean of caution figures, moved halfway toward GENERAL[2]. In the first row, with
// cast 60 seconds ago, the terms sum to 11476 over W = 43 + 300 / 10 = 73. That gives (157.2 + 30)
// x 0.5 = 93.6, so n = 93, and level 0 needs a draw of 22.
TEST_F(FishCaution, NeedsADrawOverTheWeighedCautionOf22LessTheLevel) {
  struct Case {
    int cloud, rain, sun, temperature, month, hour, level;
    int weight, since_cast, line, hook;  // since_cast -1: no cast in the cell
  };
  const Case cases[] = {
      // The cast in the bait's cell, by how long ago: tackle weight / 10, 15, 20, 30, 50.
      {50, 50, 50, 12, 9, 12, 0, 300, 60, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 61, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 180, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 181, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 360, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 361, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 700, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, 701, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, -1, 0, 24},
      // Light tackle counts for caution (v = weight / 2, at most 100).
      {50, 50, 50, 12, 9, 12, 0, 40, -1, 0, 24},
      {50, 50, 50, 12, 9, 12, 0, 600, -1, 0, 24},
      // Line strength and hook size.
      {50, 50, 50, 12, 9, 12, 0, 300, -1, 12, 24},
      {50, 50, 50, 12, 9, 12, 0, 300, -1, 0, 12},
      // The conditions, month and hour read their own entries; level 7 needs only 15.
      {1, 100, 31, -9, 1, 0, 7, 300, -1, 0, 24},
      {100, 1, 91, 28, 12, 23, 3, 300, -1, 0, 24},
  };
  for (const Case& c : cases) {
    bite_inputs.weather.cloud = uint8_t(c.cloud);
    bite_inputs.weather.rain = uint8_t(c.rain);
    bite_inputs.weather.sun = uint8_t(c.sun);
    bite_inputs.weather.temperature = int16_t(c.temperature);
    bite_inputs.match_month = c.month;
    bite_inputs.match_start_hour = c.hour;
    bite_inputs.level = c.level;
    bite_inputs.tackle_total_weight = c.weight;
    bite_inputs.line_strength = c.line;
    bite_inputs.hook_size = c.hook;
    bite_inputs.session_seconds = 5000;
    // cast_time is a session time, so a cast t seconds ago is stored as session_seconds - t. A
    // value of -1 marks a cell with no cast, and then the tackle term is left out of W.
    cells_[bite::kColumn * PEGMAP_ROWS + bite::kRow].cast_time = c.since_cast < 0 ? -1 : 5000 - c.since_cast;

    auto band = [](int cover) { return (cover - 1) / 10; };  // truncated toward zero: 0 gives 0
    const int temperature_bands[12][2] = {{-1000, -9}, {-8, -6}, {-5, -1}, {0, 2},   {3, 5},   {6, 9},
                                          {10, 12},    {13, 15}, {16, 19}, {20, 22}, {23, 27}, {28, 1000}};
    // Walks to the first band whose upper bound is at least the temperature. 12 stops at band 6
    // and 28 at band 11.
    int tb = 0;
    while (c.temperature > temperature_bands[tb][1]) ++tb;
    double S = (11 + 60 * band(c.cloud)) * 4.0 + (21 + 60 * band(c.rain)) * 4.0 + (31 + 60 * band(c.sun)) * 4.0;
    // W is a long, so the cast, line and hook terms below divide in integers. 300 / 15 adds 20 and
    // a line of 12 adds 6.
    long W = 3 * 4;
    S += (41 + 60 * tb) * 6.0;
    W += 6;
    S += (51 + 60 * (c.month - 1)) * 3.0;
    W += 3;
    S += (61 + 60 * c.hour) * 5.0;
    W += 5;
    S += 44 * 7.0;
    W += 7;
    S += 66 * 2.0;
    W += 2;
    // Heavy tackle is capped at 100, leaving 0 caution from lightness. Weight 40 gives v = 20 and
    // adds 80 x 8 to S.
    const int v = std::min(c.weight / 2, 100);
    S += (100 - v) * 8.0;
    W += 8;
    if (c.since_cast >= 0) {
      const int t = c.since_cast;
      W += c.weight / (t <= 60 ? 10 : t <= 180 ? 15 : t <= 360 ? 20 : t <= 700 ? 30 : 50);
    }
    W += c.line / 2;
    W += (24 - c.hook) / 4;
    S = (S / double(W) + 30) * 0.5;
    // The draw range is rnd(0, n). The assert makes sure the edge draw of 22 - level can occur at
    // all, so both sides of the edge can be scripted.
    const int n = int(S), need = 22 - c.level;
    ASSERT_GE(n, need);

    const std::string what = "FISH CAUTION row cloud " + std::to_string(c.cloud) + " weight " +
                             std::to_string(c.weight) + " cast " + std::to_string(c.since_cast) + " line " +
                             std::to_string(c.line) + " hook " + std::to_string(c.hook) + " level " +
                             std::to_string(c.level);
    // A draw just below the need must fail and a draw equal to it must pass. The sentinel left
    // pending afterwards shows exactly one draw was taken.
    for (bool reach : {false, true}) {
      rnd_script_clear();
      if (reach) bite::draw_is(0, n, need);
      else bite::draw_just_below(0, n, need);
      rnd_script_push(bite::kSentinel);
      EXPECT_EQ(bitetest_fish_caution(bite::kX, bite::kY, &s), reach) << what << " S " << S;
      EXPECT_EQ(rnd_script_pending(), 1) << what;
    }
  }
  // Without the day's weather entry or the hook bait's entry there is no draw.
  bite_inputs.weather.type = 2;
  expect_fails_without_a_draw("FISH CAUTION without a weather entry",
                              [&] { return bitetest_fish_caution(bite::kX, bite::kY, &s); });
  bite_inputs.weather.type = 0;
  bite_inputs.hook_bait = kPlug;
  expect_fails_without_a_draw("FISH CAUTION without a bait entry",
                              [&] { return bitetest_fish_caution(bite::kX, bite::kY, &s); });
}

// The feeding depth: weighed from the depth column, kept in depth_sum and depth_count.
class BaitDepth : public BiteFixture {
 protected:
  void SetUp() override {
    BiteFixture::SetUp();
    // The weather entry's depth figure of 60 is the first term of the feeding depth, weighted by
    // FACT_WTHR's depth weight. BOTTOM 200 makes the later lying-on-the-bottom draw rnd(0, 5).
    s.weather_entries.push_back(weather_entry("SUN", 1, 90, 2, 60));
    s.bait_entries.push_back(bait_entry("MAG", 1, 90, 2));
    s.SMELL = 1;
    s.GREED = 20;
    s.SURFACE = 30;
    s.BOTTOM = 200;
  }
  SpeciesRecord s;
};

// P is the integer mean of depth-column figures, each weighted by the depth slot of its factor.
// Terms come from the weather entry, cover bands, temperature, month, hour, each present feature
// (cover by FACT_TOP, bed by FACT_BOT), the flow row, the water depth band and GENERAL[3] at
// weight 1. P is added to depth_sum.
TEST_F(BaitDepth, FeedingDepthWeighsEveryTermOfTheDepthColumn) {
  // Depth column (3; the third figure of AREA and DEPTH) figures 23 apart, more than
  // the weights add up to, so reading a neighbouring entry moves P; the other columns
  // hold 99.
  for (int i = 0; i < 10; ++i) {
    s.CLOUD[i][3] = int16_t(5 + 23 * i);
    s.SUN[i][3] = int16_t(7 + 23 * i);
    s.RAIN[i][3] = int16_t(11 + 23 * i);
    s.DEPTH[i][2] = int16_t(29 + 23 * i);
    s.CLOUD[i][1] = s.SUN[i][1] = s.RAIN[i][1] = s.DEPTH[i][1] = 99;
  }
  for (int i = 0; i < 12; ++i) {
    s.TEMP[i][3] = int16_t(13 + 23 * i);
    s.MONTH[i][3] = int16_t(17 + 23 * i);
    s.TEMP[i][1] = s.MONTH[i][1] = 99;
  }
  for (int i = 0; i < 24; ++i) {
    s.TIME[i][3] = int16_t(19 + 23 * i);
    s.TIME[i][1] = 99;
  }
  for (int f = 0; f < 16; ++f) {
    s.AREA[f][2] = int16_t(3 + 23 * f);
    s.AREA[f][1] = 99;
  }
  s.GENERAL[3] = 25;
  set_factor(s, FACT_WTHR, 9, 99, 9, 1);
  set_factor(s, FACT_COND, 9, 99, 9, 1);
  set_factor(s, FACT_DPTH, 9, 99, 9, 1);
  set_factor(s, FACT_MNTH, 9, 99, 9, 1);
  set_factor(s, FACT_TIME, 9, 99, 9, 1);
  set_factor(s, FACT_TOP, 9, 99, 9, 1);
  set_factor(s, FACT_BOT, 9, 99, 9, 2);
  set_factor(s, FACT_FLOW, 9, 99, 9, 1);
  set_factor(s, FACT_TEMP, 9, 99, 9, 50);  // the temperature weighs with DPTHFACT, not this
  struct Case {
    int depth, flow;
    std::vector<int> features;
    int cloud, rain, sun, temperature_band, temperature, month, hour;
  };
  const Case cases[] = {
      {100, 0, {}, 50, 50, 50, 6, 11, 9, 12},
      {255, 3, {AREA_REED, AREA_SNAG, AREA_SAND}, 1, 100, 11, 0, -20, 1, 0},  // 255 weighs as band 9
      {26, 1, {AREA_CLOSE, AREA_OHANG, AREA_CLEAR, AREA_MURKY, AREA_LILLY}, 91, 10, 90, 11, 30, 12, 23},
      {200, 2, {AREA_MUD, AREA_WEED, AREA_ROCK, AREA_ROOTS}, 30, 31, 70, 3, 1, 6, 6},
  };
  for (const Case& c : cases) {
    pegmap_clear();
    pegmap_set_depth(bite::kColumn, bite::kRow, c.depth);
    pegmap_set_flow_speed(bite::kColumn, bite::kRow, c.flow);
    for (int f : c.features) pegmap_set_feature(bite::kColumn, bite::kRow, f);
    bite_inputs.weather.cloud = uint8_t(c.cloud);
    bite_inputs.weather.rain = uint8_t(c.rain);
    bite_inputs.weather.sun = uint8_t(c.sun);
    bite_inputs.weather.temperature = int16_t(c.temperature);
    bite_inputs.match_month = c.month;
    bite_inputs.match_start_hour = c.hour;

    auto band = [](int cover) { return (cover - 1) / 10; };  // truncated toward zero: 0 gives 0
    long S = 60 * 1, W = 1;
    S += (5 + 23 * band(c.cloud)) * 1 + (7 + 23 * band(c.sun)) * 1 + (11 + 23 * band(c.rain)) * 1;
    W += 3 * 1;
    S += (13 + 23 * c.temperature_band) * 1;
    W += 1;
    S += (17 + 23 * (c.month - 1)) * 1;
    W += 1;
    S += (19 + 23 * c.hour) * 1;
    W += 1;
    for (int f : c.features) {
      const bool is_cover = f == 3 || f == 5 || f == 6 || f == 7 || f == 8 || f == 9;
      S += (3 + 23 * f) * (is_cover ? 1 : 2);
      W += is_cover ? 1 : 2;
    }
    // The flow rows follow the twelve feature rows in AREA, so speed 0 to 3 reads AREA rows 12 to
    // 15.
    S += (3 + 23 * (12 + c.flow)) * 1;
    W += 1;
    // Unlike the WATER DEPTH check, the feeding depth clamps 255 to band 9 rather than giving up.
    S += (29 + 23 * std::min(c.depth * 100 / 255 / 10, 9)) * 1;
    W += 1;
    S += 25;
    W += 1;
    // The sums are seeded to nonzero values, showing the check adds one mean and one count to them
    // rather than resetting them.
    s.depth_sum = 1000;
    s.depth_count = 7;
    bitetest_bait_depth(bite::kX, bite::kY, 50, &s);
    EXPECT_EQ(s.depth_sum, 1000 + S / W) << "depth " << c.depth << " flow " << c.flow;
    EXPECT_EQ(s.depth_count, 8);
  }
  // Without the day's weather entry the check fails before it weighs anything.
  bite_inputs.weather.type = 2;
  expect_fails_without_a_draw("DEPTH without a weather entry",
                              [&] { return bitetest_bait_depth(bite::kX, bite::kY, 50, &s); });
  // The failed call must leave the count at 8, touching neither sum.
  EXPECT_EQ(s.depth_count, 8);
}

// A bite needs the tolerance T to reach |b - f|. Here b is the bait depth and f is the water depth
// times the feeding percent, plus the up draw and minus the down draw. In the first row f = 100 +
// 6 = 106 and T = 20 x 0.40 x 200 / 255 = 6.27, so a 6 passes and the next row's 7 fails.
TEST_F(BaitDepth, TheFishComesToABaitWithinItsToleranceOfTheFeedingDepth) {
  // With every depth-column weight 0 the feeding depth P is GENERAL's depth figure.
  struct Draw {
    int lo, hi, v;
  };
  struct Case {
    const char* what;
    int style, weight, level, feeding, bait_depth;
    bool smell, move, vision;
    int hook_bait;
    std::vector<Draw> draws;
  };
  // Water 200 deep; MAGGOT and PLUG: Smell 40, Move 60, Sight 50; PLUG floats.
  // Draws in order: the ledger's drop, up and down (0-8), settling on the bottom (0-15),
  // the fly's or freeline's sight (0-5), the lure's sight (0-10) and move (0-12), and
  // lying on the bottom (0-BOTTOM/40). Rows come in pairs on either side of the edge.
  const std::vector<Case> cases = {
      {"float, smell", 0, 8, 0, 50, 100, true, false, false, kMaggot, {{0, 8, 6}, {0, 8, 0}}},
      {"float, smell", 0, 8, 0, 50, 100, true, false, false, kMaggot, {{0, 8, 7}, {0, 8, 0}}},
      {"float, all senses, level 2", 0, 8, 2, 50, 96, true, true, true, kMaggot, {{0, 8, 6}, {0, 8, 0}}},
      {"float, all senses, level 2", 0, 8, 2, 50, 96, true, true, true, kMaggot, {{0, 8, 7}, {0, 8, 0}}},
      {"float, move and sight", 0, 8, 0, 50, 100, false, true, true, kMaggot, {{0, 8, 0}, {0, 8, 8}}},
      {"float, sight", 0, 8, 0, 50, 100, false, false, true, kMaggot, {{0, 8, 0}, {0, 8, 8}}},
      {"ledger drops the bait", 1, 10, 0, 50, 120, true, false, false, kMaggot, {{0, 72, 20}, {0, 8, 6}, {0, 8, 0}}},
      {"ledger drops the bait", 1, 10, 0, 50, 120, true, false, false, kMaggot, {{0, 72, 20}, {0, 8, 7}, {0, 8, 0}}},
      {"freelined", 1, 2, 0, 50, 75, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 5, 4}}},
      {"freelined", 1, 2, 0, 50, 75, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 5, 3}}},
      {"fly, level 1", 3, 2, 1, 50, 75, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 5, 3}}},
      {"fly, level 1", 3, 2, 1, 50, 75, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 5, 2}}},
      {"spun, sinking", 2, 2, 0, 50, 80, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 10, 6}, {0, 12, 8}}},
      {"spun, sinking", 2, 2, 0, 50, 80, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}, {0, 10, 5}, {0, 12, 8}}},
      {"spun, floating", 2, 2, 0, 50, 65, true, false, false, kPlug, {{0, 8, 0}, {0, 8, 0}, {0, 10, 6}, {0, 12, 8}}},
      {"spun, floating", 2, 2, 0, 50, 65, true, false, false, kPlug, {{0, 8, 0}, {0, 8, 0}, {0, 10, 6}, {0, 12, 7}}},
      {"on the bottom", 0, 8, 0, 100, 200, true, false, false, kMaggot,
       {{0, 8, 0}, {0, 8, 3}, {0, 15, 5}, {0, 5, 2}}},
      {"on the bottom", 0, 8, 0, 100, 200, true, false, false, kMaggot,
       {{0, 8, 0}, {0, 8, 3}, {0, 15, 5}, {0, 5, 1}}},
      {"at 97 percent, not on the bottom", 0, 8, 0, 100, 194, true, false, false, kMaggot, {{0, 8, 0}, {0, 8, 0}}},
      {"at 97 percent, not on the bottom", 0, 8, 0, 100, 194, true, false, false, kMaggot, {{0, 8, 1}, {0, 8, 0}}},
      {"no senses", 0, 8, 0, 50, 100, false, false, false, kMaggot, {}},
  };
  constexpr int kDepth = 200;
  pegmap_set_depth(bite::kColumn, bite::kRow, kDepth);
  // The ledger rows' drop draw runs rnd(0, 72), matching this float depth, and lowers the bait to
  // 120 - 20 = 100.
  bite_inputs.float_depth = 72;
  std::vector<bool> outcomes;
  for (const Case& c : cases) {
    bite_inputs.fishing_style = c.style;
    bite_inputs.tackle_total_weight = c.weight;
    bite_inputs.level = c.level;
    bite_inputs.hook_bait = c.hook_bait;
    s.GENERAL[3] = int16_t(c.feeding);
    s.SMELL = c.smell;
    s.MOVEMENT = c.move;
    s.VISION = c.vision;
    // The entry is rebuilt each row so its prefix matches the hook bait. Without it the check
    // would find no bait entry.
    s.bait_entries[0] = bait_entry(c.hook_bait == kPlug ? "PLUG" : "MAG", 1, 90, 2);

    // The tolerance as worked out from the draws.
    size_t next = 0;
    auto take = [&] { return c.draws[next++].v; };
    double b = c.bait_depth;
    if (c.style == 1 && c.weight > 3) b = std::max(0.0, b - take());
    const double rel = b / kDepth * 100;
    const int senses = int(c.smell) + int(c.move) + int(c.vision);
    bool expect = false;
    if (senses > 0) {
      // The sense figure is the integer mean of the senses present. Smell and move give 50, and
      // all three give 150 / 3 = 50.
      const int sense = ((c.smell ? 40 : 0) + (c.move ? 60 : 0) + (c.vision ? 50 : 0)) / senses;
      double f = kDepth * c.feeding * 0.01;
      f += take();
      f -= take();
      // Above 97 percent of the water's depth the bait counts as on the bottom. 200 of 200
      // qualifies, while 194 is exactly 97 and does not.
      if (rel > 97.0) f += take();
      double T = (20 * sense * 0.01 + 2 * c.level) * kDepth / 255;
      // Fly fishing, and ledgering with tackle under 4, widen T by 200 x 0.0025 x 30 = 15 plus a
      // sight draw of 0 to 5.
      if (c.style == 3 || (c.style == 1 && c.weight < 4)) T += kDepth * 0.0025 * 30 + take();
      if (c.style == 2) {
        T += take();
        T += take();
        if (c.hook_bait == kPlug) T += kDepth * 0.0025 * 30;
      }
      // On the bottom, the lying draw replaces T entirely, whatever the senses, level and style
      // added.
      if (rel > 97.0) T = take();
      expect = T >= std::fabs(b - f);
    }
    // The model must take exactly the draws the row scripts. A miscounted row would otherwise
    // shift every draw after it.
    ASSERT_EQ(next, c.draws.size()) << c.what << ": the row's draws";
    outcomes.push_back(expect);

    rnd_script_clear();
    for (const Draw& d : c.draws) bite::draw_is(d.lo, d.hi, d.v);
    rnd_script_push(bite::kSentinel);
    EXPECT_EQ(bitetest_bait_depth(bite::kX, bite::kY, float(c.bait_depth), &s), expect) << c.what;
    EXPECT_EQ(rnd_script_pending(), 1) << c.what << ": draws taken";
  }
  // Each pair of rows shows both sides of its edge.
  for (size_t i = 0; i + 1 < outcomes.size(); i += 2) EXPECT_NE(outcomes[i], outcomes[i + 1]) << cases[i].what;
  // The lone last row has no senses, so it fails with no draws at all.
  EXPECT_FALSE(outcomes.back());
}

}  // namespace
