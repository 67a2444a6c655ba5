// The screen bring-up shared by the headless probe programs of the test suite: the
// usual options (--headless, --script FILE, --seed N, --game-dir DIR), then the
// environment file, the timer, the sound output (in a window, or headless with
// --sound-wav FILE), the 640 by 480 screen with its back buffer, the default font, the
// mouse and the arrow pointer, as start-up brings them up for the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace screen_probe {

// Splits args into the usual options and the probe's own words, brings everything up,
// runs body(words) and takes it all down again. Returns body's status; 2 for a bad
// command line, 1 when the screen cannot be brought up, 3 when a headless script ran
// out while the probe was still waiting for input.
int run(const std::vector<std::string>& args, const std::string& default_game_dir,
        const std::function<int(const std::vector<std::string>& words)>& body);

}  // namespace screen_probe
