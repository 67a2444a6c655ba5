// Peg and venue statistics: the pages from the pre-session screen's buttons, headless,
// and worldprobe's figures for every shipped peg and venue against a count of the map
// files made here from their byte layout.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/files.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "world/venue.h"

namespace qt = quill_test;

namespace {

// Path of the worldprobe program, run over the game copy in place of the game itself.
constexpr const char* kProbe = "tests/worldprobe/worldprobe";

// Screenshots the pre-session screen, opens and shoots the peg page, leaves it and shoots the
// pre-session screen again, then does the same for the venue page. Both pages must match their
// goldens, and the two pre-session shots must be identical, so leaving the peg page must restore
// every pixel it covered.
TEST(StatsRun, BothPagesFromThePreSessionScreen) {
  qt::GameCopy game;
  const std::string script = qt::login_script() + "click 220 85\nwait 1000\nmove 320 300\nwait 100\nshot pre0.png\n"
                             "click 165 258\nwait 1000\nshot peg.png\nclick 605 465\nwait 500\nmove 320 300\nwait 100\n"
                             "shot pre1.png\nclick 475 258\nwait 1000\nshot venue.png\nclick 605 465\nwait 500\n"
                             "click 97 395\nwait 500\nclick 430 390\nwait 500\n";
  const qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("peg.png"), "worldprobe", "stats_peg"));
  EXPECT_TRUE(qt::matches_golden(game.shot("venue.png"), "worldprobe", "stats_venue"));
  const auto before = qt::read_png(game.shot("pre0.png")), after = qt::read_png(game.shot("pre1.png"));
  ASSERT_TRUE(before && after);
  EXPECT_EQ(qt::differing_pixels(*before, *after), 0);
}

// Tallies over the water cells of one or more map files: one counter per feature bit, one per flow
// speed, the number of water cells and the sum of their depths.
struct Count {
  int64_t features[12] = {}, flows[4] = {}, water = 0, depth = 0;
};

// A map file counted from its layout: 4-byte cells, byte 3 the depth, byte 0 features
// 0-7, byte 1 features 8-11 and the flow speed in bits 4-5.
void count_file(const std::filesystem::path& file, Count& c) {
  // Adds to c rather than resetting it, so one Count can total a whole venue.
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // Exactly 49152 bytes are counted: a short or missing file is padded with zeros, whose cells
  // have depth 0 and count as dry, and a longer file is cut off.
  b.resize(49152, 0);
  for (size_t i = 0; i < b.size(); i += 4) {
    if (b[i + 3] == 0) continue;
    ++c.water;
    c.depth += b[i + 3];
    // Bits 4-5 of byte 1 give a speed of 0-3; a byte of 0x2C gives (0x2C >> 4) & 3 = 2.
    ++c.flows[(b[i + 1] >> 4) & 3];
    for (int k = 0; k < 8; ++k) c.features[k] += (b[i] >> k) & 1;
    for (int k = 0; k < 4; ++k) c.features[8 + k] += (b[i + 1] >> k) & 1;
  }
}

// Builds the captions and figures the stats page should print. Percentages are of water cells,
// rounded down: 3 cells in 7 give 300/7 = "42 %". With no water, every percentage is "0 %" and the
// depth is 0. The average depth is also rounded down, then split by 12: an average of 30 prints "2
// ft 6 inches".
std::map<std::string, std::string> expected(const Count& c) {
  static const char* kCaptions[16] = {"Sandy areas", "Muddy areas", "Weed coverage", "Reed coverage",
                                      "Rocky areas", "In close area", "Overhanging areas", "Clear water",
                                      "Murky water", "Lilly pad area", "Tree root areas", "Snag areas",
                                      "Still water", "Slow flowing", "Medium flowing", "Fast flowing"};
  std::map<std::string, std::string> m;
  for (int i = 0; i < 16; ++i) {
    const int64_t n = i < 12 ? c.features[i] : c.flows[i - 12];
    m[kCaptions[i]] = std::to_string(c.water ? n * 100 / c.water : 0) + " %";
  }
  m["Fishing locations"] = std::to_string(c.water);
  const int64_t avg = c.water ? c.depth / c.water : 0;
  m["Average depth"] = std::to_string(avg / 12) + " ft " + std::to_string(avg % 12) + " inches";
  m["Author(s)"] = "Quillmere";
  return m;
}

// Splits each probe line at its first tab and checks every expected caption. A caption the probe
// never printed reads as an empty string and fails; extra lines are ignored.
void expect_probe_prints(const qt::GameCopy& game, const char* page, int venue, int peg, const Count& c) {
  const qt::RunResult r =
      game.run({.program = kProbe, .headless = false, .extra_args = {"stats", page, std::to_string(venue), std::to_string(peg)}});
  ASSERT_EQ(r.status, 0) << r.describe();
  std::map<std::string, std::string> got;
  for (const std::string& line : qt::lines_of(r.out)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) got[line.substr(0, tab)] = line.substr(tab + 1);
  }
  for (const auto& [caption, figures] : expected(c))
    EXPECT_EQ(got[caption], figures) << page << " " << venue << " " << peg << ": " << caption;
}

TEST(StatsRun, TheProbesFiguresAreTheMapsCounted) {
  qt::GameCopy game;
  // Points this process's venue lookups at the same copy the probe reads.
  host::set_game_dir(game.dir());
  const int venues = venue_count();
  ASSERT_GT(venues, 0);
  for (int v = 0; v < venues; ++v) {
    Count whole;
    const int pegs = venue_peg_count(v);
    ASSERT_GT(pegs, 0);
    // Each peg's file is tallied alone for its peg page and also into the venue total.
    for (int p = 1; p <= pegs; ++p) {
      const std::string data = venue_get_peg_key(p, v, "data", "<None>");
      const auto file = host::resolve_existing(data);
      ASSERT_TRUE(file) << data;
      Count one;
      count_file(*file, one);
      count_file(*file, whole);
      expect_probe_prints(game, "peg", v, p, one);
    }
    // The venue page needs a valid peg on the command line, so peg 1 is given; its figures must
    // equal all the venue's peg files tallied together.
    expect_probe_prints(game, "venue", v, 1, whole);
  }
  // Nothing was written into the game folder.
  EXPECT_FALSE(game.exists("data/general.set"));
}

}  // namespace
