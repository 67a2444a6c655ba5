// The built game folder's venues, read through the game's own lookups: every venue
// found by its reference, every peg picture and water map usable, every fish list
// backed by species files, every tournament file counted both ways, CR LF throughout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "world/angler_match.h"
#include "world/pegmap.h"
#include "world/species.h"
#include "world/species_rules.h"
#include "world/venue.h"

namespace {

// The fixture points host lookups at the built game folder and empties the image cache both before
// and after each test, so no picture loaded by one test is still cached in the next.
class VenueContent : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(QUILL_GAME_DIR);
    img_free_all();
  }
  void TearDown() override { img_free_all(); }
};

// A file that cannot be read fails. Any LF not directly after a CR fails, including an LF at
// offset 0. A file with no line breaks at all passes.
bool all_crlf(const std::string& file) {
  auto bytes = host::read_file(file);
  if (!bytes) return false;
  for (size_t i = 0; i < bytes->size(); ++i)
    if ((*bytes)[i] == '\n' && (i == 0 || (*bytes)[i - 1] != '\r')) return false;
  return true;
}

// Text that is not a number gives 0, and leading digits are taken on their own, so "12abc" gives
// 12.
int number(const std::string& s) { return std::atoi(s.c_str()); }

TEST_F(VenueContent, ThreeVenuesFoundByTheirReferences) {
  // The loop below walks exactly three indexes, so the count must be asserted first.
  ASSERT_EQ(venue_count(), 3);
  EXPECT_TRUE(all_crlf(VENUES_FILE));
  for (int v = 0; v < 3; ++v) {
    std::string ref = venue_get_key(v, "ref", "[None]");
    EXPECT_LE(ref.size(), 8u) << ref;
    // Looking the ref up must give back the same index, so a ref shared by two venues cannot map
    // back to both of them.
    EXPECT_EQ(venue_find_by_ref(ref.c_str()), v) << ref;
    EXPECT_TRUE(host::resolve_existing(venue_get_key(v, "desc", "<None>"))) << ref << " info page";
  }
}

TEST_F(VenueContent, EveryPegHasPictureMapAndLandingPoint) {
  for (int v = 0; v < venue_count(); ++v) {
    EXPECT_TRUE(all_crlf(venue_get_key(v, "pegdir", "<None>")));
    int pegs = number(venue_get_key(v, "Pegs", "0"));
    // This stops the test at the first venue whose Pegs key is missing or not a positive number.
    ASSERT_GE(pegs, 1);
    // Pegs are numbered from 1 up to and including the count.
    for (int p = 1; p <= pegs; ++p) {
      SCOPED_TRACE("venue " + std::to_string(v) + " peg " + std::to_string(p));
      std::string pic = venue_get_peg_key(p, v, "pic", "<None>");
      // Each picture is freed by name once it is checked, so the cache does not keep every peg
      // picture of every venue.
      ImageRecord* img = img_load(pic.c_str());
      ASSERT_NE(img, nullptr) << pic;
      EXPECT_EQ(img->width, 640);
      EXPECT_EQ(img->height, 480);
      img_free(pic.c_str());
      EXPECT_TRUE(host::resolve_existing(venue_get_peg_key(p, v, "Desc", "<None>"))) << "info page";

      std::string data = venue_get_peg_key(p, v, "data", "<None>");
      auto map = host::read_file(data);
      ASSERT_TRUE(map) << data;
      // The size is checked on the raw bytes first, so a map of the wrong length fails with its
      // file name rather than inside the loader.
      ASSERT_EQ(map->size(), size_t(PEGMAP_BYTES));
      ASSERT_EQ(pegmap_load_file(data.c_str()), 1);
      // Water lies between rows 10 and 90, and there is some.
      int water = 0, stray = 0;
      // Rows 10 to 90 inclusive count as water; a cell with depth outside them counts as stray.
      for (int c = 0; c < PEGMAP_COLUMNS; ++c)
        for (int r = 0; r < PEGMAP_ROWS; ++r)
          if (pegmap_depth(c, r) > 0) (r >= 10 && r <= 90 ? water : stray)++;
      EXPECT_GT(water, 0);
      EXPECT_EQ(stray, 0);
      for (int c = 0; c < PEGMAP_COLUMNS; ++c)
        for (int r = 0; r < PEGMAP_ROWS; ++r) EXPECT_EQ(pegmap_cell(c, r)->bytes[2] & 0xFC, 0);
      // Landing coordinates are in pixels and cells are 5 pixels square; with the defaults 320 and
      // 454 the cell is column 64, row 90.
      int lx = number(venue_get_peg_key(p, v, "Landx", "320")) / 5;
      int ly = number(venue_get_peg_key(p, v, "Landy", "454")) / 5;
      bool near_water = false;
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) near_water |= pegmap_depth(lx + dc, ly + dr) > 0;
      EXPECT_TRUE(near_water) << "landing point " << lx << "," << ly;
      // Reeled in at the landing point, the tackle must find water just below Landy:
      // it leaves the water there, and a move onto land is undone.
      int below = number(venue_get_peg_key(p, v, "Landy", "454")) + 1;
      EXPECT_GT(pegmap_depth(lx, below / 5), 0) << "no water below the landing point, row " << below;
    }
  }
}

TEST_F(VenueContent, FishListsNameSpeciesThatExist) {
  for (int v = 0; v < venue_count(); ++v) {
    std::string list = venue_get_key(v, "Fish", "[None]");
    ASSERT_TRUE(all_crlf(list)) << list;
    auto bytes = host::read_file(list);
    ASSERT_TRUE(bytes);
    std::string text(bytes->begin(), bytes->end());
    // The Others key must read No, with case ignored.
    EXPECT_TRUE(host::iequals(ini_read_string("Fish", "Others", "", list.c_str()), "No")) << list;
    size_t pos = 0;
    int species = 0;
    // Each key is read from the text after a newline, so the file's first line is never taken as a
    // key. Lines with no '=' before their CR, such as section headers, are skipped.
    while ((pos = text.find('\n', pos)) != std::string::npos) {
      ++pos;
      size_t eq = text.find('=', pos), end = text.find('\r', pos);
      if (eq == std::string::npos || end == std::string::npos || eq > end) continue;
      std::string key = text.substr(pos, eq - pos);
      while (!key.empty() && key.back() == ' ') key.pop_back();
      if (host::iequals(key, "Others") || key.empty() || key[0] == ';') continue;
      std::string gsf = "fish/" + key + ".gsf";
      EXPECT_TRUE(host::resolve_existing(gsf)) << list << ": " << gsf;
      ++species;
    }
    EXPECT_GT(species, 0) << list;
  }
}

TEST_F(VenueContent, TournamentFilesCountedBothWays) {
  for (int v = 0; v < venue_count(); ++v) {
    std::string file = venue_get_key(v, "tourn", "<None>");
    ASSERT_TRUE(all_crlf(file)) << file;
    // Both spellings of the count are read; a missing key gives 0, which fails the check below
    // that the count is at least 1.
    int a = number(ini_read_string("Header", "tournements", "0", file.c_str()));
    int b = number(ini_read_string("Header", "tournaments", "0", file.c_str()));
    EXPECT_EQ(a, b) << file;
    EXPECT_GE(a, 1) << file;
    for (int t = 1; t <= a; ++t) {
      std::string ref = venue_get_tournament_key(v, t, "REF", "[None]");
      EXPECT_FALSE(host::iequals(ref, "[None]"));
      EXPECT_LE(ref.size(), 8u) << ref;
      EXPECT_TRUE(host::resolve_existing(venue_get_tournament_key(v, t, "desc", "<None>"))) << ref;
      std::string time = venue_get_tournament_key(v, t, "Time", "0");
      int month = number(venue_get_tournament_key(v, t, "Month", "0"));
      // Month must be 0 to 12 and hour 0 to 23.
      EXPECT_TRUE(month >= 0 && month <= 12) << ref;
      EXPECT_TRUE(number(time) >= 0 && number(time) <= 23) << ref;
    }
  }
}

// A tournament's rules can be fished by the computer anglers: the level cap is the one
// its rule lines state (7 when they state none), the target is a species of the venue,
// some allowed style suits it and has a bait the target takes, and it is judged 1-4.
TEST_F(VenueContent, TournamentRulesCanBeFished) {
  SpeciesRecord* species = species_load_all();
  for (int v = 0; v < venue_count(); ++v) {
    const std::string file = venue_get_key(v, "tourn", "<None>");
    const std::string fish_list = venue_get_key(v, "Fish", "[None]");
    const int count = number(ini_read_string("Header", "tournements", "0", file.c_str()));
    for (int t = 1; t <= count; ++t) {
      auto key = [&](const char* k, const char* d) { return venue_get_tournament_key(v, t, k, d); };
      SCOPED_TRACE(key("REF", "[None]"));
      // A rule such as "level 5 or below" gives 5. When several rules match, the last one wins.
      int stated = 7;
      for (const char* rule : {"Rule1", "Rule2", "Rule3", "Rule4"}) {
        const std::string text = key(rule, "");
        const size_t at = text.find("level ");
        if (at != std::string::npos && text.find(" or below") != std::string::npos)
          stated = number(text.substr(at + 6));
      }
      // LEVEL is compared as text, so "05" would not match a stated 5.
      EXPECT_EQ(key("LEVEL", "0"), std::to_string(stated));
      const int type = number(key("TYPE", "1"));
      EXPECT_TRUE(type >= 1 && type <= 4) << type;

      const std::string target = key("FISH", "ALL");
      std::vector<std::string> candidates;
      // With ALL, every species marked Yes on the venue's fish list is a candidate.
      if (host::iequals(target, "ALL")) {
        for (SpeciesRecord* s = species; s; s = s->next)
          if (host::iequals(ini_read_string("Fish", s->REF, "No", fish_list.c_str()), "Yes")) candidates.push_back(s->REF);
      } else {
        EXPECT_TRUE(host::iequals(ini_read_string("Fish", target.c_str(), "No", fish_list.c_str()), "Yes"))
            << target << " is not on " << fish_list;
        candidates.push_back(target);
      }
      bool fishable = false;
      const char* flags[4] = {"FLOAT", "LEDGER", "SPIN", "FLY"};
      for (const std::string& ref : candidates) {
        const SpeciesRecord* s = species_find_by_ref(species, ref.c_str());
        ASSERT_NE(s, nullptr) << ref;
        for (int style = 0; style < 4; ++style) {
          // A style counts unless its flag is set to something other than "1". It is also skipped
          // when the species' bite figure for that style is not positive.
          if (key(flags[style], "1") != "1" || species_style_figures(s, style)[BITE_COLUMN] <= 0) continue;
          for (const SpeciesBaitEntry& e : s->bait_entries) {
            // A bait prefix with no section in the bait file is skipped.
            const int section = angler_bait_section(e.prefix);
            if (section < 0) continue;
            const int bait_type = number(ini_read_numbered("Bait", "Type", section, "0", "inf/baits.ini"));
            const int hook = number(ini_read_numbered("Bait", "Hbait", section, "1", "inf/baits.ini"));
            // FLOAT and LEDGER need bait Type 1 with Hbait 1; SPIN and FLY need Type equal to the
            // style index, so SPIN needs Type 2.
            const bool fits = style <= 1 ? bait_type == 1 && hook == 1 : bait_type == style;
            fishable |= fits && e.figures[BITE_COLUMN] > 0;
          }
        }
      }
      EXPECT_TRUE(fishable) << target;
    }
  }
  species_free_list(species);
}

TEST_F(VenueContent, RecordsFolderShipped) {
  // The records folder must resolve and must be a directory, not a file.
  auto dir = host::resolve_existing("records");
  ASSERT_TRUE(dir);
  EXPECT_TRUE(std::filesystem::is_directory(*dir));
}

}  // namespace
