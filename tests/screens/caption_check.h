// The check every caption and label of a screen must pass: drawn inside its face or box
// with 2 pixels to spare on each side, and in a colour that stands out from the face
// under it by a contrast ratio of 4.5:1 or more, 3:1 for a large title (a font of
// kLargeCell rows or more) (WCAG relative luminance).
//
// A screen is drawn twice on the headless display: once with its strings left out (the
// faces alone) and once whole. The library reports every string and every face and box
// drawn (font_text_watch, gfx_box_watch); a caption's ink is what its strings changed,
// its box the innermost face or outline round it (else the screen), its face colour the
// average of the faces-alone picture under it. A string drawn again up to two pixels
// aside (three across) is the same caption with its shadow or edge: what reads is the
// layer drawn last, on top, and that is the caption's colour; the layers under it show
// only as a pixel's edge and count neither as the letters nor as what is behind them.
//
// A screen that waits for the player calls take_picture() while it waits (from a hook
// in its polling): what it shows then is checked, not what its end leaves behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace caption_check {

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
  bool empty() const { return x2 < x1 || y2 < y1; }
};

// One caption as drawn.
struct Caption {
  std::string text, font;
  uint16_t colour = 0;  // 5:5:5, the layer that stands out most from the face
  Rect ink;             // what its strings changed on the screen
  Rect box;             // the inside of its face or box
  uint16_t face = 0;    // the face's average colour under it, 5:5:5 widened to 8 bits below
  double contrast = 0;
  bool large = false;   // a title in a font of kLargeCell rows or more
};

// The captions of a screen drawn by `draw` (on the current display; `reset` puts the
// machine back where the screen starts before each of the two drawings).
std::vector<Caption> captions_of(const std::function<void()>& reset, const std::function<void()>& draw);

// Keeps what the display shows now as the screen's picture (the pointer hidden first).
void take_picture();

// Whether the drawing under way has drawn (or left out) a string of this text so far:
// a screen that polls the mouse before its caption is up waits for it.
bool has_drawn(const std::string& text);

// What is wrong with a caption, one line each: "" when it fits and stands out.
// An inactive caption (a button that cannot be pressed, greyed on purpose) is held to
// the fit only: WCAG sets no contrast for inactive components.
std::string faults_of(const Caption& c, bool inactive = false);

// WCAG relative luminance of a 5:5:5 colour and the contrast ratio of two.
double luminance(uint16_t rgb555);
double contrast_ratio(uint16_t a, uint16_t b);

constexpr int kSpare = 2;
constexpr double kMinContrast = 4.5;
constexpr double kMinContrastLarge = 3.0;
constexpr int kLargeCell = 20;

}  // namespace caption_check
