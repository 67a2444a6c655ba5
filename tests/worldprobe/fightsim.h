// The fight simulation of worldprobe: every shipped species played to the net.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Plays, for every species of the game folder (or only those named), a fish of the
// species' median size and one of its top size on a matched hook and a 6 lb line,
// the realism switches off and the left button held from the strike, once per seed
// (1..seeds for the median fish, 1..top_seeds for the top one) on Heron Mere peg 1,
// where a straight cast at half power puts the float. An argument "REF=F1,F2,F3,F4,F5"
// plays the species with those fight figures instead of its file's. Prints each
// species' results and returns 0 when the acceptance rules hold (a median fish landed
// in 5 to 60 s in at least 90% of the seeds; no fight past 5 minutes), else 1.
int fightsim_run(const std::filesystem::path& game_dir, int seeds, int top_seeds, const std::vector<std::string>& only);
