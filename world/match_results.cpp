/*
 * Builds, ranks and stores a match's results. results_build_list fills the shared results_list
 * with one node per peg, taken from the player's figures and the competitors in the field.
 * results_sort orders the list by the judging mode's keys and numbers the places, and
 * results_credit_place reads the player's place from it. results_save_history pairs each ranked
 * node with its angler's name and writes a 28-byte header plus 63-byte entries through the layout
 * templates. results_parse_history reads them back in the same field order. The list must be built
 * and sorted before crediting or saving, since both read pegs and places from it.
 */
#include "world/match_results.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/files.h"
#include "lib/block_layout.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/member_info.h"
#include "lib/platform.h"
#include "lib/report.h"
#include "world/angler.h"
#include "world/species.h"
#include "world/venue.h"

std::vector<MatchResult> results_list;

// A result's 32 bytes in file order (beside MatchResult, where lookup finds it).
template <class Io>
constexpr void layout(Io& io, MatchResult& r) {
  io.u32(r.next);
  io.i32(r.match_weight);
  io.i32(r.match_fish);
  io.i32(r.biggest_fish);
  io.i32(r.total_fish);
  io.i32(r.total_weight);
  io.f32(r.average_weight);
  io.i16(r.peg);
  io.i16(r.place);
}

namespace {

// The file's fixed fields as stored, for the one layout that reads and writes them.
struct HeaderBlock {
  // In the layout's order these take 1+1+2+1+2, five 2-byte fields, 9 for the REF and 2 for the
  // count: the 28 bytes the assertion below checks.
  uint8_t day = 0, month = 0;
  uint16_t year = 0;
  uint8_t weekday = 0;
  uint16_t match_kind = 0;
  int16_t venue = 0, tournament = 0, match_month = 0, start_hour = 0, duration = 0;
  char species_ref[kResultsRefSize] = {};
  int16_t entries = 0;
};

// One stored entry: the 30-byte name field, the player's flag byte, then the 32-byte result, 30 +
// 1 + 32 = 63 bytes.
struct EntryBlock {
  char name[kResultsNameSize] = {};
  uint8_t player_flag = 0;
  MatchResult result;
};

template <class Io>
constexpr void layout(Io& io, HeaderBlock& h) {
  io.u8(h.day);
  io.u8(h.month);
  io.u16(h.year);
  io.u8(h.weekday);
  io.u16(h.match_kind);
  io.i16(h.venue);
  io.i16(h.tournament);
  io.i16(h.match_month);
  io.i16(h.start_hour);
  io.i16(h.duration);
  io.bytes(h.species_ref, sizeof h.species_ref);
  io.i16(h.entries);
}

template <class Io>
constexpr void layout(Io& io, EntryBlock& e) {
  io.bytes(e.name, sizeof e.name);
  io.u8(e.player_flag);
  layout(io, e.result);
}

// If a field's type or order changes without the size constants following, these assertions stop
// the build instead of letting files of another shape be written.
static_assert(block_layout::block_disk_size<HeaderBlock>() == kResultsHeaderSize);
static_assert(block_layout::block_disk_size<MatchResult>() == sizeof(MatchResult));
static_assert(block_layout::block_disk_size<EntryBlock>() == kResultsEntrySize);

// A text field: the text cut to the field less its terminating zero, zero-padded.
template <size_t N>
void put_text(char (&field)[N], const std::string& text) {
  // Zeroing first leaves no stale bytes after short text, and copying at most N - 1 keeps the last
  // byte zero: a 40-character name in the 30-byte field keeps 29 characters and a terminator.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A stored text: up to its first zero, or the whole field.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its end without a zero still gives N characters and
  // never reads past the array.
  return std::string(field, strnlen(field, N));
}

// A key's order of the results: 1 when a should stand before b, -1 after, 0 equal.
template <class T>
int order(T a, T b) {
  // The sort below treats "compare > 0" as "a first", so larger values come earlier and every key
  // ranks descending.
  return a > b ? 1 : a < b ? -1 : 0;
}

// Averages compare as numbers; a value that is no number (never built here, but a
// figure may come from anywhere) ranks below every number.
int order_average(float a, float b) {
  // Example: a NaN and b 5.0 gives -1, so a ranks after b; two NaNs count as equal and fall
  // through to the next key.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
  return order(a, b);
}

// The modes' keys in turn: the first that differs decides.
int compare(int mode, const MatchResult& a, const MatchResult& b) {
  // The weight mode's keys are computed once, indexed 0 match weight, 1 match fish, 2 total
  // weight, 3 total fish; each mode asks them in its own order.
  const int weight[] = {order(a.match_weight, b.match_weight), order(a.match_fish, b.match_fish),
                        order(a.total_weight, b.total_weight), order(a.total_fish, b.total_fish)};
  auto first_of = [](std::initializer_list<int> keys) {
    for (int k : keys)
      if (k) return k;
    return 0;
  };
  switch (mode) {
    case JUDGE_FISH:
      // Example: 12 fish of 80 drams beats 10 fish of 200 drams here, because match fish is asked
      // before match weight.
      return first_of({weight[1], weight[0], weight[3], weight[2]});
    case JUDGE_BIGGEST:
      return first_of({order(a.biggest_fish, b.biggest_fish), weight[0], weight[1], weight[2], weight[3]});
    case JUDGE_AVERAGE:
      return first_of({order_average(a.average_weight, b.average_weight), order(a.biggest_fish, b.biggest_fish),
                       weight[0], weight[1], weight[2], weight[3]});
    default:
      // Any mode outside 2 to 4, JUDGE_WEIGHT included, ranks by match weight first.
      return first_of({weight[0], weight[1], weight[2], weight[3]});
  }
}

// The species whose REF the file keeps: the specimen match's target, whatever the kind.
std::string specimen_ref() {
  // The settings' specimen index is checked against the catalogue's count before the lookup; a
  // null record gives an empty REF.
  const SpeciesRecord* s =
      species_at_index(species_catalogue, settings_checked_specimen_species(species_count(species_catalogue)));
  return s ? std::string(s->REF, strnlen(s->REF, sizeof s->REF)) : std::string();
}

// The field's competitors by peg (1 to pegs; the first on a peg when two claim it),
// looked up once for a whole list rather than walking the field for every peg.
std::vector<const PegAnglerState*> by_peg(const PegAnglerState* field, int pegs) {
  // Slot 0 is never filled; it exists so that each peg indexes its own slot directly. With pegs 0
  // or negative the vector holds one null slot.
  std::vector<const PegAnglerState*> on(size_t(std::max(pegs, 0)) + 1, nullptr);
  for (const PegAnglerState* c = field; c; c = c->next)
    if (c->peg >= 1 && c->peg <= pegs && !on[size_t(c->peg)]) on[size_t(c->peg)] = c;
  return on;
}

std::string name_of(const PegAnglerState* c) {
  // A name that fills the whole field without a zero still ends at the field's end, as in text_of.
  return c ? std::string(c->name, strnlen(c->name, sizeof c->name)) : std::string();
}

}  // namespace

int results_judging_mode(int match_kind, int tournament_type) {
  // Only a tournament uses its TYPE; every other match kind, and a TYPE outside 1 to 4, ranks by
  // weight.
  if (match_kind == MATCH_TOURNAMENT && tournament_type >= JUDGE_WEIGHT && tournament_type <= JUDGE_AVERAGE)
    return tournament_type;
  return JUDGE_WEIGHT;
}

int results_tournament_type(int venue, int tournament) {
  return ini_to_int(venue_get_tournament_key(venue, tournament, "TYPE", "1").c_str());
}

const char* results_fourth_title(int mode) {
  switch (mode) {
    case JUDGE_BIGGEST: return "Biggest fish";
    case JUDGE_AVERAGE: return "Average";
    default: return "Weight";
  }
}

// Under JUDGE_AVERAGE the quotient is truncated: 250 drams over 4 fish gives 62, and no counted
// fish gives 0.
int32_t results_fourth_value(int mode, const MatchResult& r) {
  switch (mode) {
    case JUDGE_BIGGEST: return r.biggest_fish;
    // In 64 bits: the lowest weight over -1 fish has no 32-bit quotient.
    case JUDGE_AVERAGE: return r.match_fish > 0 ? int32_t(int64_t(r.match_weight) / r.match_fish) : 0;
    default: return r.match_weight;
  }
}

float results_average(int32_t match_weight, int32_t match_fish) {
  // Divided in double, then narrowed to float: 250 drams over 4 fish keeps 62.5, unlike the
  // truncated fourth column.
  return match_fish > 0 ? float(double(match_weight) / match_fish) : 0.0f;
}

MatchResult* results_push_node() {
  // Inserting at the front shifts every node, so a pointer from an earlier push or from
  // results_node_at no longer names the same node after another push.
  results_list.insert(results_list.begin(), MatchResult{});
  return &results_list.front();
}

MatchResult* results_node_at(int n) {
  // n counts from the head, with 0 as the first node; a negative n or one past the end gives null.
  return n >= 0 && size_t(n) < results_list.size() ? &results_list[size_t(n)] : nullptr;
}

MatchResult* results_node_by_index(int peg) {
  // When several nodes share a peg, the first from the head wins; peg 0 matches the node of any
  // empty peg.
  for (MatchResult& r : results_list)
    if (r.peg == peg) return &r;
  return nullptr;
}

void results_swap_next(int n) {
  // Both n and n + 1 must exist, so the last node or an empty list leaves the list unchanged.
  if (n < 0 || size_t(n) + 1 >= results_list.size()) return;
  std::swap(results_list[size_t(n)], results_list[size_t(n) + 1]);
}

void results_free_list() {
  results_list.clear();
  // shrink_to_fit also gives back the storage; results_build_list reserves it afresh.
  results_list.shrink_to_fit();
}

void results_build_list(int pegs, const PlayerFigures& player, const PegAnglerState* field) {
  results_free_list();
  // Negative pegs reserve nothing, and the loop below then adds no node, leaving the list empty.
  results_list.reserve(size_t(std::max(pegs, 0)));
  // Pushed at the head one after the other, so the list runs from the highest peg down.
  const std::vector<const PegAnglerState*> on = by_peg(field, pegs);
  std::vector<MatchResult> built;
  built.reserve(results_list.capacity());
  for (int peg = 1; peg <= pegs; ++peg) {
    MatchResult r;
    // The player's peg is tested first, so a competitor also standing on that peg is ignored.
    if (peg == player.peg) {
      r.match_weight = player.match_weight;
      r.match_fish = player.match_fish;
      r.biggest_fish = player.biggest_fish;
      r.total_fish = player.total_fish;
      r.total_weight = player.total_weight;
      r.peg = int16_t(peg);
    } else if (const PegAnglerState* c = on[size_t(peg)]) {
      r.match_weight = c->match_weight;
      r.match_fish = c->match_fish;
      r.biggest_fish = c->best_fish;
      r.total_fish = c->fish_count;
      r.total_weight = c->total_weight;
      r.peg = int16_t(peg);
    }
    // A peg with neither the player nor a competitor keeps the default node, with peg 0 and all
    // figures 0, so its average is 0 as well.
    r.average_weight = results_average(r.match_weight, r.match_fish);
    built.push_back(r);
  }
  // built runs from peg 1 upward, so the reversed copy reads 3, 2, 1 from the head when there are
  // 3 pegs.
  results_list.assign(built.rbegin(), built.rend());
}

void results_sort(int mode) {
  // Stable: results equal in every key keep their order, the higher peg first.
  std::stable_sort(results_list.begin(), results_list.end(),
                   [mode](const MatchResult& a, const MatchResult& b) { return compare(mode, a, b) > 0; });
  // A place is the 0-based position after sorting, capped at 32767 to fit int16. A node without
  // any fish (total_fish, not match_fish) gets kNoPlace wherever it stands, so empty pegs never
  // take a place.
  for (size_t i = 0; i < results_list.size(); ++i) {
    MatchResult& r = results_list[i];
    r.place = r.total_fish == 0 ? kNoPlace : int16_t(std::min<size_t>(i, 32767));
  }
}

int results_credit_place(int match_kind, int player_peg, bool quit_early) {
  // Peg 0 or below never looks anything up, since empty pegs' nodes carry peg 0.
  const MatchResult* r = player_peg > 0 ? results_node_by_index(player_peg) : nullptr;
  // Nothing is credited for a missing node, an early quit, kNoPlace or any place from 3 up, or a
  // match kind outside the member's kinds table.
  if (!r || quit_early || r->place < 0 || r->place > 2 || match_kind < 0 || match_kind >= kMatchKinds) return -1;
  MemberKindStats& stats = member_info.kinds[match_kind];
  // The array is indexed by place: 0 adds to wins, 1 to second places, 2 to third places.
  int32_t* counters[3] = {&stats.wins, &stats.second_places, &stats.third_places};
  member_info_add(*counters[r->place], 1);
  return r->place;
}

std::vector<uint8_t> results_history_bytes(const ResultsHistoryHeader& header,
                                           const std::vector<ResultsHistoryEntry>& entries) {
  // The count is stored in an int16, so at most 32767 entries are written and any beyond are
  // dropped.
  const size_t count = std::min<size_t>(entries.size(), 32767);
  std::vector<uint8_t> out(kResultsHeaderSize + count * kResultsEntrySize);
  HeaderBlock h;
  h.day = header.day;
  h.month = header.month;
  h.year = header.year;
  h.weekday = header.weekday;
  h.match_kind = header.match_kind;
  h.venue = header.venue;
  h.tournament = header.tournament;
  h.match_month = header.match_month;
  h.start_hour = header.start_hour;
  h.duration = header.duration;
  put_text(h.species_ref, header.species_ref);
  // The stored count is always the number actually written, which can be below entries.size().
  h.entries = int16_t(count);
  block_layout::Writer w{out.data()};
  layout(w, h);
  for (size_t i = 0; i < count; ++i) {
    EntryBlock e;
    put_text(e.name, entries[i].name);
    e.player_flag = entries[i].player_flag;
    e.result = entries[i].result;
    // The in-memory link never reaches the file.
    e.result.next = 0;
    layout(w, e);
  }
  return out;
}

std::optional<ResultsHistory> results_parse_history(std::span<const uint8_t> bytes, int pegs_now) {
  // Under 28 bytes there is no whole header to read.
  if (bytes.size() < kResultsHeaderSize) return std::nullopt;
  block_layout::Reader r{bytes.data()};
  HeaderBlock h;
  layout(r, h);
  ResultsHistory history;
  ResultsHistoryHeader& out = history.header;
  out.day = h.day;
  out.month = h.month;
  out.year = h.year;
  out.weekday = h.weekday;
  out.match_kind = h.match_kind;
  out.venue = h.venue;
  out.tournament = h.tournament;
  out.match_month = h.match_month;
  out.start_hour = h.start_hour;
  out.duration = h.duration;
  out.species_ref = text_of(h.species_ref);
  out.entries = h.entries;
  // Only whole 63-byte entries count: 28 + 3 × 63 + 10 bytes give 3 rows and the trailing 10 are
  // ignored. With the two bounds below, the reader never passes the span's end.
  size_t rows = (bytes.size() - kResultsHeaderSize) / kResultsEntrySize;
  // A negative stored count sets no limit; a non-negative one can only lower the rows.
  if (h.entries >= 0) rows = std::min(rows, size_t(h.entries));
  // The venue's current peg count also caps the rows: 20 stored entries with 16 pegs now give 16
  // rows.
  rows = std::min(rows, size_t(std::max(pegs_now, 0)));
  history.entries.resize(rows);
  for (ResultsHistoryEntry& entry : history.entries) {
    EntryBlock e;
    layout(r, e);
    entry.name = text_of(e.name);
    entry.player_flag = e.player_flag;
    entry.result = e.result;
    entry.result.next = 0;
  }
  return history;
}

std::optional<ResultsHistory> results_read_history() {
  // The largest file that can mean anything: the header and 32767 entries.
  const std::optional<std::vector<uint8_t>> bytes =
      host::read_file(RESULTS_HISTORY_FILE, kResultsHeaderSize + 32767 * kResultsEntrySize);
  if (!bytes || bytes->size() < kResultsHeaderSize) return std::nullopt;
  // The venue's peg count now: read its header's venue first.
  const int16_t venue = int16_t((*bytes)[7] | (*bytes)[8] << 8);
  return results_parse_history(*bytes, venue_peg_count(venue));
}

int results_save_history(const std::string& player_name, int player_peg, const PegAnglerState* field) {
  const GameSettings& g = game_settings;
  // The checked match kind indexes the per-kind settings arrays below.
  const int k = settings_checked_match_kind();
  const PlatformDate today = platform_today();
  ResultsHistoryHeader h;
  h.day = today.day;
  h.month = today.month;
  h.year = today.year;
  h.weekday = today.weekday;
  h.match_kind = uint16_t(k);
  h.venue = g.match_venue[k];
  h.tournament = g.tournament_number;
  h.match_month = g.match_month[k];
  h.start_hour = g.match_start_hour[k];
  h.duration = g.match_duration[k];
  h.species_ref = specimen_ref();
  std::vector<ResultsHistoryEntry> entries;
  entries.reserve(results_list.size());
  int highest = 0;
  // The highest peg in the list sizes the competitor lookup, so every node's peg has a slot in it.
  for (const MatchResult& r : results_list) highest = std::max<int>(highest, r.peg);
  const std::vector<const PegAnglerState*> on = by_peg(field, highest);
  for (const MatchResult& r : results_list) {
    ResultsHistoryEntry e;
    // A node with peg 0 is never the player's, even when player_peg is 0.
    const bool player = r.peg != 0 && r.peg == player_peg;
    // Empty pegs, and pegs with no competitor found on them, get an empty name.
    e.name = player ? player_name : r.peg > 0 ? name_of(on[size_t(r.peg)]) : std::string();
    e.player_flag = player ? 1 : 0;
    e.result = r;
    entries.push_back(e);
  }
  const std::vector<uint8_t> bytes = results_history_bytes(h, entries);
  // The write is atomic, so on failure the earlier file stays whole and "Last results" still shows
  // the previous match.
  if (!host::write_file_atomic(RESULTS_HISTORY_FILE, bytes.data(), bytes.size())) {
    report_file_problem(RESULTS_HISTORY_FILE, "cannot be written: the last results are kept as they were");
    return 0;
  }
  return 1;
}
