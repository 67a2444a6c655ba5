// The value rules of species and behaviour update files, and the keyword tables
// both share.
//  G:   a figure of 0 takes the GENERAL figure of its column (as read so far);
//  -1:  a figure of -1 becomes 0 (after G);
//  cap: a figure above 100 becomes 100 (last);
//  R:   a figure of 0 becomes a random 1-100.
#pragma once

#include <cstdint>

#include "lib/rnd.h"
#include "world/species.h"

inline int16_t species_rule_cap(int16_t v) { return v > 100 ? int16_t(100) : v; }
inline int16_t species_rule_gm(int16_t v, int16_t general) {
  if (v == 0) v = general;
  if (v == -1) v = 0;
  return v;
}
inline int16_t species_rule_gmc(int16_t v, int16_t general) { return species_rule_cap(species_rule_gm(v, general)); }
inline int16_t species_rule_r(int16_t v) {
  if (v == 0) {
    int r = rnd_int(1, 100);
    v = int16_t(r);
  }
  return v;
}
inline int16_t species_rule_rmc(int16_t v) {
  v = species_rule_r(v);
  if (v == -1) v = 0;
  return species_rule_cap(v);
}

// BAITFACT ... MNTHFACT: the factor index of a keyword, or -1.
int species_factor_index(const char* keyword);
// FLOAT, LEDGER, SPIN, FLY: 0-3, or -1.
int species_style_index(const char* keyword);
int16_t* species_style_figures(SpeciesRecord* s, int style);
const int16_t* species_style_figures(const SpeciesRecord* s, int style);
