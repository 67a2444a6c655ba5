// Competitors on the pegs of a match: one PegAnglerState per peg fished by a
// computer angler or a network player, in the competitor list of the match kind
// (game_settings.competitor_lists). Each keeps forty swim spots drawn from its peg's
// water map.
#pragma once

#include <cstdint>

#include "lib/game_settings.h"
#include "world/catch_list.h"
#include "world/pegmap.h"

struct BaitRecord;
struct SpeciesRecord;
struct RecordBookEntry;

constexpr int kSwimSpots = 40;
// Draws of a spot before the last one is kept, water or not.
constexpr int kSwimSpotDraws = 30;

// A copy of the spot's map cell, then its column (0-127) and row (0-90). A copied
// depth of 0 is a dry spot, never fished.
struct SwimSpot {
  PegMapCell cell{};
  int16_t x = 0;
  int16_t y = 0;
};

struct PegAnglerState {
  PegAnglerState* next = nullptr;
  char name[40] = {};
  int16_t angler_index = -1;
  int16_t venue = 0;
  int16_t peg = 0;
  SwimSpot swim_spots[kSwimSpots] = {};
  int32_t match_fish = 0;
  int32_t match_weight = 0;
  uint8_t method = 0;
  uint8_t depth = 0;
  const BaitRecord* bait = nullptr;
  uint8_t level = 0;
  SpeciesRecord* species = nullptr;
  // The species of its own list the plan is made for (none before planning).
  const SpeciesRecord* target = nullptr;
  uint8_t fishing = 0;
  int32_t ticks_since_cast = 0;
  int32_t ticks_since_bite = 0;
  int16_t spot = 0;
  int32_t busy_ticks = 0;
  RecordBookEntry* peg_records = nullptr;  // the peg's record list while a match runs
  CatchNode* catches = nullptr;
  uint8_t human = 0;
  uint8_t node[6] = {};
  int32_t best_fish = 0;
  int16_t fish_count = 0;
  int32_t total_weight = 0;
};

// A new competitor linked in front (bait cleared); returns the new head.
PegAnglerState* angler_new(PegAnglerState* head);
// Frees the records only (not their species lists, peg records or catches).
void angler_free_list(PegAnglerState* head);
PegAnglerState* angler_find_by_peg(PegAnglerState* head, int peg);
// Frees the competitor's catches and sets its match and catch counters to 0.
void angler_clear_catches(PegAnglerState* angler);
// Forty spots from the competitor's peg map file: 1 done, 0 (all dry) without a map.
int angler_draw_swim_spots(PegAnglerState* angler);
// 1 when a competitor of the list sits on the peg; 0 for the player's own peg (the
// current match kind's) and for an empty list.
int angler_peg_taken(PegAnglerState* head, int peg);
// For the current match kind's list: 0 on the player's peg; a competitor's peg gives
// 1 for a computer angler and 0 for a network player; a free peg gives 1 when the
// list has anyone in it.
int angler_peg_computer(int peg);

// What seating a network player takes from the player's join request. The texts come
// from the network as fixed fields and need not be terminated; level and style may be
// out of range.
struct SeatRequest {
  char name[40] = {};
  uint8_t node[6] = {};
  uint8_t level = 0;   // realism level 0-7
  uint8_t method = 0;  // fishing style 0-3
  uint8_t depth = 0;
  char bait_ref[30] = {};
};

// Gives the network player a peg of the current venue held by a computer angler of the
// current match kind's list, drawn at random (at most ten draws per peg): the angler
// becomes the player (name, node, level, style, depth, bait; catches and counters
// cleared). The peg, or 0 when none was found.
int angler_seat_network_player(const SeatRequest& request);
