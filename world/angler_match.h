// The match field: a computer angler from inf/anglers.ini on every other peg of the
// venue, the running tournament's rules, preparing the competitors when a session
// starts and finishing them when it ends, and each competitor's plan (target species,
// method, bait, depth).
#pragma once

#include <cstdint>

#include "world/angler.h"

struct BaitRecord;
struct SpeciesRecord;

constexpr const char* ANGLERS_FILE = "inf/anglers.ini";
constexpr int kAnglerMaxLevel = 7;

// The rules of the current tournament (its file's keys, defaults as below).
struct TournamentRules {
  int16_t level_cap = 0;        // LEVEL: no computer angler fishes above it
  int16_t judging_type = 1;     // TYPE
  char target_fish[9] = "ALL";  // FISH: ALL or the REF of the only species that counts
  int16_t float_allowed = 1;    // FLOAT, LEDGER, SPIN, FLY: 1 allowed
  int16_t ledger_allowed = 1;
  int16_t spinning_allowed = 1;
  int16_t fly_allowed = 1;
};
extern TournamentRules tournament_rules;
// The pegs of the venue last prepared: the tackle screen runs their anglers.
extern int16_t prepared_peg_count;

// Frees the old list (with whatever its competitors still hold) and returns a new
// field for the venue: min(pegs - 1, anglers) competitors on distinct pegs other than
// the player's, each a distinct angler of inf/anglers.ini, with swim spots drawn.
PegAnglerState* angler_build_field(PegAnglerState* old, int player_peg, int venue);
// Fills tournament_rules from the current venue's tournament tournament_number.
void angler_read_tournament_rules();
// A target fish that no species of species_catalogue has becomes "ALL": every species
// then counts, as the pre-session screen's notice tells the player. True when it did.
bool angler_settle_tournament_target();
// The rules' level cap held to 0-7, and whether a style is allowed (flag 1 only).
int angler_level_cap();
bool angler_style_allowed(int style);

// Whether a fish of the species counts for the current match: in a specimen match only
// the chosen species, in a tournament only the rules' target fish (any with "ALL").
// The tournament's rules are those read last (at the match's preparation).
bool match_catch_counts(const SpeciesRecord* s);

// Prepares every competitor of the kind's list for a session (own species list with the
// venue's and peg's updates, plan, counters, peg records), showing a progress box on the
// back buffer when there is one. Returns the venue's peg count plus one.
int angler_prepare_match(int kind);
// Frees each competitor's catches and species list, saves and frees its peg records.
void angler_finish_match(int kind);

void angler_plan_tactics(PegAnglerState* c);
// A peg whose network player left fishes on as a computer angler. Returns 1.
int angler_reset_to_computer(PegAnglerState* c);

int angler_species_score(PegAnglerState* c, SpeciesRecord* s);
SpeciesRecord* angler_pick_target(PegAnglerState* c);
int angler_choose_method(SpeciesRecord* s);
// Section number of the bait whose Ref equals the text (any case) in inf/baits.ini, or
// -1. Served from a table of the file read at each prepare (or on first use).
int angler_bait_section(const char* ref);
// Forgets that table, so the next use reads the file again.
void angler_forget_bait_table();
int angler_depth_figure(SpeciesRecord* s, int mean_depth);
int angler_plan_depth(PegAnglerState* c, SpeciesRecord* s);
const BaitRecord* angler_choose_bait(int method, SpeciesRecord* s);
