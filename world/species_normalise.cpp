// Normalising a species list: size shares and the bite column of every table.
//
// Every ratio is worked out exactly in 64-bit integers (trunc(f * K / s) rather
// than f * trunc-free float factors), so that a table holding only 15 with K 500
// gives 500, not 499. Results are clamped to 16 bits when stored.
#include <cstdint>

#include "world/species.h"

namespace {

int16_t clamp16(int64_t v) {
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return int16_t(v);
}

// trunc(f * k / s), with s != 0.
int64_t ratio(int64_t f, int64_t k, int64_t s) { return f * k / s; }

int16_t square100(int16_t f) { return clamp16(int64_t(f) * f / 100); }

int16_t average_with_population(int16_t f, int16_t pop) {
  if (f > 0 && pop > 0) return clamp16((int64_t(f) + pop) / 2);
  return 0;
}

// Rescales the bite column of `n` entries (stride `stride`) to sum to K, then
// averages with the population.
template <size_t W>
void rescale_and_average(int16_t (*table)[W], int n, int64_t K, int16_t pop) {
  int64_t s = 0;
  for (int i = 0; i < n; ++i) s += table[i][BITE_COLUMN];
  for (int i = 0; i < n; ++i) {
    int16_t& f = table[i][BITE_COLUMN];
    if (f > 0) f = s > 0 ? clamp16(ratio(f, K, s)) : 0;
    f = average_with_population(f, pop);
  }
}

void normalise_one(SpeciesRecord* sp) {
  sp->depth_sum = 0;
  sp->depth_count = 0;
  int64_t s = 0;
  for (int16_t v : sp->SIZE) s += v;
  if (s != 0)
    for (int16_t& v : sp->SIZE) v = clamp16(ratio(v, 1000, s));
  for (auto& c : sp->check_counters) c[0] = c[1] = 0;

  const int16_t pop = sp->GENERAL[BITE_COLUMN];
  // 1-5: conditions, month, temperature, depth, hour.
  rescale_and_average(sp->CLOUD, 10, 500, pop);
  rescale_and_average(sp->SUN, 10, 500, pop);
  rescale_and_average(sp->RAIN, 10, 500, pop);
  rescale_and_average(sp->MONTH, 12, 600, pop);
  rescale_and_average(sp->TEMP, 12, 600, pop);
  rescale_and_average(sp->DEPTH, 10, 500, pop);
  for (auto& d : sp->DEPTH) d[BITE_COLUMN] = square100(d[BITE_COLUMN]);
  rescale_and_average(sp->TIME, 24, 1200, pop);

  // 6: weather entries, scaled so their mean is 50, then averaged with the population.
  {
    int64_t n = 0, sum = 0;
    for (auto& e : sp->weather_entries)
      if (e.figures[BITE_COLUMN] != 0) ++n, sum += e.figures[BITE_COLUMN];
    for (auto& e : sp->weather_entries) {
      int16_t& f = e.figures[BITE_COLUMN];
      if (f == 0) continue;
      if (pop == 0) {
        f = 0;
        continue;
      }
      int64_t scaled = (n != 0 && sum != 0) ? ratio(f, n * 50, sum) : 0;
      f = clamp16((scaled + pop) / 2);
    }
  }
  // 7: bait entries, the same scaling without the averaging.
  {
    int64_t n = 0, sum = 0;
    for (auto& e : sp->bait_entries)
      if (e.figures[BITE_COLUMN] != 0) ++n, sum += e.figures[BITE_COLUMN];
    for (auto& e : sp->bait_entries) {
      int16_t& f = e.figures[BITE_COLUMN];
      if (f == 0) continue;
      f = (pop == 0 || n == 0 || sum == 0) ? 0 : clamp16(ratio(f, n * 50, sum));
    }
  }
  // 8: the four styles share 200.
  {
    int16_t* st[4] = {sp->FLOAT, sp->LEDGER, sp->SPIN, sp->FLY};
    int64_t sum = 0;
    for (auto* f : st) sum += f[BITE_COLUMN];
    if (sum > 0)
      for (auto* f : st) f[BITE_COLUMN] = clamp16(ratio(f[BITE_COLUMN], 200, sum));
  }
  // 9: area features 0-16 by group (flow 200, cover 300, bed 250), then squared.
  {
    static const int kFlow[] = {AREA_STILL, AREA_SRUN, AREA_MRUN, AREA_FRUN};
    static const int kCover[] = {AREA_REED, AREA_CLOSE, AREA_OHANG, AREA_CLEAR, AREA_MURKY, AREA_LILLY};
    static const int kBed[] = {AREA_SAND, AREA_MUD, AREA_WEED, AREA_ROCK, AREA_ROOTS};
    auto group = [&](const int* idx, int n, int64_t K) {
      int64_t sum = 0;
      for (int i = 0; i < n; ++i) sum += sp->AREA[idx[i]][BITE_COLUMN];
      for (int i = 0; i < n; ++i) {
        int16_t& f = sp->AREA[idx[i]][BITE_COLUMN];
        if (f == 0 || pop == 0) {
          f = 0;
          continue;
        }
        f = sum > 0 ? clamp16(ratio(f, K, sum)) : 0;
      }
    };
    group(kFlow, 4, 200);
    group(kCover, 6, 300);
    group(kBed, 5, 250);
    for (int a : {int(AREA_SNAG), int(AREA_NOISE)})
      if (pop == 0) sp->AREA[a][BITE_COLUMN] = 0;
    for (int a = 0; a <= AREA_NOISE; ++a) {
      int16_t& f = sp->AREA[a][BITE_COLUMN];
      if (f != 0) f = square100(f);
    }
  }
}

}  // namespace

void species_normalise(SpeciesRecord* head) {
  for (SpeciesRecord* s = head; s; s = s->next) normalise_one(s);
}
