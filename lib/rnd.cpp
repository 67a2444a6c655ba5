#include "lib/rnd.h"

#include <cmath>

// Seeding from the clock lives in rnd_seed_clock.cpp, so code that only draws
// numbers does not pull in the platform layer.
namespace {
uint32_t g_state = 1;
}  // namespace

void rnd_seed(uint32_t seed) { g_state = seed; }

int rnd_raw() {
  g_state = g_state * 1103515245u + 12345u;
  return int((g_state >> 16) & 0x7FFF);
}

int rnd_int(int a, int b) {
  float r = float(rnd_raw());
  float v = float(a) + float(b - a + 1) * r / 32768.0f;
  return int(v);  // truncates toward zero
}

float rnd_fraction() { return float(rnd_raw()) / 32768.0f; }

float rnd_toward(float x) {
  float r = float(rnd_raw());
  float v = std::fabs(x) * r / 32768.0f;
  return x < 0 ? -v : v;
}
