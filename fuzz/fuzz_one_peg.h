// A game folder holding one venue with one peg, whose water map file is the fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_game_folder.h"

// Writes the input as the peg's water map ("peg1.map", reached as venue 0, peg 1,
// through inf/venues.ini and the venue's peg file); false when it cannot be stored.
inline bool fuzz_one_peg_map(const uint8_t* data, size_t size) {
  static const FuzzGameFolder folder({{"inf/venues.ini", "[venue(0)]\r\nname=F\r\nPegs=1\r\npegdir=pegs.ini\r\n"},
                                      {"pegs.ini", "[peg(1)]\r\ndata=peg1.map\r\n"}});
  return folder.write("peg1.map", data, size);
}
