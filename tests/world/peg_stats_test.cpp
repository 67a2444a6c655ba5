// Peg and venue statistics counted from hand-made water maps: features, flows, water
// cells and the average depth; a peg without water, a venue of two pegs, a venue
// without "Pegs", a venue deep enough to pass 32 bits of depth, the map kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/peg_stats.h"
#include "world/pegmap.h"

namespace {

class PegStats : public GameDirTest {
 protected:
  // A venue 0 of `pegs` pegs ("" leaves the key out), peg n's map in maps/pN.map.
  void venue(const std::string& pegs, int sections) {
    std::string v = "[venue(0)]\r\nname=Test Water\r\nref=TEST\r\npegdir=pegs.ini\r\nCreator=Ann\r\n";
    if (!pegs.empty()) v += "Pegs=" + pegs + "\r\n";
    write("inf/venues.ini", v);
    std::string p;
    for (int n = 1; n <= sections; ++n)
      p += "[peg(" + std::to_string(n) + ")]\r\nname=Peg " + std::to_string(n) + "\r\ndata=maps/p" + std::to_string(n) +
           ".map\r\nDate=1/2/1999\r\n";
    write("pegs.ini", p);
  }
  // A map whose first `cells` cells hold water of `depth` with the given first two bytes.
  void map(int peg, int cells, int depth, uint8_t b0, uint8_t b1) {
    std::string m(PEGMAP_BYTES, '\0');
    for (int c = 0; c < cells; ++c) {
      m[size_t(c) * 4] = char(b0);
      m[size_t(c) * 4 + 1] = char(b1);
      m[size_t(c) * 4 + 3] = char(depth);
    }
    write("maps/p" + std::to_string(peg) + ".map", m);
  }
  std::string figure(const StatsLines& lines, const std::string& caption) {
    for (const auto& [c, f] : lines)
      if (c == caption) return f;
    return "(missing)";
  }
};

TEST_F(PegStats, APegWithoutWaterShowsNothing) {
  venue("1", 1);
  map(1, 0, 0, 0xFF, 0x3F);
  const StatsLines lines = stats_peg_lines(0, 1);
  ASSERT_EQ(lines.size(), 20u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(lines[i].second, "0 %") << lines[i].first;
  EXPECT_EQ(figure(lines, "Fishing locations"), "0");
  EXPECT_EQ(figure(lines, "Average depth"), "0 ft 0 inches");
  EXPECT_EQ(figure(lines, "Author(s)"), "Unknown author");
  EXPECT_EQ(figure(lines, "Date created"), "1/2/1999");
}

TEST_F(PegStats, FeaturesFlowsAndDepthOfOnePeg) {
  venue("1", 1);
  // 300 cells 50 inches deep, muddy and snaggy (feature 11), flowing fast.
  map(1, 300, 50, 0x02, 0x08 | 0x30);
  const StatsLines lines = stats_peg_lines(0, 1);
  EXPECT_EQ(figure(lines, "Muddy areas"), "100 %");
  EXPECT_EQ(figure(lines, "Sandy areas"), "0 %");
  EXPECT_EQ(figure(lines, "Snag areas"), "100 %");
  EXPECT_EQ(figure(lines, "Fast flowing"), "100 %");
  EXPECT_EQ(figure(lines, "Fishing locations"), "300");
  EXPECT_EQ(figure(lines, "Average depth"), "4 ft 2 inches");
}

TEST_F(PegStats, AVenueAddsItsPegsAndLeavesTheLoadedMapAlone) {
  venue("2", 2);
  map(1, 100, 12, 0x01, 0x00);  // sandy, still
  map(2, 300, 24, 0x80, 0x10);  // clear, slow
  pegmap_clear();
  pegmap_set_depth(5, 5, 77);
  std::vector<PegMapCell> before(std::begin(peg_water_map), std::end(peg_water_map));
  const PegStatsCounts c = stats_count_venue(0);
  EXPECT_EQ(c.water_cells, 400);
  EXPECT_EQ(stats_percent(c.features[0], c.water_cells), 25);
  EXPECT_EQ(stats_percent(c.features[7], c.water_cells), 75);
  EXPECT_EQ(stats_percent(c.flows[1], c.water_cells), 75);
  EXPECT_EQ(stats_average_depth(c), 21);  // (1200 + 7200) / 400
  EXPECT_EQ(std::memcmp(before.data(), peg_water_map, sizeof peg_water_map), 0);
  const StatsLines lines = stats_venue_lines(0, 1);
  EXPECT_EQ(figure(lines, "Author(s)"), "Ann");
  EXPECT_EQ(figure(lines, "Date created"), "Unknown date");
}

TEST_F(PegStats, PegsThatCannotBeReadCountNoMap) {
  for (const char* pegs : {"", "abc", "-3"}) {
    venue(pegs, 1);
    map(1, 10, 10, 1, 0);
    EXPECT_EQ(stats_count_venue(0).water_cells, 0) << "Pegs=" << pegs;
  }
}

// 999 pegs of the deepest water: a depth sum of 3.1 x 10^9 inches.
TEST_F(PegStats, TheDepthSumPassesThirtyTwoBits) {
  venue("5000", 1);
  std::string p = "[peg(1)]\r\ndata=maps/deep.map\r\n";
  for (int n = 2; n <= 999; ++n) p += "[peg(" + std::to_string(n) + ")]\r\ndata=maps/deep.map\r\n";
  write("pegs.ini", p);
  std::string m(PEGMAP_BYTES, '\0');
  for (size_t c = 0; c < size_t(PEGMAP_COLUMNS * PEGMAP_ROWS); ++c) m[c * 4 + 3] = char(255);
  write("maps/deep.map", m);
  const PegStatsCounts c = stats_count_venue(0);
  EXPECT_EQ(c.water_cells, 999 * 12288);
  EXPECT_EQ(c.depth_sum, int64_t(999) * 12288 * 255);
  EXPECT_EQ(stats_average_depth(c), 255);
  EXPECT_EQ(stats_percent(c.flows[0], c.water_cells), 100);
}

}  // namespace
