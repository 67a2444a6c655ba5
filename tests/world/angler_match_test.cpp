// The match field: building it, the tournament's rules, planning, preparing and
// finishing the competitors, and putting a computer angler back on a peg.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "tests/world/angler_fixture.h"
#include "world/fishai.h"

namespace {

// Every field of two species records but their links.
void expect_same_species(const SpeciesRecord& a, const SpeciesRecord& b) {
  SCOPED_TRACE(a.REF);
  EXPECT_STREQ(a.REF, b.REF);
  EXPECT_EQ(a.NAME, b.NAME);
  EXPECT_EQ(a.GRAPHIC, b.GRAPHIC);
  EXPECT_EQ(a.SMGRAPHIC, b.SMGRAPHIC);
  EXPECT_EQ(a.DESC, b.DESC);
  EXPECT_EQ(a.path, b.path);
#define SAME(field) EXPECT_EQ(std::memcmp(&a.field, &b.field, sizeof a.field), 0) << #field
  SAME(MINSIZE); SAME(MAXSIZE); SAME(SIZE); SAME(GENERAL); SAME(VISION); SAME(MOVEMENT); SAME(SMELL);
  SAME(GREED); SAME(BOTTOM); SAME(SURFACE); SAME(SHOAL); SAME(FIGHT); SAME(AREA); SAME(MONTH); SAME(TEMP);
  SAME(CLOUD); SAME(SUN); SAME(RAIN); SAME(TIME); SAME(DEPTH); SAME(FLOAT); SAME(LEDGER); SAME(SPIN);
  SAME(FLY); SAME(BITELEN); SAME(BITESPEED); SAME(BITESTRIKE); SAME(BITEPOWER); SAME(BITETIME);
  SAME(BITEPATTERN); SAME(factors); SAME(daily_bases); SAME(check_counters); SAME(depth_sum);
  SAME(depth_count); SAME(shoal_counter); SAME(groundbait_bite); SAME(groundbait_size);
#undef SAME
  ASSERT_EQ(a.bait_entries.size(), b.bait_entries.size());
  for (size_t i = 0; i < a.bait_entries.size(); ++i) {
    EXPECT_STREQ(a.bait_entries[i].prefix, b.bait_entries[i].prefix);
    EXPECT_EQ(std::memcmp(a.bait_entries[i].figures, b.bait_entries[i].figures, sizeof a.bait_entries[i].figures), 0);
  }
  ASSERT_EQ(a.weather_entries.size(), b.weather_entries.size());
  for (size_t i = 0; i < a.weather_entries.size(); ++i) {
    EXPECT_STREQ(a.weather_entries[i].ref, b.weather_entries[i].ref);
    EXPECT_EQ(std::memcmp(a.weather_entries[i].figures, b.weather_entries[i].figures,
                          sizeof a.weather_entries[i].figures), 0);
  }
}

TEST_F(AnglerMatchTest, FieldFillsOtherPegsWithDistinctAnglers) {
  struct Case {
    int pegs, anglers, player_peg, competitors;
  } cases[] = {{10, 4, 3, 4}, {1, 5, 1, 0}, {5, 10, 2, 4}, {0, 3, 1, 0}, {10, 0, 1, 0}};
  for (const Case& c : cases) {
    write("inf/venues.ini", "[venue(0)]\r\nname=V\r\nPegs=" + std::to_string(c.pegs) + "\r\n");
    std::vector<std::pair<std::string, int>> anglers;
    for (int i = 0; i < c.anglers; ++i) anglers.push_back({"Angler " + std::to_string(i + 1), i % 8});
    write_anglers(anglers);
    PegAnglerState* field = angler_build_field(nullptr, c.player_peg, 0);
    const std::string what = std::to_string(c.pegs) + " pegs, " + std::to_string(c.anglers) + " anglers";
    int n = 0;
    std::set<int> pegs, indices;
    for (PegAnglerState* a = field; a; a = a->next, ++n) {
      EXPECT_NE(a->peg, c.player_peg) << what;
      EXPECT_GE(a->peg, 1) << what;
      EXPECT_LE(a->peg, c.pegs) << what;
      EXPECT_TRUE(pegs.insert(a->peg).second) << what;
      EXPECT_TRUE(indices.insert(a->angler_index).second) << what;
      EXPECT_EQ(std::string(a->name), "Angler " + std::to_string(a->angler_index)) << what;
      EXPECT_EQ(a->level, (a->angler_index - 1) % 8) << what;
      EXPECT_EQ(a->venue, 0);
      EXPECT_EQ(a->species, nullptr);
      EXPECT_EQ(a->catches, nullptr);
    }
    EXPECT_EQ(n, c.competitors) << what;
    angler_free_list(field);
  }
}

TEST_F(AnglerMatchTest, AnAnglerCountPastTheIndexRangeStillGivesDistinctAnglers) {
  // Drawn from 1 to 2^31 - 1, every index was 1 + k * 65536 and kept in 16 bits as 1:
  // the whole field was one angler. Held to 32,767, each draw is a different angler.
  write("inf/venues.ini", "[venue(0)]\r\nname=V\r\nPegs=10\r\n");
  write("inf/anglers.ini", "[Header]\r\nAnglers=99999999999\r\n");
  PegAnglerState* field = angler_build_field(nullptr, 1, 0);
  std::set<int> indices;
  for (PegAnglerState* a = field; a; a = a->next) {
    EXPECT_GE(a->angler_index, 1);
    EXPECT_TRUE(indices.insert(a->angler_index).second) << a->angler_index;
  }
  EXPECT_EQ(indices.size(), 9u);
  angler_free_list(field);
}

TEST_F(AnglerMatchTest, AnglerWithoutAFreeIndexIsAComputerAngler) {
  // Three pegs, two anglers: every index draw gives angler 1, so the second competitor
  // has none after its 5 x 3 draws. Peg 3 has no map: spots take no draws.
  write_anglers({{"Ann Ash", 4}, {"Ben Birch", 5}});
  script(1, 2, 1);  // first competitor: angler 1
  script(1, 3, 3);  // peg 3
  for (int i = 0; i < 15; ++i) script(1, 2, 1);
  script(1, 3, 3);  // taken: the next free peg is looked for by drawing again ...
  for (int i = 1; i < 15; ++i) script(1, 3, 1);  // ... then the player's peg every time
  PegAnglerState* field = angler_build_field(nullptr, 1, 0);
  EXPECT_EQ(rnd_script_pending(), 0);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->next, nullptr);
  const PegAnglerState* second = field;  // the newest is the head
  EXPECT_EQ(second->angler_index, -1);
  EXPECT_STREQ(second->name, "Computer angler");
  EXPECT_EQ(second->level, 0);
  EXPECT_EQ(second->peg, 2);  // the first peg from 1 that is free and not the player's
  EXPECT_EQ(field->next->angler_index, 1);
  EXPECT_EQ(field->next->peg, 3);
  EXPECT_EQ(field->next->level, 4);
  angler_free_list(field);
}

TEST_F(AnglerMatchTest, BadAnglerFileEntries) {
  write("inf/venues.ini", "[venue(0)]\r\nname=V\r\nPegs=3\r\n");
  // Levels outside 0-7 are held to it; a missing section is a guest; a long name is cut.
  write("inf/anglers.ini", "[Header]\r\nAnglers=2\r\n[Angler(1)]\r\nName=" + std::string(60, 'n') +
                               "\r\nLevel=12\r\n");
  PegAnglerState* field = angler_build_field(nullptr, 1, 0);
  for (PegAnglerState* a = field; a; a = a->next) {
    if (a->angler_index == 1) {
      EXPECT_EQ(std::string(a->name), std::string(39, 'n'));
      EXPECT_EQ(a->level, 7);
    } else {
      EXPECT_STREQ(a->name, "Guest angler");
      EXPECT_EQ(a->level, 0);
    }
  }
  angler_free_list(field);
  write("inf/anglers.ini", "[Header]\r\nAnglers=1\r\n[Angler(1)]\r\nName=Low\r\nLevel=-4\r\n");
  field = angler_build_field(nullptr, 1, 0);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->level, 0);
  angler_free_list(field);
  std::filesystem::remove(root_ / "inf/anglers.ini");
  host::outside_moment();  // removed by another hand: seen once the game gives way
  EXPECT_EQ(angler_build_field(nullptr, 1, 0), nullptr);
}

TEST_F(AnglerMatchTest, TournamentRulesAndLevelCap) {
  game_settings.match_kind = MATCH_TOURNAMENT;
  game_settings.match_venue[MATCH_TOURNAMENT] = 0;
  game_settings.tournament_number = 2;
  write("tourn.ini", "[tourn(2)]\r\nLEVEL=2\r\nTYPE=3\r\nFISH=CARPINGTON\r\nFLOAT=1\r\nLEDGER=0\r\nSPIN=x\r\n");
  angler_read_tournament_rules();
  EXPECT_EQ(tournament_rules.level_cap, 2);
  EXPECT_EQ(tournament_rules.judging_type, 3);
  EXPECT_STREQ(tournament_rules.target_fish, "CARPINGT");  // eight characters kept
  EXPECT_TRUE(angler_style_allowed(STYLE_FLOAT));
  EXPECT_FALSE(angler_style_allowed(STYLE_LEDGER));
  EXPECT_FALSE(angler_style_allowed(STYLE_SPINNING));  // not a number: 0
  EXPECT_TRUE(angler_style_allowed(STYLE_FLY));         // missing: the default 1

  PegAnglerState* c = seat(make_species("ROACH", 50), 5);
  angler_plan_tactics(c);
  EXPECT_EQ(c->level, 2);
  for (auto [cap, want] : {std::pair{9, 2}, std::pair{-1, 0}}) {
    tournament_rules.level_cap = int16_t(cap);
    angler_plan_tactics(c);
    EXPECT_EQ(c->level, want) << cap;
  }
  game_settings.tournament_number = 7;  // no such tournament: the defaults
  angler_read_tournament_rules();
  EXPECT_EQ(tournament_rules.level_cap, 0);
  EXPECT_STREQ(tournament_rules.target_fish, "ALL");
  for (int style = 0; style < 4; ++style) EXPECT_TRUE(angler_style_allowed(style));
}

TEST_F(AnglerMatchTest, TargetByKindAndRules) {
  // Carp: plenty of them; roach: hardly any, so the score always prefers carp.
  SpeciesRecord* roach = make_species("ROACH", 1);
  SpeciesRecord* carp = make_species("CARP", 100, roach);
  roach->GREED = carp->GREED = 0;  // the score is then the population's share
  PegAnglerState* c = seat(carp);
  species_catalogue = species_sort_by_name(make_species("CARP", 1, make_species("ROACH", 1)));
  struct Case {
    int kind;
    const char* fish;     // tournament target
    int specimen;         // catalogue index
    const SpeciesRecord* want;
  } cases[] = {
      {MATCH_SINGLE, "ALL", 0, carp},           // by score
      {MATCH_TOURNAMENT, "ROACH", 0, roach},    // the tournament's fish
      {MATCH_TOURNAMENT, "roach", 0, roach},
      {MATCH_TOURNAMENT, "aLl", 0, carp},       // any fish: by score
      {MATCH_TOURNAMENT, "PIKE", 0, carp},      // not in the angler's list: by score
      {MATCH_SPECIMEN, "ALL", 1, roach},        // the specimen
      {MATCH_SPECIMEN, "ALL", 7, carp},         // out of range: the first, CARP
  };
  for (const Case& k : cases) {
    game_settings.match_kind = uint8_t(k.kind);
    game_settings.competitor_lists[k.kind] = game_settings.competitor_lists[MATCH_SINGLE];
    std::strcpy(tournament_rules.target_fish, k.fish);
    game_settings.specimen_species = int16_t(k.specimen);
    angler_plan_tactics(c);
    EXPECT_EQ(c->target, k.want) << k.kind << " " << k.fish << " " << k.specimen;
    game_settings.competitor_lists[k.kind] = nullptr;
  }
  game_settings.competitor_lists[MATCH_SINGLE] = c;
}

// A species' score over the spots by hand: the conditions (six tables, weight 2 each)
// and the weather (weight 4); each wet spot's features (weight 1 each) and its flow
// (weight 12), dry spots not at all; averaged, as a share of the population, plus a
// quarter of the greed; half of that and a draw up to it.
TEST_F(AnglerMatchTest, SpeciesScoreWeighsEachWetSpotsFeaturesAndFlow) {
  SpeciesRecord* s = make_species("ROACH", 100);
  const std::pair<int, int> bites[] = {{AREA_SAND, 10}, {AREA_WEED, 20}, {AREA_SNAG, 30}, {AREA_ROCK, 1000},
                                       {AREA_STILL, 40}, {AREA_SRUN, 80}, {AREA_MRUN, 60}, {AREA_FRUN, 70}};
  for (auto [area, bite] : bites) s->AREA[area][BITE_COLUMN] = int16_t(bite);
  PegAnglerState* c = seat(s);  // every spot wet, no features, still water
  c->swim_spots[0].cell.bytes[0] = 0x05;  // sand and weed,
  c->swim_spots[0].cell.bytes[1] = 0x20;  // a middling run
  c->swim_spots[1].cell.bytes[1] = 0x38;  // a snag in a fast run
  c->swim_spots[2].cell.bytes[0] = 0x10;  // rock, but dry
  c->swim_spots[2].cell.bytes[3] = 0;
  // 2 * 6 * 50 + 4 * 50 + (10 + 20 + 12 * 60) + (30 + 12 * 70) + 37 * 12 * 40 = 20180 over
  // 12 + 4 + 14 + 13 + 444 = 487 is 41; all of it (population 100) and 30000 / 4.
  const int half = (41 + 7500) / 2;
  script(1, half, 1);
  EXPECT_EQ(angler_species_score(c, s), half + 1);
  script(1, half, half);
  EXPECT_EQ(angler_species_score(c, s), 2 * half);
}

TEST_F(AnglerMatchTest, MethodFromTheAllowedStyles) {
  SpeciesRecord* s = make_species("ROACH", 50);
  s->FLY[BITE_COLUMN] = 0;
  game_settings.match_kind = MATCH_TOURNAMENT;
  struct Case {
    int16_t flags[4];
    std::set<int> can_be;
  } cases[] = {
      {{0, 0, 0, 1}, {STYLE_FLY}},  // fly only, whatever the figures
      {{0, 1, 0, 0}, {STYLE_LEDGER}},
      {{0, 0, 0, 0}, {STYLE_FLOAT}},  // nothing allowed: float
      {{1, 1, 1, 1}, {0, 1, 2, 3}},
  };
  for (const Case& k : cases) {
    tournament_rules.float_allowed = k.flags[0];
    tournament_rules.ledger_allowed = k.flags[1];
    tournament_rules.spinning_allowed = k.flags[2];
    tournament_rules.fly_allowed = k.flags[3];
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(k.can_be.count(angler_choose_method(s)));
  }
  // Each style draws once, in order, and a later one needs a strictly higher draw:
  // float 50 (lowest of 50-200), ledger 150 (top of 50-150), spin 100, fly 0.
  tournament_rules = TournamentRules{};
  script(50, 200, 50);
  script(50, 150, 150);
  script(50, 100, 100);
  script(0, 0, 0);
  EXPECT_EQ(angler_choose_method(s), STYLE_LEDGER);
  EXPECT_EQ(rnd_script_pending(), 0);
  species_free_list(s);
}

TEST_F(AnglerMatchTest, BaitFromTheEligibleEntriesInListOrder) {
  SpeciesRecord* s = make_species("ROACH", 50);
  s->bait_entries.clear();
  // File order; the list order the draws follow is the reverse.
  add_bait(s, "NOTYPE", 90);  // no Type: never eligible
  add_bait(s, "MAG", 90);     // not a Ref exactly
  add_bait(s, "MAGGOT", 10);
  add_bait(s, "PINKIE", 10);
  add_bait(s, "CRUMB", 90);   // not a hook bait
  script(10, 20, 20);  // PINKIE draws first: 20
  script(10, 20, 20);  // MAGGOT: 20 is not above it
  EXPECT_STREQ(angler_choose_bait(STYLE_FLOAT, s)->Ref, "PINKIE");
  script(10, 20, 10);
  script(10, 20, 11);
  EXPECT_STREQ(angler_choose_bait(STYLE_LEDGER, s)->Ref, "MAGGOT");
  EXPECT_EQ(rnd_script_pending(), 0);
  // Nothing eligible: the first entry of the list, with no draw.
  EXPECT_STREQ(angler_choose_bait(STYLE_SPINNING, s)->Ref, "CRUMB");
  s->bait_entries.push_back(s->bait_entries[0]);  // NOTYPE last in the file: first in the list
  EXPECT_STREQ(angler_choose_bait(STYLE_FLY, s)->Ref, "NOTYPE");
  add_bait(s, "DRYFLY", 5);
  EXPECT_STREQ(angler_choose_bait(STYLE_FLY, s)->Ref, "DRYFLY");
  s->bait_entries.clear();
  EXPECT_EQ(angler_choose_bait(STYLE_FLOAT, s), nullptr);
  EXPECT_EQ(angler_bait_section("spinner"), 4);
  EXPECT_EQ(angler_bait_section("SPIN"), -1);
  species_free_list(s);
}

TEST_F(AnglerMatchTest, DepthFigure) {
  SpeciesRecord* s = make_species("ROACH", 50);
  // t = 7 x 100, so (t / 7 + 100) / 2 = 100; the draws add 8 - 0: 108 % of the mean.
  script(0, 8, 8);
  script(0, 8, 0);
  EXPECT_EQ(angler_depth_figure(s, 100), 108);
  script(0, 8, 8);
  script(0, 8, 0);
  EXPECT_EQ(angler_depth_figure(s, 250), 255);  // 270 is held in the byte's range
  script(0, 8, 0);
  script(0, 8, 8);
  s->GENERAL[DEPTH_COLUMN] = -200;
  EXPECT_EQ(angler_depth_figure(s, 100), 0);
  EXPECT_EQ(rnd_script_pending(), 0);
  // Without a weather entry: 0 and no draws.
  s->weather_entries.clear();
  rnd_seed(3);
  EXPECT_EQ(angler_depth_figure(s, 100), 0);
  const int next = rnd_raw();
  EXPECT_EQ(next, raw_after(3, 0));
  species_free_list(s);
}

TEST_F(AnglerMatchTest, PlanWithNothingToFishFor) {
  PegAnglerState* c = seat(nullptr);
  c->fishing = 1;
  c->ticks_since_cast = c->ticks_since_bite = 50;
  c->spot = 7;
  c->method = STYLE_FLY;
  angler_plan_tactics(c);
  EXPECT_EQ(c->target, nullptr);
  EXPECT_EQ(c->method, STYLE_FLOAT);
  EXPECT_EQ(c->bait, nullptr);
  EXPECT_EQ(c->depth, 0);
  EXPECT_EQ(c->fishing, 0);
  EXPECT_EQ(c->ticks_since_cast + c->ticks_since_bite + c->spot, 0);
}

TEST_F(AnglerMatchTest, PrepareAndFinish) {
  std::filesystem::copy_file(std::filesystem::path(QUILL_SOURCE_DIR) / "content/world/fish/roach.gsf",
                             root_ / "fish/roach.gsf");
  write("inf/weather.ini", "[Weather(0)]\r\nRef=SUNNY\r\n");
  RecordBookEntry* old = nullptr;
  records_book_catch(&old, RecordCatch{"ROACH", 99});
  records_save_file("records/peg3.rec", old);
  records_free_list(old);
  PegAnglerState*& field = game_settings.competitor_lists[MATCH_SINGLE];
  field = angler_build_field(nullptr, 1, 0);
  ASSERT_EQ(angler_find_by_peg(field, 1), nullptr);
  EXPECT_EQ(angler_prepare_match(MATCH_SINGLE), 4);
  EXPECT_EQ(prepared_peg_count, 3);
  for (int peg : {2, 3}) {
    PegAnglerState* c = angler_find_by_peg(field, peg);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->species, nullptr);
    EXPECT_STREQ(c->target->REF, "ROACH");
    EXPECT_EQ(records_count(c->peg_records), peg == 3 ? 1 : 0);
    c->catches = catch_push(nullptr);
    records_book_catch(&c->peg_records, RecordCatch{"PERCH", 5});
  }
  angler_finish_match(MATCH_SINGLE);
  for (PegAnglerState* c = field; c; c = c->next) {
    EXPECT_EQ(c->species, nullptr);
    EXPECT_EQ(c->target, nullptr);
    EXPECT_EQ(c->catches, nullptr);
    EXPECT_EQ(c->peg_records, nullptr);
  }
  EXPECT_EQ(read("records/peg2.rec").size(), 2 + kRecordEntryBytes);
  EXPECT_EQ(read("records/peg3.rec").size(), 2 + 2 * kRecordEntryBytes);

  // A network client loads the species lists at preparation too (without the updates,
  // which the server applies): its finish frees them as well.
  angler_session.net_role = NET_ROLE_CLIENT;
  angler_prepare_match(MATCH_SINGLE);
  for (PegAnglerState* c = field; c; c = c->next) ASSERT_NE(c->species, nullptr);
  angler_finish_match(MATCH_SINGLE);
  for (PegAnglerState* c = field; c; c = c->next) EXPECT_EQ(c->species, nullptr);

  // A venue without pegs prepares nothing (and divides nothing by its peg count).
  write("inf/venues.ini", "[venue(0)]\r\nname=Dry\r\nPegs=0\r\n");
  EXPECT_EQ(angler_prepare_match(MATCH_SINGLE), 1);
  EXPECT_EQ(prepared_peg_count, 0);
}

// Each prepared angler holds a list of its own, equal record for record to the species
// files read afresh with its peg's updates applied, whatever state the files are in.
TEST_F(AnglerMatchTest, PreparedSpeciesListsAreTheFilesWithEachPegsUpdates) {
  const std::string roach_file = (std::filesystem::path(QUILL_SOURCE_DIR) / "content/world/fish/roach.gsf").string();
  write("pegs.ini",
        "[peg(1)]\r\ndata=water.map\r\n"
        "[peg(2)]\r\ndata=water.map\r\nFishpop=pop2.ini\r\nFish=upd/*.gaf\r\n"
        "[peg(3)]\r\n");
  write("pop2.ini", "[POP]\r\nROACH=7\r\n");
  write("upd/roach.gaf", "MINSIZE 3\r\nEND\r\n");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // under fish/
  } cases[] = {
      {"good files", {{"roach.gsf", ""}, {"perch.gsf", "REF PERCH\r\nGENERAL 40 60 50 70\r\nBAIT 50 90 50 MAGGOT\r\nEND\r\n"}}},
      {"a damaged and an empty file among them",
       {{"roach.gsf", ""}, {"cut.gsf", "REF CUT\r\nGENERAL 40 60 50 70\r\nMONTH 50 x"}, {"empty.gsf", ""}}},
      {"no species files", {}},
  };
  PegAnglerState*& field = game_settings.competitor_lists[MATCH_SINGLE];
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove_all(root_ / "fish");
    std::filesystem::create_directories(root_ / "fish");
    for (const auto& [file, text] : k.files) {
      if (file == "roach.gsf" && text.empty())
        std::filesystem::copy_file(roach_file, root_ / "fish" / file);
      else
        write("fish/" + file, text);
    }
    field = angler_build_field(field, 1, 0);
    ASSERT_EQ(angler_prepare_match(MATCH_SINGLE), 4);
    std::set<const SpeciesRecord*> seen;
    for (int peg : {2, 3}) {
      SCOPED_TRACE(peg);
      const PegAnglerState* c = angler_find_by_peg(field, peg);
      ASSERT_NE(c, nullptr);
      SpeciesRecord* expected = species_load_all();
      species_apply_venue_updates(expected, 0, peg);
      const SpeciesRecord* got = c->species;
      for (const SpeciesRecord* e = expected; e; e = e->next, got = got->next) {
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(seen.insert(got).second);  // no record shared with another list
        expect_same_species(*got, *e);
      }
      EXPECT_EQ(got, nullptr);
      species_free_list(expected);
    }
    EXPECT_EQ(seen.size(), 2 * k.files.size());
    angler_finish_match(MATCH_SINGLE);
  }
  // The updates did reach peg 2's list and not peg 3's.
  std::filesystem::remove_all(root_ / "fish");
  std::filesystem::create_directories(root_ / "fish");
  std::filesystem::copy_file(roach_file, root_ / "fish/roach.gsf");
  field = angler_build_field(field, 1, 0);
  angler_prepare_match(MATCH_SINGLE);
  EXPECT_EQ(angler_find_by_peg(field, 2)->species->MINSIZE, 3);
  EXPECT_NE(angler_find_by_peg(field, 3)->species->MINSIZE, 3);
  angler_finish_match(MATCH_SINGLE);
}

TEST_F(AnglerMatchTest, ResetToComputer) {
  write_anglers({{"Ann Ash", 6}});
  PegAnglerState* taken = seat(nullptr, 0, 2);
  PegAnglerState* c = seat(nullptr, 0, 3);  // peg 3: no map, so the spots take no draws
  taken->angler_index = 1;
  c->human = 1;
  c->node[2] = 9;
  c->match_fish = c->fish_count = 4;
  c->catches = catch_push(catch_push(nullptr));
  // Angler 1 is taken: a hundred draws, then none is free.
  rnd_seed(11);
  angler_reset_to_computer(c);
  const int next = rnd_raw();
  EXPECT_EQ(next, raw_after(11, 100));
  EXPECT_EQ(c->angler_index, -1);
  EXPECT_STREQ(c->name, "Guest angler");
  EXPECT_EQ(c->level, 0);
  EXPECT_EQ(c->human, 0);
  EXPECT_EQ(c->node[2], 0);
  EXPECT_EQ(c->catches, nullptr);
  EXPECT_EQ(c->match_fish + c->fish_count, 0);

  // In a session it fishes on with a fresh list and plan.
  taken->angler_index = 2;
  angler_session.in_session = 1;
  std::filesystem::copy_file(std::filesystem::path(QUILL_SOURCE_DIR) / "content/world/fish/roach.gsf",
                             root_ / "fish/roach.gsf");
  c->catches = catch_push(nullptr);
  c->busy_ticks = 30;
  EXPECT_EQ(angler_reset_to_computer(c), 1);
  EXPECT_EQ(c->angler_index, 1);
  EXPECT_STREQ(c->name, "Ann Ash");
  EXPECT_EQ(c->level, 6);
  ASSERT_NE(c->species, nullptr);
  EXPECT_EQ(c->target, c->species);
  EXPECT_EQ(c->busy_ticks, 0);
  EXPECT_EQ(c->catches, nullptr);
}

}  // namespace
