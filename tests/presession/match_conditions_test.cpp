// The draw of a match kind's random conditions on the shipped venues, and the
// tournament draw when no venue has a tournament.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/match_conditions.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/report.h"
#include "lib/rnd.h"
#include "tests/presession/free_lists.h"
#include "tests/support/scratch_folder.h"
#include "world/angler.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

// Fixture giving each test a scratch copy of the shipped inf, venues and fish folders, seed 7 and
// a name-sorted species catalogue; TearDown frees whatever the draws leave.
class MatchConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game directory points at the scratch copy, so tests can overwrite each venue's tourn.ini
    // without touching the shipped folders.
    for (const char* d : {"inf", "venues", "fish"})
      std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / d, folder_.path() / d,
                            std::filesystem::copy_options::recursive);
    host::set_game_dir(folder_.path());
    game_settings = {};
    report_reset();
    report_quiet(true);
    // A fixed seed makes every random draw repeat from run to run.
    rnd_seed(7);
    // The catalogue must be loaded before a draw, since the specimen case checks its species index
    // against species_count of this list.
    species_catalogue = species_sort_by_name(species_load_all());
  }
  void TearDown() override {
    // The lists are freed before game_settings is reset, because the reset would drop the only
    // pointers to them.
    free_competitor_lists();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    game_settings = {};
    report_quiet(false);
  }
  // Counts nodes by following next to null, so an empty list gives 0.
  static int list_size(const PegAnglerState* a) {
    int n = 0;
    for (; a; a = a->next) ++n;
    return n;
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(MatchConditions, EachKindDrawsItsOwnAndOnlyOnce) {
  GameSettings& g = game_settings;
  for (int kind = 0; kind < kMatchKinds; ++kind) {
    g.match_kind = uint8_t(kind);
    // Venue 1 and peg 1 are set first; the single and specimen kinds must keep venue 1, the others
    // may redraw it.
    g.match_venue[kind] = 1;
    g.match_peg[kind] = 1;
    matchset_draw_conditions();
    EXPECT_EQ(g.conditions_drawn[kind], 1) << kind;
    const int venue = g.match_venue[kind], pegs = venue_peg_count(venue);
    const std::string where = "kind " + std::to_string(kind);
    switch (kind) {
      case MATCH_PRACTICE:
        EXPECT_EQ(g.competitor_lists[kind], nullptr);
        break;
      case MATCH_SPECIMEN:
        EXPECT_GE(g.specimen_species, 0);
        EXPECT_LT(g.specimen_species, species_count(species_catalogue));
        // Specimen falls through to the venue check and then to the field checks every listed kind
        // shares.
        [[fallthrough]];
      case MATCH_SINGLE:
        EXPECT_EQ(venue, 1) << where;  // the venue stays
        [[fallthrough]];
      default:
        EXPECT_GE(g.match_peg[kind], 1) << where;
        EXPECT_LE(g.match_peg[kind], pegs) << where;
        // The field has one angler for each other peg: a venue of 10 pegs gives 9, none on the
        // player's peg.
        EXPECT_EQ(list_size(g.competitor_lists[kind]), pegs - 1) << where;
        for (const PegAnglerState* a = g.competitor_lists[kind]; a; a = a->next) EXPECT_NE(a->peg, g.match_peg[kind]);
    }
    if (kind == MATCH_TOURNAMENT) {
      // The tournament count comes from the venue's tourn file header, and the drawn number must
      // lie from 1 to that count.
      const std::string file = venue_get_key(venue, "tourn", "0");
      const int count = ini_to_int(ini_read_string("Header", "tournements", "0", file.c_str()));
      ASSERT_GE(g.tournament_number, 1);
      ASSERT_LE(g.tournament_number, count);
      // A key missing or set to 0 reads as 0; month and hour are then only held to their ranges,
      // and the duration falls back to 60.
      const auto key = [&](const char* k) {
        return ini_to_int(venue_get_tournament_key(venue, g.tournament_number, k, "0").c_str());
      };
      if (key("Month")) {
        EXPECT_EQ(g.match_month[kind], key("Month"));
      } else {
        EXPECT_TRUE(g.match_month[kind] >= 1 && g.match_month[kind] <= 12);
      }
      if (key("Time")) {
        EXPECT_EQ(g.match_start_hour[kind], key("Time"));
      } else {
        EXPECT_TRUE(g.match_start_hour[kind] >= 0 && g.match_start_hour[kind] <= 23);
      }
      EXPECT_EQ(g.match_duration[kind], key("Dur") ? key("Dur") : 60);
    }
    // Drawn already: a second call changes nothing (not even the weather).
    const GameSettings kept = g;
    // Comparing the pointer shows the list was kept, not rebuilt or freed.
    PegAnglerState* list = g.competitor_lists[kind];
    matchset_draw_conditions();
    EXPECT_EQ(g.competitor_lists[kind], list) << where;
    EXPECT_EQ(g.match_peg[kind], kept.match_peg[kind]) << where;
    EXPECT_EQ(g.match_venue[kind], kept.match_venue[kind]) << where;
    EXPECT_EQ(g.tournament_number, kept.tournament_number) << where;
    EXPECT_EQ(g.todays_weather.type, kept.todays_weather.type) << where;
    EXPECT_EQ(g.todays_weather.temperature, kept.todays_weather.temperature) << where;
  }
}

// No venue lists a tournament: the draw gives up after its draws, says so once, and
// the match is fished on the last venue drawn with tournament 0, its keys defaulted.
TEST_F(MatchConditions, TournamentDrawWithoutAnyTournamentEnds) {
  // Each tourn.ini still carries a [tourn(1)] section with Dur=30, yet the header's count of 0
  // wins, so the duration stays 60.
  for (const char* v : {"HERON", "TOLLGATE", "WENDLE"})
    folder_.write(std::string("venues/") + v + "/tourn.ini", "[Header]\r\ntournements=0\r\n[tourn(1)]\r\nDur=30\r\n");
  GameSettings& g = game_settings;
  g.match_kind = MATCH_TOURNAMENT;
  // Starting from 2 shows the draw resets the number to 0 rather than keeping a stale one.
  g.tournament_number = 2;
  matchset_draw_conditions();
  EXPECT_EQ(g.conditions_drawn[MATCH_TOURNAMENT], 1);
  EXPECT_EQ(g.tournament_number, 0);
  EXPECT_NE(report_last_problem().find("venues.ini"), std::string::npos) << report_last_problem();
  EXPECT_TRUE(g.match_month[3] >= 1 && g.match_month[3] <= 12);
  EXPECT_TRUE(g.match_start_hour[3] >= 0 && g.match_start_hour[3] <= 23);
  EXPECT_EQ(g.match_duration[3], 60);
  EXPECT_GE(g.match_venue[3], 0);
  EXPECT_LT(g.match_venue[3], venue_count());
  EXPECT_NE(g.competitor_lists[3], nullptr);
}

// A tournament's "Dur" is held to the length a match may have (10 to 180 minutes); 0
// is 60.
TEST_F(MatchConditions, ATournamentsLengthIsHeldToTheMatchRange) {
  struct Case {
    const char* dur;
    int minutes;
  } cases[] = {{"32767", 180}, {"181", 180}, {"180", 180}, {"5", 10}, {"-40", 10}, {"0", 60}, {"45", 45}};
  for (const Case& c : cases) {
    for (const char* v : {"HERON", "TOLLGATE", "WENDLE"})
      folder_.write(std::string("venues/") + v + "/tourn.ini",
                    std::string("[Header]\r\ntournements=1\r\n[tourn(1)]\r\nDur=") + c.dur + "\r\n");
    GameSettings& g = game_settings;
    g.match_kind = MATCH_TOURNAMENT;
    // Cleared on each pass, since a kind already drawn is left unchanged and would keep the
    // previous case's duration.
    g.conditions_drawn[MATCH_TOURNAMENT] = 0;
    matchset_draw_conditions();
    EXPECT_EQ(g.match_duration[MATCH_TOURNAMENT], c.minutes) << "Dur=" << c.dur;
    // The field is freed and nulled on each pass, so the next draw starts without one and TearDown
    // finds nothing left to free.
    angler_free_list(g.competitor_lists[MATCH_TOURNAMENT]);
    g.competitor_lists[MATCH_TOURNAMENT] = nullptr;
  }
}

}  // namespace
