// worldprobe forecast: the weather forecast screen, headless or in a window.
#pragma once

#include <string>
#include <vector>

// Arguments as the programs take them ([--headless] [--script FILE] [--seed N]
// [--game-dir DIR]) and the word "forecast". Draws the day's weather for the first-run
// match month, shows the forecast and returns 0 once its "Continue" button is pressed;
// 3 when a headless script ran out first, 2 for a bad command line, 1 when the display
// or the pointer could not be set up.
int forecast_probe(const std::vector<std::string>& args);
