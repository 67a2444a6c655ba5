// The text-entry field fed with keys through the emulated BIOS keyboard, drawing with
// the game's "dos" font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/gfx.h"
#include "lib/text_field.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

// The membership application's field at its usual place (the box at 170,160).
constexpr int kX1 = 233, kY1 = 273, kX2 = 405, kY2 = 286;
// Colours are in 15-bit 5:5:5 form: 0x7FFF sets all three channels to 31 and 0x7C00 only red. The
// checks expect the box to fill with kWhite and the caret to draw in kBlack, and kRed marks pixels
// that must survive.
constexpr uint16_t kWhite = 0x7FFF, kBlue = 16, kBlack = 0, kRed = 0x7C00;

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    host::set_game_dir(QUILL_GAME_DIR);
    ASSERT_GE(env_read_file(), 0);
    // Fonts are freed first so font_load starts from an empty set; the width check later measures
    // with font number 1.
    font_free_all();
    ASSERT_EQ(font_load("dos"), 1);
    graphics_test::play_script(folder_ / "script.txt", "");
    dos::keyboard_reset();
    mouse_reset_for_test();
    // Both surfaces start dark grey, so any pixel the field paints white or black stands out from
    // the background.
    gfx_fill_rect(0, 0, 639, 479, 0x2108, DRAW_SCREEN);
    gfx_fill_rect(0, 0, 639, 479, 0x2108, DRAW_BACK);
    field_setup(kX1, kY1, kX2, kY2, kWhite, kBlue, kBlack);
    // Starts each test with an empty field, whose text reads back as null.
    field_set_text(nullptr, DRAW_SCREEN, 1);
  }
  void TearDown() override {
    font_free_all();
    screen_free_back_buffer();
    host::uninstall();
  }
  static void feed(host::Event ev) { dos::keyboard_feed(ev); }
  // Types each byte as a character and hands it to the field; true when one was Enter.
  static bool type(const std::string& text, DrawTarget target = DRAW_SCREEN) {
    // The `|=` keeps the result true once any Enter has come, even if characters follow it.
    bool enter = false;
    for (char c : text) {
      if (c == '\r') {
        // Enter goes in as a key-down with its scan code and every other byte as a Text event,
        // with one field_handle_key call for each.
        feed({.kind = host::Event::Kind::KeyDown, .scancode = host::scan::Enter});
      } else {
        // The cast keeps bytes above 0x7F as 128..255, which the Latin-1 check needs.
        feed({.kind = host::Event::Kind::Text, .ch = uint8_t(c)});
      }
      enter |= field_handle_key(target);
    }
    return enter;
  }
  static bool press(uint8_t scancode, DrawTarget target = DRAW_SCREEN) {
    feed({.kind = host::Event::Kind::KeyDown, .scancode = scancode});
    return field_handle_key(target);
  }
  // An empty field gives null, so it is mapped to "" to allow string comparisons.
  static std::string text() { return field_text() ? field_text() : ""; }
  static bool caret_at(int x) {
    // A caret is a column that is black from kY1 to kY2; one non-black pixel in the column means
    // there is no caret there.
    for (int y = kY1; y <= kY2; ++y)
      if (screen_get_pixel(x, y, DRAW_SCREEN) != kBlack) return false;
    return true;
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(TextFieldTest, CaretKeysMoveWithinTheTextAndTheCaretFollowsOnScreen) {
  // A frame right under the box, as the application's entry box has: the caret, drawn
  // and erased, stays off it.
  gfx_fill_rect(kX1 - 3, kY2 + 1, kX2 + 6, kY2 + 3, kRed, DRAW_SCREEN);
  type("abc");
  EXPECT_EQ(text(), "abc");
  struct Step {
    uint8_t scan;
    int caret;
  } steps[] = {{host::scan::Left, 2}, {host::scan::Left, 1}, {host::scan::Home, 0}, {host::scan::Left, 0},
               {host::scan::End, 3},  {host::scan::Right, 3}, {host::scan::Left, 2}, {host::scan::Right, 3}};
  int old_x = field_caret_x();
  for (const Step& s : steps) {
    EXPECT_FALSE(press(s.scan));
    EXPECT_EQ(text_field.caret, s.caret) << "scan " << int(s.scan);
    const int x = field_caret_x();
    EXPECT_TRUE(caret_at(x)) << "caret drawn at " << x;
    // Left at 0 and Right at the end leave x unchanged, so only a real move checks that the old
    // column was erased.
    if (x != old_x) {
      EXPECT_FALSE(caret_at(old_x)) << "old caret erased at " << old_x;
    }
    old_x = x;
  }
  // A character goes in at the caret and the caret moves past it.
  press(host::scan::Left);
  // The caret is at 2 after Left, so X goes between b and c and the caret ends at 3.
  type("X");
  EXPECT_EQ(text(), "abXc");
  EXPECT_EQ(text_field.caret, 3);
  for (int y = kY2 + 1; y <= kY2 + 3; ++y)
    for (int x = kX1 - 3; x <= kX2 + 6; ++x) ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), kRed) << x << "," << y;
}

TEST_F(TextFieldTest, EnterEndsWhileTabEscapeAndControlCodesAreIgnored) {
  type("ab");
  EXPECT_FALSE(press(host::scan::Tab));
  EXPECT_FALSE(press(host::scan::Escape));
  EXPECT_FALSE(press(host::scan::Delete)) << "no Delete key: the text stays";
  // Ctrl+C feeds character 3, a control code that the field drops.
  feed({.kind = host::Event::Kind::KeyDown, .scancode = 0x2E, .mods = host::kModCtrl});  // Ctrl+C gives 3
  EXPECT_FALSE(field_handle_key(DRAW_SCREEN));
  EXPECT_EQ(text(), "ab");
  // Latin-1 bytes are characters of their own, taken unsigned.
  type("\xE9");
  EXPECT_EQ(text(), "ab\xE9");
  EXPECT_TRUE(type("\r"));
  EXPECT_EQ(text(), "ab\xE9");
}

TEST_F(TextFieldTest, AFullFieldAndTheLimitRefuseFurtherCharacters) {
  // Only 43 of the 60 letters are kept, and they fit within the 172 pixels between kX1 and kX2.
  type(std::string(60, 'i'));
  EXPECT_EQ(text(), std::string(43, 'i')) << "the dos font admits 43 narrow letters";
  EXPECT_LT(font_text_width(1, text().c_str()), kX2 - kX1);
  auto before = graphics_test::vram_copy();
  type("i");
  EXPECT_EQ(text(), std::string(43, 'i'));
  EXPECT_EQ(graphics_test::vram_copy(), before) << "a full field changes nothing";

  // field_setup also resets the text; the limit of 29 then caps the field below what its width
  // allows.
  field_setup(kX1, kY1, kX2, kY2, kWhite, kBlue, kBlack);
  field_set_limit(29);
  type(std::string(40, 'i'));
  EXPECT_EQ(text(), std::string(29, 'i'));
}

TEST_F(TextFieldTest, BackspaceDeletesBeforeTheCaret) {
  type("ab");
  press(host::scan::Home);
  press(host::scan::Backspace);
  EXPECT_EQ(text(), "ab") << "nothing before the caret";
  press(host::scan::End);
  // End then Left puts the caret at 1, so Backspace removes the 'a' and leaves the caret at 0.
  press(host::scan::Left);
  press(host::scan::Backspace);
  EXPECT_EQ(text(), "b");
  EXPECT_EQ(text_field.caret, 0);
  press(host::scan::End);
  press(host::scan::Backspace);
  EXPECT_EQ(field_text(), nullptr) << "one character deleted empties the field";
  // Once the text is erased, the whole box through kX2 + 1 is repainted white, except the caret's
  // column.
  for (int x = kX1; x <= kX2 + 1; ++x)
    for (int y = kY1; y <= kY2; ++y)
      if (x != field_caret_x()) {
        ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), kWhite) << x << "," << y;
      }
}

TEST_F(TextFieldTest, InsertingRefillsTheBoxFromWhereTheTextChanges) {
  // A stray mark in the box shows what each insertion refills.
  struct Case {
    const char* name;
    uint8_t caret_key;
    int mark_x;
    bool refilled;
  } cases[] = {
      {"at the start the whole box", host::scan::Home, kX1 + 1, true},
      {"in the middle from the caret", host::scan::Left, kX2 - 2, true},
      {"in the middle, not before the caret", host::scan::Left, kX1 + 1, false},
      {"at the end nothing", host::scan::End, kX2 - 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field_setup(kX1, kY1, kX2, kY2, kWhite, kBlue, kBlack);
    field_set_text(nullptr, DRAW_SCREEN, 1);
    type("abc");
    press(c.caret_key);
    screen_put_pixel(c.mark_x, kY2, kRed, DRAW_SCREEN);
    type("Z");
    EXPECT_EQ(screen_get_pixel(c.mark_x, kY2, DRAW_SCREEN), c.refilled ? kWhite : kRed);
  }
}

TEST_F(TextFieldTest, StoreOnlyDrawsNothingAndABackBufferFieldPresentsItsRows) {
  auto screen = graphics_test::vram_copy();
  std::vector<uint16_t> back(screen_back_buffer(), screen_back_buffer() + 640 * 480);
  // Traced: "xyz" leaves the caret at 3, Backspace at Home does nothing, and End then Backspace
  // removes z, with neither surface touched.
  type("xyz", FIELD_STORE_ONLY);
  press(host::scan::Home, FIELD_STORE_ONLY);
  press(host::scan::Backspace, FIELD_STORE_ONLY);
  press(host::scan::End, FIELD_STORE_ONLY);
  press(host::scan::Backspace, FIELD_STORE_ONLY);
  EXPECT_EQ(text(), "xy");
  EXPECT_EQ(graphics_test::vram_copy(), screen);
  EXPECT_EQ(std::vector<uint16_t>(screen_back_buffer(), screen_back_buffer() + 640 * 480), back);

  field_set_text(nullptr, DRAW_BACK, 0);
  type("Angler", DRAW_BACK);
  // The caret's column is skipped; every other pixel of the box on screen matches the back buffer.
  for (int y = kY1; y <= kY2; ++y)
    for (int x = kX1; x <= kX2 + 1; ++x)
      if (x != field_caret_x()) {
        ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), screen_get_pixel(x, y, DRAW_BACK));
      }
  EXPECT_NE(screen_get_pixel(kX1 + 3, kY1 - 1, DRAW_BACK), kWhite) << "the box's rows only";
}

}  // namespace
