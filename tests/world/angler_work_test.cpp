// Computer anglers at work: casting, changing tactics, reeling in, the bite chance
// and its tests, landing and booking a fish, and the status strip.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/gfx.h"
#include "tests/graphics/display_fixture.h"
#include "tests/world/angler_fixture.h"

namespace {

class AnglerWorkTest : public AnglerMatchTest {
 protected:
  // A competitor in the water, not busy, that has just cast.
  PegAnglerState* fishing(SpeciesRecord* species, int level = 0) {
    PegAnglerState* c = seat(species, level);
    c->fishing = 1;
    c->spot = 3;
    return c;
  }
  // Ticks peg 2 until it lands a fish (at most n ticks); true when it did.
  bool tick_until_landed(PegAnglerState* c, int n) {
    for (int i = 0; i < n; ++i) {
      c->busy_ticks = 0;
      c->fishing = 1;
      if (angler_tick(2)) return true;
    }
    return false;
  }
};

TEST_F(AnglerWorkTest, CastsOnADrawOf90OrMoreToAWaterSpot) {
  struct Case {
    int method;
    int depth_after;
  } cases[] = {{STYLE_FLOAT, 50}, {STYLE_LEDGER, 77}, {STYLE_SPINNING, 50}, {STYLE_FLY, 0}};
  for (const Case& k : cases) {
    PegAnglerState* c = seat(nullptr);
    c->method = uint8_t(k.method);
    c->swim_spots[6].cell.bytes[3] = 77;
    c->swim_spots[7].cell.bytes[3] = 0;
    script(1, 100, 89);  // no cast, and nothing more drawn
    EXPECT_EQ(angler_tick(2), 0);
    EXPECT_EQ(c->fishing, 0);
    script(1, 100, 90);
    script(0, 39, 7);  // a dry spot: no cast
    angler_tick(2);
    EXPECT_EQ(c->fishing, 0);
    script(1, 100, 100);
    script(0, 39, 6);
    script(400, 800, 800);
    c->ticks_since_cast = 99;
    angler_tick(2);
    EXPECT_EQ(rnd_script_pending(), 0);
    EXPECT_EQ(c->fishing, 1);
    EXPECT_EQ(c->spot, 6);
    EXPECT_EQ(c->busy_ticks, 800);
    EXPECT_EQ(c->ticks_since_cast, 0);
    EXPECT_EQ(c->depth, k.depth_after) << k.method;
    game_settings.competitor_lists[MATCH_SINGLE] = angler_build_field(game_settings.competitor_lists[MATCH_SINGLE], 1, 99);
  }
}

TEST_F(AnglerWorkTest, BusyTicksPassFirst) {
  PegAnglerState* c = fishing(make_species("ROACH", 50));
  c->busy_ticks = 2;
  rnd_seed(4);
  angler_tick(2);
  angler_tick(2);
  const int next = rnd_raw();
  EXPECT_EQ(next, raw_after(4, 0));
  EXPECT_EQ(c->busy_ticks, 0);
  EXPECT_EQ(c->ticks_since_cast, 0);
  EXPECT_EQ(angler_tick(1), 0);  // the player's peg: nobody
  EXPECT_EQ(angler_tick(3), 0);  // no competitor there
}

TEST_F(AnglerWorkTest, TacticsChangeAfter60000To620000TicksWithoutAFish) {
  struct Case {
    int ticks_before;  // ticks_since_bite before the tick, which adds one
    int raw;           // both draws scripted to their lowest (0) or highest (32767) value
    bool changes;
  } cases[] = {{59999, 0, false}, {60000, 0, true}, {619999, 32767, false}, {620000, 32767, true}};
  for (const Case& k : cases) {
    PegAnglerState* c = fishing(nullptr);  // nothing to pick: the tick ends after the reel-in test
    c->ticks_since_bite = k.ticks_before;
    rnd_script_push(k.raw);
    rnd_script_push(k.raw);
    if (k.changes) script(1200, 2000, 1500);
    angler_tick(2);
    EXPECT_EQ(c->fishing, k.changes ? 0 : 1) << k.ticks_before;
    EXPECT_EQ(c->ticks_since_bite, k.changes ? 0 : k.ticks_before + 1);
    EXPECT_EQ(c->busy_ticks, k.changes ? 1500 : 0);
    rnd_script_clear();
    game_settings.competitor_lists[MATCH_SINGLE] = angler_build_field(game_settings.competitor_lists[MATCH_SINGLE], 1, 99);
  }
}

TEST_F(AnglerWorkTest, ReelsInAfterTwiceItsDraw) {
  struct Case {
    int level, ticks_before;
    bool reels;
  } cases[] = {{0, 43999, false}, {0, 44000, true}, {7, 15999, false}, {7, 16000, true}};
  for (const Case& k : cases) {
    PegAnglerState* c = fishing(nullptr, k.level);
    c->ticks_since_cast = k.ticks_before;
    script(12000, 31000, 12000);
    script(5, 20, 5);
    script(22000 - 2000 * k.level, 23000, 22000 - 2000 * k.level);
    angler_tick(2);
    EXPECT_EQ(c->fishing, k.reels ? 0 : 1) << k.level << " " << k.ticks_before;
    EXPECT_EQ(c->busy_ticks, 0);
    rnd_script_clear();
    game_settings.competitor_lists[MATCH_SINGLE] = angler_build_field(game_settings.competitor_lists[MATCH_SINGLE], 1, 99);
  }
}

TEST_F(AnglerWorkTest, ShoalGateLetsEveryFiftiethPickThrough) {
  SpeciesRecord* s = make_species("BREAM", 50);
  s->SHOAL = 50;
  PegAnglerState* c = fishing(s, 7);
  for (int pick = 1; pick <= 50; ++pick) {
    c->busy_ticks = 0;
    c->fishing = 1;
    angler_tick(2);
    // Every test before the feeding depth passes here: reaching it adds to the sums.
    ASSERT_EQ(s->depth_count, pick == 50 ? 1 : 0) << pick;
  }
  EXPECT_EQ(s->shoal_counter, c->fish_count ? 0 : 50);
  // The tests leave the bite checks' counters alone.
  for (const auto& pair : s->check_counters) EXPECT_EQ(pair[0] + pair[1], 0);
}

TEST_F(AnglerWorkTest, CautionFirstStageByLevel) {
  SpeciesRecord* s = make_species("ROACH", 50);
  PegAnglerState* c = seat(s);
  struct Case {
    int level, first;
    bool goes_on;
  } cases[] = {{7, 44, true}, {7, 45, false}, {7, 100, false}, {0, 100, true}, {0, 0, true}};
  for (const Case& k : cases) {
    c->level = uint8_t(k.level);
    script(0, 100, k.first);
    if (k.goes_on) {
      rnd_script_push(0);      // the fish's draw: 0
      rnd_script_push(32767);  // the angler's: its highest
    }
    EXPECT_EQ(anglertest_caution(c, s), k.goes_on) << k.level << " " << k.first;
    EXPECT_EQ(rnd_script_pending(), 0);
  }
  c->bait = nullptr;  // no bait entry: fails after the first stage
  script(0, 100, 0);
  EXPECT_FALSE(anglertest_caution(c, s));
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(AnglerWorkTest, TestsReadTheSpotAndThePlan) {
  SpeciesRecord* s = make_species("ROACH", 50);
  PegAnglerState* c = seat(s);
  // Water depth: the spot's byte; 255 is band 10, beyond the table.
  c->swim_spots[c->spot].cell.bytes[3] = 255;
  EXPECT_FALSE(anglertest_water_depth(c, s));
  c->swim_spots[c->spot].cell.bytes[3] = 254;
  EXPECT_TRUE(anglertest_water_depth(c, s));
  // Method: the style figure of the competitor's own method.
  s->SPIN[BITE_COLUMN] = 0;
  c->method = STYLE_SPINNING;
  EXPECT_FALSE(anglertest_method(c, s));
  c->method = STYLE_FLY;
  EXPECT_TRUE(anglertest_method(c, s));
  // Bait: a prefix of the bait's Ref is its entry; none, or a bite figure of 0, fails.
  s->bait_entries[0].prefix[3] = '\0';  // "MAG"
  EXPECT_TRUE(anglertest_bait(c, s));
  s->bait_entries[0].figures[BITE_COLUMN] = 0;
  EXPECT_FALSE(anglertest_bait(c, s));
  c->bait = nullptr;
  EXPECT_FALSE(anglertest_bait(c, s));
  // Weather: no entry for the day's weather fails (and sounds the tone).
  s->weather_entries.clear();
  EXPECT_FALSE(anglertest_weather(c, s));
  EXPECT_EQ(bitetest_tone_count, 1);
  // Catch rate: 10 fish in 60 s at level 0 gives n = trunc(1.7 x 30 x 10) = 510.
  angler_session.seconds = 60;
  c->match_fish = 10;
  script(0, 510, 9);
  EXPECT_TRUE(anglertest_catch_rate(c));
  script(0, 510, 10);
  EXPECT_FALSE(anglertest_catch_rate(c));
  angler_session.seconds = 0;  // no time yet: always passes
  script(0, 0, 0);
  EXPECT_TRUE(anglertest_catch_rate(c));
  EXPECT_EQ(rnd_script_pending(), 0);
}

TEST_F(AnglerWorkTest, NoBaitOrDrySpotsCatchNothing) {
  PegAnglerState* c = seat(make_species("ROACH", 50));
  c->bait = nullptr;
  EXPECT_FALSE(tick_until_landed(c, 3000));
  game_settings.competitor_lists[MATCH_SINGLE] = angler_build_field(game_settings.competitor_lists[MATCH_SINGLE], 1, 99);
  c = seat(make_species("ROACH", 50));
  for (SwimSpot& spot : c->swim_spots) spot.cell.bytes[3] = 0;
  for (int i = 0; i < 3000; ++i) angler_tick(2);
  EXPECT_EQ(c->fishing, 0);
  EXPECT_EQ(c->busy_ticks, 0);
}

TEST_F(AnglerWorkTest, AFishUnderTheBaitsMinsizeIsLostUnbooked) {
  angler_session.in_session = 1;
  PegAnglerState* c = fishing(make_species("ROACH", 50));
  c->bait = bait_find_by_ref("BIGBAIT");
  add_bait(c->species, "BIGBAIT", 50);
  EXPECT_FALSE(tick_until_landed(c, 2000));
  EXPECT_FALSE(std::filesystem::exists(root_ / "CATCHES.DAT"));  // only with JINFO
  info_mode = 1;
  EXPECT_FALSE(tick_until_landed(c, 2000));
  const std::string log = read("CATCHES.DAT");
  const size_t lost = log.find("Missed on baitsize\n");
  ASSERT_NE(lost, std::string::npos);
  // The fish was weighed first.
  EXPECT_EQ(log.rfind("Test angler Level = 0  ROACH fish Cat = ", lost), 0u);
  EXPECT_EQ(c->fish_count, 0);
  EXPECT_EQ(c->catches, nullptr);
  EXPECT_EQ(alltime_records, nullptr);
  EXPECT_EQ(c->fishing, 1);
}

TEST_F(AnglerWorkTest, ALandedFishIsCountedBookedAndKept) {
  angler_session.in_session = 1;
  SpeciesRecord* s = make_species("ROACH", 50);
  PegAnglerState* c = fishing(s);
  c->ticks_since_bite = 500;
  ASSERT_TRUE(tick_until_landed(c, 3000));
  EXPECT_EQ(c->fishing, 0);
  EXPECT_GE(c->busy_ticks, 1200);
  EXPECT_LE(c->busy_ticks, 2250);
  EXPECT_EQ(c->ticks_since_bite, 0);
  EXPECT_EQ(s->shoal_counter, 0);
  ASSERT_NE(c->catches, nullptr);
  const CatchNode& n = *c->catches;
  EXPECT_STREQ(n.ref, "ROACH");
  EXPECT_EQ(n.flags, CATCH_ALL_TIME_RECORD | CATCH_COUNTS_FOR_MATCH);
  const SwimSpot& spot = c->swim_spots[c->spot];
  EXPECT_GE(n.x, spot.x * 5);
  EXPECT_LE(n.x, spot.x * 5 + 4);
  EXPECT_GE(n.y, spot.y * 5);
  EXPECT_LE(n.y, spot.y * 5 + 4);
  EXPECT_GE(n.weight, s->MINSIZE);
  EXPECT_LE(n.weight, std::max<int>(s->MAXSIZE, 2 * s->MINSIZE + 5));
  EXPECT_EQ(c->fish_count, 1);
  EXPECT_EQ(c->match_fish, 1);
  EXPECT_EQ(c->best_fish, n.weight);
  for (const RecordBookEntry* list : {alltime_records, venue_records, c->peg_records}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->record_weight, n.weight);
    EXPECT_EQ(list->catch_x, n.x);
    EXPECT_EQ(list->catch_y, n.y);
    EXPECT_STREQ(list->venue_ref, "TST");
    EXPECT_EQ(list->peg, 2);
    EXPECT_STREQ(list->bait_name, "Maggots");
    EXPECT_STREQ(list->weather_name, "Fair and mild");
    EXPECT_STREQ(list->angler_name, "Test angler");
    EXPECT_EQ(list->temperature, 12);
  }
}

TEST_F(AnglerWorkTest, WhatCountsAndWhichRecordIsFlagged) {
  species_catalogue = species_sort_by_name(make_species("PERCH", 1, make_species("ROACH", 1)));
  SpeciesRecord* roach = make_species("ROACH", 50);
  SpeciesRecord* perch = make_species("PERCH", 50, roach);
  PegAnglerState* c = seat(perch);
  struct Case {
    int kind;
    int specimen;        // catalogue index: 0 PERCH, 1 ROACH
    const char* target;  // tournament fish
    SpeciesRecord* fish;
    bool counts;
  } cases[] = {
      {MATCH_SINGLE, 0, "ALL", roach, true},       {MATCH_SPECIMEN, 1, "ALL", roach, true},
      {MATCH_SPECIMEN, 1, "ALL", perch, false},    {MATCH_TOURNAMENT, 0, "ALL", perch, true},
      {MATCH_TOURNAMENT, 0, "roach", roach, true}, {MATCH_TOURNAMENT, 0, "ROACH", perch, false},
  };
  for (const Case& k : cases) {
    game_settings.match_kind = uint8_t(k.kind);
    game_settings.specimen_species = int16_t(k.specimen);
    std::strcpy(tournament_rules.target_fish, k.target);
    const int before = c->match_fish;
    angler_record_catch(c, k.fish, 40, 100, 200);
    EXPECT_EQ(c->match_fish - before, k.counts ? 1 : 0) << k.kind << " " << k.target << " " << k.fish->REF;
    EXPECT_EQ(c->catches->flags & CATCH_COUNTS_FOR_MATCH, k.counts ? CATCH_COUNTS_FOR_MATCH : 0);
    EXPECT_EQ(c->catches->x, 100);
  }
  EXPECT_EQ(c->fish_count, 6);
  EXPECT_EQ(c->total_weight, 240);

  // The highest record that fell is the one flagged.
  game_settings.match_kind = MATCH_SINGLE;
  angler_session.in_session = 1;
  struct Flagged {
    int weight;
    int flag;
  } flags[] = {{50, CATCH_ALL_TIME_RECORD}, {50, 0}, {51, CATCH_ALL_TIME_RECORD}};
  for (const Flagged& f : flags) {
    angler_record_catch(c, roach, f.weight, -1, -1);
    EXPECT_EQ(c->catches->flags, f.flag | CATCH_COUNTS_FOR_MATCH) << f.weight;
  }
  // A new venue list and peg list: their records fall under the all-time one.
  records_free_list(venue_records);
  venue_records = nullptr;
  angler_record_catch(c, roach, 20, -1, -1);
  EXPECT_EQ(c->catches->flags, CATCH_VENUE_RECORD | CATCH_COUNTS_FOR_MATCH);
  records_free_list(c->peg_records);
  c->peg_records = nullptr;
  angler_record_catch(c, roach, 20, -1, -1);
  EXPECT_EQ(c->catches->flags, CATCH_PEG_RECORD | CATCH_COUNTS_FOR_MATCH);
  EXPECT_EQ(alltime_records->number_caught, 5);
  // Outside a session nothing is booked; on a network client nothing is kept.
  angler_session.in_session = 0;
  angler_session.net_role = NET_ROLE_CLIENT;
  CatchNode* kept = c->catches;
  angler_record_catch(c, roach, 999, -1, -1);
  EXPECT_EQ(c->catches, kept);
  EXPECT_EQ(alltime_records->number_caught, 5);
  EXPECT_EQ(c->best_fish, 999);
}

TEST_F(AnglerWorkTest, StatusLinesStayOnTheirStrip) {
  std::filesystem::copy(QUILL_GAME_DIR "/fonts", root_ / "fonts", std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(QUILL_GAME_DIR "/ENVIRON.INF", root_ / "ENVIRON.INF");
  ASSERT_TRUE(graphics_test::set_mode(0x110, false));
  env_read_file();
  ASSERT_EQ(font_load("tm10"), 1);
  constexpr uint16_t kBackdrop = 0x1234;
  gfx_fill_rect(0, 0, 639, 479, kBackdrop, DRAW_BACK);
  screen_present();
  angler_session.status_lines_on = 1;
  PegAnglerState* c = seat(make_species("ROACH", 50));
  std::memset(c->name, 'W', 39);
  // A cast: the strip on the back buffer, rows 3 to 14 shown.
  script(1, 100, 95);
  script(0, 39, 0);
  angler_tick(2);
  EXPECT_EQ(screen_get_pixel(300, 14, DRAW_SCREEN), screen_get_pixel(300, 14, DRAW_BACK));
  EXPECT_EQ(screen_get_pixel(300, 15, DRAW_SCREEN), kBackdrop);
  EXPECT_NE(screen_get_pixel(300, 15, DRAW_BACK), kBackdrop);
  // A catch line with the longest name: nothing drawn right of x 528 but the strip's edge.
  gfx_fill_rect(0, 0, 639, 479, kBackdrop, DRAW_BACK);
  ASSERT_TRUE(tick_until_landed(c, 3000));
  for (int y = 3; y <= 17; ++y) {
    for (int x = 529; x <= 530; ++x) EXPECT_NE(screen_get_pixel(x, y, DRAW_BACK), 0x6000) << x << "," << y;
    for (int x = 531; x < 640; ++x) EXPECT_EQ(screen_get_pixel(x, y, DRAW_BACK), kBackdrop) << x << "," << y;
  }
  EXPECT_EQ(screen_get_pixel(300, 15, DRAW_SCREEN), screen_get_pixel(300, 15, DRAW_BACK));
  EXPECT_EQ(screen_get_pixel(300, 16, DRAW_SCREEN), kBackdrop);
  graphics_test::fresh_machine();
  font_free_all();
}

}  // namespace
