// The member information window's statistics tabs: one match kind, all matches
// together, and the catches by realism level.
#include <cstdio>
#include <string>

#include "frontend/member_info_parts.h"
#include "frontend/rank_tables.h"
#include "frontend/sheet_text.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/member_info.h"
#include "lib/realism_names.h"

namespace {

constexpr uint16_t kRule = gfx_rgb(16, 0, 0), kBand = gfx_rgb(28, 28, 25), kBlue = gfx_rgb(0, 0, 16);
// Labels at x 138, values at x 300, rows 14 pixels apart.
constexpr int kLabelX = 138, kValueX = 300, kRowStep = 14;
// Right edge that value text is clipped to.
constexpr int kPageRight = 576;  // inside the paper

// One kind's figures, or all four summed (the places over the three match kinds).
struct KindFigures {
  int64_t sessions = 0, fish = 0, weight = 0, minutes = 0, missed = 0;
  // place_sessions counts only sessions of kinds that have places, so "Other positions" leaves
  // practice out.
  int64_t wins = 0, seconds = 0, thirds = 0, place_sessions = 0;
  int64_t style_minutes[4] = {}, style_fish[4] = {}, style_weight[4] = {};
};

// With places false (practice), wins and podium places are not added and its sessions do not reach
// place_sessions. Session, catch, minute and style totals are added in every case.
void add(KindFigures& f, const MemberKindStats& s, bool places) {
  f.sessions += s.sessions;
  f.fish += s.fish_caught;
  f.weight += s.total_weight;
  f.minutes += s.minutes;
  f.missed += s.missed_bites;
  if (places) {
    f.wins += s.wins;
    f.seconds += s.second_places;
    f.thirds += s.third_places;
    f.place_sessions += s.sessions;
  }
  // Four styles, in the order of kStyles in draw_figures.
  for (int b = 0; b < 4; ++b) {
    f.style_minutes[b] += s.styles[b].minutes;
    f.style_fish[b] += s.styles[b].fish_caught;
    f.style_weight[b] += s.styles[b].total_weight;
  }
}

void label(int y, const char* text) { font_draw_text(kLabelX, y, 0, 1, DRAW_BACK, text); }
// Horizontal rule from x 135 to right, in dark red.
void rule(int y, int right) { gfx_draw_line(135, y, right, y, kRule, DRAW_BACK); }

void value_text(int x, int y, const std::string& text) {
  // Clipped to the width left between x and the page edge.
  font_draw_text(x, y, 0, 1, DRAW_BACK, sheet::clipped(text, 1, kPageRight - x).c_str());
}

void value_weight(int x, int y, int64_t drams, int right) {
  font_draw_text(x, y, 0, 1, DRAW_BACK, rank_weight_text(drams, right - x).c_str());
}

void value_float(int x, int y, double v, int digits) {
  char text[48];
  // %.*g keeps `digits` significant digits: 0.123456 gives "0.12" with 2 and "0.12346" with 5.
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  value_text(x, y, text);
}

void draw_figures(const KindFigures& f, int top, bool places, int per_minute_digits) {
  font_select("tm10");
  int y = top;
  auto row = [&](const char* text, const auto& draw) {
    label(y, text);
    draw(y);
    rule(y + kRowStep - 2, 400);
    y += kRowStep;
  };
  // number and weight build drawing callables that hold the value, so each row line stays short.
  auto number = [](int64_t v) { return [v](int yy) { value_text(kValueX, yy, std::to_string(v)); }; };
  auto weight = [](int64_t v) { return [v](int yy) { value_weight(kValueX, yy, v, 400); }; };
  row("Number of sessions", number(f.sessions));
  row("Fish caught", number(f.fish));
  row("Total weight", weight(f.weight));
  row("Average weight", weight(rank_whole_ratio(f.weight, f.fish)));
  row("Minutes fished", number(f.minutes));
  row("Fish per min.", [&](int yy) { value_float(kValueX, yy, rank_ratio(f.fish, f.minutes), per_minute_digits); });
  row("Weight per min.", weight(rank_whole_ratio(f.weight, f.minutes)));
  row("Missed bites", number(f.missed));
  if (places) {
    row("Won", number(f.wins));
    row("Second positions", number(f.seconds));
    row("Third positions", number(f.thirds));
    // Example: 12 sessions with places, 3 wins, 2 seconds and 1 third give 6 other positions.
    row("Other positions", number(f.place_sessions - f.wins - f.seconds - f.thirds));
  }
  // The style table: its heading on a light band, the columns under their titles.
  gfx_fill_rect(135, y - 1, 510, y + kRowStep - 3, kBand, DRAW_BACK);
  font_draw_text(kLabelX, y, kBlue, 1, DRAW_BACK, "Fishing style");
  font_draw_text(300, y, kBlue, 1, DRAW_BACK, "Minutes");
  font_draw_text(352, y, kBlue, 1, DRAW_BACK, "Caught");
  font_draw_text(404, y, kBlue, 1, DRAW_BACK, "Weight");
  rule(y + kRowStep - 2, 510);
  y += kRowStep;
  static constexpr const char* kStyles[4] = {"Float fishing", "Ledgering", "Fly fishing", "Spinning"};
  for (int b = 0; b < 4; ++b) {
    label(y, kStyles[b]);
    // Minutes and fish are clipped to 50 pixels, the gap to the next column.
    font_draw_text(300, y, 0, 1, DRAW_BACK, sheet::clipped(std::to_string(f.style_minutes[b]), 1, 50).c_str());
    font_draw_text(352, y, 0, 1, DRAW_BACK, sheet::clipped(std::to_string(f.style_fish[b]), 1, 50).c_str());
    value_weight(404, y, f.style_weight[b], kPageRight);
    rule(y + kRowStep - 2, 510);
    y += kRowStep;
  }
}

}  // namespace

std::string rank_weight_text(int64_t drams, int width) {
  // 256 drams to the pound and 16 to the ounce. Example: 1000 dr is 3 lb with 232 left, 232/16 =
  // 14 oz and 232%16 = 8 dr, giving "3 lb, 14 oz, 8 dr".
  const int64_t pounds = drams / 256, rest = drams % 256;
  const std::string lb = std::to_string(pounds) + " lb";
  const std::string oz = lb + ", " + std::to_string(rest / 16) + " oz";
  const std::string dr = oz + ", " + std::to_string(rest % 16) + " dr";
  // Tries the full form, then pounds and ounces; the +1 allows for the shadow's pixel. If neither
  // fits, pounds alone are clipped to the width.
  for (const std::string* t : {&dr, &oz})
    if (font_text_width(1, t->c_str()) + 1 <= width) return *t;
  return sheet::clipped(lb, 1, width);
}

void rank_draw_kind_page(int kind, DrawTarget) {
  KindFigures f;
  add(f, member_info.kinds[kind], kind != 0);
  // Practice (kind 0) has no place rows, so it starts lower at 140 and shows fish per minute to 5
  // significant digits instead of 2.
  if (kind == 0) draw_figures(f, 140, false, 5);
  else draw_figures(f, 120, true, 2);
}

void rank_draw_all_matches_page(DrawTarget) {
  KindFigures f;
  // All four kinds are summed, but only kinds 1 to 3 add places.
  for (int k = 0; k < kMatchKinds; ++k) add(f, member_info.kinds[k], k != 0);
  draw_figures(f, 120, true, 2);
}

void rank_draw_levels_page(DrawTarget) {
  static constexpr int kColumns[4] = {155, 250, 320, 415};
  static constexpr int kLines[5] = {150, 245, 315, 410, 495};
  constexpr int top = 168, step = 16, rows = 7;
  gfx_fill_rect(151, top + 1, 495, top + step - 1, kBand, DRAW_BACK);
  // Eight lines bound the header row and the seven rows below it; six levels fill rows 1 to 6.
  for (int r = 0; r <= rows; ++r) gfx_draw_line(150, top + step * r, 495, top + step * r, kRule, DRAW_BACK);
  for (int x : kLines) gfx_draw_line(x, top, x, top + step * rows, kRule, DRAW_BACK);
  font_select("tm10");
  static constexpr const char* kHeads[4] = {"Level", "Fish caught", "Total weight", "Average size"};
  for (int c = 0; c < 4; ++c) font_draw_shadowed(kColumns[c], top + 3, 0, kBlue, 1, DRAW_BACK, kHeads[c]);
  for (int level = 0; level < 6; ++level) {
    const int y = top + step * (level + 1) + 3;
    const int64_t fish = member_info.level_fish[level], weight = member_info.level_weight[level];
    // Each width runs from the column's start to 2 pixels before the next vertical line, e.g. 245
    // - 2 - 155 = 88.
    font_draw_text(kColumns[0], y, 0, 1, DRAW_BACK, sheet::clipped(realism_level_name(level), 1, 245 - 2 - 155).c_str());
    font_draw_text(kColumns[1], y, 0, 1, DRAW_BACK, sheet::clipped(std::to_string(fish), 1, 315 - 2 - 250).c_str());
    font_draw_text(kColumns[2], y, 0, 1, DRAW_BACK, rank_weight_text(weight, 410 - 2 - 320).c_str());
    // Average size is total weight over fish caught, by rank_whole_ratio.
    font_draw_text(kColumns[3], y, 0, 1, DRAW_BACK, rank_weight_text(rank_whole_ratio(weight, fish), 495 - 2 - 415).c_str());
  }
}
