/*
 * Helpers the bite sequences share. A species' BITEPATTERN weights become cumulative percentages,
 * and a movement is drawn from them. The slide vector is drawn at random and scaled by BITEPOWER.
 * The key read and the strike test depend on the edition. A row range collects what a step
 * changed, so only those rows are presented: reset it, mark or fold rows into it, then present it.
 * A range whose lo is above hi presents nothing.
 */
#include "session/bite_steps.h"

#include <algorithm>

#include "lib/edition.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "session/session_keys.h"
#include "session/session_state.h"
#include "session/strike.h"
#include "session/windows_session_hooks.h"
#include "world/species.h"

namespace {
constexpr uint8_t kSpace = 32;
}  // namespace

// Example: weights 10,20,30,20,10,10 (total 100) give 0,10,30,60,80,90. The sixth weight only
// enters the total, and int truncation can leave the sums a little short.
bool bite_pattern_cumulative(const SpeciesRecord* species, int cumulative[6]) {
  int total = 0;
  for (int k = 0; k < 6; ++k) total += species->BITEPATTERN[k];
  std::fill(cumulative, cumulative + 6, 0);
  if (total <= 0) return false;
  for (int k = 0; k < 5; ++k)
    cumulative[k + 1] = int(float(species->BITEPATTERN[k]) / float(total) * 100.0f + float(cumulative[k]));
  return true;
}

int bite_pick_movement(const int cumulative[6], bool usable) {
  // The draw comes before the usable check, so every call takes one number from the generator.
  const int r = rnd_int(0, 100);
  if (!usable) return 5;
  int pick = 5;
  // With 0,10,30,60,80,90 and r = 45, k = 0, 1 and 2 lie below, so 2 is picked. With r = 0 nothing
  // lies below, and the settle stays.
  for (int k = 0; k <= 5; ++k)
    if (cumulative[k] < r) pick = k;
  return pick;
}

void bite_draw_slide(const SpeciesRecord* species, float* dx, float* dy) {
  *dx = rnd_fraction() * 0.25f;
  *dy = rnd_fraction() * 0.25f;
  if (rnd_int(0, 100) > 50) *dx = -*dx;
  if (rnd_int(0, 100) > 50) *dy = -*dy;
  *dx *= float(rnd_int(species->BITEPOWER[0], species->BITEPOWER[1]));
  *dy *= float(rnd_int(species->BITEPOWER[0], species->BITEPOWER[1]));
}

uint8_t bite_read_key() {
  if (!kbd_key_waiting()) return 0;
  const KeyStroke key = kbd_read_stroke();
  if (lib::windows_edition() && key.extended) return 0;
  return uint8_t(key.code);
}

bool bite_strike_asked(uint8_t key) {
  if (lib::windows_edition()) return mouse_right_down && winadd_rod_and_reel();
  return mouse_right_down || key == kSpace;
}

int bite_resolve(int reaction, SpeciesRecord* species, int32_t size, bool struck, int unhooked) {
  return strike_resolve(reaction, species, size, struck) ? 1 : unhooked;
}

void bite_rows_reset(int16_t& lo, int16_t& hi) {
  lo = 9999;
  hi = 0;
}

void bite_rows_mark(int16_t& lo, int16_t& hi, float y0, float y1) {
  if (y1 < y0) std::swap(y0, y1);
  // A span wholly above row 0 or below row 479 marks nothing. A NaN bound fails both tests. Kept
  // spans are clamped to 0..479.
  if (!(y0 <= 479.0f) || !(y1 >= 0.0f)) return;
  lo = int16_t(std::min<int>(lo, int(std::max(y0, 0.0f))));
  hi = int16_t(std::max<int>(hi, int(std::min(y1, 479.0f))));
}

void bite_rows_fold_dirty(int16_t& lo, int16_t& hi) {
  // Only a non-empty dirty range joins, but the session's range is reset either way.
  if (session_state.rows_dirty && dirty_row_min <= dirty_row_max)
    bite_rows_mark(lo, hi, float(dirty_row_min), float(dirty_row_max));
  session_reset_dirty_rows();
}

void bite_rows_present(int16_t lo, int16_t hi) {
  // Still 9999 over 0 from the reset means nothing was marked.
  if (lo > hi) return;
  screen_present_rows(lo, hi);
}
