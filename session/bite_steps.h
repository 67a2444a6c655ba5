// What the bite sequences share: the species' movement pattern and the draw of the
// next movement, the slide's vector, reading a key, the strike's outcome, and the
// screen rows a bite step changed (kept as a pair of bounds, 9999 and 0 when none).
#pragma once

#include <cstdint>

struct SpeciesRecord;

// The cumulative percentages of BITEPATTERN's first five weights (0 first); false when
// the six weights sum to nothing, when every movement is a settle.
bool bite_pattern_cumulative(const SpeciesRecord* species, int cumulative[6]);
// Draws r = rnd_int(0, 100): the highest movement whose cumulative percentage lies
// below r, else the settle (5).
int bite_pick_movement(const int cumulative[6], bool usable);
// The slide's vector: each part a fraction of 0.25, its sign drawn, then times its
// own draw of the species' BITEPOWER.
void bite_draw_slide(const SpeciesRecord* species, float* dx, float* dy);

// A waiting key's code, 0 for none: the DOS program takes an extended key by its
// second code, the Windows program only keys with a character.
uint8_t bite_read_key();
// The strike: the right button or the space bar; in the Windows program the right
// button alone, and only with a rod and reel (a pole's bite ends by a pull or the fish
// letting go).
bool bite_strike_asked(uint8_t key);
// strike_resolve's answer as a bite's result: 1 hooked, else `unhooked`.
int bite_resolve(int reaction, SpeciesRecord* species, int32_t size, bool struck, int unhooked);

// The rows a bite step changed.
void bite_rows_reset(int16_t& lo, int16_t& hi);
void bite_rows_mark(int16_t& lo, int16_t& hi, float y0, float y1);
// The session's dirty rows join the step's, and are reset.
void bite_rows_fold_dirty(int16_t& lo, int16_t& hi);
void bite_rows_present(int16_t lo, int16_t hi);
