// The match simulation of worldprobe: a match field built, prepared and fished on the
// emulated timer, without the player's session.
#pragma once

#include <string>
#include <vector>

// worldprobe [--headless] [--seed N] [--game-dir DIR] matchsim V KIND [--peg P]
//   [--minutes M] [--month N] [--hour H] [--tourn T] [--specimen REF] [--jinfo]
//   [--shot FILE] [--results]
// With --results the match's results are ranked, written to data/results.his and
// printed ("result place P peg N weight W fish F biggest B total T TW average A", in
// ranking order, after "results mode M"), the player on his peg without fish.
// Prints the match and returns 0 when every acceptance rule holds, 1 when one fails
// (a FAIL line says which), 2 for a bad command line.
int matchsim_probe(const std::vector<std::string>& args);
