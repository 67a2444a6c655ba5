// The bite simulation of worldprobe: scenarios fished through the bite decision.
#pragma once

#include <cstdint>
#include <string>

// Runs every scenario of the file; prints the results and returns 0 when every
// acceptance rule holds, 1 when one fails, 2 for a bad scenario file.
int bitesim_run(const std::string& scenario_file, uint32_t seed);
