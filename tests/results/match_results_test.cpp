// A match's results as the world model keeps them: built from the pegs, ranked by the
// judging modes, the member's place credited, written to data/results.his and read
// back; damaged results files read as far as they hold; lengths as feet and inches.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/member_info.h"
#include "lib/report.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"
#include "world/angler.h"
#include "world/match_results.h"
#include "world/pegmap.h"
#include "world/species.h"
#include "world/weight_text.h"

namespace qt = quill_test;

namespace {

// A figure set in the order of MatchResult: counted weight, counted fish, biggest,
// all fish, all weight.
struct Figures {
  int peg;
  int32_t weight, fish, biggest, total_fish, total_weight;
};

MatchResult result_of(const Figures& f) {
  MatchResult r;
  r.peg = int16_t(f.peg);
  r.match_weight = f.weight;
  r.match_fish = f.fish;
  r.biggest_fish = f.biggest;
  r.total_fish = f.total_fish;
  r.total_weight = f.total_weight;
  r.average_weight = results_average(f.weight, f.fish);
  return r;
}

std::vector<int> pegs_in_order() {
  std::vector<int> pegs;
  for (const MatchResult& r : results_list) pegs.push_back(r.peg);
  return pegs;
}

// A field of competitors owned by the test.
struct Field {
  std::vector<std::unique_ptr<PegAnglerState>> owned;
  PegAnglerState* head = nullptr;
  PegAnglerState& add(int peg, const char* name, size_t name_size = 0) {
    owned.push_back(std::make_unique<PegAnglerState>());
    PegAnglerState& a = *owned.back();
    a.peg = int16_t(peg);
    std::memcpy(a.name, name, name_size ? name_size : std::strlen(name));
    a.next = head;
    head = &a;
    return a;
  }
};

class MatchResults : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    report_quiet(true);
    folder_.write("inf/venues.ini",
                  "[venue(0)]\r\nName=Test Water\r\nPegs=11\r\npegdir=pegs.ini\r\ntourn=tourn.ini\r\n"
                  "[venue(1)]\r\nName=Small Water\r\nPegs=4\r\n");
    folder_.write("tourn.ini",
                  "[Header]\r\ntournements=5\r\n[tourn(1)]\r\nTYPE=0\r\n[tourn(2)]\r\nTYPE=5\r\n[tourn(3)]\r\nTYPE=abc\r\n"
                  "[tourn(4)]\r\nTYPE=2\r\n[tourn(5)]\r\nName=No type\r\n");
    game_settings = GameSettings{};
    member_info_clear();
  }
  void TearDown() override {
    results_free_list();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    game_settings = GameSettings{};
    member_info_clear();
    report_quiet(false);
  }
  qt::ScratchFolder folder_;
};

TEST_F(MatchResults, EachModeRanksByItsKeysInTurn) {
  struct Case {
    const char* what;
    int mode;
    std::vector<Figures> built;  // in the list's order: the higher peg first
    std::vector<int> ranked;     // pegs after ranking
  } cases[] = {
      {"mode 1: weight first", 1, {{3, 100, 2, 60, 2, 100}, {2, 200, 1, 200, 1, 200}}, {2, 3}},
      {"mode 1: equal weight, more fish first", 1, {{3, 100, 2, 60, 2, 100}, {2, 100, 3, 40, 3, 100}}, {2, 3}},
      {"mode 1: then all weight, then all fish", 1,
       {{4, 100, 2, 60, 2, 100}, {3, 100, 2, 60, 2, 150}, {2, 100, 2, 60, 3, 150}}, {2, 3, 4}},
      {"mode 1: equal in every key, the higher peg first", 1, {{3, 50, 1, 50, 1, 50}, {2, 50, 1, 50, 1, 50}}, {3, 2}},
      {"mode 2: fish first", 2, {{3, 1000, 4, 900, 4, 1000}, {2, 10, 5, 4, 5, 10}}, {2, 3}},
      {"mode 2: equal fish, then weight", 2, {{3, 10, 5, 4, 5, 10}, {2, 11, 5, 4, 5, 11}}, {2, 3}},
      {"mode 3: the biggest fish first", 3, {{3, 500, 5, 100, 5, 500}, {2, 150, 1, 150, 1, 150}}, {2, 3}},
      {"mode 3: equal biggest, then weight", 3, {{3, 150, 1, 150, 1, 150}, {2, 500, 5, 150, 5, 500}}, {2, 3}},
      {"mode 4: the average first", 4, {{3, 300, 3, 120, 3, 300}, {2, 250, 2, 130, 2, 250}}, {2, 3}},
      {"mode 4: equal average, then the biggest", 4, {{3, 200, 2, 110, 2, 200}, {2, 100, 1, 100, 1, 100}}, {3, 2}},
      {"mode 4: no fish ranks last", 4, {{3, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1}}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    results_free_list();
    for (const Figures& f : c.built) results_list.push_back(result_of(f));
    results_sort(c.mode);
    EXPECT_EQ(pegs_in_order(), c.ranked);
  }
}

TEST_F(MatchResults, PlacesCountOnPastAnglersWithoutFish) {
  for (const Figures& f : std::vector<Figures>{{3, 0, 0, 0, 0, 0}, {2, 300, 1, 300, 1, 300}, {1, 0, 0, 0, 0, 0}})
    results_list.push_back(result_of(f));
  results_sort(JUDGE_WEIGHT);
  ASSERT_EQ(pegs_in_order(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(results_list[0].place, 0);
  EXPECT_EQ(results_list[1].place, kNoPlace);
  EXPECT_EQ(results_list[2].place, kNoPlace);
  // Fish that do not count still place an angler: his place is his position.
  results_free_list();
  for (const Figures& f : std::vector<Figures>{{2, 300, 1, 300, 1, 300}, {1, 0, 0, 0, 2, 90}})
    results_list.push_back(result_of(f));
  results_sort(JUDGE_WEIGHT);
  EXPECT_EQ(results_list[1].place, 1);
}

TEST_F(MatchResults, TheFourthColumnAndTheJudgingMode) {
  const MatchResult r = result_of({1, 1000, 3, 400, 4, 1100});
  EXPECT_EQ(results_fourth_value(JUDGE_WEIGHT, r), 1000);
  EXPECT_EQ(results_fourth_value(JUDGE_FISH, r), 1000);
  EXPECT_EQ(results_fourth_value(JUDGE_BIGGEST, r), 400);
  EXPECT_EQ(results_fourth_value(JUDGE_AVERAGE, r), 333);
  EXPECT_EQ(results_fourth_value(JUDGE_AVERAGE, result_of({1, 0, 0, 0, 0, 0})), 0);
  EXPECT_EQ(results_fourth_value(JUDGE_AVERAGE, result_of({1, INT_MIN, -1, 0, 0, 0})), 0);
  EXPECT_EQ(results_fourth_value(JUDGE_AVERAGE, result_of({1, INT_MIN, 1, 0, 0, 0})), INT_MIN);
  EXPECT_FLOAT_EQ(r.average_weight, float(1000.0 / 3));
  EXPECT_STREQ(results_fourth_title(JUDGE_BIGGEST), "Biggest fish");
  EXPECT_STREQ(results_fourth_title(JUDGE_AVERAGE), "Average");
  EXPECT_STREQ(results_fourth_title(JUDGE_FISH), "Weight");

  // A tournament's TYPE 0, 5, "abc" and a missing one rank by weight; 2 by fish; only a
  // tournament goes by its TYPE.
  const int expected[] = {JUDGE_WEIGHT, JUDGE_WEIGHT, JUDGE_WEIGHT, JUDGE_FISH, JUDGE_WEIGHT};
  for (int t = 1; t <= 5; ++t)
    EXPECT_EQ(results_judging_mode(MATCH_TOURNAMENT, results_tournament_type(0, t)), expected[t - 1]) << t;
  EXPECT_EQ(results_judging_mode(MATCH_SINGLE, JUDGE_AVERAGE), JUDGE_WEIGHT);
  EXPECT_EQ(results_judging_mode(MATCH_TOURNAMENT, JUDGE_AVERAGE), JUDGE_AVERAGE);
}

TEST_F(MatchResults, TheBuildRunsFromTheHighestPegWithTheirFigures) {
  Field field;
  PegAnglerState& a = field.add(1, "Abel Thorne");
  a.match_weight = 120, a.match_fish = 2, a.best_fish = 70, a.fish_count = 3, a.total_weight = 150;
  field.add(3, "Bryony Haskett");
  PlayerFigures player{4, 90, 1, 90, 2, 110};
  results_build_list(5, player, field.head);
  ASSERT_EQ(pegs_in_order(), (std::vector<int>{0, 4, 3, 0, 1})) << "peg 5 and peg 2 without anyone";
  const MatchResult& p = results_list[1];
  EXPECT_EQ(p.match_weight, 90);
  EXPECT_EQ(p.total_fish, 2);
  EXPECT_EQ(p.total_weight, 110);
  const MatchResult& c = results_list[4];
  EXPECT_EQ(c.match_weight, 120);
  EXPECT_EQ(c.biggest_fish, 70);
  EXPECT_EQ(c.total_fish, 3);
  EXPECT_FLOAT_EQ(c.average_weight, 60.0f);
  EXPECT_EQ(results_node_by_index(3), &results_list[2]);
  EXPECT_EQ(results_node_at(5), nullptr);
}

// The credit goes to member_info's wins, seconds and thirds of the match kind: bytes
// 80k + 12, 16 and 20 of the member's file.
TEST_F(MatchResults, OnlyAPlaceOfTheFirstThreeIsCreditedAndNotAfterQuitting) {
  struct Case {
    int place_of_player;  // the player's position, or -1 for no fish
    bool quit_early;
    int credited;
  } cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {3, false, -1}, {-1, false, -1}, {0, true, -1}};
  for (const Case& c : cases) {
    for (int kind = MATCH_SINGLE; kind <= MATCH_TOURNAMENT; ++kind) {
      SCOPED_TRACE("player at " + std::to_string(c.place_of_player) + (c.quit_early ? ", quit early" : "") +
                   ", kind " + std::to_string(kind));
      member_info_clear();
      results_free_list();
      // Pegs 10 down to 6, ranked in that order; without fish, peg 8 ranks last.
      for (int i = 0; i < 5; ++i) results_list.push_back(result_of({10 - i, 1000 - 100 * i, 1, 10, 1, 1000 - 100 * i}));
      if (c.place_of_player < 0) results_list[2] = result_of({8, 0, 0, 0, 0, 0});
      results_sort(JUDGE_WEIGHT);
      const int player_peg = c.place_of_player < 0 ? 8 : 10 - c.place_of_player;
      EXPECT_EQ(results_credit_place(kind, player_peg, c.quit_early), c.credited);
      const auto bytes = member_info_bytes(member_info);
      for (size_t i = 0; i < bytes.size(); ++i) {
        const bool counter = c.credited >= 0 && i == size_t(80 * kind + 12 + 4 * c.credited);
        EXPECT_EQ(bytes[i], counter ? 1 : 0) << "byte " << i;
      }
    }
  }
}

// 11 pegs, one of them unused; a competitor's name of 40 bytes without a terminator;
// the player's average of 1000 / 3.
TEST_F(MatchResults, TheFileIsWrittenFieldByField) {
  folder_.write("data/.keep", "");
  auto barbel = std::make_unique<SpeciesRecord>();
  std::memcpy(barbel->REF, "BARBEL", 6);
  species_catalogue = barbel.release();
  GameSettings& g = game_settings;
  g.match_kind = MATCH_SINGLE;
  g.match_venue[MATCH_SINGLE] = 0;
  g.match_month[MATCH_SINGLE] = 6;
  g.match_start_hour[MATCH_SINGLE] = 7;
  g.match_duration[MATCH_SINGLE] = 90;
  Field field;
  for (int peg = 1; peg <= 11; ++peg) {
    if (peg == 4 || peg == 9) continue;  // the player's, and nobody's
    PegAnglerState& a = peg == 6 ? field.add(peg, std::string(40, 'N').c_str(), 40)
                                 : field.add(peg, ("Angler " + std::to_string(peg)).c_str());
    a.match_weight = 100 * peg, a.match_fish = peg % 3, a.best_fish = 30 * peg, a.fish_count = int16_t(peg % 3 + 1);
    a.total_weight = 100 * peg + 5;
  }
  results_build_list(11, PlayerFigures{4, 1000, 3, 500, 3, 1000}, field.head);
  results_sort(JUDGE_WEIGHT);
  ASSERT_EQ(results_save_history("Guest member", 4, field.head), 1);
  const std::vector<uint8_t> file = folder_.read(RESULTS_HISTORY_FILE);
  ASSERT_EQ(file.size(), kResultsHeaderSize + 11 * kResultsEntrySize);
  EXPECT_TRUE(qt::matches_text_golden(std::string(file.begin(), file.end()), "results", "eleven_pegs.his"));

  const std::optional<ResultsHistory> back = results_read_history();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->entries.size(), 11u);
  EXPECT_EQ(back->header.species_ref, "BARBEL");
  for (size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&back->entries[i].result, &results_list[i], sizeof(MatchResult)), 0);
    const int peg = results_list[i].peg;
    EXPECT_EQ(back->entries[i].player_flag, peg == 4 ? 1 : 0);
    EXPECT_EQ(back->entries[i].name, peg == 4   ? "Guest member"
                                     : peg == 6 ? std::string(29, 'N')
                                     : peg == 0 ? ""
                                                : "Angler " + std::to_string(peg));
  }
}

// A results file that cannot be written (a folder stands where its temporary file
// goes, which stops the write whoever runs the test): 0, and the old file stays.
TEST_F(MatchResults, AFileThatCannotBeWrittenKeepsTheOldOne) {
  folder_.write(RESULTS_HISTORY_FILE, "old");
  folder_.write(std::string(RESULTS_HISTORY_FILE) + ".tmp~/blocked", "");
  results_build_list(2, PlayerFigures{1, 0, 0, 0, 0, 0}, nullptr);
  EXPECT_EQ(results_save_history("Guest member", 1, nullptr), 0);
  const std::vector<uint8_t> kept = folder_.read(RESULTS_HISTORY_FILE);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

// Damaged files show what they hold: the rows are the fewest of the stored count (when
// not negative), the whole entries present and the venue's pegs now.
TEST_F(MatchResults, ADamagedFileReadsAsFarAsItHolds) {
  auto entry = [](const char* name, size_t name_bytes, int peg) {
    ResultsHistoryEntry e;
    e.name.assign(name, name_bytes);
    e.result.peg = int16_t(peg);
    e.result.match_weight = 100 * peg;
    return e;
  };
  ResultsHistoryHeader h;
  h.match_kind = MATCH_SINGLE;
  h.species_ref = "CARP";
  std::vector<ResultsHistoryEntry> eight;
  for (int p = 8; p >= 1; --p) eight.push_back(entry("Angler", 6, p));
  const std::vector<uint8_t> good = results_history_bytes(h, eight);
  auto with_count = [&](int16_t count, size_t entries) {
    std::vector<uint8_t> b(good.begin(), good.begin() + long(kResultsHeaderSize + entries * kResultsEntrySize));
    b[26] = uint8_t(count), b[27] = uint8_t(uint16_t(count) >> 8);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int pegs_now;
    int rows;  // -1: no file
  } cases[] = {
      {"empty", {}, 11, -1},
      {"27 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 27), 11, -1},
      {"a header alone", std::vector<uint8_t>(good.begin(), good.begin() + 28), 11, 0},
      {"count -1", with_count(-1, 8), 11, 8},
      {"count 5000 with 2 entries", with_count(5000, 2), 11, 2},
      {"half an entry more", [&] { auto b = with_count(3, 2); b.resize(b.size() + 30); return b; }(), 11, 2},
      {"8 stored, 4 pegs now", good, 4, 4},
      {"a venue without pegs", good, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto history = results_parse_history(c.bytes, c.pegs_now);
    if (c.rows < 0) {
      EXPECT_FALSE(history);
      continue;
    }
    ASSERT_TRUE(history);
    EXPECT_EQ(int(history->entries.size()), c.rows);
  }

  // Texts without their zero stop at their field; figures come back as stored, a NaN
  // average and the lowest weight too; a kind or venue out of range is kept as read.
  std::vector<uint8_t> odd = good;
  std::memset(&odd[17], 'R', 9);                    // the REF without a zero
  std::memset(&odd[28], 'Z', kResultsNameSize);     // the first name without a zero
  odd[5] = 9, odd[7] = uint8_t(-3), odd[8] = 0xFF;  // kind 9, venue -3
  const float nan = std::nanf("");
  std::memcpy(&odd[28 + 31 + 24], &nan, 4);
  const int32_t lowest = INT_MIN;
  std::memcpy(&odd[28 + 31 + 4], &lowest, 4);
  const auto history = results_parse_history(odd, 8);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->header.species_ref, std::string(9, 'R'));
  EXPECT_EQ(history->header.match_kind, 9);
  EXPECT_EQ(history->header.venue, -3);
  EXPECT_EQ(history->entries[0].name, std::string(30, 'Z'));
  EXPECT_TRUE(std::isnan(history->entries[0].result.average_weight));
  EXPECT_EQ(history->entries[0].result.match_weight, INT_MIN);
  EXPECT_EQ(history->entries[1].name, "Angler");
}

// The file on disk is read with the rows its venue's Pegs allows now; a missing file or
// a venue that is gone shows nothing or no rows.
TEST_F(MatchResults, LastResultsReadTheVenuesPegsNow) {
  EXPECT_FALSE(results_read_history()) << "no file";
  ResultsHistoryHeader h;
  h.venue = 1;  // 4 pegs
  std::vector<ResultsHistoryEntry> eight(8);
  folder_.write(RESULTS_HISTORY_FILE, results_history_bytes(h, eight));
  const auto history = results_read_history();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->entries.size(), 4u);
  h.venue = -3;
  folder_.write(RESULTS_HISTORY_FILE, results_history_bytes(h, eight));
  EXPECT_EQ(results_read_history()->entries.size(), 0u);
}

TEST(ResultsTexts, FeetAndInches) {
  const std::pair<int, const char*> lengths[] = {{0, "0' 0''"}, {11, "0' 11''"}, {12, "1' 0''"}, {30, "2' 6''"},
                                                 {-5, "0' 0''"}};
  for (const auto& [inches, text] : lengths) EXPECT_STREQ(results_inches_text(inches), text) << inches;
  EXPECT_STREQ(pegmap_depth_text(0), "Land");
  EXPECT_STREQ(pegmap_depth_text(30), "2' 6''");
}

}  // namespace
