/*
 * Counts and shows water statistics for one peg or a whole venue. Counting loads each peg's map
 * into the shared peg_water_map and adds its water cells to a PegStatsCounts. A MapKept copies
 * that map before counting and puts it back afterwards, so callers find their map as they left it.
 * lines_of turns the counts into caption and figure pairs. The draw functions paint the same
 * captions and figures on matching rows of the back buffer, and stats_show presents the page and
 * waits for Close.
 */
#include "world/peg_stats.h"

#include <cstring>
#include <iterator>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/match_panel.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

// Caption k belongs to bit k of pegmap_cell_features, so this order must follow the feature bits.
constexpr const char* kFeatureCaptions[kStatsFeatures] = {
    "Sandy areas",  "Muddy areas",  "Weed coverage",  "Reed coverage",  "Rocky areas",     "In close area",
    "Overhanging areas", "Clear water", "Murky water", "Lilly pad area", "Tree root areas", "Snag areas"};
constexpr const char* kFlowCaptions[kStatsFlows] = {"Still water", "Slow flowing", "Medium flowing",
                                                    "Fast flowing"};

// The water map as the caller had it, put back when counting is done.
class MapKept {
 public:
  // The copy is taken at construction, so a MapKept must be made before any pegmap_load in its
  // scope.
  MapKept() : kept_(std::begin(peg_water_map), std::end(peg_water_map)) {}
  // The map is put back on destruction, whether counting returns normally or throws; copying is
  // deleted so only one object ever restores it.
  ~MapKept() { std::memcpy(peg_water_map, kept_.data(), sizeof peg_water_map); }
  MapKept(const MapKept&) = delete;
  MapKept& operator=(const MapKept&) = delete;

 private:
  std::vector<PegMapCell> kept_;
};

void count_peg_map(PegStatsCounts& counts, int venue, int peg) {
  // pegmap_load overwrites the shared map, so callers hold a MapKept around this.
  pegmap_load(venue, peg);
  stats_count_loaded_map(counts);
}

std::string percent_text(int32_t count, int32_t water) { return std::to_string(stats_percent(count, water)) + " %"; }

std::string depth_text(const PegStatsCounts& c) {
  const int inches = stats_average_depth(c);
  // Example: 70 inches gives "5 ft 10 inches".
  return std::to_string(inches / 12) + " ft " + std::to_string(inches % 12) + " inches";
}

StatsLines lines_of(const PegStatsCounts& c, const std::string& author, const std::string& date) {
  StatsLines lines;
  // The sixteen percentage rows (12 features, then 4 flows) come first, in the order draw_figures
  // draws their figures.
  for (int k = 0; k < kStatsFeatures; ++k) lines.emplace_back(kFeatureCaptions[k], percent_text(c.features[k], c.water_cells));
  for (int f = 0; f < kStatsFlows; ++f) lines.emplace_back(kFlowCaptions[f], percent_text(c.flows[f], c.water_cells));
  lines.emplace_back("Fishing locations", std::to_string(c.water_cells));
  lines.emplace_back("Average depth", depth_text(c));
  lines.emplace_back("Author(s)", author);
  lines.emplace_back("Date created", date);
  return lines;
}

struct StylePair {
  uint16_t dark, light;
};
struct StyleColours {
  uint16_t shadow;  // the first pass's second colour (its first is black)
  StylePair own;
};
// The red titles are dark red over a light red edge: they read on the pale skies of
// the pegs' pictures.
constexpr StyleColours kStyles[4] = {
    {gfx_rgb(8, 0, 0), {gfx_rgb(31, 20, 20), gfx_rgb(12, 0, 0)}},
    {gfx_rgb(8, 8, 8), {gfx_rgb(20, 20, 20), gfx_rgb(31, 31, 31)}},
    {gfx_rgb(8, 8, 0), {gfx_rgb(16, 16, 0), gfx_rgb(31, 31, 0)}},
    {gfx_rgb(0, 8, 8), {gfx_rgb(0, 16, 16), gfx_rgb(0, 31, 31)}},
};

// Background, title, the captions of `lines` from y 40 every 20, and Close.
void draw_page(const PanelChoice& c, const char* title, int name_x, const std::string& name, const StatsLines& lines) {
  // The busy cursor shows while maps load and the page draws; stats_show sets the normal cursor
  // afterwards.
  cursor_set("busy");
  const std::string picture = venue_get_peg_key(c.peg, c.venue, "pic", "<None>");
  screen_clear(DRAW_BACK);
  img_draw(0, 0, 0, picture.c_str(), DRAW_BACK);
  font_select("tm20");
  stats_draw_bar(100, 10, title, STATS_RED);
  stats_draw_bar(name_x, 10, name.c_str(), STATS_RED);
  // Rows run from y 40 to 340 for the 16 percentage lines, then 360 locations, 380 depth, 400
  // author and 420 date: the fixed rows draw_figures uses.
  int y = 40;
  for (const auto& line : lines) {
    stats_draw_bar(100, y, line.first.c_str(), STATS_WHITE);
    y += 20;
  }
  // The Close button's face; stats_show accepts clicks just inside its edges.
  gfx_draw_button_face(575, 455, 635, 475, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  font_select("tm15");
  font_draw_text(587, 457, gfx_rgb(16, 0, 0), 1, DRAW_BACK, "Close");
}

void draw_figures(const PegStatsCounts& c, const std::string& author, const std::string& date) {
  font_select("tm20");
  int y = 40;
  auto percent_row = [&](int32_t count) {
    // Each percentage lands beside its caption because y starts at 40 and steps by 20, as in
    // draw_page.
    stats_draw_scale(320, y, stats_percent(count, c.water_cells));
    stats_draw_bar(355, y, "%", STATS_YELLOW);
    y += 20;
  };
  for (int32_t f : c.features) percent_row(f);
  for (int32_t f : c.flows) percent_row(f);
  stats_draw_scale(320, 360, c.water_cells);
  const int inches = stats_average_depth(c);
  stats_draw_scale(320, 380, inches / 12);
  stats_draw_bar(345, 380, "ft", STATS_YELLOW);
  stats_draw_scale(370, 380, inches % 12);
  stats_draw_bar(394, 380, "inches", STATS_YELLOW);
  stats_draw_bar(320, 400, author.c_str(), STATS_CYAN);
  stats_draw_bar(320, 420, date.c_str(), STATS_CYAN);
}

}  // namespace

void stats_count_loaded_map(PegStatsCounts& counts) {
  for (int column = 0; column < PEGMAP_COLUMNS; ++column) {
    for (int row = 0; row < PEGMAP_ROWS; ++row) {
      // Cells are stored by column: (column, row) sits at column * PEGMAP_ROWS + row.
      const PegMapCell& cell = peg_water_map[column * PEGMAP_ROWS + row];
      const int depth = cell.bytes[3];
      // Depth 0 is land and adds to nothing.
      if (depth == 0) continue;
      ++counts.water_cells;
      counts.depth_sum += depth;
      // The flow speed is masked to 0..3, so it always indexes flows within bounds.
      ++counts.flows[pegmap_cell_flow_speed(&cell)];
      const unsigned features = pegmap_cell_features(&cell);
      for (int k = 0; k < kStatsFeatures; ++k)
        if (features >> k & 1u) ++counts.features[k];
    }
  }
}

PegStatsCounts stats_count_peg(int venue, int peg) {
  PegStatsCounts counts;
  // kept lives until the function returns, so the map is restored after counting.
  MapKept kept;
  count_peg_map(counts, venue, peg);
  return counts;
}

PegStatsCounts stats_count_venue(int venue) {
  PegStatsCounts counts;
  MapKept kept;
  const int pegs = venue_peg_count(venue);
  // Every peg from 1 to the venue's count adds to one total; a venue with no pegs gives all zeros.
  for (int peg = 1; peg <= pegs; ++peg) count_peg_map(counts, venue, peg);
  return counts;
}

int stats_percent(int32_t count, int32_t water_cells) {
  if (water_cells <= 0) return 0;
  // Computed in double so that count × 100 cannot overflow int32: 37 of 120 cells gives 30,
  // truncated from 30.8.
  return int(double(count) * 100.0 / double(water_cells));
}

int stats_average_depth(const PegStatsCounts& counts) {
  if (counts.water_cells <= 0) return 0;
  // The quotient is truncated: 600 inches over 7 cells gives 85.
  return int(counts.depth_sum / counts.water_cells);
}

StatsLines stats_peg_lines(int venue, int peg) {
  return lines_of(stats_count_peg(venue, peg), venue_get_peg_key(peg, venue, "Creator", "Unknown author"),
                  venue_get_peg_key(peg, venue, "Date", "Unknown date"));
}

// The venue page ignores the peg.
StatsLines stats_venue_lines(int venue, int /*peg*/) {
  return lines_of(stats_count_venue(venue), venue_get_key(venue, "Creator", "Unknown author"),
                  venue_get_key(venue, "Date", "Unknown date"));
}

void stats_draw_bar(int x, int y, const char* text, int style) {
  // Styles outside 0 to 3 and null text draw nothing, which keeps the kStyles index in bounds.
  if (style < 0 || style > 3 || !text) return;
  const StyleColours& s = kStyles[style];
  // The first pass uses black with the shadow colour; the second, 2 pixels right, uses the style's
  // own pair on top.
  font_draw_shadowed(x, y, 0, s.shadow, 1, DRAW_BACK, text);
  font_draw_shadowed(x + 2, y, s.own.dark, s.own.light, 1, DRAW_BACK, text);
}

void stats_draw_scale(int x, int y, long number) {
  const uint16_t colours[4] = {0, gfx_rgb(8, 8, 0), gfx_rgb(16, 16, 0), gfx_rgb(31, 31, 0)};
  // Four draws one pixel apart, black first and bright yellow last, so the yellow copy ends on
  // top.
  for (int i = 0; i < 4; ++i) font_draw_long(x + i, y, colours[i], DRAW_BACK, number);
}

void stats_draw_peg() {
  const PanelChoice c = panel_current_choice();
  const std::string author = venue_get_peg_key(c.peg, c.venue, "Creator", "Unknown author");
  const std::string date = venue_get_peg_key(c.peg, c.venue, "Date", "Unknown date");
  const PegStatsCounts counts = stats_count_peg(c.venue, c.peg);
  draw_page(c, "Peg statistics for", 275, venue_get_peg_key(c.peg, c.venue, "name", "Unknown peg"),
            lines_of(counts, author, date));
  draw_figures(counts, author, date);
}

void stats_draw_venue() {
  const PanelChoice c = panel_current_choice();
  const std::string author = venue_get_key(c.venue, "Creator", "Unknown author");
  const std::string date = venue_get_key(c.venue, "Date", "Unknown date");
  const PegStatsCounts counts = stats_count_venue(c.venue);
  draw_page(c, "Venue statistics for", 295, venue_get_key(c.venue, "Name", "Unknown venue"),
            lines_of(counts, author, date));
  draw_figures(counts, author, date);
}

void stats_show(int kind) {
  if (kind == 1) stats_draw_peg();
  else stats_draw_venue();
  cursor_set("mscur1");
  {
    // The pointer is hidden only while the buffer is presented, then shown again for the wait.
    PointerHidden hidden;
    screen_present();
  }
  mouse_show();
  while (true) {
    mouse_poll();
    // Only a left press strictly inside the face, 576 < x < 634 and 456 < y < 474, ends the wait;
    // every other pass idles.
    if (mouse_left_down && mouse_x > 576 && mouse_x < 634 && mouse_y > 456 && mouse_y < 474) break;
    platform_idle();
  }
  // The button is drawn pressed after the click that ended the wait.
  mouse_button_press(575, 455, 635, 475, GFX_LIGHT, GFX_DARK);
}
