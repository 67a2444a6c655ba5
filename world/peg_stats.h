// Peg and venue statistics: how much of a peg's water (or a whole venue's) has each
// bottom feature and flow, how many fishing locations there are and how deep they are
// on average, counted from the water maps; and the two pages that show the figures.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int kStatsFeatures = 12;
constexpr int kStatsFlows = 4;

// What one page counts: every cell with water (depth not 0) adds to these.
struct PegStatsCounts {
  int32_t features[kStatsFeatures] = {};  // the peg map's feature order
  int32_t flows[kStatsFlows] = {};        // still, slow, medium, fast
  int32_t water_cells = 0;
  int64_t depth_sum = 0;  // inches; 999 pegs of deep water pass 2^31
};

// Adds the cells of the water map as it is loaded now.
void stats_count_loaded_map(PegStatsCounts& counts);
// One peg's map, or every map of pegs 1 to the venue's "Pegs", counted. The water map
// loaded before is there again afterwards (a session's tackle screen fishes on it).
PegStatsCounts stats_count_peg(int venue, int peg);
PegStatsCounts stats_count_venue(int venue);

// Per cent of the water cells, truncated; 0 without water.
int stats_percent(int32_t count, int32_t water_cells);
// Average depth in whole inches (truncated); 0 without water.
int stats_average_depth(const PegStatsCounts& counts);

// The page's captions with their figures as drawn, top to bottom ("Muddy areas",
// "100 %"; "Average depth", "5 ft 10 inches"; "Author(s)", "Quillmere").
using StatsLines = std::vector<std::pair<std::string, std::string>>;
StatsLines stats_peg_lines(int venue, int peg);
StatsLines stats_venue_lines(int venue, int peg);

// The text styles of the pages.
enum StatsStyle { STATS_RED = 0, STATS_WHITE = 1, STATS_YELLOW = 2, STATS_CYAN = 3 };
// The text twice: at x in black and the style's dark colour, then two pixels right in
// the style's own pair. Any other style draws nothing.
void stats_draw_bar(int x, int y, const char* text, int style);
// A number drawn four times, x to x + 3, from black to yellow.
void stats_draw_scale(int x, int y, long number);

// Count and draw a page into the back buffer (the match panel's venue and peg).
void stats_draw_peg();
void stats_draw_venue();
// Kind 1 the peg's page, anything else the venue's; waits for Close.
void stats_show(int kind);
