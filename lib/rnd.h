// The game's one source of chance: a 15-bit linear congruential generator
// (state = state * 1103515245 + 12345, value = bits 16 to 30), seeded once at start-up.
// Each draw is its own statement wherever order matters: the order of draws is part
// of the game, and C++ leaves the order of evaluating arguments open.
#pragma once

#include <cstdint>
#include <vector>

void rnd_seed(uint32_t seed);
// Seeds from the BIOS tick count, unless the run fixed a seed (--seed).
void rnd_seed_clock();
// Fixes the seed rnd_seed_clock uses (the entry's --seed).
void rnd_fix_seed(uint32_t seed);
int rnd_raw();                // 0..32767
int rnd_int(int a, int b);    // trunc(a + (b - a + 1) * r / 32768), in single precision
float rnd_fraction();         // r / 32768
float rnd_toward(float x);    // abs(x) * r / 32768 with the sign of x

// Tests only: raw values queued here are handed out, in order, by the next draws
// instead of the generator's (which does not advance meanwhile), so a test can put a
// draw exactly below or at a threshold. Values are masked to 0..32767.
void rnd_script_push(int raw);
void rnd_script_clear();
int rnd_script_pending();     // values still queued
// The smallest raw value for which rnd_int(a, b) gives v (a <= v <= b), to queue.
int rnd_raw_for_int(int a, int b, int v);

// What each draw served from the queue asked for, in order, so a test can check the
// bounds of every draw as well as its value: rnd_int's a and b, a fraction (0 and
// 32767) or rnd_toward's span (its x truncated, as both bounds). Cleared with the queue.
struct RndDraw {
  enum Kind : uint8_t { Int, Fraction, Toward } kind;
  int lo, hi;
};
const std::vector<RndDraw>& rnd_script_draws();
