// worldprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] depth V P
//   brings the screen up as start-up does and runs the peg depth view of venue V,
//   peg P until the left button is pressed (at once when the peg has no picture).
#include "tests/worldprobe/depth_probe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/screen_probe/screen_probe.h"
#include "tests/worldprobe/worldprobe.h"
#include "world/pegmap.h"

int depth_probe(const std::vector<std::string>& args) {
  return screen_probe::run(args, std::filesystem::current_path().string(), [](const std::vector<std::string>& words) {
    if (words.size() != 3 || words[0] != "depth") return worldprobe_usage();
    const int venue = std::atoi(words[1].c_str()), peg = std::atoi(words[2].c_str());
    if (!worldprobe_peg_exists(venue, peg)) return 2;
    pegmap_show_depth(venue, peg);
    return 0;
  });
}
