// A match's results: one MatchResult per peg of the venue, ranked by the match's
// judging mode, the member's place credited, and the whole kept in data/results.his
// for "Last results" (the last match only, written anew after every match).
//
// The player's own figures come from the session and are handed in; the competitors'
// from their records in the match kind's competitor list. The sheets that show the
// results are the front end's; the one reader of data/results.his is here, for every
// screen that shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct PegAnglerState;

// One angler's result, 32 bytes on disk in this field order (little-endian).
struct MatchResult {
  uint32_t next = 0;          // a list link in memory; written as 0, ignored when read
  int32_t match_weight = 0;   // drams of the fish that count for the match
  int32_t match_fish = 0;     // fish that count for the match
  int32_t biggest_fish = 0;   // drams of the biggest fish that counts
  int32_t total_fish = 0;     // every fish caught (a 16-bit counter's value)
  int32_t total_weight = 0;   // drams of every fish caught
  float average_weight = 0;   // match_weight / match_fish; 0 without counted fish
  int16_t peg = 0;            // 0: nobody fished this peg
  int16_t place = 0;          // 0-based place after ranking; 9999 without any fish
};
static_assert(sizeof(MatchResult) == 32, "a result is 32 bytes");

constexpr const char* RESULTS_HISTORY_FILE = "data/results.his";
constexpr int16_t kNoPlace = 9999;
constexpr size_t kResultsHeaderSize = 28;
constexpr size_t kResultsNameSize = 30;  // zero-terminated: at most 29 characters
constexpr size_t kResultsRefSize = 9;    // zero-terminated: at most 8 characters
constexpr size_t kResultsEntrySize = kResultsNameSize + 1 + sizeof(MatchResult);  // 63
constexpr int kResultsRowsPerPage = 10;

// The judging modes: what ranks first, and the results tables' fourth column.
enum JudgingMode {
  JUDGE_WEIGHT = 1,   // match weight, match fish, total weight, total fish; "Weight"
  JUDGE_FISH = 2,     // match fish, match weight, total fish, total weight; "Weight"
  JUDGE_BIGGEST = 3,  // biggest fish, then as JUDGE_WEIGHT; "Biggest fish"
  JUDGE_AVERAGE = 4,  // average, biggest, then as JUDGE_WEIGHT; "Average"
};
// A tournament ranks by its TYPE when that is 1 to 4; anything else by weight.
int results_judging_mode(int match_kind, int tournament_type);
// The TYPE key of a venue's tournament, read afresh (0 when missing or not a number).
int results_tournament_type(int venue, int tournament);
// The fourth column's title and value (a weight in drams) under the mode.
const char* results_fourth_title(int mode);
int32_t results_fourth_value(int mode, const MatchResult& r);

// average_weight of counted weight and fish: 0 without counted fish.
float results_average(int32_t match_weight, int32_t match_fish);

// The player's own figures, from the session's totals.
struct PlayerFigures {
  int peg = 0;
  int32_t match_weight = 0, match_fish = 0, biggest_fish = 0, total_fish = 0, total_weight = 0;
};

// The list of the match being ranked, head first: built from the highest peg down.
extern std::vector<MatchResult> results_list;

// List plumbing. A new node at the head; the n-th node from the head (null beyond the
// list); the node of a peg (null when none); a node swapped with its successor; all gone.
MatchResult* results_push_node();
MatchResult* results_node_at(int n);
MatchResult* results_node_by_index(int peg);
void results_swap_next(int n);
void results_free_list();

// One node per peg 1..pegs pushed at the head: the player's peg from `player`, another
// peg from the competitor on it in `field`, a peg without one keeps peg 0 and zeros.
void results_build_list(int pegs, const PlayerFigures& player, const PegAnglerState* field);
// Ranks the list descending by the mode's keys (a stable sort: equal results keep the
// higher peg first) and numbers the places: the position, or 9999 without any fish.
void results_sort(int mode);
// Adds one to the member's wins, second or third places of the match kind
// (member_info) when the player's node is placed 0, 1 or 2 and the player did not quit
// early. Returns the place credited, or -1.
int results_credit_place(int match_kind, int player_peg, bool quit_early);

// The header of data/results.his, 28 bytes.
struct ResultsHistoryHeader {
  uint8_t day = 0, month = 0;
  uint16_t year = 0;
  uint8_t weekday = 0;  // 0 Sunday
  uint16_t match_kind = 0;
  int16_t venue = 0, tournament = 0, match_month = 0, start_hour = 0, duration = 0;
  std::string species_ref;  // stops at its field's end
  int16_t entries = 0;      // as stored; the reader trusts only what it can hold
};

// One 63-byte entry: the angler's name (empty when nobody fished the peg), the player's
// flag (1 on the player's own peg) and the result.
struct ResultsHistoryEntry {
  std::string name;  // stops at its field's end
  uint8_t player_flag = 0;
  MatchResult result;
};

struct ResultsHistory {
  ResultsHistoryHeader header;
  std::vector<ResultsHistoryEntry> entries;
};

// The file's bytes: the header with entries.size() as its count, then the entries.
// Names and the REF are cut to their fields less the terminating zero; `next` is 0.
std::vector<uint8_t> results_history_bytes(const ResultsHistoryHeader& header,
                                           const std::vector<ResultsHistoryEntry>& entries);
// Reads the bytes of a results file: nothing under 28 bytes; else the header and
// min(stored count when not negative, whole entries present, pegs_now) entries.
std::optional<ResultsHistory> results_parse_history(std::span<const uint8_t> bytes, int pegs_now);
// data/results.his as "Last results" shows it: rows limited by the current Pegs of the
// venue its header names. Nothing when the file is missing or too short.
std::optional<ResultsHistory> results_read_history();

// Writes data/results.his for the ranked list: today's date, the current match kind's
// settings, the target species' REF (whatever the kind), and each node with its angler:
// the player's node with `player_name` and flag 1, another the name of the competitor on
// its peg in `field` (empty when none). Through a temporary file renamed over the old
// one: when it cannot be written the old file stays, the failure is reported, and 0 is
// returned (else 1).
int results_save_history(const std::string& player_name, int player_peg, const PegAnglerState* field);
