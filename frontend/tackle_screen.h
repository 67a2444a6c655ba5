// The "Tackle Selection" screen: where the player chooses how to fish. A float, or a
// ledger with a bite indicator (or, through the bait, spinning or fly fishing), the
// depth, the line strength, the hook size, the bait on the hook and up to eight baits
// for the groundbait mix. Every choice goes at once into tackle_selection; there is no
// cancel.
//
// The menu and the pre-session screen open it outside a session (outside_session 1),
// the session's tackle change inside one (0): then the groundbait mix stays as it is,
// the match panel is not offered, the computer anglers keep fishing a tick a pass
// (the DOS program) and the ambient sounds go on.
//
// The floats, ledgers and baits come from their catalogues by section number, their
// pictures from the picture cache; an entry whose Graphic is "<None>" or does not load
// cannot be chosen and shows as an empty place.
#pragma once

#include <cstdint>
#include <string>

#include "lib/screen.h"

// Screen state beside tackle_selection, not saved.
extern uint8_t bait_target;  // 1: a bait click sets the hook bait; 0: adds it to the mix
// The first catalogue entry shown in each box: a multiple of 5 from 0 to 90, kept for
// the run.
extern uint8_t float_box_first, ledger_box_first, bait_box_first;
extern int16_t rig_offset;  // 25 when ledgering with a swing or quiver tip

// Regions of tacklebox_hit_test.
enum TackleRegion : int {
  TR_NONE = 0,
  TR_ROD = 1,
  TR_INDICATOR_FIRST = 2,  // 2..5: swing tip, quiver tip, bobbin, drop-off light
  TR_INDICATOR_LAST = 5,
  TR_LINE_PICTURE = 6,
  TR_LINE_UP = 7,
  TR_LINE_DOWN = 8,
  TR_HOOK_PICTURE = 9,
  TR_HOOK_UP = 10,    // a smaller number: a bigger hook
  TR_HOOK_DOWN = 11,
  TR_DEPTH = 12,
  TR_FLOAT_FIRST = 13,  // 13..22
  TR_FLOAT_LAST = 22,
  TR_BOXES_UP = 23,
  TR_BOXES_DOWN = 24,
  TR_FINISH = 25,
  TR_LEDGER_FIRST = 26,  // 26..35
  TR_LEDGER_LAST = 35,
  TR_BAIT_FIRST = 36,  // 36..45
  TR_BAIT_LAST = 45,
  TR_BAITS_UP = 46,
  TR_BAITS_DOWN = 47,
  TR_MIX_FIRST = 48,  // 48..55: mix slots 0..7
  TR_MIX_LAST = 55,
  TR_TARGET_MIX = 56,
  TR_TARGET_HOOK = 57,
  TR_THERMOMETER = 58,
  TR_COMPASS = 59,
  TR_WEATHER = 60,
  TR_MONTH = 61,
  TR_DURATION = 62,
  TR_PEG = 63,
  TR_VENUE = 64,
};
constexpr int kTackleRegions = 64;

// Where a region lies (inclusive).
struct TackleRect {
  int16_t x1, y1, x2, y2;
  bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The region's rectangle (an empty one, 0,0,-1,-1, for a number that is none).
TackleRect tacklebox_region_rect(int region);

// The calls the screen makes beyond itself: the real ones unless a test put fakes in.
struct TackleScreenLayers {
  void (*anglers_pass)();           // the computer anglers' tick, inside a session
  void (*forecast_show)();          // the weather forecast
  void (*tournament_box)(int x, int y);  // the refused style's box
};
TackleScreenLayers& tackle_screen_layers();
TackleScreenLayers real_tackle_screen_layers();

// The entry: draws the screen, runs it until "Finish" is accepted; returns 1.
int tacklebox_show(int outside_session);
// The event loop; returns when "Finish" is accepted.
void tacklebox_run(int outside_session);
// One click at x, y (left and right button states) on a region: 1 when it was "Finish".
int tacklebox_screen_loop(int x, int y, int left, int right, int region, int outside_session);
// The region of a point, 0 for none; the first matching region wins.
int tacklebox_hit_test(int x, int y);
// Key Tooltip of section T(n) of inf/tactics.ini, "<None>" when absent.
std::string tacklebox_tooltip_text(int n);
// The hover text of a region: the item's Name in the boxes, else the region's tooltip.
std::string tacklebox_region_text(int region);
// Where a tooltip of that text width starts for the pointer at x: at the pointer, or
// left of it when it would reach x 616, never left of x 16. The width is taken to the
// next even number.
int tacklebox_tooltip_left(int x, int width);
// The mark-up page a right click on the region shows ("<None>": none).
std::string tacklebox_region_page(int region);

// The catalogue entry an item region shows (float, ledger, bait), or -1.
int tacklebox_float_of(int region);
int tacklebox_ledger_of(int region);
int tacklebox_bait_of(int region);

// Choices (tackle_selection changes only; the caller redraws).
// hook_bait back to 0 when the current hook bait's Type is not 1.
void tacklebox_check_hook_bait();
// A left click on bait n: the hook bait or a mix slot, by bait_target.
void tacklebox_choose_bait(int n);
// Removes a used mix slot outside a session: those above move down, slot 7 empties.
void tacklebox_remove_mix_slot(int slot, int outside_session);
// Indicator kind k (1..4): ledgering with it, the depth held to 48 inches.
bool tacklebox_choose_indicator(int kind);
bool tacklebox_choose_float(int n);
bool tacklebox_choose_ledger(int n);
// The depth for a click at row y of the depth scale; true when it changed.
bool tacklebox_choose_depth(int y);
// Line strength and hook size by their arrows; true when they changed.
bool tacklebox_step_line(int step);
bool tacklebox_step_hook(int step);
// The boxes' pages: back (-1) or on (+1) by five entries, between 0 and 90.
bool tacklebox_page_boxes(int direction);
bool tacklebox_page_baits(int direction);

// Drawing, on the back buffer.
void tacklebox_draw_screen(int outside_session);
void tacklebox_draw_float_box();
void tacklebox_draw_ledger_box();
void tacklebox_draw_bait_box();
void tacklebox_draw_weather();
void tacklebox_draw_match_panel();
void tacklebox_draw_line_and_hook();
void tacklebox_draw_rig();
void tacklebox_draw_target_frames();
// "Finish" shown pressed until the left button is let go.
void tacklebox_press_finish();
// Takes (and frees) the two areas the rig is drawn in: the rig 190,95-275,395 and the
// indicator 60,104-100,144, saved from the back buffer.
void tacklebox_save_rig_areas();
void tacklebox_free_rig_areas();
