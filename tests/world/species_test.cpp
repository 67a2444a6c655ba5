/*
 * Parses species text through species_load_buffer, directly or through the parse helper, and
 * species files written under the GameDirTest folder through species_load_file, then checks the
 * SpeciesRecord fields and the log read back with events() after clear_events(). A load takes a
 * list head and returns the new head, with the new record in front. So species_count,
 * species_at_index, species_sort_by_name and the find helpers all work on the chain that
 * successive loads build. The tests cover value clamping and error lines, line ends and stray
 * bytes, bait and weather prefix lookup, list order, a fresh record on every load, and a
 * species_normalise result worked by hand.
 */
#include <cstring>
#include <functional>

#include "lib/rnd.h"
#include "tests/world/world_fixture.h"
#include "world/species.h"

namespace {

// Hands over the string's bytes with their length, so NUL bytes inside the text reach the parser,
// and a null head, so each call starts a list of one. With no REF or NAME line, both are expected
// to read TEST, the upper-cased stem of the default path.
SpeciesRecord* parse(const std::string& text, const char* path = "fish/test.gsf") {
  return species_load_buffer(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
}

}  // namespace

class SpeciesFile : public GameDirTest {};

// Each case pairs a file text with a predicate on the record and the exact log it must write. A 0
// figure is filled from GENERAL as it stands when the line is read, or with a draw in 1..100 when
// it is in GENERAL or SIZE itself. Negative figures read as 0, as with GENERAL -1 and BAITFACT -3.
// A line that fails is logged and dropped, and later lines still load.
TEST_F(SpeciesFile, ValueRulesAndErrorLines) {
  struct Case {
    const char* text;
    std::function<bool(const SpeciesRecord&)> check;
    const char* log;  // expected EVENTS.LOG, lines joined by CR LF
  };
  // Fixes the sequence behind the filled 0 figures; the checks still only require them to fall in
  // 1..100.
  rnd_seed(7);
  // SIZE and TEMP indexes past their tables (11, 13) and a MONTH index of 0 each write an ERROR IN
  // line. DEPTH accepts 10 as DEPTH[9] and TIME accepts 0 as TIME[0], so DEPTH and MONTH count
  // from 1 and TIME from 0. AREA SB3 is AREA[23], and its zero third figure takes 44 from GENERAL.
  const Case cases[] = {
      {"MONTH 0 0 0 0 3\r\nGENERAL 10 20 30 40\r\nMONTH 0 0 0 0 4\r\n",
       [](const SpeciesRecord& s) {
         // The last number picks the entry counted from 1, so 3 is MONTH[2] and 4 is MONTH[3].
         // MONTH[2] was read before any GENERAL line and keeps its 0, while MONTH[3]'s zeros take
         // 10, 20 and 40 from the GENERAL line above it.
         return s.MONTH[2][1] == 0 && s.MONTH[3][0] == 10 && s.MONTH[3][1] == 20 && s.MONTH[3][3] == 40;
       },
       ""},
      {"GENERAL 0 0 0 0\r\n",
       [](const SpeciesRecord& s) {
         // Every 0 in GENERAL becomes a draw, so all four must land in 1..100.
         for (int16_t g : s.GENERAL)
           if (g < 1 || g > 100) return false;
         return true;
       },
       ""},
      {"GENERAL -1 250 5 -1\r\n",
       [](const SpeciesRecord& s) { return s.GENERAL[0] == 0 && s.GENERAL[1] == 100 && s.GENERAL[2] == 5; }, ""},
      {"SIZE 0 3\r\nSIZE 40 11\r\n", [](const SpeciesRecord& s) { return s.SIZE[2] >= 1 && s.SIZE[2] <= 100; },
       "ERROR IN SIZE\n"},
      {"TEMP 1 1 1 1 13\r\nMONTH 1 1 1 1 0\r\nDEPTH 5 5 5 10\r\nTIME 7 7 7 7 0\r\n",
       [](const SpeciesRecord& s) { return s.DEPTH[9][1] == 5 && s.TIME[0][1] == 7 && s.MONTH[0][0] == 0; },
       "ERROR IN TEMP\nERROR IN MONTH \n"},
      {"GENERAL 1 2 3 44\r\nAREA 5 6 0 SB3\r\nAREA 1 1 1 PUDDLE\r\n",
       [](const SpeciesRecord& s) { return s.AREA[23][0] == 5 && s.AREA[23][1] == 6 && s.AREA[23][2] == 44; },
       "INVALID AREA - PUDDLE\n"},
      {"AREA 150 150 150 SAND\r\nFLOAT 150 150\r\n",
       [](const SpeciesRecord& s) {
         // The first two AREA figures and both FLOAT figures stop at 100, but the third AREA
         // figure keeps 150.
         return s.AREA[0][0] == 100 && s.AREA[0][1] == 100 && s.AREA[0][2] == 150 && s.FLOAT[0] == 100 &&
                s.FLOAT[1] == 100;
       },
       ""},
      {"; comment MONTH 9 9 9 9 1\r\nWIBBLE 1 2 3\r\nGREED 40\r\n",
       [](const SpeciesRecord& s) { return s.GREED == 40 && s.MONTH[0][0] == 0; }, "UNKNOWN COMMAND - WIBBLE\n"},
      {"MINSIZE 99999\r\nMAXSIZE -99999\r\n",
       [](const SpeciesRecord& s) { return s.MINSIZE == 32767 && s.MAXSIZE == -32768; }, ""},
      {"MONTH 5 abc 5 5 2\r\nGREED 33\r\n",
       [](const SpeciesRecord& s) { return s.MONTH[1][0] == 0 && s.GREED == 33; }, "BAD VALUE - MONTH\n"},
      {"BITEPATTERN 1 2 3\r\n", [](const SpeciesRecord& s) { return s.BITEPATTERN[0] == 1 && s.BITEPATTERN[5] == 1; },
       "BAD VALUE - BITEPATTERN\n"},
      {"FIGHT 0 5 5 5 5\r\nBAITFACT -3 4 5 6\r\nSHOAL 12\r\n",
       [](const SpeciesRecord& s) {
         // A 0 as FIGHT's first figure reads as 256, a negative BAITFACT figure reads as 0, and
         // SHOAL sets shoal_counter to the same 12.
         return s.FIGHT[0] == 256 && s.factors[FACT_BAIT][0] == 0 && s.factors[FACT_BAIT][1] == 4 && s.SHOAL == 12 &&
                s.shoal_counter == 12;
       },
       ""},
      {"GREED 10\r\nEND\r\nGREED 20\r\n", [](const SpeciesRecord& s) { return s.GREED == 10; }, ""},
      {"NAME  Common  carp\tx\r\nREF LONGREFERENCE\r\n",
       [](const SpeciesRecord& s) { return s.NAME == "Common" && std::strcmp(s.REF, "LONGREFE") == 0; },
       "UNKNOWN COMMAND - carp\n"},
      {"NAME Mirror carp\r\n", [](const SpeciesRecord& s) { return s.NAME == "Mirror carp"; }, ""},
      {"GREED 5\r\n", [](const SpeciesRecord& s) { return std::strcmp(s.REF, "TEST") == 0 && s.NAME == "TEST"; }, ""},
      {"VISION SMELL\r\n", [](const SpeciesRecord& s) { return s.VISION == 1 && s.SMELL == 1 && s.MOVEMENT == 0; }, ""},
  };
  // The later cases show further rules. MINSIZE and MAXSIZE saturate at the 16-bit limits. A word
  // that is not a number, or too few numbers as with BITEPATTERN, gives BAD VALUE. END stops
  // reading. NAME stops at a double space, and its next word is then read as a command. REF keeps
  // 8 characters. Flag words such as VISION and SMELL can share one line.
  for (const Case& c : cases) {
    // Empties the log so each case is compared only with what its own load wrote.
    clear_events();
    SpeciesRecord* s = parse(c.text);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(c.check(*s)) << c.text;
    EXPECT_EQ(events(), c.log) << c.text;
    species_free_list(s);
  }
}

// Builds one file three ways: with CR LF ends, with LF only, and with its first CR LF turned into
// LF followed by a 0x1A byte. Each must give the same REF, NAME, MONTH and GENERAL figures, with
// one bait and one weather entry.
TEST_F(SpeciesFile, LineEndsAndHostileBytesReadAlike) {
  std::string crlf =
      "REF ROACH\r\nNAME Roach\r\nGENERAL 10 20 30 40\r\nMONTH 1 2 3 4 1\r\nBAIT 5 6 7 MAG\r\nWEATHER 1 2 3 4 SUN\r\nEND\r\n";
  std::string lf = crlf;
  // Removes each CR in turn until find returns npos.
  for (size_t p; (p = lf.find('\r')) != std::string::npos;) lf.erase(p, 1);
  std::string mixed = crlf;
  mixed.replace(mixed.find("\r\n"), 2, "\n\x1a");
  for (const std::string& text : {lf, mixed}) {
    // The CR LF text is parsed afresh each round so both records can be freed at the end of the
    // round.
    SpeciesRecord* a = parse(crlf);
    SpeciesRecord* b = parse(text);
    EXPECT_STREQ(a->REF, b->REF);
    EXPECT_EQ(a->NAME, b->NAME);
    EXPECT_EQ(std::memcmp(a->MONTH, b->MONTH, sizeof a->MONTH), 0);
    EXPECT_EQ(std::memcmp(a->GENERAL, b->GENERAL, sizeof a->GENERAL), 0);
    ASSERT_EQ(b->bait_entries.size(), 1u);
    ASSERT_EQ(b->weather_entries.size(), 1u);
    // Compares the first six bytes of the single bait entry's figures.
    EXPECT_EQ(std::memcmp(a->bait_entries[0].figures, b->bait_entries[0].figures, 6), 0);
    species_free_list(a);
    species_free_list(b);
  }
  // Truncated, NUL bytes, a 10 KB word and no END: what is sound is kept.
  std::string hostile = "GREED 40\r\n" + std::string(10000, 'X') + " 1 2\r\nBOTTOM 70";
  // BOTTOM 70 is followed directly by two NUL bytes, which must end that line so SURFACE 30 still
  // reads; the closing MONTH 1 2 stops short of the figures it needs.
  hostile += std::string("\0\0SURFACE", 9) + " 30\r\nMONTH 1 2";
  SpeciesRecord* s = parse(hostile);
  EXPECT_EQ(s->GREED, 40);
  EXPECT_EQ(s->BOTTOM, 70);
  EXPECT_EQ(s->SURFACE, 30);
  // Only the start of the long word is searched for, so the check holds whatever length of it the
  // log line keeps.
  EXPECT_NE(events().find("UNKNOWN COMMAND - XXXX"), std::string::npos);
  EXPECT_NE(events().find("BAD VALUE - MONTH"), std::string::npos);
  species_free_list(s);
}

// Bait and weather entries are found by a stored prefix that the query starts with, in any letter
// case.
TEST_F(SpeciesFile, LaterBaitLineWinsAndPrefixesMatchAnyCase) {
  SpeciesRecord* s = parse("GENERAL 1 1 1 1\r\nBAIT 10 20 30 MAG\r\nBAIT 11 21 31 maggot\r\nWEATHER 1 2 3 4 SUN\r\n");
  // MAGGOT starts with both MAG and maggot; the entry from the later line is returned, holding 11.
  const SpeciesBaitEntry* e = species_find_bait_entry(s, "MAGGOT");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->figures[0], 11);
  // MAGPIE starts only with MAG, so the first entry answers.
  EXPECT_EQ(species_find_bait_entry(s, "MAGPIE")->figures[0], 10);
  // MA is shorter than either prefix, so nothing matches: the stored text must be a prefix of the
  // query, not the reverse.
  EXPECT_EQ(species_find_bait_entry(s, "MA"), nullptr);
  EXPECT_NE(species_find_weather_entry(s, "SUNNY"), nullptr);
  // SUN must begin the query, so HOTSUN finds nothing.
  EXPECT_EQ(species_find_weather_entry(s, "HOTSUN"), nullptr);
  species_free_list(s);
}

TEST_F(SpeciesFile, ListOperationsAndStableNameSort) {
  // An empty list counts 0, gives no random species and no index.
  EXPECT_EQ(species_count(nullptr), 0);
  EXPECT_EQ(species_random(nullptr), nullptr);
  EXPECT_EQ(species_index_of(nullptr, "ROACH"), -1);

  // Only files ending in .gsf, in any letter case, are loaded, so notes.txt is skipped and the
  // count is 3.
  write("fish/b.gsf", "REF B\r\nNAME perch\r\n");
  write("fish/a.GSF", "REF A\r\nNAME Perch\r\n");
  write("fish/c.gsf", "REF C\r\nNAME bream\r\n");
  write("fish/notes.txt", "REF X\r\n");
  SpeciesRecord* list = species_load_all();
  ASSERT_EQ(species_count(list), 3);
  // Loaded in folder order, each in front: c, b, a.
  EXPECT_STREQ(list->REF, "C");
  list = species_sort_by_name(list);
  // Names compare without regard to case: bream sorts first, and perch and Perch tie.
  EXPECT_STREQ(species_at_index(list, 0)->REF, "C");
  EXPECT_STREQ(species_at_index(list, 1)->REF, "B");  // equal names keep their order
  EXPECT_STREQ(species_at_index(list, 2)->REF, "A");
  EXPECT_EQ(species_at_index(list, 3), nullptr);
  // References match in any case too.
  EXPECT_EQ(species_index_of(list, "a"), 2);
  EXPECT_EQ(species_find_by_ref(list, "b")->NAME, "perch");
  // A file that cannot be read returns the head it was given, with the list unchanged.
  EXPECT_EQ(species_load_file("fish/missing.gsf", list), list);
  species_free_list(list);
}

// A match loads every species file once per computer angler: each load must give a
// record of its own, as the file now reads, and a file with faults logs them each time.
TEST_F(SpeciesFile, EveryLoadGivesItsOwnRecordAsTheFileNowReads) {
  write("fish/roach.gsf", "REF ROACH\r\nGENERAL 10 20 30 40\r\nBAIT 5 6 7 MAG\r\nSHOAL 12\r\nEND\r\n");
  SpeciesRecord* first = species_load_file("fish/roach.gsf", nullptr);
  ASSERT_NE(first, nullptr);
  // What a match does to its copy: venue updates, counters, the shoal.
  first->GENERAL[BITE_COLUMN] = 0;
  first->bait_entries.clear();
  first->check_counters[0][1] = 5;
  first->shoal_counter = 3;
  // Loading onto first puts the new record in front, linked to first, with figures read from the
  // file rather than taken from first.
  SpeciesRecord* second = species_load_file("fish/roach.gsf", first);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(second->GENERAL[BITE_COLUMN], 20);
  ASSERT_EQ(second->bait_entries.size(), 1u);
  EXPECT_STREQ(second->bait_entries[0].prefix, "MAG");
  // Counters start at 0, and shoal_counter starts at the SHOAL figure.
  EXPECT_EQ(second->check_counters[0][1], 0);
  EXPECT_EQ(second->shoal_counter, 12);
  EXPECT_EQ(second->path, "fish/roach.gsf");
  species_free_list(second);

  write("fish/roach.gsf", "REF ROACH\r\nGENERAL 11 21 31 41\r\nEND\r\n");
  // The next load sees the rewritten text: GENERAL now starts with 11, and there is no BAIT line.
  SpeciesRecord* changed = species_load_file("fish/roach.gsf", nullptr);
  EXPECT_EQ(changed->GENERAL[SIZE_COLUMN], 11);
  EXPECT_TRUE(changed->bait_entries.empty());
  species_free_list(changed);

  write("fish/odd.gsf", "REF ODD\r\nWIBBLE 1\r\nEND\r\n");
  clear_events();
  // Each load writes its own UNKNOWN COMMAND line, so two loads give two lines.
  for (int i = 0; i < 2; ++i) species_free_list(species_load_file("fish/odd.gsf", nullptr));
  EXPECT_EQ(events(), "UNKNOWN COMMAND - WIBBLE\nUNKNOWN COMMAND - WIBBLE\n");
}

// SIZE rescales to 1000 without averaging, so with a sum of 100, 10 becomes 100. Two weather
// entries share 100 and are averaged, while two bait entries share 100 and are not. FLOAT and
// LEDGER share 200 by the same trunc rule, so 30 of a sum of 40 gives 150.
TEST(SpeciesNormalise, HandComputedSpecies) {
  // Species one: population 40; flow group holds only STILL 100.
  std::string one =
      "GENERAL 1 40 1 1\r\n"
      "SIZE 10 1\r\nSIZE 30 2\r\nSIZE 60 3\r\n"
      "CLOUD -1 15 -1 -1 0\r\n"
      "MONTH -1 30 -1 -1 1\r\nMONTH -1 10 -1 -1 2\r\n"
      "DEPTH -1 50 -1 3\r\nDEPTH -1 50 -1 4\r\n"
      "WEATHER -1 30 -1 -1 SUN\r\nWEATHER -1 10 -1 -1 RAIN\r\n"
      "BAIT -1 75 -1 MAG\r\nBAIT -1 25 -1 CORN\r\n"
      "FLOAT -1 30\r\nLEDGER -1 10\r\n"
      "AREA -1 100 -1 STILL\r\nAREA -1 20 -1 REED\r\nAREA -1 10 -1 CLOSE\r\nAREA -1 50 -1 SNAG\r\n";
  // Species two: population 0 zeroes everything averaged; K 500, s 15, f 15 gives 500.
  std::string two = "GENERAL 1 -1 1 1\r\nSUN -1 15 -1 -1 4\r\nFLOAT -1 0\r\nAREA -1 100 -1 STILL\r\n";
  SpeciesRecord* a = species_load_buffer("a", reinterpret_cast<const uint8_t*>(one.data()), one.size(), nullptr);
  // Loaded onto a, so b is the head and species_normalise(b) reaches both records.
  SpeciesRecord* b = species_load_buffer("b", reinterpret_cast<const uint8_t*>(two.data()), two.size(), a);
  // Non-zero counters and depth_sum are set so the checks show that normalise clears them.
  b->check_counters[3][1] = 9;
  b->depth_sum = 5;
  species_normalise(b);

  EXPECT_EQ(a->SIZE[0], 100);
  EXPECT_EQ(a->SIZE[1], 300);
  EXPECT_EQ(a->SIZE[2], 600);
  EXPECT_EQ(a->CLOUD[0][1], (500 + 40) / 2);
  EXPECT_EQ(a->MONTH[0][1], (450 + 40) / 2);  // 30 * 600 / 40
  EXPECT_EQ(a->MONTH[1][1], (150 + 40) / 2);
  EXPECT_EQ(a->MONTH[2][1], 0);
  EXPECT_EQ(a->DEPTH[2][1], 145 * 145 / 100);  // (250 + 40) / 2, squared
  EXPECT_EQ(a->weather_entries[0].figures[1], (75 + 40) / 2);  // 30 * 2 * 50 / 40
  EXPECT_EQ(a->weather_entries[1].figures[1], (25 + 40) / 2);
  EXPECT_EQ(a->bait_entries[0].figures[1], 75);
  EXPECT_EQ(a->bait_entries[1].figures[1], 25);
  EXPECT_EQ(a->FLOAT[1], 150);
  EXPECT_EQ(a->LEDGER[1], 50);
  EXPECT_EQ(a->AREA[AREA_STILL][1], 400);  // 200, then squared / 100
  // REED 20 and CLOSE 10 share the cover group's 300, giving 200 and 100 before squaring.
  EXPECT_EQ(a->AREA[AREA_REED][1], 200 * 200 / 100);
  EXPECT_EQ(a->AREA[AREA_CLOSE][1], 100 * 100 / 100);
  EXPECT_EQ(a->AREA[AREA_SNAG][1], 25);  // only squared

  EXPECT_EQ(b->SUN[4][1], 0);  // population 0
  EXPECT_EQ(b->AREA[AREA_STILL][1], 0);
  EXPECT_EQ(b->FLOAT[1], 0);
  EXPECT_EQ(b->check_counters[3][1], 0);
  EXPECT_EQ(b->depth_sum, 0);
  species_free_list(b);

  // Population 20 with one SUN entry of 15: the rescale gives 500, and the average is (500 + 20) /
  // 2 = 260.
  std::string three = "GENERAL 1 20 1 1\r\nSUN -1 15 -1 -1 4\r\n";
  SpeciesRecord* c = species_load_buffer("c", reinterpret_cast<const uint8_t*>(three.data()), three.size(), nullptr);
  species_normalise(c);
  EXPECT_EQ(c->SUN[4][1], (500 + 20) / 2);
  species_free_list(c);
}
