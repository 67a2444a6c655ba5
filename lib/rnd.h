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

// What each draw served from the test queue (below) asked for, in order, so a test can
// check the bounds of every draw as well as its value: rnd_int's a and b, a fraction (0
// and 32767) or rnd_toward's span (its x truncated, as both bounds). Cleared with the
// queue.
struct RndDraw {
  enum Kind : uint8_t { Int, Fraction, Toward } kind;
  int lo, hi;
};
const std::vector<RndDraw>& rnd_script_draws();

// The generator's state and the count of scripted values waiting (below), kept here so
// that a draw, made millions of times at a snow day's set-up, is inlined.
namespace rnd_detail {
extern uint32_t state;
extern int scripted;
// The next queued value; the second form notes what the draw asked for.
int next_scripted();
int next_scripted_noted(RndDraw::Kind kind, int lo, int hi);
inline int generated() {
  state = state * 1103515245u + 12345u;
  return int((state >> 16) & 0x7FFF);
}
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
inline int rnd_raw() { return rnd_detail::scripted ? rnd_detail::next_scripted() : rnd_detail::generated(); }
// trunc(a + (b - a + 1) * r / 32768), in single precision
inline int rnd_int(int a, int b) {
  const int raw =
      rnd_detail::scripted ? rnd_detail::next_scripted_noted(RndDraw::Int, a, b) : rnd_detail::generated();
  return rnd_detail::int_from_raw(a, b, raw);
}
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
