/*
 * Measures whether a screen's captions fit and can be read. The screen is drawn twice through the
 * library's font and box watch hooks: first with strings suppressed, then whole. The two pictures
 * are compared pixel by pixel to find each caption's ink. Strings from the second pass are grouped
 * into captions with their shadows. Each caption gets the smallest recorded box around it and a
 * face colour averaged from the strings-free picture, and faults_of turns the margins and WCAG
 * contrast into readable lines.
 */
#include "tests/screens/caption_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

namespace caption_check {

namespace {

// One string as the font watch reported it: its cell runs from x,y across its text width and down
// one font height.
struct Drawn {
  std::string text, font;
  int x, y;
  uint16_t colour;
  Rect cell;  // where its glyphs may draw
  int height;  // of its font's cell
};

std::vector<Drawn> g_strings;
std::vector<Rect> g_boxes;
bool g_draw_strings = true;
// take_picture fills this; draw_watched clears it and moves it out, so each drawing starts with
// none.
std::vector<uint16_t> g_picture;  // taken while the screen waited; empty: none

// Returning false keeps the string off the screen but still records it, so has_drawn works in both
// passes.
bool watch_string(const FontTextDrawn& d) {
  const FontRecord* f = font_current();
  const int w = font_text_width(d.spacing, d.text);
  g_strings.push_back({d.text, f ? f->name : "", d.x, d.y, d.colour, Rect{d.x, d.y, d.x + w, d.y + font_height() - 1},
                       font_height()});
  return g_draw_strings;
}

void watch_box(int x1, int y1, int x2, int y2, DrawTarget) { g_boxes.push_back({x1, y1, x2, y2}); }

// Draws the screen with the watches on; returns what the display shows.
std::vector<uint16_t> draw_watched(const std::function<void()>& reset, const std::function<void()>& draw,
                                   bool strings) {
  // The hooks go on only after reset, so whatever reset draws is not recorded.
  reset();
  g_strings.clear();
  g_boxes.clear();
  g_draw_strings = strings;
  g_picture.clear();
  font_text_watch = watch_string;
  gfx_box_watch = watch_box;
  draw();
  font_text_watch = nullptr;
  gfx_box_watch = nullptr;
  // A picture taken while the screen waited wins over the display as the drawing left it.
  return g_picture.empty() ? graphics_test::vram_copy() : std::move(g_picture);
}

double channel_linear(int v8) {
  double c = v8 / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Widens a 5-bit channel to 8 bits by repeating its top bits: 31 becomes 255, and 16 becomes 132.
int widen(int v5) { return v5 << 3 | v5 >> 2; }

Rect grow(const Rect& r, int by) { return {r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by}; }
Rect meet(const Rect& a, const Rect& b) {
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}
bool holds(const Rect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }
// Empty rectangles count as 0, and captions_of relies on area to pick the innermost box.
long area(const Rect& r) { return r.empty() ? 0 : long(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); }

// The average colour (8-bit channels averaged, back to 5 bits) of a part of a picture.
uint16_t average(const std::vector<uint16_t>& pic, int width, const Rect& r) {
  long n = 0, sr = 0, sg = 0, sb = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      uint16_t p = pic[size_t(y) * width + x];
      sr += widen(p >> 10 & 31);
      sg += widen(p >> 5 & 31);
      sb += widen(p & 31);
      ++n;
    }
  // An empty rectangle gives black.
  if (!n) return 0;
  // Scales back to 5 bits: an average of 255 gives 31, and 132 gives 16.
  auto back5 = [&](long s) { return int(std::lround(double(s) / n * 31.0 / 255.0)); };
  return uint16_t(back5(sr) << 10 | back5(sg) << 5 | back5(sb));
}

}  // namespace

void take_picture() {
  // Hiding the pointer first keeps its sprite from counting as ink or face.
  mouse_hide();
  g_picture = graphics_test::vram_copy();
}

bool has_drawn(const std::string& text) {
  return std::any_of(g_strings.begin(), g_strings.end(), [&](const Drawn& d) { return d.text == text; });
}

double luminance(uint16_t c) {
  return 0.2126 * channel_linear(widen(c >> 10 & 31)) + 0.7152 * channel_linear(widen(c >> 5 & 31)) +
         0.0722 * channel_linear(widen(c & 31));
}

double contrast_ratio(uint16_t a, uint16_t b) {
  double la = luminance(a), lb = luminance(b);
  // Black against white gives (1+0.05)/(0+0.05) = 21, and any colour against itself gives 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Caption> captions_of(const std::function<void()>& reset, const std::function<void()>& draw) {
  const std::vector<uint16_t> bare = draw_watched(reset, draw, false);
  // g_strings is cleared for each pass, so from here on it holds the whole drawing's strings.
  const std::vector<uint16_t> full = draw_watched(reset, draw, true);
  const int width = screen_width(), height = screen_height();
  const Rect screen{0, 0, width - 1, height - 1};

  // Strings drawn again a few pixels aside are one caption and its shadow.
  struct Group {
    Drawn top;
    Rect cells;
    std::vector<uint16_t> colours;  // of its layers
  };
  std::vector<Group> groups;
  for (const Drawn& d : g_strings) {
    auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      // top is moved to each newer layer, so a chain of small offsets stays one group.
      return g.top.text == d.text && std::abs(g.top.y - d.y) <= 2 && std::abs(g.top.x - d.x) <= 3;
    });
    if (same == groups.end()) {
      groups.push_back({d, d.cell, {d.colour}});
    } else {
      same->top = d;
      same->colours.push_back(d.colour);
      same->cells = {std::min(same->cells.x1, d.cell.x1), std::min(same->cells.y1, d.cell.y1),
                     std::max(same->cells.x2, d.cell.x2), std::max(same->cells.y2, d.cell.y2)};
    }
  }

  std::vector<Caption> out;
  for (const Group& g : groups) {
    if (g.top.text.find_first_not_of(' ') == std::string::npos) continue;  // blanks: nothing to read
    Caption c;
    c.text = g.top.text;
    c.font = g.top.font;
    c.colour = g.top.colour;
    const Rect look = meet(g.cells, screen);
    for (int y = look.y1; y <= look.y2; ++y)
      for (int x = look.x1; x <= look.x2; ++x) {
        // Ink is the bounding box of the pixels the strings changed; it stays empty if none
        // changed.
        if (full[size_t(y) * width + x] == bare[size_t(y) * width + x]) continue;
        if (c.ink.empty()) c.ink = {x, y, x, y};
        c.ink = {std::min(c.ink.x1, x), std::min(c.ink.y1, y), std::max(c.ink.x2, x), std::max(c.ink.y2, y)};
      }
    // The innermost face or box round the caption; the screen when there is none.
    const int cx = c.ink.empty() ? g.top.x : (c.ink.x1 + c.ink.x2) / 2;
    const int cy = c.ink.empty() ? g.top.y : (c.ink.y1 + c.ink.y2) / 2;
    c.box = screen;
    for (const Rect& b : g_boxes)
      if (holds(b, cx, cy) && area(b) < area(c.box)) c.box = b;
    // The face is sampled over the ink grown by 2 px, clipped to the box and the screen.
    const Rect under = meet(grow(c.ink.empty() ? g.cells : c.ink, 2), meet(c.box, screen));
    c.face = average(bare, width, under);
    // What reads is the layer drawn last, on top; a layer under it a pixel aside is its
    // shadow or edge and does not count, neither as the letters nor as what is behind them.
    c.colour = g.colours.back();
    c.contrast = contrast_ratio(c.colour, c.face);
    // For example, tm20's cell of at least 20 rows makes a caption large, so it needs 3:1.
    c.large = g.top.height >= kLargeCell;
    out.push_back(c);
  }
  return out;
}

std::string faults_of(const Caption& c, bool inactive) {
  std::string f;
  char buf[256];
  // A caption with no ink reports only this line; fit and contrast are not checked.
  if (c.ink.empty()) {
    std::snprintf(buf, sizeof buf, "does not show: nothing of it differs from the face under it\n");
    return buf;
  }
  const int left = c.ink.x1 - c.box.x1, right = c.box.x2 - c.ink.x2, top = c.ink.y1 - c.box.y1,
            bottom = c.box.y2 - c.ink.y2;
  // For example, with ink.x1 at 263 in a box starting at 262, left is 1, which is below kSpare, so
  // the caption fails.
  if (std::min({left, right, top, bottom}) < kSpare) {
    std::snprintf(buf, sizeof buf,
                  "ink %d,%d-%d,%d in the box %d,%d-%d,%d leaves %d px left, %d right, %d above, %d below "
                  "(%d needed)\n",
                  c.ink.x1, c.ink.y1, c.ink.x2, c.ink.y2, c.box.x1, c.box.y1, c.box.x2, c.box.y2, left, right, top,
                  bottom, kSpare);
    f += buf;
  }
  const double needed = c.large ? kMinContrastLarge : kMinContrast;
  // Inactive captions skip the contrast check and are held to the fit only.
  if (!inactive && c.contrast < needed) {
    std::snprintf(buf, sizeof buf, "colour %d,%d,%d on a face of %d,%d,%d (5-bit): contrast %.2f:1 (%.1f:1 needed)\n",
                  c.colour >> 10 & 31, c.colour >> 5 & 31, c.colour & 31, c.face >> 10 & 31, c.face >> 5 & 31,
                  c.face & 31, c.contrast, needed);
    f += buf;
  }
  return f;
}

}  // namespace caption_check
