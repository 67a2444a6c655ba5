// Normalising a species list, table by table: each table's bite column rescaled to
// its own total and averaged with the population (squared too for DEPTH), the style
// figures sharing 200, and the area groups sharing theirs before every figure is
// squared. Small species are built here and their figures worked out from the rules:
// a rescale to K gives trunc(f x K / s) for s the sum of the table's bite figures;
// averaging gives (x + population) / 2, or 0 when either is 0.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world/species.h"

namespace {

int average(int x, int population) { return x > 0 && population > 0 ? (x + population) / 2 : 0; }

TEST(SpeciesNormalise, EachTableIsRescaledToItsOwnTotalThenAveraged) {
  struct Table {
    const char* name;
    int entries, total;
    bool squared;
    std::function<int16_t*(SpeciesRecord&, int)> entry;  // the entry's row of figures
  };
  const Table tables[] = {
      {"CLOUD", 10, 500, false, [](SpeciesRecord& s, int i) { return s.CLOUD[i]; }},
      {"SUN", 10, 500, false, [](SpeciesRecord& s, int i) { return s.SUN[i]; }},
      {"RAIN", 10, 500, false, [](SpeciesRecord& s, int i) { return s.RAIN[i]; }},
      {"MONTH", 12, 600, false, [](SpeciesRecord& s, int i) { return s.MONTH[i]; }},
      {"TEMP", 12, 600, false, [](SpeciesRecord& s, int i) { return s.TEMP[i]; }},
      {"DEPTH", 10, 500, true, [](SpeciesRecord& s, int i) { return s.DEPTH[i]; }},
      {"TIME", 24, 1200, false, [](SpeciesRecord& s, int i) { return s.TIME[i]; }},
  };
  for (const Table& t : tables) {
    for (int population : {40, 0}) {
      SpeciesRecord s;
      s.GENERAL[1] = int16_t(population);
      // The first and last entries and one between; the other entries 0. The size
      // column of every entry holds 9 and stays so.
      const int last = t.entries - 1, mid = t.entries / 2;
      for (int i = 0; i < t.entries; ++i) t.entry(s, i)[0] = 9;
      t.entry(s, 0)[1] = 7;
      t.entry(s, mid)[1] = 41;
      t.entry(s, last)[1] = 23;
      species_normalise(&s);
      const int sum = 7 + 41 + 23;
      for (int i = 0; i < t.entries; ++i) {
        const int raw = i == 0 ? 7 : i == mid ? 41 : i == last ? 23 : 0;
        int expect = average(raw * t.total / sum, population);
        if (t.squared) expect = expect * expect / 100;
        EXPECT_EQ(t.entry(s, i)[1], expect) << t.name << " entry " << i << " population " << population;
        EXPECT_EQ(t.entry(s, i)[0], 9) << t.name << " entry " << i;
      }
    }
  }
}

TEST(SpeciesNormalise, StylesShare200AndAreaGroupsTheirsThenSquared) {
  for (int population : {40, 0}) {
    SpeciesRecord s;
    s.GENERAL[1] = int16_t(population);
    const int16_t styles[4] = {12, 0, 30, 58};
    int16_t* style[4] = {s.FLOAT, s.LEDGER, s.SPIN, s.FLY};
    for (int i = 0; i < 4; ++i) style[i][1] = styles[i];
    // Flow 12-15 share 200, cover 3, 5-9 share 300, bed 0-2, 4, 10 share 250.
    const int16_t area[AREA_COUNT] = {10, 20, 0, 40, 50, 60, 0, 20, 30, 40, 25, 35, 5, 15, 0, 30, 45, 66, 71, 72, 73, 74, 75, 76};
    for (int f = 0; f < AREA_COUNT; ++f) s.AREA[f][1] = area[f];
    species_normalise(&s);

    for (int i = 0; i < 4; ++i)  // no averaging: the population does not count
      EXPECT_EQ(style[i][1], styles[i] * 200 / 100) << "style " << i << " population " << population;
    auto group_total = [&](std::vector<int> members) {
      int sum = 0;
      for (int f : members) sum += area[f];
      return sum;
    };
    const int flow = group_total({12, 13, 14, 15}), cover = group_total({3, 5, 6, 7, 8, 9}),
              bed = group_total({0, 1, 2, 4, 10});
    for (int f = 0; f < AREA_COUNT; ++f) {
      int expect = area[f];
      if (f <= 16) {
        if (population == 0) expect = 0;
        else if (f >= 12 && f <= 15) expect = expect * 200 / flow;
        else if (f == 3 || (f >= 5 && f <= 9)) expect = expect * 300 / cover;
        else if (f != 11 && f != 16) expect = expect * 250 / bed;
        expect = expect * expect / 100;  // SNAG and NOISE only this
      }
      EXPECT_EQ(s.AREA[f][1], expect) << "area " << f << " population " << population;
    }
  }
}

}  // namespace
