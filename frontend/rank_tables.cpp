/*
 * Builds the association tables' rows. rank_read_sources reads, for each used member slot, either
 * the record book's heaviest fish or the statistics, with the logged-in member's statistics taken
 * from memory. rank_rows then fills one row per slot through fill_row, turns the ranking's
 * weighted scores into per cents of the used rows' total, and sorts used rows by value, greatest
 * first. The quotient helpers give 0 for a divisor of 0 or less, so members who have not fished
 * sort as 0.
 */
#include "frontend/rank_tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontend/record_book.h"
#include "lib/member_table.h"
#include "world/records.h"

namespace {

// other() counts the matches without a first, second or third place; for example, 10 matches with
// 2 wins and 1 second give 7.
struct Places {
  int64_t matches = 0, first = 0, second = 0, third = 0;
  int64_t other() const { return matches - first - second - third; }
};

// One match kind (1 to 3), or all three (4).
Places places_of(const MemberInfo& info, int kind) {
  Places p;
  for (int k = MATCH_SINGLE; k <= MATCH_TOURNAMENT; ++k) {
    if (kind != 4 && k != kind) continue;
    const MemberKindStats& s = info.kinds[k];
    p.matches += s.sessions;
    p.first += s.wins;
    p.second += s.second_places;
    p.third += s.third_places;
  }
  return p;
}

struct Totals {
  int64_t fish = 0, weight = 0, minutes = 0;
};

// Sums every entry of info.kinds.
Totals totals_of(const MemberInfo& info) {
  Totals t;
  for (const MemberKindStats& s : info.kinds) {
    t.fish += s.fish_caught;
    t.weight += s.total_weight;
    t.minutes += s.minutes;
  }
  return t;
}

void set_places(RankRow& row, const Places& p) {
  row.figures[0] = p.matches;
  row.figures[1] = p.first;
  row.figures[2] = p.second;
  row.figures[3] = p.third;
  row.figures[4] = p.other();
}

void fill_row(RankRow& row, int table, const MemberInfo& info, const RankFish& fish) {
  const Totals t = totals_of(info);
  switch (table) {
    case RANK_RANKING:
      set_places(row, places_of(info, 4));
      row.value = rank_score(info);  // made a per cent once every score is known
      break;
    case RANK_BIGGEST_FISH:
      row.fish = fish;
      row.value = fish.any ? fish.weight : 0;
      break;
    case RANK_WEIGHT_PER_MINUTE:
      row.figures[0] = t.weight;
      row.figures[1] = t.minutes;
      // Integer division; for example, a weight of 1000 over 30 minutes gives 33.
      row.value = double(rank_whole_ratio(t.weight, t.minutes));
      break;
    case RANK_FISH_PER_MINUTE:
      row.figures[0] = t.fish;
      row.figures[1] = t.minutes;
      row.value = rank_ratio(t.fish, t.minutes);
      break;
    case RANK_AVERAGE_WEIGHT:
      row.figures[0] = t.weight;
      row.figures[1] = t.fish;
      row.value = double(rank_whole_ratio(t.weight, t.fish));
      break;
    default: {
      // Tables 6 to 9 select kinds 1 to 4, and 4 sums all three kinds. Unplaced matches score 1
      // here: 2 wins, 1 second and 1 other in 4 matches give (40 + 10 + 1) / 4 = 12.75.
      const Places p = places_of(info, table - RANK_SINGLE + 1);
      set_places(row, p);
      row.value = rank_ratio(20 * p.first + 10 * p.second + 5 * p.third + p.other(), p.matches);
      break;
    }
  }
}

}  // namespace

double rank_ratio(int64_t a, int64_t b) { return b <= 0 ? 0.0 : double(a) / double(b); }

int64_t rank_whole_ratio(int64_t a, int64_t b) { return b <= 0 ? 0 : a / b; }

// Kinds with no sessions add nothing, and kWeights[0] is never used. For example, 1 win and 1
// second in 4 single matches give 30 / 4 × 1.0 = 7.5.
double rank_score(const MemberInfo& info) {
  static constexpr double kWeights[kMatchKinds] = {0, 1.0, 1.5, 2.0};
  double score = 0;
  for (int k = MATCH_SINGLE; k <= MATCH_TOURNAMENT; ++k) {
    const MemberKindStats& s = info.kinds[k];
    if (s.sessions <= 0) continue;
    const int64_t points = 20 * int64_t(s.wins) + 10 * int64_t(s.second_places) + 5 * int64_t(s.third_places);
    score += kWeights[k] * rank_ratio(points, s.sessions);
  }
  return score;
}

std::vector<RankRow> rank_rows(int table, const RankSources& sources) {
  // One row per slot, unused ones included; their sources hold default values.
  std::vector<RankRow> rows(kMemberSlots);
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    RankRow& row = rows[size_t(slot)];
    const MemberRecord& m = member_table[size_t(slot)];
    row.slot = slot;
    row.used = m.in_use != 0;
    row.current = slot == current_member;
    row.name.assign(m.name, strnlen(m.name, sizeof m.name));
    fill_row(row, table, sources.infos[size_t(slot)], sources.fish[size_t(slot)]);
  }
  // Each score becomes its share of the used rows' total; for example, scores 30 and 10 give 75
  // and 25. A zero total gives every row 0.
  if (table == RANK_RANKING) {
    double total = 0;
    for (const RankRow& row : rows)
      if (row.used) total += row.value;
    for (RankRow& row : rows) row.value = total > 0 ? row.value / total * 100.0 : 0.0;
  }
  // Used rows come before unused ones and greater values come first among used rows; the stable
  // sort keeps slot order among equal values and among unused rows.
  std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
    if (a.used != b.used) return a.used;
    return a.used && a.value > b.value;
  });
  return rows;
}

// Only a strictly heavier entry replaces the fish kept, so the first of equal weights stays; an
// empty list leaves any false. The list is freed before returning.
RankFish rank_biggest_fish(int slot) {
  RankFish fish;
  RecordBookEntry* head = records_load_file(record_book_member_file(slot).c_str());
  for (const RecordBookEntry* e = head; e; e = e->next) {
    if (fish.any && e->record_weight <= fish.weight) continue;
    fish.any = true;
    fish.weight = e->record_weight;
    fish.ref.assign(e->species_ref, strnlen(e->species_ref, sizeof e->species_ref));
  }
  records_free_list(head);
  return fish;
}

RankSources rank_read_sources(int table) {
  RankSources s;
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    if (member_table[size_t(slot)].in_use == 0) continue;  // unused slots' files are never read
    // The biggest fish needs the record books alone; the other tables the statistics.
    if (table == RANK_BIGGEST_FISH) s.fish[size_t(slot)] = rank_biggest_fish(slot);
    else s.infos[size_t(slot)] = slot == current_member ? member_info : member_info_read(slot);
  }
  return s;
}
