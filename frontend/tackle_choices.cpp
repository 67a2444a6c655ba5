// What each click of the tackle screen changes in tackle_selection. Values the screen
// writes stay in their ranges; a value a damaged rod.set brought in is held to its range
// first when its own control is clicked, and left alone otherwise.
#include <algorithm>
#include <string>

#include "frontend/tackle_screen.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"

// bait_target 0 sends a bait click to the groundbait mix, any other value to the hook. Each
// *_box_first is the catalogue number shown first in its box, moved in steps of kPageStep.
uint8_t bait_target = 1;
uint8_t float_box_first = 0, ledger_box_first = 0, bait_box_first = 0;
int16_t rig_offset = 0;

namespace {

constexpr int kLineWeakest = 1, kLineStrongest = 10;
constexpr int kHookBiggest = 10, kHookSmallest = 24;
constexpr int kLedgerDeepest = 48;  // inches
// A click's depth is kDepthScaleBottom minus its y: y 250 gives 48.
constexpr int kDepthScaleBottom = 298;
constexpr int kLastPage = 90, kPageStep = 5;
constexpr int kAddOnWeight = 4;  // a ledger's Type: added to the ledger, not fished alone

TackleSelection& t() { return tackle_selection; }
int style() { return settings_checked_fishing_style(); }

bool picture_loads(const std::string& graphic) {
  return !host::iequals(graphic, "<None>") && img_load(graphic.c_str()) != nullptr;
}

int bait_number(const char* key, int n, const char* def) { return ini_to_int(bait_ini_read(key, n, def)); }

// Only depths over 48 are cut; lower ones are kept.
void ledgering_depth() {
  if (t().float_depth > kLedgerDeepest) t().float_depth = kLedgerDeepest;
}

// The hook bait is checked before the style changes, then the depth is cut to the ledger's limit.
void take_up_ledger() {
  tacklebox_check_hook_bait();
  t().fishing_style = STYLE_LEDGER;
  ledgering_depth();
}

}  // namespace

void tacklebox_check_hook_bait() {
  // Only a Type 1 bait stays on the hook. Any other Type, or none (read as 2), clears the hook
  // bait to 0.
  if (bait_number("Type", t().hook_bait, "2") != 1) t().hook_bait = 0;
}

void tacklebox_choose_bait(int n) {
  // The number must fit the 8-bit hook_bait field and the mix slots.
  if (n < 0 || n > 255) return;
  if (bait_target == 0) {
    // A groundbait needs a picture that loads and a nonzero Gbait.
    if (!picture_loads(bait_ini_read("Graphic", n, "<None>")) || bait_number("Gbait", n, "0") == 0) return;
    // The first negative slot takes it: in a mix of 3, 7, -1, … the third slot becomes n. The same
    // bait may fill several slots.
    for (int16_t& slot : t().groundbait_mix)
      if (slot < 0) {
        slot = int16_t(n);
        return;
      }
    return;  // all eight used
  }
  // The bait must be a hook bait (nonzero HBait) and not the one already on.
  if (bait_number("HBait", n, "0") == 0 || n == t().hook_bait) return;
  const int type = bait_number("Type", n, "2");
  if (type < 1 || type > 3) return;  // not a bait this screen knows how to fish
  // In float or ledger style a Type 1 bait needs its picture and keeps the style, while Type 2 or
  // 3 switches fishing_style to that number. In any other style a Type 1 bait is refused.
  if (style() == STYLE_FLOAT || style() == STYLE_LEDGER) {
    if (type == 1) {
      if (!picture_loads(bait_ini_read("Graphic", n, "<None>"))) return;
    } else {
      t().fishing_style = uint8_t(type);
    }
  } else {
    if (type == 1) return;
    t().fishing_style = uint8_t(type);
  }
  t().hook_bait = uint8_t(n);
}

void tacklebox_remove_mix_slot(int slot, int outside_session) {
  // Only outside a session. Later slots shift down one and the last becomes -1: removing slot 0 of
  // 4, 9, 2, -1 leaves 9, 2, -1, -1.
  if (!outside_session || slot < 0 || slot > 7 || t().groundbait_mix[slot] < 0) return;
  for (int i = slot; i < 7; ++i) t().groundbait_mix[i] = t().groundbait_mix[i + 1];
  t().groundbait_mix[7] = -1;
}

bool tacklebox_choose_indicator(int kind) {
  if (kind < 1 || kind > 4) return false;
  // Clicking the indicator already in use while ledgering changes nothing; any other click also
  // takes up ledgering.
  if (style() == STYLE_LEDGER && t().indicator_kind == kind) return false;
  take_up_ledger();
  t().indicator_kind = uint8_t(kind);
  return true;
}

bool tacklebox_choose_float(int n) {
  // Clicking the float already in use while float fishing changes nothing.
  if (n < 0 || (style() == STYLE_FLOAT && t().selected_float == n)) return false;
  if (!picture_loads(float_ini_read("Graphic", n))) return false;
  tacklebox_check_hook_bait();
  t().selected_float = int16_t(n);
  t().fishing_style = STYLE_FLOAT;
  return true;
}

bool tacklebox_choose_ledger(int n) {
  if (n < 0 || !picture_loads(ledger_ini_read("Graphic", n))) return false;
  // An add-on weight goes into the 8-bit selected_extra_ledger, so numbers over 255 are refused.
  // While ledgering, clicking the same add-on again clears it to 0.
  if (ini_to_int(ledger_ini_read("Type", n)) == kAddOnWeight) {
    if (n > 255) return false;
    if (style() == STYLE_LEDGER) {
      t().selected_extra_ledger = uint8_t(t().selected_extra_ledger == n ? 0 : n);
    } else {
      t().selected_extra_ledger = uint8_t(n);
      take_up_ledger();
    }
    return true;
  }
  if (style() == STYLE_LEDGER && t().selected_ledger == n) return false;
  t().selected_ledger = int16_t(n);
  take_up_ledger();
  return true;
}

bool tacklebox_choose_depth(int y) {
  const bool ledger = style() == STYLE_LEDGER;
  if (ledger) {
    // A ledger whose Display is 0 or less has no depth to set.
    if (ini_to_int(ledger_ini_read("Display", t().selected_ledger)) <= 0) return false;
  } else if (style() != STYLE_FLOAT) {
    return false;
  }
  int depth = kDepthScaleBottom - y;
  if (ledger) depth = std::min(depth, kLedgerDeepest);
  // An unchanged depth returns false.
  if (depth == t().float_depth) return false;
  t().float_depth = int16_t(depth);
  return true;
}

bool tacklebox_step_line(int step) {
  const int old = t().line_strength;
  // A value out of range is first brought into range. From 0 with step -1 the line becomes 1 and
  // the call returns true, because 1 differs from 0.
  const int held = std::clamp(old, kLineWeakest, kLineStrongest);
  t().line_strength = uint8_t(std::clamp(held + step, kLineWeakest, kLineStrongest));
  return t().line_strength != old;
}

bool tacklebox_step_hook(int step) {
  const int old = t().hook_size;
  // Likewise a hook size of 30 with step +1 becomes 24 and returns true.
  const int held = std::clamp(old, kHookBiggest, kHookSmallest);
  t().hook_size = uint8_t(std::clamp(held + step, kHookBiggest, kHookSmallest));
  return t().hook_size != old;
}

namespace {

bool page(uint8_t& first, int direction) {
  // Down only from 5 or more, to reach 0; up only below 90, so the last page starts at 90.
  if (direction < 0 && first > 4) first = uint8_t(first - kPageStep);
  else if (direction > 0 && first < kLastPage) first = uint8_t(first + kPageStep);
  else return false;
  return true;
}

}  // namespace

bool tacklebox_page_boxes(int direction) {
  // Both boxes are paged before the results are combined, so a false from the floats does not stop
  // the ledgers from moving.
  const bool floats = page(float_box_first, direction);
  const bool ledgers = page(ledger_box_first, direction);
  return floats || ledgers;
}

bool tacklebox_page_baits(int direction) { return page(bait_box_first, direction); }
