// The tackle screen's "Current rod set up": the line hanging from the rod with the hook
// and its bait, and the float with its shot or the ledger (and an add-on weight) on it,
// or the bite indicator on the rod; then the groundbait mix in its tray. The rig is
// drawn inside the two areas it puts back before each redraw, a mix bait inside its slot.
#include <algorithm>
#include <string>

#include "frontend/clipped_picture.h"
#include "frontend/tackle_screen.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"

namespace {

constexpr ClipBox kRigArea = {190, 95, 275, 395};
constexpr ClipBox kIndicatorArea = {60, 104, 100, 144};
constexpr uint16_t kLineColour = gfx_rgb(4, 5, 5);
constexpr int kLineX = 220, kLineTop = 105, kLineBottom = 324;
constexpr int kHookX = 212, kHookY = 320;
// A catalogue's picture offsets are kept to this, so that no sum with them overflows.
constexpr int kMaxOffset = 1000;

ScreenBlock* g_rig_area = nullptr;
ScreenBlock* g_indicator_area = nullptr;

int style() { return settings_checked_fishing_style(); }

int offset(const char* text) { return std::clamp(ini_to_int(text), -kMaxOffset, kMaxOffset); }

bool usable(const std::string& graphic) {
  return !host::iequals(graphic, "<None>") && img_load(graphic.c_str()) != nullptr;
}

void rig_picture(const std::string& path, int x, int y) {
  draw_picture_clipped(path.c_str(), x, y, 1, {kRigArea, kIndicatorArea}, DRAW_BACK);
}

// A picture with its centre on the line at y.
void on_line(const std::string& path, int line_x, int y, int stretch = 1) {
  draw_picture_centred_clipped(path.c_str(), line_x, y, stretch, {kRigArea, kIndicatorArea}, DRAW_BACK);
}

// The bait n hung at the hook (or a slot) by its Hook X and Hook Y.
void bait_at(int n, int x, int y, std::initializer_list<ClipBox> clips) {
  const std::string graphic = bait_ini_read("Graphic", n, "<None>");
  if (!usable(graphic)) return;
  const int dx = offset(bait_ini_read("Hook X", n, "000")), dy = offset(bait_ini_read("Hook Y", n, "000"));
  draw_picture_clipped(graphic.c_str(), x + dx, y + dy, 1, clips, DRAW_BACK);
}

void float_rig(int line_x) {
  const TackleSelection& t = tackle_selection;
  const std::string graphic = float_ini_read("Graphic", t.selected_float);
  if (!usable(graphic)) return;
  const int d = 300 - std::clamp(int(t.float_depth), -kMaxOffset, kMaxOffset);
  const int shot = std::clamp(ini_to_int(float_ini_read("Shot", t.selected_float)), 0, 60);
  if (shot > 0) {
    const char* shot1 = "graphics/shot1.ovg";
    rig_picture(shot1, line_x - 3, d - 6);
    rig_picture(shot1, line_x - 3, d + 1);
    for (int i = 0; i < shot; ++i) rig_picture(shot1, line_x - 3, 305 - 4 * i);
  }
  // Twice its height, as it stands in the water.
  on_line(graphic, line_x, d, 2);
}

void ledger_rig(int line_x) {
  TackleSelection& t = tackle_selection;
  static const char* const kIndicators[4] = {"graphics/swingtip.pcx", "graphics/quivtip.pcx", "graphics/bobbin.pcx",
                                             "graphics/bitedet.pcx"};
  static const int kAt[4][2] = {{220, 102}, {220, 103}, {60, 104}, {60, 105}};
  const int kind = settings_checked_indicator_kind();
  rig_picture(kIndicators[kind - 1], kAt[kind - 1][0], kAt[kind - 1][1]);
  const std::string graphic = ledger_ini_read("Graphic", t.selected_ledger);
  if (ini_to_int(ledger_ini_read("Display", t.selected_ledger)) >= 0 && usable(graphic))
    on_line(graphic, line_x, 300 - std::clamp(int(t.float_depth), -kMaxOffset, kMaxOffset));
  if (t.selected_extra_ledger == 0) return;
  const int extra = t.selected_extra_ledger;
  const std::string extra_graphic = ledger_ini_read("Graphic", extra);
  if (ini_to_int(ledger_ini_read("Type", extra)) == 4 && usable(extra_graphic)) {
    const int display = std::clamp(ini_to_int(ledger_ini_read("Display", extra)), -kMaxOffset, kMaxOffset);
    on_line(extra_graphic, line_x, 300 - 6 * display);
  } else {
    t.selected_extra_ledger = 0;
  }
}

void groundbait_mix() {
  img_draw(360, 385, 0, "graphics/gbait.ovg", DRAW_BACK);
  for (int i = 0; i < 8; ++i) {
    const int bait = tackle_selection.groundbait_mix[i];
    if (bait < 0) continue;
    const TackleRect slot = tacklebox_region_rect(TR_MIX_FIRST + i);
    bait_at(bait, 371 + 20 * i, 395, {{slot.x1, slot.y1, slot.x2, slot.y2}});
  }
}

void put_back(ScreenBlock* area) {
  if (area) screen_restore_rect(0, 0, area, RESTORE_AT_SAVED, DRAW_BACK);
}

}  // namespace

void tacklebox_save_rig_areas() {
  tacklebox_free_rig_areas();
  g_rig_area = screen_save_rect(kRigArea.x1, kRigArea.y1, kRigArea.x2, kRigArea.y2, DRAW_BACK);
  g_indicator_area =
      screen_save_rect(kIndicatorArea.x1, kIndicatorArea.y1, kIndicatorArea.x2, kIndicatorArea.y2, DRAW_BACK);
}

void tacklebox_free_rig_areas() {
  screen_free_block(g_rig_area);
  screen_free_block(g_indicator_area);
  g_rig_area = g_indicator_area = nullptr;
}

void tacklebox_draw_rig() {
  const TackleSelection& t = tackle_selection;
  const int s = style();
  rig_offset = int16_t(s == STYLE_LEDGER && (t.indicator_kind == 1 || t.indicator_kind == 2) ? 25 : 0);
  const int line_x = kLineX + rig_offset;
  put_back(g_rig_area);
  put_back(g_indicator_area);
  draw_vline_clipped(line_x, kLineTop, kLineBottom, kLineColour, {kRigArea}, DRAW_BACK);
  if (s == STYLE_FLOAT || s == STYLE_LEDGER) {
    rig_picture("graphics/smallhk.ovg", kHookX + rig_offset, kHookY);
    bait_at(t.hook_bait, kHookX + rig_offset, kHookY, {kRigArea, kIndicatorArea});
  } else if (ini_to_int(bait_ini_read("Type", t.hook_bait, "2")) == s) {
    bait_at(t.hook_bait, kHookX + rig_offset, kHookY, {kRigArea, kIndicatorArea});
  }
  if (s == STYLE_FLOAT) float_rig(line_x);
  if (s == STYLE_LEDGER) ledger_rig(line_x);
  groundbait_mix();
}
