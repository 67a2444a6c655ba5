// Seeding the generator at start-up: from the platform's clock, unless the run fixed
// a seed (--seed).
#include <optional>

#include "lib/platform.h"
#include "lib/rnd.h"

namespace {
std::optional<uint32_t> g_fixed_seed;
}  // namespace

void rnd_fix_seed(uint32_t seed) { g_fixed_seed = seed; }

void rnd_seed_clock() { rnd_seed(g_fixed_seed ? *g_fixed_seed : platform_clock_seed()); }
