// The bite simulation of worldprobe: scenarios fished through the bite decision.
#pragma once

#include <cstdint>
#include <string>

struct SpeciesRecord;

// One scenario: where and how the player fishes (see bitesim.cpp for the file's keys).
struct BiteScenario {
  std::string kind, ref;
  int venue = 0, peg = 1, month = 9, hour = 12, style = 0, depth = 72, x = 320, y = 300, level = 0, hook = 0;
  std::string bait = "MAGGOT";
  std::string mix;  // the groundbait mix's one bait, none when empty
  int feed = 0;     // loads in the bait's cell, fed at the session's start
  int minutes = 60;
  int line = 0;
};

// Sets the bite decision up for a scenario: the catalogue adapted to its venue and peg
// (returned; the caller frees it), the peg's water map, the day's weather for its month,
// the groundbait (its mix, and the loads fed in the bait's cell at 0 s) and bite_inputs.
// The bait catalogue must be loaded.
SpeciesRecord* bitesim_prepare(const BiteScenario& sc);

// Runs every scenario of the file; prints the results and returns 0 when every
// acceptance rule holds, 1 when one fails, 2 for a bad scenario file.
int bitesim_run(const std::string& scenario_file, uint32_t seed);
