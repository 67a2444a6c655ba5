// The tackle screen in-process, on a copy of the game folder with a small ledger
// catalogue: the regions' edges, the choices' edge cases in one table, where a tooltip
// starts, a rig and a mix that keep to their areas and slots whatever the catalogues
// say, the computer anglers' tick once a pass inside a session, and the textured box.
#include "frontend/tackle_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/textured_box.h"
#include "lib/timer.h"
#include "session/session_state.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"
#include "world/bait.h"

namespace {

// Ledgers: a bomb, an add-on feeder, a weight that shows no depth, one without a picture.
const char* const kLedgers =
    "[Ledger(0)]\r\nName=Bomb\r\nGraphic=graphics\\float00.pcx\r\nType=1\r\nDisplay=12\r\n"
    "[Ledger(1)]\r\nName=Feeder\r\nGraphic=graphics\\float01.pcx\r\nType=4\r\nDisplay=5\r\n"
    "[Ledger(2)]\r\nName=Flat lead\r\nGraphic=graphics\\float02.pcx\r\nType=1\r\nDisplay=0\r\n"
    "[Ledger(3)]\r\nName=Lost\r\nGraphic=<None>\r\nType=1\r\n";

// Each test gets its own recursive copy of the game folder, with the ledger catalogue replaced and
// one bait appended, and SetUp puts back every global the screen reads (settings, selection, bait
// target, the three box offsets, the layers), so no state carries from one test to the next.
class TackleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(), std::filesystem::copy_options::recursive);
    // The edge-case table depends on these indices: ledger 1 is the Type 4 feeder, ledger 2 has
    // Display=0 and ledger 3 has no picture.
    folder_.write("inf/ledgers.ini", kLedgers);
    // A bait of a type this screen does not know (Bait(19)).
    std::string baits(reinterpret_cast<const char*>(folder_.read("inf/baits.ini").data()), folder_.read("inf/baits.ini").size());
    // The "unknown Type" case chooses this Bait(19). It keeps the copied catalogue and adds the
    // entry after it, so the original baits keep their indices.
    folder_.write("inf/baits.ini", baits + "\r\n[Bait(19)]\r\nName=Odd\r\nGraphic=graphics\\bmaggot.pcx\r\nType=5\r\nHbait=1\r\n");
    // This call and the ones after it receive the scratch folder's path, not QUILL_GAME_DIR.
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    game_settings = GameSettings{};
    tackle_selection = TackleSelection{};
    bait_target = 1;
    float_box_first = ledger_box_first = bait_box_first = 0;
    // The layers are reset here and again in TearDown, because the session test swaps in its own
    // anglers_pass.
    tackle_screen_layers() = real_tackle_screen_layers();
  }
  void TearDown() override {
    // Putting back the real layers stops the session test's lambda, which writes to g_pass_ticks,
    // from running in later tests.
    tackle_screen_layers() = real_tackle_screen_layers();
    // This pairs with the tacklebox_save_rig_areas call in the rig test.
    tacklebox_free_rig_areas();
    lib::set_edition(lib::Edition::Dos);
    graphics_test::take_down_game_screen();
  }
  quill_test::ScratchFolder folder_;
};

// Region bounds are inclusive. The test checks that all four corners hit the region and that one
// pixel beyond each edge does not.
TEST_F(TackleScreen, EveryRegionHoldsItsEdgesAndNothingBeyond) {
  for (int n = 1; n <= kTackleRegions; ++n) {
    const TackleRect r = tacklebox_region_rect(n);
    for (auto [x, y] : {std::pair{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}})
      EXPECT_EQ(tacklebox_hit_test(x, y), n) << x << "," << y;
    for (auto [x, y] : {std::pair{r.x1 - 1, r.y1}, {r.x2 + 1, r.y2}, {r.x1, r.y1 - 1}, {r.x2, r.y2 + 1}})
      EXPECT_NE(tacklebox_hit_test(x, y), n) << "region " << n << " at " << x << "," << y;
  }
  // These points, including both screen corners and the pointer's resting place used by the runs
  // (320,440), lie in no region.
  for (auto [x, y] : {std::pair{300, 50}, {639, 479}, {0, 0}, {320, 440}, {160, 250}})
    EXPECT_EQ(tacklebox_hit_test(x, y), TR_NONE) << x << "," << y;
  // Items map to the entries the boxes show.
  float_box_first = 10;
  // An item maps to its box's offset plus its place in the box. With floats starting at 10, item
  // 13 gives 10 and item 22 gives 19, while item 23 lies past the float boxes and gives -1.
  ledger_box_first = 5;
  bait_box_first = 90;
  EXPECT_EQ(tacklebox_float_of(13), 10);
  EXPECT_EQ(tacklebox_float_of(22), 19);
  // With ledgers starting at 5, item 35 gives 14. With baits starting at 90, item 45 gives 99.
  EXPECT_EQ(tacklebox_ledger_of(35), 14);
  EXPECT_EQ(tacklebox_bait_of(45), 99);
  EXPECT_EQ(tacklebox_float_of(23), -1);
}

// Each case runs set, then act, then check on freshly reset globals. Its act may also make its own
// EXPECTs along the way.
TEST_F(TackleScreen, TheChoicesEdgeCases) {
  TackleSelection& t = tackle_selection;
  struct Case {
    const char* what;
    void (*set)();
    void (*act)();
    bool (*check)();
  } cases[] = {
      {"a fly while float fishing switches to fly fishing; a float back to float and bait 0",
       [] { tackle_selection.hook_bait = 2; },
       [] {
         // Bait 17 is a fly, so choosing it changes float fishing to fly fishing. Choosing a float
         // afterwards is then checked to give float style and hook bait 0.
         tacklebox_choose_bait(17);
         EXPECT_EQ(tackle_selection.fishing_style, STYLE_FLY);
         EXPECT_EQ(tackle_selection.hook_bait, 17);
         tacklebox_choose_float(1);
       },
       [] { return tackle_selection.fishing_style == STYLE_FLOAT && tackle_selection.hook_bait == 0 &&
                   tackle_selection.selected_float == 1; }},
      {"an indicator takes up ledgering and holds 72 inches to 48", [] { tackle_selection.float_depth = 72; },
       [] { tacklebox_choose_indicator(2); },
       [] { return tackle_selection.fishing_style == STYLE_LEDGER && tackle_selection.float_depth == 48 &&
                   tackle_selection.indicator_kind == 2; }},
      {"line stops at 10", [] { tackle_selection.line_strength = 10; }, [] { EXPECT_FALSE(tacklebox_step_line(1)); },
       [] { return tackle_selection.line_strength == 10; }},
      {"line stops at 1", [] { tackle_selection.line_strength = 1; }, [] { EXPECT_FALSE(tacklebox_step_line(-1)); },
       [] { return tackle_selection.line_strength == 1; }},
      {"a damaged line is held to 10 before its step", [] { tackle_selection.line_strength = 200; },
       [] { tacklebox_step_line(-1); }, [] { return tackle_selection.line_strength == 9; }},
      {"hook stops at 10", [] { tackle_selection.hook_size = 10; }, [] { EXPECT_FALSE(tacklebox_step_hook(-2)); },
       [] { return tackle_selection.hook_size == 10; }},
      {"hook stops at 24", [] { tackle_selection.hook_size = 22; }, [] { tacklebox_step_hook(2); tacklebox_step_hook(2); },
       [] { return tackle_selection.hook_size == 24; }},
      {"the ninth groundbait bait is refused", [] { bait_target = 0; },
       [] { for (int i = 0; i < 9; ++i) tacklebox_choose_bait(i % 4); },
       [] {
         // Nine picks of i % 4 go into an eight-slot mix. The ninth pick (bait 0 again) is
         // refused, which leaves 0..3 twice.
         const int16_t want[8] = {0, 1, 2, 3, 0, 1, 2, 3};
         return std::equal(want, want + 8, tackle_selection.groundbait_mix);
       }},
      {"a bait that cannot go in the mix (Gbait 0) is refused", [] { bait_target = 0; },
       [] { tacklebox_choose_bait(4); }, [] { return tackle_selection.groundbait_mix[0] == -1; }},
      {"removing slot 0 of a full mix", [] { for (int i = 0; i < 8; ++i) tackle_selection.groundbait_mix[i] = int16_t(i); },
       [] { tacklebox_remove_mix_slot(0, 1); },
       [] {
         // Removing slot 0 shifts the other slots left, and the freed last slot becomes -1.
         // According to these cases, a second argument of 1 allows the removal and 0 (inside a
         // session) leaves the mix alone.
         const int16_t want[8] = {1, 2, 3, 4, 5, 6, 7, -1};
         return std::equal(want, want + 8, tackle_selection.groundbait_mix);
       }},
      {"inside a session the mix stays", [] { tackle_selection.groundbait_mix[0] = 3; },
       [] { tacklebox_remove_mix_slot(0, 0); }, [] { return tackle_selection.groundbait_mix[0] == 3; }},
      {"page down stops at 90", [] {}, [] { for (int i = 0; i < 25; ++i) tacklebox_page_boxes(1); },
       [] { return float_box_first == 90 && ledger_box_first == 90; }},
      {"page up stops at 0", [] { bait_box_first = 10; }, [] { for (int i = 0; i < 5; ++i) tacklebox_page_baits(-1); },
       [] { return bait_box_first == 0; }},
      {"a hook bait of an unknown Type is refused", [] {}, [] { tacklebox_choose_bait(19); },
       [] { return tackle_selection.hook_bait == 0 && tackle_selection.fishing_style == STYLE_FLOAT; }},
      {"a lure while spinning; a hook bait then is refused",
       [] { tackle_selection.fishing_style = STYLE_SPINNING; tackle_selection.hook_bait = 14; },
       [] { tacklebox_choose_bait(15); tacklebox_choose_bait(0); },
       [] { return tackle_selection.hook_bait == 15 && tackle_selection.fishing_style == STYLE_SPINNING; }},
      {"the add-on feeder toggles while ledgering", [] { tackle_selection.fishing_style = STYLE_LEDGER; },
       [] {
         // The feeder is an add-on, so choosing it twice turns it on and then off, while the main
         // ledger stays at 0.
         tacklebox_choose_ledger(1);
         EXPECT_EQ(tackle_selection.selected_extra_ledger, 1);
         tacklebox_choose_ledger(1);
       },
       [] { return tackle_selection.selected_extra_ledger == 0 && tackle_selection.selected_ledger == 0; }},
      {"a ledger without a picture cannot be chosen", [] {}, [] { EXPECT_FALSE(tacklebox_choose_ledger(3)); },
       [] { return tackle_selection.fishing_style == STYLE_FLOAT; }},
      {"the depth scale: 192 at its top row, -1 at its bottom", [] {},
       [] {
         // Row 106 is the top of the scale and gives 192 inches. Row 299 is the bottom and gives
         // -1.
         EXPECT_TRUE(tacklebox_choose_depth(106));
         EXPECT_EQ(tackle_selection.float_depth, 192);
         tacklebox_choose_depth(299);
       },
       [] { return tackle_selection.float_depth == -1; }},
      {"ledgering, a depth shows only for a ledger that shows one, at most 48",
       [] { tackle_selection.fishing_style = STYLE_LEDGER; tackle_selection.selected_ledger = 2; },
       [] {
         // Ledger 2 shows no depth (Display=0), so the choice is refused. Ledger 0 shows one, and
         // its top-row 192 is held to 48.
         EXPECT_FALSE(tacklebox_choose_depth(200));
         tackle_selection.selected_ledger = 0;
         tacklebox_choose_depth(106);
       },
       [] { return tackle_selection.float_depth == 48; }},
  };
  for (const Case& c : cases) {
    // t refers to tackle_selection, so this line resets the global that the cases change.
    t = TackleSelection{};
    bait_target = 1;
    float_box_first = ledger_box_first = bait_box_first = 0;
    c.set();
    c.act();
    EXPECT_TRUE(c.check()) << c.what;
  }
}

// Once pointer plus width would reach 616, left becomes 615 minus the width, and an odd width
// counts as the next even one. For example, 500+116=616 gives 615-116=499, and 600+40 gives 575.
// The result is never below 16, so 615-700 gives 16.
TEST_F(TackleScreen, ATooltipStartsAtThePointerUnlessItWouldReach616) {
  struct Case {
    int x, width, left;
  } cases[] = {
      {499, 116, 499},  // reaches 615: stays at the pointer
      {500, 116, 499},  // 616: moved left by its width
      {498, 117, 497},  // 117 is taken as 118: 616
      {497, 117, 497},
      {600, 40, 575},
      {10, 30, 16},  // never left of 16
      {5, 700, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(tacklebox_tooltip_left(c.x, c.width), c.left) << c.x << " " << c.width;
  EXPECT_EQ(tacklebox_region_text(TR_FINISH), "Keep this tackle and go back");
  EXPECT_EQ(tacklebox_region_text(TR_FLOAT_FIRST), "Quill Waggler");
  EXPECT_EQ(tacklebox_region_text(TR_LEDGER_FIRST + 3), "Lost");
  // Ledger 4 has no catalogue entry, so its region gives "<None>".
  EXPECT_EQ(tacklebox_region_text(TR_LEDGER_FIRST + 4), "<None>") << "no entry, no tooltip";
  EXPECT_EQ(tacklebox_region_page(TR_BAIT_FIRST), "gsn\\bmaggot.gsn");
  EXPECT_EQ(tacklebox_region_page(TR_WEATHER), "gsn\\tkwthr.gsn");
}

// Every row is filled with its own colour, (y*37) & 0x7FFF. After the rig is drawn, each pixel
// outside the rig column, the indicator square and the tray must still hold its row's colour.
TEST_F(TackleScreen, TheRigAndTheMixKeepToTheirAreasAndSlots) {
  // Everything beyond the rig's areas, the tray and the slots must stay as drawn.
  for (int y = 0; y < 480; ++y) gfx_fill_rect(0, y, 639, y, uint16_t((y * 37) & 0x7FFF), DRAW_BACK);
  // This is called after the fill, so the background it sees is the striped one.
  tacklebox_save_rig_areas();
  // Pictures hung far off by their offsets, deep floats, a full mix.
  folder_.write("inf/baits.ini", "[Bait(0)]\r\nName=Far\r\nGraphic=graphics\\bmaggot.pcx\r\nType=1\r\nHbait=1\r\nGbait=1\r\n"
                                 "Hook X=300\r\nHook Y=-250\r\n"
                                 "[Bait(1)]\r\nName=Wide\r\nGraphic=graphics\\gbait.ovg\r\nType=1\r\nHbait=1\r\nGbait=1\r\n"
                                 "Hook X=99999999999\r\nHook Y=-9999999999\r\n");
  // Both styles are drawn with the deepest float, indicator 3, the add-on feeder, a full mix
  // alternating baits 0 and 1, and the far-hung bait on the hook. Bait 1's offsets go beyond
  // 32-bit range.
  for (int style : {STYLE_FLOAT, STYLE_LEDGER}) {
    tackle_selection = TackleSelection{};
    tackle_selection.fishing_style = uint8_t(style);
    tackle_selection.float_depth = 192;
    tackle_selection.indicator_kind = 3;
    tackle_selection.selected_extra_ledger = 1;
    for (int i = 0; i < 8; ++i) tackle_selection.groundbait_mix[i] = int16_t(i % 2);
    tackle_selection.hook_bait = uint8_t(style == STYLE_FLOAT ? 0 : 1);
    tacklebox_draw_rig();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // The rig and indicator areas are inclusive. The tray covers x 360..527 and y 385..428.
        const bool rig = x >= 190 && x <= 275 && y >= 95 && y <= 395;
        const bool indicator = x >= 60 && x <= 100 && y >= 104 && y <= 144;
        const bool tray = x >= 360 && x < 528 && y >= 385 && y < 429;
        if (rig || indicator || tray) continue;
        ASSERT_EQ(screen_get_pixel(x, y, DRAW_BACK), uint16_t((y * 37) & 0x7FFF)) << "style " << style << " at " << x << "," << y;
      }
    // Within the tray each bait keeps to its slot: the dividers between slots stay the tray's.
    ImageRecord* tray = img_load("graphics/gbait.ovg");
    ASSERT_TRUE(tray);
    // The tray picture is drawn at (360,385). Its dividers are columns 383..385 + 20*i for i 0..6,
    // so for i = 0 they are picture columns 23..25. They must match gbait.ovg pixel for pixel on
    // rows 394..422.
    for (int i = 0; i < 7; ++i)
      for (int y = 394; y <= 422; ++y)
        for (int x = 383 + 20 * i; x <= 385 + 20 * i; ++x)
          ASSERT_EQ(screen_get_pixel(x, y, DRAW_BACK), tray->pixels[size_t(y - 385) * size_t(tray->width) + size_t(x - 360)])
              << x << "," << y;
  }
}

// This is a global because the anglers_pass lambda has no captures. Each pass records the timer
// interrupt count.
std::vector<uint64_t> g_pass_ticks;

TEST_F(TackleScreen, InsideASessionTheComputerAnglersFishATickAPass) {
  timer_install(3);
  game_settings.match_kind = MATCH_SINGLE;
  // This replacement records the count each time the screen gives the anglers their pass.
  tackle_screen_layers().anglers_pass = [] { g_pass_ticks.push_back(dos::pit_interrupt_count()); };
  for (lib::Edition edition : {lib::Edition::Dos, lib::Edition::Windows}) {
    lib::set_edition(edition);
    g_pass_ticks.clear();
    // The script waits a second, then clicks Finish (603,25), the same point as the runs'
    // kTackleFinish.
    graphics_test::play_script_text("wait 1000\nclick 603 25\nwait 100\n");
    session_state.status_lines_on = 1;
    EXPECT_EQ(tacklebox_show(0), 1);
    EXPECT_EQ(session_state.status_lines_on, 1) << "put back as it was";
    if (edition == lib::Edition::Windows) {
      // In the Windows edition the screen makes no passes, so nothing is recorded.
      EXPECT_TRUE(g_pass_ticks.empty()) << "the Windows program's anglers wait";
      continue;
    }
    // A second of passes: each gives the anglers one tick, a timer tick after the last.
    ASSERT_GT(g_pass_ticks.size(), 200u);
    size_t one_tick = 0;
    for (size_t i = 1; i < g_pass_ticks.size(); ++i) {
      EXPECT_GE(g_pass_ticks[i] - g_pass_ticks[i - 1], 1u);
      one_tick += g_pass_ticks[i] - g_pass_ticks[i - 1] == 1;
    }
    EXPECT_GE(one_tick, g_pass_ticks.size() * 95 / 100);
  }
  // The edition and the timer are put back so that later tests start in the DOS edition without
  // this timer.
  lib::set_edition(lib::Edition::Dos);
  timer_remove();
}

// The bevel corners are light and dark in both modes. The face is tiled only when textured buttons
// are on, starting at (102,102) and wrapping by the tile's size. For example, (150,120) takes tile
// pixel (48 % width, 18 % height), and with textured buttons off it is plain GFX_FACE.
TEST_F(TackleScreen, TheTexturedBoxTilesItsFaceOnlyWithTexturedButtons) {
  ImageRecord* tile = img_load("graphics/mbtex.pcx");
  ASSERT_TRUE(tile);
  for (int on : {1, 0}) {
    game_settings.textured_buttons = uint8_t(on);
    scene_draw_textured_box(100, 100, 200, 140, "graphics/mbtex.pcx", DRAW_BACK);
    EXPECT_EQ(screen_get_pixel(100, 100, DRAW_BACK), GFX_LIGHT);
    EXPECT_EQ(screen_get_pixel(200, 140, DRAW_BACK), GFX_DARK);
    EXPECT_EQ(screen_get_pixel(150, 120, DRAW_BACK),
              on ? tile->pixels[size_t(120 - 102) % size_t(tile->height) * size_t(tile->width) + size_t(150 - 102) % size_t(tile->width)]
                 : GFX_FACE);
  }
}

}  // namespace
