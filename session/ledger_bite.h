// The ledger bite: the bite indicator's movements while a fish takes the bait (slide,
// lift, dip, bob, pause, settle, then the pull right round), the hold while the fish
// runs with it, and the strike.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// Plays a whole ledger bite on the indicator kind of the tackle selection: 1 hooked,
// 0 struck or pulled and not hooked, -1 not struck and not hooked. With retrieving set
// the fish takes at once (reaction 9). The caller draws the rest frame afterwards.
int indicator_run_bite(SpeciesRecord* species, int32_t size, bool retrieving);

// The hold's number of 8-frame periods for the species' BITESTRIKE, a fresh draw:
// rnd_int(minimum x 6, maximum) x 9, or (minimum x 6) x 9 when the maximum is below.
int32_t indicator_hold_periods(const SpeciesRecord* species);

// The working values of the bite under way.
extern float indicator_slide_dx, indicator_slide_dy;
extern int16_t indicator_rows_min, indicator_rows_max, indicator_bob_hold, indicator_target, indicator_bob_phase,
    indicator_step_count;
