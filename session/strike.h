// The strike: what the angler's reaction to a bite does (bait loss, hook-set) and
// the hand-over of a bite to its fishing style's bite sequence.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// What came of a bite (strike_dispatch_bite, and of playing a fish).
enum BiteOutcome : int { OUTCOME_LANDED = 1, OUTCOME_MISSED = 0, OUTCOME_SNAPPED = -1, OUTCOME_FISH_OFF = -2 };

// The fish's size band: drams / 128, 0..7 (band 7 is 3 lb 8 oz and over).
int strike_fish_band(int32_t weight);
// The hook size that suits the band: 24 - 2 x band.
inline int strike_ideal_hook(int band) { return 24 - 2 * band; }

// The bait came off the hook (clearing bait_on_hook). Only with the member's
// "lose bait on a missed bite" switch, a bait on the hook and a natural bait.
bool strike_bait_loss_test(int reaction);
// The fish is hooked: the reaction's chance, then the hook against the bait (float
// and ledger) and against the fish's size band.
bool strike_hook_test(SpeciesRecord* species, int reaction, int32_t weight);

// The strike, or the end of a bite sequence without one: reaction 0..9 (the bite
// movement, 6 rising, 7 the run, 8 no strike, 9 reeling), struck or not. A strike
// brings the rod upright; the line is drawn again to the tackle; then the bait-loss
// and hook-set tests. True when the fish is hooked.
bool strike_resolve(int reaction, SpeciesRecord* species, int32_t weight, bool struck);

// Runs the bite sequence of the fishing style: the float bite, the ledger bite on its
// indicator (the indicator drawn back at rest afterwards), the rod-tip bite of a
// freeline ledger or fly, the spinning bite. 1 hooked, 0 struck and not hooked, -1 not
// struck and not hooked.
int strike_run_style_bite(SpeciesRecord* species, int32_t weight, bool retrieving);
// Hands the bite to the style's bite sequence; a hooked fish is played. The outcome.
int strike_dispatch_bite(SpeciesRecord* species, int32_t weight, bool retrieving);

// The reaction and strike of the last strike_resolve (-1 before any), for the tools.
extern int strike_last_reaction;
extern bool strike_last_struck;
