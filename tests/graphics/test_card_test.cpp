// The test card: every primitive, the pictures drawn in every way, and a text-less
// menu mock-up, drawn into the back buffer and presented in each display mode, then
// read from what the (headless) display shows. Shots match goldens, and every 640 by
// 480 shot comes to the same 5:5:5 pixels whatever the layout or access.
#include <gtest/gtest.h>

#include <cmath>

#include "host/files.h"
#include "host/host.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/png_image.h"

using namespace graphics_test;

namespace {

// Draws three scenes into the back buffer (every drawing primitive, pictures loaded by file name,
// and a menu mock-up), presents each in every mode of kModes, adds a few direct screen writes,
// then captures the headless display as RGB. run_card compares each shot with a golden named after
// the card and the mode, and for 640-wide shots also converts RGB back to 5:5:5 and requires every
// mode to equal the first such shot. SetUp installs a headless host on the game directory before
// each test and TearDown releases pictures, back buffer and host. R packs three 5-bit channels
// into a 5:5:5 word.
constexpr uint16_t R(int r, int g, int b) { return uint16_t(r << 10 | g << 5 | b); }

// The full-screen fill comes first so every later shape lies over a known colour rather than the
// cleared black.
void draw_primitives() {
  gfx_fill_rect(0, 0, 639, 479, R(4, 6, 10), DRAW_BACK);
  gfx_fill_rect(10, 10, 60, 40, R(31, 0, 0), DRAW_BACK);
  gfx_draw_rect(70, 10, 120, 40, R(0, 31, 0), DRAW_BACK);
  gfx_draw_frame(130, 10, 180, 40, GFX_WHITE, 0, DRAW_BACK);
  gfx_draw_bevel(190, 10, 240, 40, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  gfx_draw_button_face(250, 10, 300, 40, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  gfx_draw_button_face(310, 10, 360, 40, GFX_FACE, GFX_DARK, GFX_LIGHT, DRAW_BACK);  // pressed
  gfx_draw_dialog_frame(370, 10, 460, 70, 6, 14, R(0, 0, 12), GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  gfx_draw_dialog_frame(470, 10, 560, 70, 6, 14, -1, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  for (int i = 0; i < 16; ++i) {
    // 0.3927 radians is an eighth of a half-turn, so the 16 spokes step 22.5 degrees around the
    // centre while green falls from 31 to 1 and blue rises from 0 to 30.
    float a = float(i) * 0.3927f;
    gfx_draw_line(60, 110, 60 + int(45 * std::cos(a)), 110 + int(45 * std::sin(a)), R(31, 31 - 2 * i, 2 * i), DRAW_BACK);
  }
  gfx_draw_ellipse(160.0f, 110.0f, 40.0f, 25.0f, R(31, 31, 0), DRAW_BACK);
  gfx_draw_ellipse(160.0f, 110.0f, 20.0f, 35.0f, R(0, 31, 31), DRAW_BACK);
  gfx_draw_arrow_up(220, 80, GFX_WHITE, DRAW_BACK);
  gfx_draw_arrow_down(235, 80, GFX_WHITE, DRAW_BACK);
  gfx_draw_arrow_left(250, 80, GFX_WHITE, DRAW_BACK);
  gfx_draw_arrow_right(265, 80, GFX_WHITE, DRAW_BACK);
  gfx_fill_rect(220, 100, 280, 130, R(10, 10, 10), DRAW_BACK);
  gfx_fill_rect(230, 110, 240, 120, R(20, 20, 20), DRAW_BACK);
  gfx_replace_colour(220, 100, 62, 31, R(20, 20, 20), R(31, 16, 0), DRAW_BACK);
  std::vector<uint16_t> scene(640 * 480);
  // Red is column / 21 (0 to 30 across 640 columns) and green is row / 16 (0 to 29 over 480 rows),
  // so the picture handed to the lines below is a smooth gradient that stays within 5 bits.
  for (size_t i = 0; i < scene.size(); ++i) scene[i] = uint16_t((i % 640) / 21 << 10 | (i / 640) / 16 << 5 | 12);
  // A global: it is set here and never reset, so it stays in effect for any later drawing in the
  // process.
  gfx_line_quality = 2;
  gfx_draw_line_over(300, 80, 360, 140, R(31, 31, 31), DRAW_BACK, scene.data());
  gfx_draw_line_over(310, 80, 370, 140, -2, DRAW_BACK, scene.data());
  gfx_draw_line_restore(320, 80, 380, 140, 0x8000, DRAW_BACK, scene.data(), 0);
  // 32 bars 6 pixels wide and 7 apart: bar 0 has factor 0 (black), bar 31 has factor 1.0, and the
  // last one ends at x = 622.
  for (int i = 0; i < 32; ++i) gfx_fill_rect(400 + 7 * i, 90, 405 + 7 * i, 140, pixel_scale_555(R(31, 24, 16), float(i) / 31.0f), DRAW_BACK);
}

void draw_pictures() {
  img_tile(10, 160, 209, 300, "graphics/brick.pcx", DRAW_BACK);
  img_tile(220, 160, 419, 300, "graphics/mbtex.pcx", DRAW_BACK);
  img_tile(430, 160, 629, 200, "graphics/mercury.gph", DRAW_BACK);
  img_tile(430, 210, 629, 250, "graphics/mercury.ovg", DRAW_BACK);
  img_draw(440, 260, 0, "graphics/pen.pcx", DRAW_BACK);                      // plain: the key shows
  img_draw(480, 260, IMG_SKIP_TRANSPARENT, "graphics/pen.pcx", DRAW_BACK);   // skip flag
  img_draw_flipped_stretched(520, 240, 2.0f, 0, "graphics/pen.pcx", DRAW_BACK);
  img_draw(30, 310, IMG_SKIP_TRANSPARENT, "graphics/logo.pcx", DRAW_BACK);
  img_draw_scaled(300, 310, 0, 0.25f, "graphics/bground.pcx", DRAW_BACK);
  img_draw_scaled(470, 310, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, 0.25f, "graphics/book2.pcx", DRAW_BACK);
  img_draw(30, 370, IMG_SKIP_TRANSPARENT, "graphics/fishop2.pcx", DRAW_BACK);
  // Acts on the already loaded picture between two draws of it, so only the second draw shows the
  // tint.
  img_scale_colours("graphics/fishop2.pcx", 0.5f);                           // tinted
  img_draw(200, 370, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, "graphics/fishop2.pcx", DRAW_BACK);
  img_draw_scaled(380, 390, IMG_SKIP_TRANSPARENT, 2.0f, "graphics/pen.pcx", DRAW_BACK);
}

// The bevel colours are raw 5:5:5 words: 512 is green 16 and 256 is green 8.
void draw_menu_mockup() {
  img_draw(0, 0, IMG_DROP_AFTER, "graphics/bground.pcx", DRAW_BACK);
  img_draw(125, 40, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, "graphics/msgbox1.pcx", DRAW_BACK);
  for (int i = 0; i < 6; ++i)
    for (int x : {140, 350}) {
      img_draw(x, 59 + 60 * i, IMG_SKIP_TRANSPARENT, "graphics/fishop2.pcx", DRAW_BACK);
      gfx_draw_bevel(x, 59 + 60 * i, x + 156, 116 + 60 * i, 512, 256, DRAW_BACK);
    }
  // Row 5 + i and row 36 - i share length and colour (green i), so rows 5 to 36 form a band that
  // narrows by one pixel per side toward its middle.
  for (int i = 0; i < 16; ++i) {
    screen_hline(120 + i, 5 + i, 520 - i, uint16_t(i << 5), DRAW_BACK);
    screen_hline(120 + i, 36 - i, 520 - i, uint16_t(i << 5), DRAW_BACK);
  }
}

// After presenting: a little drawn straight onto the screen (the banked path too).
void draw_on_screen() {
  screen_hline(560, 452, 630, R(31, 31, 31), DRAW_SCREEN);
  for (int i = 0; i < 20; ++i) screen_put_pixel(560 + 3 * i, 458, R(31, 0, 31 - i), DRAW_SCREEN);
  // The 40 by 20 block restored at 590,460 ends exactly at 629,479, inside the bottom edge.
  ScreenBlock* b = screen_save_rect(0, 0, 39, 19, DRAW_SCREEN);
  screen_restore_rect(590, 460, b, RESTORE_FREE, DRAW_SCREEN);
}

struct Mode {
  const char* name;
  int mode;
  bool banked;
  uint16_t granularity;
};
// Modes whose shot is not 640 wide meet only the golden check, not the 5:5:5 comparison.
const Mode kModes[] = {
    {"110h", 0x110, false, 64},       {"111h", 0x111, false, 64},       {"110h_banked4", 0x110, true, 4},
    {"110h_banked16", 0x110, true, 16}, {"110h_banked64", 0x110, true, 64}, {"114h", 0x114, false, 64},
};

quill_test::Image shot() {
  host::RgbImage img = host::render_display(host::get().display());
  return {img.width, img.height, img.rgb};
}

std::vector<uint16_t> as_555(const quill_test::Image& img) {
  std::vector<uint16_t> out;
  // Keeps the top 5 bits of each 8-bit channel (255 gives 31, 7 gives 0); i + 2 < size drops any
  // partial trailing pixel.
  for (size_t i = 0; i + 2 < img.rgb.size(); i += 3)
    out.push_back(uint16_t((img.rgb[i] >> 3) << 10 | (img.rgb[i + 1] >> 3) << 5 | (img.rgb[i + 2] >> 3)));
  return out;
}

class TestCard : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Options o;
    o.headless = true;
    o.game_dir = QUILL_GAME_DIR;
    host::install(host::make_headless_host(o));
    host::set_game_dir(QUILL_GAME_DIR);
  }
  void TearDown() override {
    img_free_all();
    screen_free_back_buffer();
    host::uninstall();
  }
  // The first 640-wide mode to run (110h, the first entry) becomes the reference; an ASSERT
  // failure here leaves only run_card, skipping the remaining modes.
  void run_card(const char* card, void (*draw)()) {
    std::vector<uint16_t> reference;
    for (const Mode& m : kModes) {
      dos::VbeProfile p;
      p.granularity_kb = m.granularity;
      ASSERT_TRUE(set_mode(m.mode, m.banked, p)) << m.name;
      // Pictures are reloaded for each mode, so a tint or drop from the previous mode does not
      // carry over.
      img_free_all();
      screen_clear(DRAW_BACK);
      draw();
      screen_present();
      draw_on_screen();
      quill_test::Image img = shot();
      ASSERT_EQ(host::get().display().mode, host::Display::Mode::Graphics);
      EXPECT_TRUE(quill_test::matches_golden(img, "graphics", std::string(card) + "_" + m.name)) << m.name;
      if (img.width != 640) continue;
      if (reference.empty()) reference = as_555(img);
      else EXPECT_EQ(as_555(img), reference) << m.name << " differs from 110h in 5:5:5";
    }
  }
};

TEST_F(TestCard, PrimitivesAndPictures) {
  run_card("card", [] {
    draw_primitives();
    draw_pictures();
  });
}

TEST_F(TestCard, MenuMockup) { run_card("menu", draw_menu_mockup); }

}  // namespace
