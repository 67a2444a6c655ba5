// The game's one source of chance: a 15-bit linear congruential generator
// (state = state * 1103515245 + 12345, value = bits 16 to 30), seeded once at start-up.
// Each draw is its own statement wherever order matters: the order of draws is part
// of the game, and C++ leaves the order of evaluating arguments open.
#pragma once

#include <cstdint>

void rnd_seed(uint32_t seed);
// Seeds from the BIOS tick count, unless the run fixed a seed (--seed).
void rnd_seed_clock();
// Fixes the seed rnd_seed_clock uses (the entry's --seed).
void rnd_fix_seed(uint32_t seed);

// The generator's state and the count of scripted values waiting (below), kept here so
// that a draw, made millions of times at a snow day's set-up, is inlined.
namespace rnd_detail {
extern uint32_t state;
extern int scripted;
int next_scripted();
// trunc(a + (b - a + 1) * raw / 32768) in single precision, the span in 64 bits (b - a
// + 1 must not overflow for wide ranges).
inline int int_from_raw(int a, int b, int raw) {
  // Small ranges (0 <= a <= b < 255, as most draws are) give the same in whole numbers:
  // every value on the way is exact in single precision, (b - a + 1) * raw below 2^24
  // and a + its fraction below 256 with the fraction's 15 bits, and the result is not
  // negative, so truncating is flooring.
  if (a >= 0 && b >= a && b < 255) return a + (((b - a + 1) * raw) >> 15);
  const float v = float(a) + float(int64_t(b) - int64_t(a) + 1) * float(raw) / 32768.0f;
  return int(v);  // truncates toward zero
}
}  // namespace rnd_detail

// 0..32767
inline int rnd_raw() {
  if (rnd_detail::scripted) return rnd_detail::next_scripted();
  rnd_detail::state = rnd_detail::state * 1103515245u + 12345u;
  return int((rnd_detail::state >> 16) & 0x7FFF);
}
// trunc(a + (b - a + 1) * r / 32768), in single precision
inline int rnd_int(int a, int b) { return rnd_detail::int_from_raw(a, b, rnd_raw()); }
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
