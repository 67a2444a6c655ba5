// The per-frame bite decision as the session's bite handling runs it: pick the
// species, the shoal gate, the twelve checks (the six place checks in random
// order), the lure test of spinning, the fish's weight against the bait's Minsize
// and the hook-size test. What follows a bite (warning, strike, playing) belongs to
// the session.
#pragma once

#include "world/species.h"

// The species of the next bite chance: the most populous of a few random draws.
SpeciesRecord* angler_pick_species(SpeciesRecord* list, int level);

struct BiteDecision {
  SpeciesRecord* species = nullptr;  // the fish that bites, or none
  int weight = 0;                    // drams
};

// One frame's decision over the list with the current bite_inputs.
BiteDecision bite_chain_decide(SpeciesRecord* list);
