// The reset screen: eight rows of what to delete, each with its check box, and Apply.
#include <algorithm>
#include <string>

#include "lib/font.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "tools/advanced_options.h"
#include "tools/panel_parts.h"
#include "world/match_panel.h"
#include "world/venue.h"

namespace {

using advopt::Box;

constexpr Box kPanel{140, 100, 510, 300};
constexpr Box kApply{420, 270, 500, 290};
constexpr uint16_t kLabel = gfx_rgb(3, 3, 2), kValue = gfx_rgb(18, 2, 2);

// Row r's check box is 13 pixels square at x 154, on the same 20-pixel pitch as the labels. Row 7,
// for example, lies at y 270..283, level with Apply but far to its left.
constexpr Box row_box(int r) { return {154, 130 + 20 * r, 167, 143 + 20 * r}; }

constexpr const char* kLabels[kResetRows] = {
    "Reset statistics for", "Reset records for", "Reset statistics for all members", "Reset records for all members",
    "Reset all time records", "Reset record catches for", "Reset record catches for",
    "Reset venue and peg records for ALL venues"};

// The name drawn behind a row's label, and where; x 0 for none.
struct RowValue {
  int x = 0;
  std::string text;
};

// Only four rows name a member, venue or peg; each x lies just past its own label's text. Every
// other row gets x 0, so draw_screen draws nothing for it.
RowValue row_value(int r) {
  const PanelChoice c = panel_current_choice();
  switch (r) {
    case RESET_MEMBER_STATS: return {270, member_current().name};
    case RESET_MEMBER_RECORDS: return {265, member_current().name};
    case RESET_VENUE_RECORDS: return {300, venue_get_key(c.venue, "Name", "current venue")};
    case RESET_PEG_RECORDS: return {300, venue_get_peg_key(c.peg, c.venue, "Name", "current peg")};
    default: return {};
  }
}

// Shown as stored, every byte outside 32..126 drawn as "?", and cut to end within the panel.
std::string shown_text(std::string text, int x, int right) {
  // Bytes are signed as char, so the cast is needed for 127 and up to be caught.
  for (char& ch : text)
    if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) ch = '?';
  while (!text.empty() && x + font_text_width(0, text.c_str()) > right) text.pop_back();
  return text;
}

void draw_screen() {
  advopt::draw_panel(kPanel);
  advopt::draw_title(250, 106, "Reset options");
  font_select("ssf13");
  for (int r = 0; r < kResetRows; ++r) {
    advopt_draw_reset_row(r);
    // shown_text measures in whichever font is selected, so "ssf13" has to be current before the
    // label and value are measured and drawn.
    font_select("ssf13");
    font_draw_text(180, 130 + 20 * r, kLabel, 0, DRAW_BACK, kLabels[r]);
    const RowValue v = row_value(r);
    // The value is cut to end 8 pixels inside the panel's right edge, at x 502.
    if (v.x) font_draw_text(v.x, 130 + 20 * r, kValue, 0, DRAW_BACK, shown_text(v.text, v.x, kPanel.x2 - 8).c_str());
  }
  advopt::draw_button(kApply, "Apply");
  advopt::present(kPanel);
}

// The clicks until Apply: a box toggles once per press.
void run_boxes() {
  // This waits for the click that opened the screen to be released, so it cannot toggle a box.
  mouse_wait_release();
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    // Apply is tested before the boxes, and the screen returns as soon as its press animation
    // ends.
    if (advopt::pressed(kApply, x, y)) return;
    for (int r = 0; r < kResetRows; ++r) {
      if (!row_box(r).holds(x, y)) continue;
      reset_option[r] = reset_option[r] ? 0 : 1;
      advopt_draw_reset_row(r);
      // Only the toggled box is redrawn and presented, not the whole panel.
      advopt::present(row_box(r));
    }
    // Without this wait, a held button would toggle the box again on every poll.
    mouse_wait_release();
  }
}

}  // namespace

void advopt_draw_reset_row(int r) {
  // A row outside 0..kResetRows-1 draws nothing.
  if (r < 0 || r >= kResetRows) return;
  const Box b = row_box(r);
  const bool on = reset_option[r] != 0;
  gfx_fill_rect(b.x1, b.y1, b.x2, b.y2, advopt::kFace, DRAW_BACK);
  // The light and dark edges swap when the box is on, so it looks pressed in. A green inner square
  // then marks it.
  if (on) gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, advopt::kDark, GFX_WHITE, DRAW_BACK);
  else gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, GFX_WHITE, advopt::kDark, DRAW_BACK);
  gfx_fill_rect(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3, on ? gfx_rgb(4, 24, 6) : advopt::kFace, DRAW_BACK);
}

void advopt_reset_screen() {
  // Every box starts off each time the screen opens. History is deleted only if at least one box
  // is on when Apply is pressed.
  std::fill(std::begin(reset_option), std::end(reset_option), uint8_t(0));
  draw_screen();
  run_boxes();
  if (std::any_of(std::begin(reset_option), std::end(reset_option), [](uint8_t o) { return o != 0; }))
    advopt_delete_history();
}
