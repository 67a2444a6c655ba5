#include "lib/rnd.h"

#include <cmath>
#include <deque>

// Seeding from the clock lives in rnd_seed_clock.cpp, so code that only draws
// numbers does not pull in the platform layer.
namespace rnd_detail {
uint32_t state = 1;
int scripted = 0;
}  // namespace rnd_detail

namespace {
std::deque<int> g_script;      // tests' scripted raw values, handed out first
std::vector<RndDraw> g_draws;  // what the scripted draws asked for

// The next raw value: a scripted one (noting what was asked for it) or the generator's.
int next_raw(RndDraw::Kind kind, int lo, int hi) {
  return rnd_detail::scripted ? rnd_detail::next_scripted_noted(kind, lo, hi) : rnd_detail::generated();
}
}  // namespace

void rnd_seed(uint32_t seed) { rnd_detail::state = seed; }

int rnd_detail::next_scripted() {
  const int v = g_script.front();
  g_script.pop_front();
  scripted = int(g_script.size());
  return v;
}

int rnd_detail::next_scripted_noted(RndDraw::Kind kind, int lo, int hi) {
  g_draws.push_back({kind, lo, hi});
  return next_scripted();
}

float rnd_fraction() { return float(next_raw(RndDraw::Fraction, 0, 32767)) / 32768.0f; }

float rnd_toward(float x) {
  const int span = std::fabs(x) < 2.0e9f ? int(x) : 0;
  float r = float(next_raw(RndDraw::Toward, span, span));
  float v = std::fabs(x) * r / 32768.0f;
  return x < 0 ? -v : v;
}

void rnd_script_push(int raw) {
  g_script.push_back(raw & 0x7FFF);
  rnd_detail::scripted = int(g_script.size());
}
// A new queue, not the old one emptied, so that what one caller queues and clears (a fuzz
// target's input) takes and gives back its own blocks.
void rnd_script_clear() {
  g_script = std::deque<int>();
  g_draws = std::vector<RndDraw>();
  rnd_detail::scripted = 0;
}
const std::vector<RndDraw>& rnd_script_draws() { return g_draws; }
int rnd_script_pending() { return int(g_script.size()); }

int rnd_raw_for_int(int a, int b, int v) {
  // rnd_int is monotonic in the raw value: the first raw value reaching v. Worked out
  // aside, so values already queued stay where they are.
  for (int r = 0; r < 32768; ++r)
    if (rnd_detail::int_from_raw(a, b, r) >= v) return r;
  return 32767;
}
