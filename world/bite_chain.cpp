/*
 * Chooses the species that may bite and decides the player's bite. angler_pick_species, also used
 * for computer anglers, favours species with higher GENERAL bite figures. bite_chain_decide passes
 * the pick through the shoal gate and sets the groundbait factor. It then runs six place checks in
 * random order, the fixed checks, the lure test when spinning, and the size, bait and hook checks.
 * Every counted check adds a pass or a fail to the species' counters.
 */
#include "world/bite_chain.h"

#include <cstdlib>

#include "lib/rnd.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/pegmap.h"

SpeciesRecord* angler_pick_species(SpeciesRecord* list, int level) {
  SpeciesRecord* choice = nullptr;
  int best = 0;
  // Level 4 gets 6 draws; level 10 or more gets none and leaves only the fallback. A draw replaces
  // the choice when its bite figure beats the best so far and a 1 to 100 draw exceeds 60.
  int draws = 10 - level;
  if (draws > 10) draws = 10;  // levels below 0 are not the game's
  for (int i = 0; i < draws; ++i) {
    SpeciesRecord* s = species_random(list);
    if (s && s->GENERAL[BITE_COLUMN] > best) {
      int r = rnd_int(1, 100);
      if (r > 60) {
        choice = s;
        best = s->GENERAL[BITE_COLUMN];
      }
    }
  }
  // Up to three plain random picks are made when no draw was taken, and the result may still be
  // null.
  for (int tries = 0; !choice && tries < 3; ++tries) choice = species_random(list);
  return choice;
}

namespace {

bool counted(SpeciesRecord* s, int check, bool passed) {
  ++s->check_counters[check][passed ? 1 : 0];
  return passed;
}

bool place_check(int which, int x, int y, SpeciesRecord* s) {
  switch (which) {
    case 0: return counted(s, CHECK_BAIT, bitetest_bait(s));
    case 1: return counted(s, CHECK_STYLE, bitetest_style(s));
    case 2: return counted(s, CHECK_DEPTH, bitetest_bait_depth(x, y, bite_inputs.tackle_depth, s));
    case 3: return counted(s, CHECK_AREA, bitetest_area(x, y, s));
    case 4: return counted(s, CHECK_WATER_DEPTH, bitetest_water_depth(x, y, s));
    default: return counted(s, CHECK_WATER_FLOW, bitetest_water_flow(x, y, s));
  }
}

// Spinning: whether the lure's movement tempts the fish.
bool lure_takes(int x, int y) {
  const BaitRecord* b = bait_by_index(bite_inputs.hook_bait);
  if (!b) return false;
  int r = rnd_int(0, 150);
  if (bite_inputs.retrieving && bite_inputs.auto_retrieve) {
    int d = b->Reels - b->Reelf;
    // Reels 80 and Reelf 50 give 80 + 900 / 15 = 140.
    return r <= b->Reels + d * d / 15;
  }
  if (bite_inputs.retrieving) return r <= b->Move;
  int depth = x >= 0 && y >= 0 ? pegmap_depth(x / 5, y / 5) : 0;
  // When not retrieving, with the tackle more than 5 above the water's depth and a nonzero
  // Sinkspd, Drop decides; otherwise Still does.
  if (depth - 5 > bite_inputs.tackle_depth && b->Sinkspd != 0) return r <= b->Drop;
  return r <= b->Still;
}

}  // namespace

BiteDecision bite_chain_decide(SpeciesRecord* list) {
  BiteDecision none;
  SpeciesRecord* s = angler_pick_species(list, bite_inputs.level);
  if (!s) return none;
  if (s->SHOAL > s->shoal_counter) {
    ++s->shoal_counter;
    if (s->SHOAL > s->shoal_counter) return none;
  }
  const int x = int(bite_inputs.tackle_x);
  const int y = int(bite_inputs.tackle_y);
  bitetest_groundbait_factor(s, x, y);

  bool done[6] = {};
  for (int left = 6; left > 0; --left) {
    int which;
    do {
      which = rnd_int(0, 6);
    } while (which == 6 || done[which]);
    done[which] = true;
    if (!place_check(which, x, y, s)) return none;
  }
  if (!counted(s, CHECK_TIME, bitetest_time(s))) return none;
  if (!counted(s, CHECK_WEATHER, bitetest_weather(s))) return none;
  if (!counted(s, CHECK_CONDITIONS, bitetest_conditions(s))) return none;
  if (!counted(s, CHECK_MONTH, bitetest_month(s))) return none;
  if (!counted(s, CHECK_FISH_PER_MIN, bitetest_fish_per_minute())) return none;
  if (!counted(s, CHECK_FISH_CAUTION, bitetest_fish_caution(x, y, s))) return none;
  if (bite_inputs.fishing_style == 2 && !lure_takes(x, y)) return none;

  // The counter is reset before the size, bait and hook checks, so a fish lost there still starts
  // the shoal count over.
  s->shoal_counter = 0;
  const int weight = bitetest_fish_size(x, y, s);
  const BaitRecord* bait = bait_by_index(bite_inputs.hook_bait);
  if (!bitetest_find_bait_entry(s) || !bait || weight < bait->Minsize) return none;
  int band = weight / 128;
  if (band > 7) band = 7;
  if (band < 0) band = 0;
  // Weight 300 gives band 2 and a best hook of 20. Hook 22 loses the fish on draws under 4, and
  // hook 16 on draws under 20.
  const int d = bite_inputs.hook_size - (24 - 2 * band);
  if (d > 0) {
    int r = rnd_int(0, 100);
    if (r < 2 * d) return none;
  } else if (d < 0) {
    int r = rnd_int(0, 100);
    if (r < 5 * -d) return none;
  }
  return BiteDecision{s, weight};
}
