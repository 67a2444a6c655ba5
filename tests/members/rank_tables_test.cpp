// The association's tables: member sets to rows (scores, per cents, averages, the order
// of equal keys, damaged counts), and the files the rows are read from.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/rank_tables.h"
#include "host/files.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace qt = quill_test;

namespace {

// Each test fills sources directly for rank_rows, or writes files under a scratch members folder
// for the file readers. The guest is in use in slot 0 and is the current member.
class RankTables : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder.path());
    std::filesystem::create_directories(folder / "members");
    member_table = {};
    member_info_clear();
    current_member = 0;
    use(0, "Guest member");
  }
  void TearDown() override {
    member_table = {};
    member_info_clear();
    current_member = 0;
  }
  void use(int slot, const char* name) {
    member_table[size_t(slot)].in_use = 1;
    member_set_name(member_table[size_t(slot)], name);
  }
  MemberKindStats& kind(int slot, int k) { return sources.infos[size_t(slot)].kinds[k]; }
  // Names of the used rows only, in the order rank_rows returns them.
  std::vector<std::string> names(int table) {
    std::vector<std::string> out;
    for (const RankRow& r : rank_rows(table, sources))
      if (r.used) out.push_back(r.name);
    return out;
  }
  void write(const std::string& rel, const std::string& bytes) {
    // Binary mode keeps the NUL bytes in record counts and entries.
    std::ofstream(folder / rel, std::ios::binary) << bytes;
    host::outside_moment();
  }
  qt::ScratchFolder folder;
  RankSources sources;
};

// The association: Ann, Cy, Dee, Eve and the guest.
void fill_association(RankSources& s) {
  // Slots 1, 3, 5 and 7 get stats for Ann, Cy, Dee and Eve. The guest in slot 0 gets none.
  auto k = [&](int slot, int kind) -> MemberKindStats& { return s.infos[size_t(slot)].kinds[kind]; };
  k(1, MATCH_SINGLE).sessions = 4, k(1, MATCH_SINGLE).wins = 2, k(1, MATCH_SINGLE).second_places = 1;
  k(1, MATCH_SPECIMEN).sessions = 2, k(1, MATCH_SPECIMEN).third_places = 1;
  k(3, MATCH_SINGLE).sessions = 1, k(3, MATCH_SINGLE).wins = 1;
  k(3, MATCH_TOURNAMENT).sessions = 3, k(3, MATCH_TOURNAMENT).wins = 1;
  k(5, MATCH_SINGLE).sessions = 2;
  k(7, MATCH_SPECIMEN).sessions = 1, k(7, MATCH_SPECIMEN).second_places = 1;
}

TEST_F(RankTables, TheRankingAndTheMatchTablesOrderTheAssociation) {
  use(1, "Ann"), use(3, "Cy"), use(5, "Dee"), use(7, "Eve");
  fill_association(sources);
  // Ties keep slot order: the guest and Dee both score 0 in the ranking, and the guest (slot 0)
  // comes before Dee (slot 5).
  EXPECT_EQ(names(RANK_RANKING), (std::vector<std::string>{"Cy", "Ann", "Eve", "Guest member", "Dee"}));
  EXPECT_EQ(names(RANK_ALL_MATCHES), (std::vector<std::string>{"Cy", "Eve", "Ann", "Dee", "Guest member"}));
  const std::vector<RankRow> rows = rank_rows(RANK_RANKING, sources);
  // Cy 20 + 2 x 20/3, Ann 12.5 + 1.5 x 2.5, Eve 1.5 x 10: per cents of 64.58.
  EXPECT_NEAR(rows[0].value, 100.0 * (20 + 40.0 / 3) / (20 + 40.0 / 3 + 16.25 + 15), 1e-9);
  // Cy's single and tournament sessions, 1 + 3.
  EXPECT_EQ(rows[0].figures[0], 4);  // matches
  EXPECT_EQ(rows[0].figures[4], 2);  // other places
  const std::vector<RankRow> all = rank_rows(RANK_ALL_MATCHES, sources);
  EXPECT_DOUBLE_EQ(all[0].value, 10.5);  // Cy: (40 + 2) / 4
  EXPECT_DOUBLE_EQ(all[2].value, 9.5);   // Ann: (40 + 10 + 5 + 2) / 6
  // The single match table: Cy 20, Ann (40 + 10 + 1) / 4, Dee 1.
  EXPECT_EQ(names(RANK_SINGLE), (std::vector<std::string>{"Cy", "Ann", "Dee", "Guest member", "Eve"}));
}

// fill is a lambda with no captures, so it converts to this function pointer.
struct Case {
  const char* what;
  int table;
  void (*fill)(RankSources&);
  std::vector<double> values;  // the used rows' values in slot order of the result
};

TEST_F(RankTables, MemberSetsGiveRows) {
  use(1, "Ann"), use(2, "Bo");
  const Case cases[] = {
      {"practice only: no scores, per cents 0", RANK_RANKING,
       [](RankSources& s) { s.infos[1].kinds[MATCH_PRACTICE] = {.sessions = 5, .wins = 3}; }, {0, 0, 0}},
      {"no minutes: averages 0", RANK_FISH_PER_MINUTE,
       [](RankSources& s) { s.infos[1].kinds[MATCH_SINGLE].fish_caught = 9; }, {0, 0, 0}},
      {"negative minutes: 0, not a negative average", RANK_WEIGHT_PER_MINUTE,
       [](RankSources& s) {
         s.infos[2].kinds[MATCH_SINGLE].total_weight = 500;
         s.infos[2].kinds[MATCH_SINGLE].minutes = -10;
       },
       {0, 0, 0}},
      {"counts at the limits sum in 64 bits", RANK_AVERAGE_WEIGHT,
       [](RankSources& s) {
         // Bo's weights sum to several times INT_MAX over one fish per kind, giving an average of
         // exactly INT_MAX. That only works if the sum does not wrap in 32 bits.
         for (auto& k : s.infos[2].kinds) k.total_weight = INT_MAX, k.fish_caught = 1;
         s.infos[1].kinds[0].total_weight = INT_MIN, s.infos[1].kinds[0].fish_caught = 1;
       },
       {double(INT_MAX), 0, double(INT_MIN)}},
      {"negative sessions leave the kind out", RANK_RANKING,
       [](RankSources& s) {
         s.infos[1].kinds[MATCH_SINGLE] = {.sessions = -2, .wins = 5};
         s.infos[2].kinds[MATCH_SPECIMEN] = {.sessions = 1, .wins = 1};
       },
       {100, 0, 0}},
      {"fish per minute in doubles", RANK_FISH_PER_MINUTE,
       [](RankSources& s) {
         s.infos[1].kinds[MATCH_PRACTICE] = {.fish_caught = 1, .minutes = 3};
         s.infos[2].kinds[MATCH_TOURNAMENT] = {.fish_caught = 2, .minutes = 3};
       },
       {2.0 / 3, 1.0 / 3, 0}},
  };
  for (const Case& c : cases) {
    // Cleared for each case so no case sees another's stats.
    sources = {};
    c.fill(sources);
    std::vector<double> got;
    for (const RankRow& r : rank_rows(c.table, sources))
      if (r.used) got.push_back(r.value);
    ASSERT_EQ(got.size(), c.values.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.values[i], 1e-9) << c.what << " row " << i;
  }
}

TEST_F(RankTables, EqualKeysKeepSlotOrderAndUnusedSlotsComeLast) {
  use(4, "Dan"), use(9, "Ida");
  // Stats in an unused slot still give that slot no place among the used rows.
  sources.infos[12].kinds[MATCH_SINGLE] = {.sessions = 1, .wins = 1};  // unused: never listed
  const std::vector<RankRow> rows = rank_rows(RANK_SINGLE, sources);
  // rank_rows returns one row per slot: the used rows first, then the unused rows in slot order
  // from slot 1.
  ASSERT_EQ(rows.size(), size_t(kMemberSlots));
  EXPECT_EQ(rows[0].slot, 0);
  EXPECT_EQ(rows[1].slot, 4);
  EXPECT_EQ(rows[2].slot, 9);
  EXPECT_FALSE(rows[3].used);
  EXPECT_EQ(rows[3].slot, 1);
  // The row for current_member 0 is marked as current.
  EXPECT_TRUE(rows[0].current);
}

std::string entry_of(const char* species, int32_t drams) {
  // record_file_of's output begins with a two-byte count, and this drops it. That lets the test
  // prepend its own count and join several entries.
  return qt::record_file_of({.species = species, .drams = drams}).substr(2);
}

TEST_F(RankTables, TheBiggestFishIsTheHeaviestEntryFirstOnTies) {
  // Three entries: 300, 500 and a second 500.
  write("members/rec1.dat", std::string("\x03\x00", 2) + entry_of("ROACH", 300) + entry_of("ZANDER", 500) +
                                entry_of("PERCH", 500));
  RankFish f = rank_biggest_fish(1);
  EXPECT_TRUE(f.any);
  EXPECT_EQ(f.weight, 500);
  // ZANDER and PERCH both weigh 500, and the earlier entry wins the tie.
  EXPECT_EQ(f.ref, "ZANDER");
  // A count past the data reads the entries there; a reference filling its nine bytes
  // on disk has no terminator.
  write("members/rec2.dat", std::string("\x09\x00", 2) + entry_of("ABCDEFGHI", 42));
  f = rank_biggest_fish(2);
  EXPECT_TRUE(f.any);
  EXPECT_EQ(f.weight, 42);
  EXPECT_EQ(f.ref, "ABCDEFGHI");
  // No file, or one too short for an entry: no biggest fish.
  EXPECT_FALSE(rank_biggest_fish(3).any);
  // A single byte cannot even hold the two-byte count.
  write("members/rec4.dat", "\x01");
  EXPECT_FALSE(rank_biggest_fish(4).any);
}

TEST_F(RankTables, SourcesReadOtherFilesAndTheCurrentMemberFromMemory) {
  use(1, "Ann");
  current_member = 1;
  // Set only in memory. Slot 1's numbers must therefore come from member_info, not from a file.
  member_info.kinds[MATCH_SINGLE].sessions = 7;  // not yet saved
  MemberInfo other;
  other.kinds[MATCH_SINGLE].sessions = 3;
  const auto bytes = member_info_bytes(other);
  write("members/inf0.dat", std::string(bytes.begin(), bytes.end()));
  // The file exists, but slot 2 is not in use, so its stats read as 0.
  write("members/inf2.dat", std::string(bytes.begin(), bytes.end()));  // slot 2 is unused
  const RankSources s = rank_read_sources(RANK_RANKING);
  EXPECT_EQ(s.infos[0].kinds[MATCH_SINGLE].sessions, 3);
  EXPECT_EQ(s.infos[1].kinds[MATCH_SINGLE].sessions, 7);
  EXPECT_EQ(s.infos[2].kinds[MATCH_SINGLE].sessions, 0);
  // Reading the sources leaves member_info unchanged.
  EXPECT_EQ(member_info.kinds[MATCH_SINGLE].sessions, 7);
}

}  // namespace
