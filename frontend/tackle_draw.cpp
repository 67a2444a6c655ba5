// Drawing the tackle screen into the back buffer: the backdrop and its furniture, the
// float, ledger and bait boxes, the weather and match panels along the bottom and the
// line and hook figures. The rig is tackle_rig.cpp's.
#include <algorithm>
#include <string>

#include "frontend/clipped_picture.h"
#include "frontend/tackle_screen.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"
#include "world/match_panel.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kCaption = gfx_rgb(29, 28, 19), kCaptionShadow = 0;
constexpr uint16_t kYellow = gfx_rgb(31, 30, 4);
constexpr uint16_t kPlateFace = gfx_rgb(24, 23, 19), kPlateLight = gfx_rgb(30, 30, 27), kPlateDark = gfx_rgb(9, 8, 6);
constexpr uint16_t kInk = 0;
constexpr uint16_t kRed = gfx_rgb(26, 2, 2);

// Finish, and the corners of its face.
constexpr int kFinishX1 = 573, kFinishY1 = 8, kFinishX2 = 631, kFinishY2 = 42;

constexpr const char* kMoss = "graphics/moss.ovg";

bool windows() { return lib::windows_edition(); }

// A picture from graphics\ by the name the screen gives it (no extension: .pcx).
std::string screen_picture(const char* stem) { return std::string("graphics/") + stem + ".pcx"; }

void picture(const char* stem, int x, int y) {
  img_draw(x, y, IMG_SKIP_TRANSPARENT, screen_picture(stem).c_str(), DRAW_BACK);
}

void caption(int x, int y, const char* text) {
  font_select("tm10");
  font_draw_shadowed(x, y, kCaptionShadow, kCaption, 1, DRAW_BACK, text);
}

// The text cut to the width that fits, so that a long name keeps to its box.
std::string fitted(std::string text, int width) {
  while (!text.empty() && font_text_width(1, text.c_str()) > width) text.pop_back();
  return text;
}

void plate(const TackleRect& r) {
  gfx_draw_button_face(r.x1, r.y1, r.x2 - 1, r.y2, kPlateFace, kPlateDark, kPlateLight, DRAW_BACK);
}

// A value on its plate, in sys10, cut to end 2 pixels inside the plate's right edge.
void plate_text(int x, int y, int right, const std::string& text) {
  font_select("sys10");
  font_draw_text(x, y, kInk, 1, DRAW_BACK, fitted(text, right - 2 - x).c_str());
}

void title() {
  font_select("tm26");
  font_draw_text(202, 14, 0, 1, DRAW_BACK, "Tackle Selection");
  font_draw_text(201, 13, gfx_rgb(6, 5, 0), 1, DRAW_BACK, "Tackle Selection");
  font_draw_text(200, 12, kYellow, 1, DRAW_BACK, "Tackle Selection");
}

void finish_button() {
  // A red face shading from bright at the top to dark at the bottom.
  const int rows = kFinishY2 - kFinishY1 - 1;
  for (int y = kFinishY1 + 1; y < kFinishY2; ++y) {
    const int k = (y - kFinishY1 - 1) * 12 / std::max(rows, 1);
    gfx_fill_rect(kFinishX1 + 1, y, kFinishX2 - 2, y, gfx_rgb(28 - k, 3, 2), DRAW_BACK);
  }
  gfx_draw_bevel(kFinishX1, kFinishY1, kFinishX2, kFinishY2, gfx_rgb(31, 18, 14), gfx_rgb(8, 0, 0), DRAW_BACK);
  font_select("cour16");
  font_draw_aligned(kFinishX1, kFinishY1, kFinishX2, kFinishY2, 1, 15, gfx_rgb(31, 31, 24), DRAW_BACK, "Finish");
}

// A small button with an arrow picture in its middle.
void arrow_button(int region, bool up) {
  const TackleRect r = tacklebox_region_rect(region);
  gfx_draw_button_face(r.x1, r.y1, r.x2 - 1, r.y2, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  const char* arrow = up ? "graphics/arrowup.ovg" : "graphics/arrowdn.ovg";
  if (const ImageRecord* a = img_load(arrow))
    img_draw((r.x1 + r.x2 + 1 - a->width) / 2, (r.y1 + r.y2 + 1 - a->height) / 2, IMG_SKIP_TRANSPARENT, arrow,
             DRAW_BACK);
}

void indicator_boxes() {
  static const char* const kPictures[4] = {"swingtip", "quivtip", "bobbin", "bitedet"};
  for (int k = 0; k < 4; ++k) {
    const TackleRect r = tacklebox_region_rect(TR_INDICATOR_FIRST + k);
    gfx_fill_rect(r.x1, r.y1, r.x2 - 1, r.y2, gfx_rgb(22, 25, 26), DRAW_BACK);
    gfx_draw_bevel(r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1, kPlateDark, kPlateLight, DRAW_BACK);
    picture(kPictures[k], r.x1, r.y1);
  }
}

// The depth scale: 16 feet at the top (y 107) to 0 at the bottom (y 299), a tick every
// 3 pixels (a quarter of a foot) and a label every foot.
void depth_scale() {
  const TackleRect r = tacklebox_region_rect(TR_DEPTH);
  gfx_draw_button_face(r.x1, r.y1 - 5, r.x2 - 1, r.y2 + 1, kPlateFace, kPlateDark, kPlateLight, DRAW_BACK);
  font_select("tm10");
  for (int y = 107; y <= 299; y += 3) {
    const bool foot = (y - 107) % 12 == 0;
    gfx_fill_rect(foot ? 298 : 304, y, 308, y, kInk, DRAW_BACK);
    if (foot) {
      const std::string feet = std::to_string(16 - (y - 107) / 12);
      font_draw_text(294 - font_text_width(1, feet.c_str()), y - 3, kInk, 1, DRAW_BACK, feet.c_str());
    }
  }
}

// The panel the rig is shown on, pale at the top and deepening like water below.
void rig_panel() {
  for (int y = 94; y <= 396; ++y) {
    const int k = (y - 94) * 12 / 302;
    gfx_fill_rect(187, y, 272, y, gfx_rgb(23 - k, 26 - k / 2, 27 - k / 3), DRAW_BACK);
  }
  gfx_draw_bevel(186, 93, 274, 397, kPlateDark, kPlateLight, DRAW_BACK);
}

void static_pictures() {
  rig_panel();
  picture("rod", 19, 86);
  picture("tempbulb", 1, 373);
  img_draw(45, 403, IMG_SKIP_TRANSPARENT, "graphics/compass.pcx", DRAW_BACK);
  picture("wthrbox", 110, 412);
  picture("gbaitext", 533, 395);
}

void captions() {
  caption(190, 80, "Current rod set up");
  caption(25, 154, "Bite Detection");
  caption(57, 218, "Line Strength");
  caption(64, 286, "Hook Size");
  caption(277, 92, "Depth");
  caption(362, 263, "Bait Boxes");
  caption(366, 373, "Ground bait mix");
}

// The catalogue picture of an entry centred at cx, cy; nothing for "<None>".
void entry_picture(const std::string& graphic, int cx, int cy) {
  if (host::iequals(graphic, "<None>")) return;
  if (const ImageRecord* p = img_load(graphic.c_str()))
    img_draw(cx - p->width / 2, cy - p->height / 2, IMG_SKIP_TRANSPARENT, graphic.c_str(), DRAW_BACK);
}

const char* box_backdrop() { return windows() ? "graphics/fbox.pcx" : "graphics/flbox.ovg"; }

}  // namespace

void tacklebox_draw_float_box() {
  img_draw(330, 102, 0, box_backdrop(), DRAW_BACK);
  caption(372, 108, "Float Box");
  for (int i = 0; i < 10; ++i)
    entry_picture(float_ini_read("Graphic", float_box_first + i), 356 + 23 * (i % 5), 146 + 55 * (i / 5));
}

void tacklebox_draw_ledger_box() {
  img_draw(480, 102, 0, box_backdrop(), DRAW_BACK);
  caption(520, 108, "Ledger Box");
  for (int i = 0; i < 10; ++i)
    entry_picture(ledger_ini_read("Graphic", ledger_box_first + i), 506 + 23 * (i % 5), 147 + 55 * (i / 5));
}

void tacklebox_draw_bait_box() {
  // The Windows program has a bigger frame when the picture is there.
  const bool big = windows() && host::resolve_existing("graphics/baitbig.pcx") && img_load("graphics/baitbig.pcx");
  for (int i = 0; i < 10; ++i) {
    const int c = i % 5, r = i / 5;
    if (big) img_draw(358 + 50 * c, 275 + 40 * r, 0, "graphics/baitbig.pcx", DRAW_BACK);
    else img_draw(360 + 50 * c, 277 + 40 * r, 0, "graphics/baitbox.ovg", DRAW_BACK);
    entry_picture(bait_ini_read("Graphic", bait_box_first + i, "<None>"), 375 + 50 * c, 292 + 40 * r);
  }
}

void tacklebox_draw_weather() {
  const WeatherState& w = game_settings.todays_weather;
  // The weather's picture and name, kept to the weather box.
  const TackleRect box = tacklebox_region_rect(TR_WEATHER);
  const std::string graphic = ini_read_numbered("Weather", "Graphic", w.type, "<None>", WEATHER_FILE);
  if (!host::iequals(graphic, "<None>"))
    draw_picture_centred_clipped(graphic.c_str(), 165, 430, 1, {{box.x1, box.y1, box.x2, 456}}, DRAW_BACK);
  plate({112, 458, 220, 478});
  plate_text(115, 464, 218, weather_type_name(w.type));
  // The wind: its arrow on the compass, its speed below.
  const char* arrow = weather_wind_arrow_picture(w);
  if (const ImageRecord* a = img_load(arrow))
    img_draw(74 - a->width / 2, 429 - a->height / 2, IMG_SKIP_TRANSPARENT, arrow, DRAW_BACK);
  plate({50, 458, 101, 478});
  plate_text(55, 464, 100, weather_wind_speed_text(w));
  // The temperature, and the thermometer's red column from 425 - temperature down to
  // the bulb, kept to the tube.
  plate({2, 458, 44, 478});
  plate_text(10, 464, 43, std::to_string(w.temperature) + " c");
  const int top = std::clamp(425 - int(w.temperature), 373, 436);
  if (top <= 435) gfx_fill_rect(18, top, 18, 435, kRed, DRAW_BACK);
}

void tacklebox_draw_match_panel() {
  const PanelChoice c = panel_current_choice();
  for (int region : {TR_MONTH, TR_DURATION, TR_PEG, TR_VENUE}) plate(tacklebox_region_rect(region));
  plate_text(235, 464, 311, weather_month_longname(c.month));
  plate_text(325, 464, 381, std::to_string(c.duration) + " Mins");
  plate_text(395, 464, 441, "Peg");
  plate_text(418, 464, 441, std::to_string(c.peg));
  plate_text(455, 464, 631, venue_get_key(c.venue, "Name", "<None>"));
}

void tacklebox_draw_line_and_hook() {
  picture("linestr", 57, 230);
  picture("hooksize", 64, 298);
  font_select("sys10");
  font_draw_text(103, 257, kInk, 1, DRAW_BACK, (std::to_string(tackle_selection.line_strength) + " lb").c_str());
  font_draw_text(105, 327, kInk, 1, DRAW_BACK, std::to_string(tackle_selection.hook_size).c_str());
  tacklebox_draw_rig();
}

void tacklebox_draw_target_frames() {
  // The chosen target is framed black, the other dark green.
  const uint16_t green = gfx_rgb(7, 13, 7);
  gfx_draw_rect(534, 395, 557, 419, bait_target == 0 ? 0 : green, DRAW_BACK);
  gfx_draw_rect(559, 395, 580, 419, bait_target == 1 ? 0 : green, DRAW_BACK);
}

void tacklebox_press_finish() {
  mouse_button_press(kFinishX1, kFinishY1, kFinishX2, kFinishY2, gfx_rgb(31, 18, 14), gfx_rgb(8, 0, 0));
}

void tacklebox_draw_screen(int) {
  img_tile(0, 0, 639, 480, kMoss, DRAW_BACK);
  title();
  finish_button();
  static_pictures();
  indicator_boxes();
  depth_scale();
  tacklebox_draw_float_box();
  tacklebox_draw_ledger_box();
  arrow_button(TR_BOXES_UP, true);
  arrow_button(TR_BOXES_DOWN, false);
  tacklebox_draw_bait_box();
  arrow_button(TR_BAITS_UP, true);
  arrow_button(TR_BAITS_DOWN, false);
  arrow_button(TR_LINE_UP, true);
  arrow_button(TR_LINE_DOWN, false);
  arrow_button(TR_HOOK_UP, true);
  arrow_button(TR_HOOK_DOWN, false);
  tacklebox_draw_weather();
  tacklebox_draw_match_panel();
  captions();
  tacklebox_save_rig_areas();
}
