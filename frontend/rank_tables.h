// The association's tables on the member information window's last tab: one row per
// member slot with the table's figures, built from every member's statistics file (the
// logged-in member's from memory) and sorted best first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/game_settings.h"
#include "lib/member_info.h"

enum RankTable {
  RANK_RANKING = 1,
  RANK_BIGGEST_FISH = 2,
  RANK_WEIGHT_PER_MINUTE = 3,
  RANK_FISH_PER_MINUTE = 4,
  RANK_AVERAGE_WEIGHT = 5,
  RANK_SINGLE = 6,
  RANK_SPECIMEN = 7,
  RANK_TOURNAMENT = 8,
  RANK_ALL_MATCHES = 9,
};
constexpr int kRankTables = 9;

// The heaviest entry of a member's record book (first of equal weights).
struct RankFish {
  bool any = false;
  int32_t weight = 0;
  std::string ref;  // the species reference as booked
};

struct RankRow {
  int slot = 0;
  bool used = false, current = false;
  std::string name;
  // The columns after the name, as the table draws them:
  //   ranking and match tables: matches, 1st, 2nd, 3rd, other; value the score's per
  //   cent or the average;
  //   per minute and average tables: the sum, the divisor; value the average;
  //   biggest fish: value the weight.
  int64_t figures[5] = {};
  double value = 0;  // the key: the value drawn
  RankFish fish;     // biggest fish only
};

// What a table is built from: the 24 members' statistics and their biggest fish.
struct RankSources {
  std::array<MemberInfo, kMemberSlots> infos{};
  std::array<RankFish, kMemberSlots> fish{};
};

// The rows of table 1..9 from the sources and the member table, sorted: used rows first,
// each by its value, greatest first; equal values keep slot order.
std::vector<RankRow> rank_rows(int table, const RankSources& sources);
// The sources as the window reads them, for used slots only: for table 2 the record
// books, for the others every slot's statistics file into a record of its own (the
// logged-in member's statistics from member_info).
RankSources rank_read_sources(int table);
// The heaviest entry of the slot's record book.
RankFish rank_biggest_fish(int slot);

// Quotients with a divisor of 0 or less (damaged counts) are 0.
double rank_ratio(int64_t a, int64_t b);
int64_t rank_whole_ratio(int64_t a, int64_t b);
// The ranking's score over the match kinds fished: (20 wins + 10 seconds + 5 thirds) /
// sessions, weighted 1, 1.5 and 2 for single, specimen and tournament matches.
double rank_score(const MemberInfo& info);
