/*
 * Writes INI, species and map files into the GameDirTest folder and checks the world modules that
 * read them. These are the bait catalogue and its key pass, the peg map's bit-packed cells and
 * files, and the DOS-style wildcard matcher. They also include the venue's fish list, population
 * and behaviour updates to a species list, and venue and peg lookups. The bait catalogue and peg
 * map keep state between calls, so tests clear them with bait_unload and pegmap_clear. The edition
 * is set back to Dos after the Windows case.
 */
#include <cstring>
#include <filesystem>
#include <string>

#include "lib/edition.h"
#include "lib/ini.h"
#include "tests/world/world_fixture.h"
#include "world/bait.h"
#include "world/fishai.h"
#include "world/pegmap.h"
#include "world/venue.h"

class WorldData : public GameDirTest {};

// Sections are read from 0 upward until one is missing, so Bait(4), after the gap at 3, is never
// reached. The catalogue holds the highest section first, while bait_by_index counts from section
// 0.
TEST_F(WorldData, BaitCatalogueEndsAtFirstMissingSection) {
  write("inf/baits.ini",
        "[Bait(0)]\r\nRef=MAGGOT\r\nName=Maggot\r\nHksize=20\r\nMonth1-3=50\r\nMinsize=99999\r\nSinkspd=65537\r\n"
        "[Bait(1)]\r\nRef=CORNISHPASTY\r\n[Bait(2)]\r\nRef=Hemp\r\n[Bait(4)]\r\nRef=LOST\r\n");
  bait_unload();
  EXPECT_EQ(bait_load_all(), 4);
  // A second load with the catalogue already filled returns 0 and leaves the count at 3.
  EXPECT_EQ(bait_load_all(), 0);
  EXPECT_EQ(bait_count(), 3);
  EXPECT_STREQ(bait_catalogue.front().Ref, "Hemp");  // highest section first
  const BaitRecord* m = bait_by_index(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->month_likings[0], 50);
  // The Month1-3 key fills the first month slot; slots with no key read 100.
  EXPECT_EQ(m->month_likings[3], 100);
  EXPECT_EQ(m->hour_likings[2], 100);
  // Minsize is not cut to 16 bits, unlike Sinkspd.
  EXPECT_EQ(m->Minsize, 99999);
  EXPECT_EQ(m->Sinkspd, 1);  // low 16 bits
  EXPECT_EQ(m->Name, "Maggot");
  // Ref keeps its first 8 characters, and a missing Name reads No name.
  EXPECT_STREQ(bait_by_index(1)->Ref, "CORNISHP");
  EXPECT_EQ(bait_by_index(1)->Name, "No name");
  EXPECT_EQ(bait_by_index(3), nullptr);
  // Lookup by reference ignores case.
  EXPECT_EQ(bait_find_by_ref("hemp"), bait_by_index(2));
  bait_unload();
  write("inf/baits.ini", "[Bait(0)]\r\nRef=<none>\r\n");
  EXPECT_EQ(bait_load_all(), 1);
  EXPECT_EQ(bait_count(), 0);
  bait_unload();
}

// The catalogue's pass over inf/baits.ini answers every key as the INI reader does:
// any letter case, sections written twice, comments, blank values, missing keys, and
// no file at all.
TEST_F(WorldData, BaitFileKeysAnswerAsTheReader) {
  // The texts mix section names in both cases, Bait(0) written twice, a commented key, spaces
  // round a key and value, an empty Ref, ref given twice and a negative section. The nullptr entry
  // makes the second round run with the file removed.
  const char* const texts[] = {
      "[bait(0)]\r\nREF=Maggot\r\n; Type=2\r\n  Type = 3 \r\n[Bait(0)]\r\nHbait=0\r\nType=9\r\n"
      "[Bait(1)]\r\nRef=\r\nName=  spaced  out  \r\n[BAIT(2)]\r\nref=x\r\nref=y\r\n[Bait(-1)]\r\nRef=neg\r\n",
      nullptr};
  const char* const keys[] = {"Ref", "Type", "Hbait", "Name", "Gone"};
  for (const char* text : texts) {
    if (text) write("inf/baits.ini", text);
    else std::filesystem::remove(root_ / "inf/baits.ini");
    BaitFileKeys pass;
    // Sections -1..3 take in the negative one and the missing 3, and Gone is a key that no section
    // has.
    for (int n = -1; n <= 3; ++n)
      for (const char* k : keys) {
        const std::string reader = ini_read_numbered("Bait", k, n, "<def>", "inf/baits.ini");
        EXPECT_EQ(pass.get(n, k, "<def>"), reader) << n << " " << k << " " << (text ? "file" : "none");
      }
  }
}

TEST_F(WorldData, PegMapFlowFeaturesAndFiles) {
  pegmap_clear();
  // Flow direction round trip; pairs without a perpendicular bit are none.
  for (int d = 0; d <= 8; ++d) {
    pegmap_set_flow_direction(3, 4, d);
    EXPECT_EQ(pegmap_flow_direction(3, 4), d);
  }
  pegmap_set_flow_direction(3, 4, 3);
  // Direction 3 is stored as bit 0x80 of byte 1 and bit 0x01 of byte 2.
  EXPECT_EQ(pegmap_cell(3, 4)->bytes[1] & 0xC0, 0x80);
  EXPECT_EQ(pegmap_cell(3, 4)->bytes[2] & 0x03, 0x01);
  PegMapCell* c = pegmap_cell(3, 4);
  c->bytes[1] = 0x40;
  c->bytes[2] = 0x01;  // N + S
  EXPECT_EQ(pegmap_flow_direction(3, 4), 8);
  c->bytes[1] = 0x80;
  c->bytes[2] = 0x02;  // E + W
  EXPECT_EQ(pegmap_flow_direction(3, 4), 8);
  c->bytes[1] = 0xC0;
  c->bytes[2] = 0x01;  // N + E + S
  EXPECT_EQ(pegmap_flow_direction(3, 4), 1);
  // Features 0-11 only; speed 1-3 or 0.
  pegmap_set_feature(1, 1, 12);
  pegmap_set_feature(1, 1, -1);
  EXPECT_EQ(pegmap_cell(1, 1)->bytes[0] | pegmap_cell(1, 1)->bytes[1], 0);
  EXPECT_EQ(pegmap_has_feature(1, 1, 12), 0);
  pegmap_set_feature(1, 1, 11);
  EXPECT_EQ(pegmap_has_feature(1, 1, 11), 1);
  // Feature 11 is bit 0x08 of byte 1.
  EXPECT_EQ(pegmap_cell(1, 1)->bytes[1], 0x08);
  pegmap_clear_feature(1, 1, 11);
  EXPECT_EQ(pegmap_has_feature(1, 1, 11), 0);
  // Speed 4 is out of range and reads back 0.
  pegmap_set_flow_speed(1, 1, 4);
  EXPECT_EQ(pegmap_flow_speed(1, 1), 0);
  pegmap_set_flow_speed(1, 1, 2);
  EXPECT_EQ(pegmap_flow_speed(1, 1), 2);
  // x outside 0..127 and y outside 0..95 give depth 0 and no cell.
  EXPECT_EQ(pegmap_depth(-1, 0), 0);
  EXPECT_EQ(pegmap_depth(128, 0), 0);
  EXPECT_EQ(pegmap_cell(0, 96), nullptr);
  // Depth texts of the depth view.
  EXPECT_STREQ(pegmap_depth_text(30), "2' 6''");
  EXPECT_STREQ(pegmap_depth_text(0), "Land");
  // Short and long files; missing file leaves land.
  std::string shortmap(8, '\0');
  // Each cell takes 4 bytes with its depth in the last, and cell (0,1) follows (0,0), so bytes 3
  // and 7 are their depths.
  shortmap[3] = 40;
  shortmap[7] = 50;
  write("maps/short.map", shortmap);
  pegmap_set_depth(5, 5, 99);
  // A short file loads what it has and clears the rest: the 99 set at (5,5) before the load reads
  // 0.
  EXPECT_EQ(pegmap_load_file("maps/short.map"), 1);
  EXPECT_EQ(pegmap_depth(0, 0), 40);
  EXPECT_EQ(pegmap_depth(0, 1), 50);
  EXPECT_EQ(pegmap_depth(5, 5), 0);
  std::string longmap(PEGMAP_BYTES + 100, '\x07');
  write("maps/long.map", longmap);
  // Bytes past PEGMAP_BYTES are ignored, and every cell reads 7.
  EXPECT_EQ(pegmap_load_file("maps/long.map"), 1);
  EXPECT_EQ(pegmap_depth(127, 95), 7);
  // A missing file returns 0 and leaves every cell as land, depth 0.
  EXPECT_EQ(pegmap_load_file("maps/none.map"), 0);
  EXPECT_EQ(pegmap_depth(127, 95), 0);
  // The name <None> saves nothing and returns 0.
  EXPECT_EQ(pegmap_save_file("<None>"), 0);
  pegmap_set_depth(2, 3, 77);
  EXPECT_EQ(pegmap_save_file("maps/saved.map"), 1);
  EXPECT_EQ(read("maps/saved.map").size(), size_t(PEGMAP_BYTES));
  pegmap_clear();
  // Uppercase letters and backslashes still find maps/saved.map, with the 77 written before the
  // save.
  EXPECT_EQ(pegmap_load_file("MAPS\\SAVED.MAP"), 1);
  EXPECT_EQ(pegmap_depth(2, 3), 77);
}

// * takes any run of characters, empty included, ? takes exactly one, and letters match in any
// case. Pattern or name left over at the end fails the match, as roach.gafx shows.
TEST(UpdateWildcard, MatchesAsDosNamesDo) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.GAF", "roach.gaf", true},        {"*.gaf", "roach.gsf", false},   {"R?ACH.*", "Roach.gaf", true},
      {"r*h.gaf", "roach.gaf", true},      {"r*h.gaf", "roach.gafx", false}, {"*", "", true},
      {"?", "", false},                    {"", "", true},                  {"", "a", false},
      {"**a**", "xax", true},              {"*a*b", "aab", true},           {"*a*b", "aba", false},
      {"a*a*a", "aaa", true},              {"a*a*a", "aa", false},          {"*?*?*?", "ab", false},
      {"*.?a?", "roach.gaf", true},        {"roach.gaf*", "roach.gaf", true},
  };
  for (const Case& c : cases) EXPECT_EQ(fishai_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;

  // Many stars against a long name that never fits: trying every split for every star
  // took longer than the age of the universe here, so a peg file could hang the game.
  std::string stars;
  for (int i = 0; i < 40; ++i) stars += "*a";
  // With 40 stars, 60 a's and no b, the match must fail within the test's run time.
  EXPECT_FALSE(fishai_wildcard_match(stars + "*b", std::string(60, 'a')));
  EXPECT_TRUE(fishai_wildcard_match(stars + "*b", std::string(60, 'a') + "b"));
  // Forty stars and a z, against a name that holds no z.
  EXPECT_FALSE(fishai_wildcard_match(std::string(40, '*') + "z", "roach.gaf"));
}

// Venue 0's fish list, and peg 1's pattern and population file, are applied to a three-species
// list. In Roach.gaf a -2 figure keeps the current one, so BAITFACT 1 2 3 4 becomes 1 2 50 4. BAIT
// MAGGOT updates the MAG entry to 80 12 13, and BAIT CORN, having no entry, adds nothing.
TEST_F(WorldData, BehaviourUpdatesFishListAndPopulation) {
  write("inf/venues.ini", "[venue(0)]\r\nname=Wendle\r\nref=WENDLE\r\npegdir=v/pegs.ini\r\nFish=v/fish.ini\r\n");
  write("v/pegs.ini",
        "[peg(1)]\r\nname=One\r\nFish=v\\GAF\\*.GAF\r\nFishpop=v/pop1.ini\r\n[peg(2)]\r\nname=Two\r\n");
  // Others = No takes species not named here down to population 0, so PERCH drops while PIKE keeps
  // 60.
  write("v/fish.ini", "[Fish]\r\nOthers = No\r\nROACH=Yes\r\nPIKE=yes\r\n");
  // PIKE 0 empties it, ROACH takes 250 as written, and PERCH's 99999 stops at 32767.
  write("v/pop1.ini", "[POP]\r\nPIKE=0\r\nROACH=250\r\nPERCH=99999\r\n");
  write("v/gaf/Roach.gaf",
        "BAITFACT -2 -2 50 -2\r\nTOPFACT 10 10 10 -2\r\nBAIT 80 -2 -2 MAGGOT\r\nBAIT 9 9 9 CORN\r\n"
        "MONTH -2 77 -2 -2 3\r\nNOSMELL\r\nREF X\r\nSHOAL 7\r\nEND\r\n");
  // No species is named zander, so this file only logs that it was not found.
  write("v/gaf/zander.gaf", "GREED 5\r\n");
  std::string gsf_roach =
      "REF ROACH\r\nNAME Roach\r\nGENERAL 10 20 30 40\r\nSMELL\r\nBAITFACT 1 2 3 4\r\nTOPFACT 5 6 7 8\r\n"
      "BAIT 11 12 13 MAG\r\nMONTH 1 2 3 4 3\r\n";
  std::string gsf_pike = "REF PIKE\r\nNAME Pike\r\nGENERAL 10 60 30 40\r\n";
  std::string gsf_perch = "REF PERCH\r\nNAME Perch\r\nGENERAL 10 30 30 40\r\n";
  auto load = [](const std::string& t, SpeciesRecord* h) {
    return species_load_buffer("x", reinterpret_cast<const uint8_t*>(t.data()), t.size(), h);
  };
  // Perch is loaded last and heads the list.
  SpeciesRecord* list = load(gsf_perch, load(gsf_pike, load(gsf_roach, nullptr)));
  clear_events();
  // Peg 2 has no Fish key and gives the empty default.
  EXPECT_EQ(venue_get_peg_key(2, 0, "Fish", ""), "");
  EXPECT_EQ(fishai_apply_pattern(list, venue_get_peg_key(1, 0, "Fish", "")), 1);
  SpeciesRecord* roach = species_find_by_ref(list, "ROACH");
  EXPECT_EQ(roach->factors[FACT_BAIT][0], 1);
  EXPECT_EQ(roach->factors[FACT_BAIT][2], 50);
  EXPECT_EQ(roach->factors[FACT_BAIT][3], 4);
  EXPECT_EQ(roach->factors[FACT_TOP][0], 10);
  EXPECT_EQ(roach->factors[FACT_TOP][3], 8);
  EXPECT_EQ(roach->bait_entries.size(), 1u);  // updates never add entries
  EXPECT_EQ(roach->bait_entries[0].figures[0], 80);
  EXPECT_EQ(roach->bait_entries[0].figures[1], 12);
  // MONTH with index 3 fills MONTH[2]: the second figure becomes 77, and the -2 figure before it
  // keeps 1.
  EXPECT_EQ(roach->MONTH[2][0], 1);
  EXPECT_EQ(roach->MONTH[2][1], 77);
  EXPECT_EQ(roach->SMELL, 0);
  EXPECT_EQ(roach->shoal_counter, 7);
  std::string log = events();
  EXPECT_NE(log.find("Updating Roach\n"), std::string::npos);
  EXPECT_NE(log.find("Fish not found in update zander\n"), std::string::npos);
  // REF is not a command that an update file accepts.
  EXPECT_NE(log.find("ERROR - UNKNOWN COMMAND : REF\n"), std::string::npos);
  // The NOSMELL line logs Removing smell, and the REF error line follows it directly.
  EXPECT_NE(log.find("Removing smell\nERROR"), std::string::npos);
  EXPECT_NE(log.find("Found end\n"), std::string::npos);

  EXPECT_EQ(fishai_apply_fish_list(list, 0), 1);
  EXPECT_EQ(species_find_by_ref(list, "PERCH")->GENERAL[1], 0);
  EXPECT_EQ(species_find_by_ref(list, "PIKE")->GENERAL[1], 60);
  EXPECT_EQ(fishai_apply_population(list, 0, 1), 1);
  EXPECT_EQ(species_find_by_ref(list, "PIKE")->GENERAL[1], 0);
  EXPECT_EQ(roach->GENERAL[1], 250);  // the number as written
  EXPECT_EQ(species_find_by_ref(list, "PERCH")->GENERAL[1], 32767);  // beyond 16 bits: not wrapped round
  // Peg 2 has no Fishpop file and returns 0; a missing update file returns -2.
  EXPECT_EQ(fishai_apply_population(list, 0, 2), 0);
  EXPECT_EQ(fishai_apply_file("v/gaf/missing.gaf", roach), -2);
  species_free_list(list);

  // The Windows program applies the same updates and writes none of their lines.
  lib::set_edition(lib::Edition::Windows);
  clear_events();
  SpeciesRecord* quiet = load(gsf_roach, nullptr);
  EXPECT_EQ(fishai_apply_pattern(quiet, venue_get_peg_key(1, 0, "Fish", "")), 1);
  EXPECT_EQ(quiet->bait_entries[0].figures[0], 80);
  EXPECT_EQ(quiet->SMELL, 0);
  EXPECT_EQ(events(), "");
  species_free_list(quiet);
  lib::set_edition(lib::Edition::Dos);

  // A fresh load with the whole chain: updates never accumulate across loads.
  for (int round = 0; round < 2; ++round) {
    SpeciesRecord* l = load(gsf_roach, nullptr);
    // The second bait figure ends at 50 because the single entry is rescaled after the update sets
    // it to 12; both rounds must agree.
    EXPECT_EQ(species_apply_venue_updates(l, 0, 1), 1);
    EXPECT_EQ(l->bait_entries[0].figures[0], 80);
    EXPECT_EQ(l->bait_entries[0].figures[1], 50);  // the only bait entry: mean 50
    species_free_list(l);
  }
}

// venue_count gives 2 for three sections because the third has no name, yet venue_find_by_ref
// still finds CREF at 2, matching references in any case.
TEST_F(WorldData, VenueLookups) {
  EXPECT_EQ(venue_count(), 0);
  write("inf/venues.ini",
        "[venue(0)]\r\nname=A\r\nref=AREF\r\ntourn=t.ini\r\n[venue(1)]\r\nname=B\r\nref=BREF\r\n[venue(2)]\r\nref=CREF\r\n");
  write("t.ini", "[tourn(1)]\r\nName=Cup\r\n");
  EXPECT_EQ(venue_count(), 2);
  EXPECT_EQ(venue_find_by_ref("bref"), 1);
  EXPECT_EQ(venue_find_by_ref("CREF"), 2);
  EXPECT_EQ(venue_find_by_ref("ZZZ"), -1);
  // Venue 1 has no pegdir, so the default comes back.
  EXPECT_EQ(venue_get_peg_key(1, 0, "pic", "<None>"), "<None>");
  // Venue 0's tourn file holds the tournament sections; venue 1 has no tourn key and gets the
  // default.
  EXPECT_EQ(venue_get_tournament_key(0, 1, "Name", "x"), "Cup");
  EXPECT_EQ(venue_get_tournament_key(1, 1, "Name", "x"), "x");
}

// Pegs must be a number from 0: text and negatives give 0, and anything above 999, even past 64
// bits, gives 999.
TEST_F(WorldData, PegCountReadsOnlySensibleNumbers) {
  const struct {
    const char* pegs;
    int count;
  } cases[] = {{"8", 8}, {"abc", 0}, {"-5", 0}, {"1000", 999}, {"99999999999999999999", 999}, {"", 0}};
  for (const auto& c : cases) {
    write("inf/venues.ini", std::string("[venue(0)]\r\nname=A\r\nPegs=") + c.pegs + "\r\n");
    EXPECT_EQ(venue_peg_count(0), c.count) << c.pegs;
  }
  EXPECT_EQ(venue_peg_count(5), 0);  // no such venue
}
