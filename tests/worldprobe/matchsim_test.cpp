// Matches of computer anglers simulated by worldprobe on fresh copies of the game
// folder: the printed match against its golden, the record files it leaves, and the
// acceptance rules matchsim checks itself (a FAIL line and status 1 when one breaks).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "world/records.h"

namespace qt = quill_test;

namespace {

qt::RunResult matchsim(const qt::GameCopy& game, uint32_t seed, std::vector<std::string> args) {
  args.insert(args.begin(), "matchsim");
  return game.run({.program = "tests/worldprobe/worldprobe", .seed = seed, .extra_args = args, .timeout_s = 900});
}

struct Totals {
  long fish = 0, weight = 0;
};

// The entries of a record file, or none when it is missing; fails the test on a size
// that is not a count and whole entries.
std::vector<RecordBookEntry> entries_of(const qt::GameCopy& game, const std::string& rel) {
  std::vector<RecordBookEntry> out;
  auto bytes = game.read(rel);
  if (!bytes) return out;
  EXPECT_GE(bytes->size(), 2u) << rel;
  if (bytes->size() < 2) return out;
  const size_t count = (*bytes)[0] | (*bytes)[1] << 8;
  EXPECT_EQ(bytes->size(), 2 + count * kRecordEntryBytes) << rel;
  for (size_t i = 0; i < count && 2 + (i + 1) * kRecordEntryBytes <= bytes->size(); ++i) {
    RecordBookEntry e;
    records_entry_from_bytes(&(*bytes)[2 + i * kRecordEntryBytes], e);
    out.push_back(e);
  }
  return out;
}

// The results matchsim printed with --results, in ranking order.
struct Row {
  int place, peg;
  long weight, fish, biggest, total_fish, total_weight;
  double average;
};
std::vector<Row> result_rows(const std::string& out, int* mode) {
  std::vector<Row> rows;
  for (const std::string& line : qt::lines_of(out)) {
    Row r{};
    if (std::sscanf(line.c_str(), "results mode %d", mode) == 1) continue;
    if (std::sscanf(line.c_str(), "result place %d peg %d weight %ld fish %ld biggest %ld total %ld %ld average %lf",
                    &r.place, &r.peg, &r.weight, &r.fish, &r.biggest, &r.total_fish, &r.total_weight,
                    &r.average) == 8)
      rows.push_back(r);
  }
  return rows;
}

// Whether a stands before b under the judging mode: its keys in turn, greater first;
// equal in every key, the higher peg first.
bool ranked_before(int mode, const Row& a, const Row& b) {
  std::vector<std::pair<double, double>> keys;
  const auto weight = [&] {
    keys.insert(keys.end(), {{double(a.weight), double(b.weight)}, {double(a.fish), double(b.fish)},
                             {double(a.total_weight), double(b.total_weight)},
                             {double(a.total_fish), double(b.total_fish)}});
  };
  if (mode == 2)
    keys = {{double(a.fish), double(b.fish)}, {double(a.weight), double(b.weight)},
            {double(a.total_fish), double(b.total_fish)}, {double(a.total_weight), double(b.total_weight)}};
  if (mode == 4) keys.push_back({a.average, b.average});
  if (mode == 3 || mode == 4) keys.push_back({double(a.biggest), double(b.biggest)});
  if (mode != 2) weight();
  for (const auto& [x, y] : keys)
    if (x != y) return x > y;
  return a.peg > b.peg;
}

Totals sum(const std::vector<RecordBookEntry>& entries) {
  Totals t;
  for (const RecordBookEntry& e : entries) t.fish += e.number_caught, t.weight += e.weight_caught;
  return t;
}

TEST(MatchSim, HeronMereSingleMatchAsItsGoldenWithItsRecords) {
  qt::GameCopy game;
  qt::RunResult r = matchsim(game, 1, {"0", "1", "--peg", "1", "--minutes", "60", "--shot", "prepare.png"});
  ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  // The match as printed, without what the screen's bring-up writes before it.
  const size_t from = r.out.find("matchsim venue");
  ASSERT_NE(from, std::string::npos) << r.out;
  EXPECT_TRUE(qt::matches_text_golden(r.out.substr(from), "worldprobe", "matchsim_0_1.txt"));
  EXPECT_TRUE(qt::matches_golden(game.shot("prepare.png"), "worldprobe", "matchsim_prepare"));
  EXPECT_FALSE(game.exists("CATCHES.DAT"));  // written only with JINFO

  // Each competitor's peg file holds its catches; the all-time file the whole field's.
  std::map<int, Totals> printed;
  std::set<std::string> seen;
  Totals field;
  for (const std::string& line : qt::lines_of(r.out)) {
    int peg = 0, caught = 0, total = 0, weight = 0, x = 0, y = 0, flags = 0;
    char ref[16] = {};
    if (std::sscanf(line.c_str(), "peg %d casts %*d changes %*d reelins %*d match %*d fish %*d dr best %*d dr caught %d total %d dr",
                    &peg, &caught, &total) == 3) {
      printed[peg] = Totals{caught, total};
      field.fish += caught;
      field.weight += total;
    }
    const size_t at = line.find(" peg ");
    if (line.rfind("catch ", 0) == 0 && at != std::string::npos &&
        std::sscanf(line.c_str() + at, " peg %d %15s %d dr at %d,%d flags %d", &peg, ref, &weight, &x, &y, &flags) == 6) {
      // The first fish of each species is the all-time record (it counts in a single match).
      if (seen.insert(ref).second) EXPECT_EQ(flags, 1 + 16) << line;
      else EXPECT_NE(flags & 16, 0) << line;
    }
  }
  ASSERT_EQ(printed.size(), 7u) << r.out;
  EXPECT_GE(field.fish, 1);
  for (const auto& [peg, totals] : printed) {
    char name[32];
    std::snprintf(name, sizeof name, "records/heron%02d.rec", peg);
    const Totals booked = sum(entries_of(game, name));
    EXPECT_EQ(booked.fish, totals.fish) << name;
    EXPECT_EQ(booked.weight, totals.weight) << name;
  }
  const Totals all_time = sum(entries_of(game, "data/records.dat"));
  EXPECT_EQ(all_time.fish, field.fish);
  EXPECT_EQ(all_time.weight, field.weight);
  EXPECT_EQ(sum(entries_of(game, "records/heron.rec")).fish, field.fish);
}

TEST(MatchSim, CatchesLogWithJinfo) {
  qt::GameCopy game;
  qt::RunResult r = matchsim(game, 2, {"2", "1", "--minutes", "1", "--jinfo"});
  ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  int landed = 0;
  for (const std::string& line : qt::lines_of(r.out)) landed += line.rfind("catch ", 0) == 0;
  int weighed = 0, missed = 0;
  for (const std::string& line : qt::lines_of(game.read_text("CATCHES.DAT"))) {
    if (line == "Missed on baitsize") ++missed;
    else if (line.find(" Level = ") != std::string::npos && line.find(" Size = ") != std::string::npos) ++weighed;
    else ADD_FAILURE() << "unexpected line: " << line;
  }
  EXPECT_GT(landed, 0);
  EXPECT_EQ(weighed, landed + missed);
}

// Kind 1, three hours, every venue and three seeds: matchsim checks that every
// competitor has a bait and casts in the first minute, the field's catch rate and
// spread, the species caught, the weights, and no missing weather entry.
struct VenueSeed {
  int venue, seed;
};
void PrintTo(const VenueSeed& v, std::ostream* os) { *os << "venue " << v.venue << ", seed " << v.seed; }
class SingleMatchAcceptance : public ::testing::TestWithParam<VenueSeed> {};

TEST_P(SingleMatchAcceptance, HoldsItsRules) {
  qt::GameCopy game;
  const VenueSeed& run = GetParam();
  qt::RunResult r = matchsim(game, uint32_t(run.seed), {std::to_string(run.venue), "1", "--minutes", "180"});
  EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Venues, SingleMatchAcceptance,
                         ::testing::Values(VenueSeed{0, 1}, VenueSeed{0, 2}, VenueSeed{0, 3}, VenueSeed{1, 1}, VenueSeed{1, 2}, VenueSeed{1, 3}, VenueSeed{2, 1},
                                           VenueSeed{2, 2}, VenueSeed{2, 3}),
                         [](const auto& info) {
                           return "venue" + std::to_string(info.param.venue) + "_seed" + std::to_string(info.param.seed);
                         });

// Each tournament with three seeds: levels within the cap, allowed methods, the
// target fish, only it counting, and at least one counting fish in the field; its
// results ranked by its TYPE (the six cover TYPE 1 to 4) and kept under its kind,
// venue and number.
struct Tournament {
  int venue, number;
};
void PrintTo(const Tournament& t, std::ostream* os) { *os << "venue " << t.venue << ", tournament " << t.number; }
class TournamentAcceptance : public ::testing::TestWithParam<Tournament> {};

TEST_P(TournamentAcceptance, KeepsItsRules) {
  const Tournament& t = GetParam();
  for (int seed = 1; seed <= 3; ++seed) {
    qt::GameCopy game;
    qt::RunResult r = matchsim(game, uint32_t(seed),
                               {std::to_string(t.venue), "3", "--tourn", std::to_string(t.number), "--results"});
    EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.describe() << "\n" << r.out;
    int type = 0, mode = 0;
    const size_t rules = r.out.find("\nrules ");
    ASSERT_NE(rules, std::string::npos);
    std::sscanf(r.out.c_str() + rules, "\nrules level %*d type %d", &type);
    const std::vector<Row> rows = result_rows(r.out, &mode);
    EXPECT_EQ(mode, type >= 1 && type <= 4 ? type : 1);
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].place, rows[i].total_fish == 0 ? 9999 : int(i)) << "seed " << seed << ", row " << i;
      if (i > 0) {
        EXPECT_TRUE(ranked_before(mode, rows[i - 1], rows[i])) << "seed " << seed << ", row " << i;
      }
    }
    const auto file = game.read("data/results.his");
    ASSERT_TRUE(file && file->size() == 28 + rows.size() * 63);
    EXPECT_EQ((*file)[5] | (*file)[6] << 8, 3);
    EXPECT_EQ((*file)[7] | (*file)[8] << 8, t.venue);
    EXPECT_EQ((*file)[9] | (*file)[10] << 8, t.number);
  }
}

INSTANTIATE_TEST_SUITE_P(Tournaments, TournamentAcceptance,
                         ::testing::Values(Tournament{0, 1}, Tournament{0, 2}, Tournament{1, 1}, Tournament{1, 2},
                                           Tournament{2, 1}, Tournament{2, 2}),
                         [](const auto& info) {
                           return "venue" + std::to_string(info.param.venue) + "_tournament" +
                                  std::to_string(info.param.number);
                         });

TEST(MatchSim, SpecimenMatchIsFishedForItsSpecies) {
  qt::GameCopy game;
  qt::RunResult r = matchsim(game, 1, {"0", "2", "--specimen", "CARP", "--results"});
  EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  const auto file = game.read("data/results.his");
  ASSERT_TRUE(file && file->size() >= 28);
  EXPECT_EQ(std::string(file->begin() + 17, file->begin() + 26), std::string("CARP\0\0\0\0\0", 9));
  int competitors = 0;
  for (const std::string& line : qt::lines_of(r.out))
    if (line.rfind("competitor ", 0) == 0) {
      ++competitors;
      EXPECT_NE(line.find(" target CARP "), std::string::npos) << line;
    }
  EXPECT_EQ(competitors, 7);
  EXPECT_EQ(matchsim(game, 1, {"0", "2"}).status, 2);  // a specimen match needs its species
}

// A venue's and its pegs' record files live in records/: keys naming the game's own
// files (or leaving records/ by "..") are refused, said once each, and after a
// 30-minute match every file they name is as it was.
TEST(MatchSim, RecordsKeysOutsideTheRecordsFolderAreNeitherReadNorWritten) {
  qt::GameCopy game;
  game.write("gsn/x.gsn", "ADD 0 0\nEND\n");
  game.write("data/general.set", std::string(85, '\x07'));
  const std::vector<std::string> names = {"fish/bream.gsf", "cursors/mscur1.ovc", "venues/HERON/pegs.ini", "gsn/x.gsn",
                                          "records/../data/general.set", "ENVIRON.INF", "fish/bream.gsf"};
  game.set_ini("venue(0)", "Records", "ENVIRON.INF", "inf/venues.ini");
  for (size_t i = 0; i + 1 < names.size(); ++i)
    game.set_ini("peg(" + std::to_string(i + 2) + ")", "Records", names[i], "venues/HERON/pegs.ini");
  std::map<std::string, std::optional<std::vector<uint8_t>>> before;
  for (const std::string& n : names) {
    const std::string file = n == "records/../data/general.set" ? "data/general.set" : n;
    before[file] = game.read(file);
    ASSERT_TRUE(before[file]) << file;
  }
  const qt::RunResult r = matchsim(game, 1, {"0", "1", "--peg", "1", "--minutes", "30"});
  ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  for (const auto& [file, bytes] : before) EXPECT_TRUE(game.read(file) == bytes) << file << " changed";
  for (const std::string& n : names) {
    const std::string said = n + ": a venue's or peg's record file must lie in records/: it is not used";
    const size_t at = r.err.find(said);
    EXPECT_NE(at, std::string::npos) << said << "\n" << r.err;
    EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said once: " << said;
  }
  EXPECT_TRUE(game.exists("data/records.dat")) << "the all-time file is saved as ever";
}

// Tournament rules that forbid every method: the anglers fish as the game lets them
// (the float, its fallback), and the match runs; a tournament's length is held to the
// range a match may last.
TEST(MatchSim, ATournamentForbiddingEveryMethodIsFishedAsTheGameFishesIt) {
  struct Case {
    const char* dur;
    const char* minutes;
  } cases[] = {{"5", "minutes 10"}, {"32767", "minutes 180"}, {"-40", "minutes 10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dur);
    qt::GameCopy game;
    for (const char* key : {"FLOAT", "LEDGER", "FLY", "SPIN"}) game.set_ini("tourn(1)", key, "0", "venues/HERON/tourn.ini");
    game.set_ini("tourn(1)", "Dur", c.dur, "venues/HERON/tourn.ini");
    const qt::RunResult r = matchsim(game, 1, {"0", "3", "--tourn", "1"});
    EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
    EXPECT_NE(r.out.find(c.minutes), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("float 0 ledger 0 spin 0 fly 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
  }
}

}  // namespace
