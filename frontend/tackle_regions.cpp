// The tackle screen's regions: where each lies, what hovering over it says and which
// page a right click on it shows.
#include <array>
#include <string>

#include "frontend/tackle_screen.h"
#include "lib/ini.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"

namespace {

// Numbered sections of this file hold the tooltip and right-click page of every region that is not
// an item in a box.
constexpr const char* kTacticsFile = "inf/tactics.ini";
// Returned for absent keys and out-of-range regions; the tooltip and page display treat it as
// "nothing to show".
constexpr const char* kNone = "<None>";

// Region n's rectangle is kRegions[n - 1]. The item columns of the float box's two rows
// are not quite the same.
constexpr std::array<TackleRect, kTackleRegions> kRegions = {{
    {19, 86, 218, 120},                                                                       // 1 rod
    {25, 168, 61, 208},   {65, 168, 101, 208},  {105, 168, 141, 208}, {145, 168, 181, 208},   // 2-5 indicators
    {57, 230, 128, 281},                                                                      // 6 line strength
    {130, 244, 146, 260}, {130, 262, 146, 278},                                               // 7, 8
    {64, 298, 128, 351},                                                                      // 9 hook size
    {130, 314, 146, 330}, {130, 332, 146, 348},                                               // 10, 11
    {275, 106, 311, 299},                                                                     // 12 depth
    {350, 125, 365, 164}, {373, 125, 388, 164}, {396, 125, 411, 164}, {418, 125, 433, 164},   // 13-16
    {440, 125, 455, 164},                                                                     // 17
    {349, 181, 364, 221}, {372, 181, 387, 221}, {395, 181, 410, 221}, {418, 181, 433, 221},   // 18-21
    {440, 181, 455, 221},                                                                     // 22
    {468, 153, 484, 168}, {468, 171, 484, 186},                                               // 23, 24
    {575, 9, 631, 40},                                                                        // 25 Finish
    {500, 125, 515, 164}, {523, 125, 538, 164}, {546, 125, 561, 164}, {569, 125, 584, 164},   // 26-29
    {592, 125, 607, 164},                                                                     // 30
    {500, 181, 515, 221}, {523, 181, 538, 221}, {546, 181, 561, 221}, {569, 181, 584, 221},   // 31-34
    {592, 181, 607, 221},                                                                     // 35
    {362, 278, 391, 307}, {412, 278, 441, 307}, {462, 278, 491, 307}, {512, 278, 541, 307},   // 36-39
    {562, 278, 591, 307},                                                                     // 40
    {362, 318, 391, 347}, {412, 318, 441, 347}, {462, 318, 491, 347}, {512, 318, 541, 347},   // 41-44
    {562, 318, 591, 347},                                                                     // 45
    {600, 295, 617, 310}, {600, 312, 617, 327},                                               // 46, 47
    {366, 394, 382, 422}, {386, 394, 402, 422}, {406, 394, 422, 422}, {426, 394, 442, 422},   // 48-51 mix
    {446, 394, 462, 422}, {466, 394, 482, 422}, {486, 394, 502, 422}, {506, 394, 522, 422},   // 52-55
    {533, 395, 554, 418}, {559, 395, 580, 418},                                               // 56, 57 targets
    {1, 373, 38, 479},                                                                        // 58 thermometer
    {50, 403, 99, 479},                                                                       // 59 compass
    {110, 412, 221, 479},                                                                     // 60 weather
    {230, 458, 311, 479}, {320, 458, 381, 479}, {390, 458, 441, 479}, {450, 458, 631, 479},   // 61-64
}};

// Inclusive at both ends, matching the FIRST/LAST pairs of TackleRegion.
bool in(int region, int first, int last) { return region >= first && region <= last; }

}  // namespace

// Region n reads index n - 1, so region 64 gives {450, 458, 631, 479}; the empty rectangle for a
// bad number has x2 < x1, so holds() is false for every point.
TackleRect tacklebox_region_rect(int region) {
  if (region < 1 || region > kTackleRegions) return {0, 0, -1, -1};
  return kRegions[size_t(region - 1)];
}

// Regions are tried in number order, so where two rectangles overlap the lower number wins; a
// point in none gives TR_NONE (0).
int tacklebox_hit_test(int x, int y) {
  for (int n = 1; n <= kTackleRegions; ++n)
    if (kRegions[size_t(n - 1)].holds(x, y)) return n;
  return TR_NONE;
}

// Maps a box position to the catalogue entry on the current page: with float_box_first 5, region
// 15 gives 15 - 13 + 5 = 7; any other region gives -1, so callers test >= 0.
int tacklebox_float_of(int region) {
  return in(region, TR_FLOAT_FIRST, TR_FLOAT_LAST) ? region - TR_FLOAT_FIRST + float_box_first : -1;
}
// Same mapping for the ledger box: with ledger_box_first 10, region 26 gives entry 10.
int tacklebox_ledger_of(int region) {
  return in(region, TR_LEDGER_FIRST, TR_LEDGER_LAST) ? region - TR_LEDGER_FIRST + ledger_box_first : -1;
}
// Same mapping for the bait box: with bait_box_first 0, region 45 gives entry 9.
int tacklebox_bait_of(int region) {
  return in(region, TR_BAIT_FIRST, TR_BAIT_LAST) ? region - TR_BAIT_FIRST + bait_box_first : -1;
}

// n is not range-checked here; tacklebox_region_text checks it before calling.
std::string tacklebox_tooltip_text(int n) { return ini_read_numbered("T", "Tooltip", n, kNone, kTacticsFile); }

namespace {

// A key of the entry an item region shows, else of section T(region).
std::string region_key(int region, const char* key, bool tactics_fallback) {
  // The three item ranges are disjoint, so at most one of these matches; only the bait reader is
  // given an explicit default here.
  if (const int f = tacklebox_float_of(region); f >= 0) return float_ini_read(key, f);
  if (const int l = tacklebox_ledger_of(region); l >= 0) return ledger_ini_read(key, l);
  if (const int b = tacklebox_bait_of(region); b >= 0) return bait_ini_read(key, b, kNone);
  // With the fallback off, a region outside the boxes gets no text at all.
  if (!tactics_fallback) return kNone;
  // For example, region 60 with key "Desc" reads that key from section T numbered 60.
  return ini_read_numbered("T", key, region, kNone, kTacticsFile);
}

}  // namespace

// Hovering over empty space gives region 0, which lands here and yields kNone, so no tooltip
// appears.
std::string tacklebox_region_text(int region) {
  if (region < 1 || region > kTackleRegions) return kNone;
  if (tacklebox_float_of(region) >= 0 || tacklebox_ledger_of(region) >= 0 || tacklebox_bait_of(region) >= 0)
    return region_key(region, "Name", false);
  return tacklebox_tooltip_text(region);
}

// Item regions take their catalogue Desc; every other region takes Desc from its tactics section.
std::string tacklebox_region_page(int region) {
  if (region < 1 || region > kTackleRegions) return kNone;
  return region_key(region, "Desc", true);
}
