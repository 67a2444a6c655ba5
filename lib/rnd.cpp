#include "lib/rnd.h"

#include <cmath>
#include <deque>

// Seeding from the clock lives in rnd_seed_clock.cpp, so code that only draws
// numbers does not pull in the platform layer.
namespace {
uint32_t g_state = 1;
std::deque<int> g_script;  // tests' scripted raw values, handed out first
std::vector<RndDraw> g_draws;  // what the scripted draws asked for

// The next raw value: a scripted one (noting what was asked for it) or the generator's.
int next_raw(RndDraw::Kind kind, int lo, int hi) {
  if (!g_script.empty()) g_draws.push_back({kind, lo, hi});
  return rnd_raw();
}
}  // namespace

void rnd_seed(uint32_t seed) { g_state = seed; }

int rnd_raw() {
  if (!g_script.empty()) {
    int v = g_script.front();
    g_script.pop_front();
    return v;
  }
  g_state = g_state * 1103515245u + 12345u;
  return int((g_state >> 16) & 0x7FFF);
}

namespace {

int int_from_raw(int a, int b, int raw) {
  // The span in 64 bits: b - a + 1 must not overflow for wide ranges.
  float v = float(a) + float(int64_t(b) - int64_t(a) + 1) * float(raw) / 32768.0f;
  return int(v);  // truncates toward zero
}

}  // namespace

int rnd_int(int a, int b) { return int_from_raw(a, b, next_raw(RndDraw::Int, a, b)); }

float rnd_fraction() { return float(next_raw(RndDraw::Fraction, 0, 32767)) / 32768.0f; }

float rnd_toward(float x) {
  const int span = std::fabs(x) < 2.0e9f ? int(x) : 0;
  float r = float(next_raw(RndDraw::Toward, span, span));
  float v = std::fabs(x) * r / 32768.0f;
  return x < 0 ? -v : v;
}

void rnd_script_push(int raw) { g_script.push_back(raw & 0x7FFF); }
// A new queue, not the old one emptied, so that what one caller queues and clears (a fuzz
// target's input) takes and gives back its own blocks.
void rnd_script_clear() {
  g_script = std::deque<int>();
  g_draws = std::vector<RndDraw>();
}
const std::vector<RndDraw>& rnd_script_draws() { return g_draws; }
int rnd_script_pending() { return int(g_script.size()); }

int rnd_raw_for_int(int a, int b, int v) {
  // rnd_int is monotonic in the raw value: the first raw value reaching v. Worked out
  // aside, so values already queued stay where they are.
  for (int r = 0; r < 32768; ++r)
    if (int_from_raw(a, b, r) >= v) return r;
  return 32767;
}
