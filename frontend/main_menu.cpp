/*
 * Draws the main menu into the back buffer and turns mouse presses into choice numbers. menu_draw
 * lays down the background, the message box picture, twelve button pictures with bevels, the
 * centred captions, the title bar and the footer, then presents. menu_wait_choice polls until a
 * press falls on a button band, animates that button's bevel, and maps the twelfth button to the
 * edition's exit value. Drawing uses button_rect and hit testing uses menu_button_at, whose bounds
 * are slightly wider.
 */
#include "frontend/main_menu.h"

#include "lib/game_settings.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

constexpr int kLeftX = 140, kRightX = 350;
constexpr int kButtonWidth = 157;  // 140..297, 350..507
// Rows start 60 pixels apart and buttons are 57 pixels high, leaving a 3-pixel gap: row 0 spans y
// 59..116 and row 5 spans y 359..416.
constexpr int kTopY = 59, kRowStep = 60, kButtonHeight = 57;
constexpr uint16_t kBevelLight = gfx_rgb(0, 16, 0), kBevelDark = gfx_rgb(0, 8, 0);

const char* const kCaptions[12] = {"Go fishing !", "Tackle set up", "Match settings", "Record book",
                                   "Fishermen",    "Last results",  "Realism",        "Advanced options",
                                   "Game settings", "Credits",      "Help",           "Exit to O/S"};

const char* caption(int index) {
  // Index 11 is the twelfth button, renamed only in the Windows edition.
  if (index == 11 && lib::windows_edition()) return "Exit to Windows";
  return kCaptions[index];
}

void draw_caption_centred(int centre, int row, const char* text) {
  // The width counts one trailing blank, measured with 2 pixels of spacing.
  std::string padded = std::string(text) + " ";
  // For a caption whose padded width is 100, x becomes centre - 50. Row r is drawn with y 86 +
  // 60r.
  int w = font_text_width(2, padded.c_str());
  menu_draw_caption(centre - w / 2, 86 + kRowStep * row, text);
}

void draw_title_bar() {
  font_select("sys16b");
  for (int i = 0; i < 16; ++i) {
    // Sixteen pairs of lines, drawn inward from y 5 and y 36 and each one pixel shorter at both
    // ends and one step greener, give a bar that brightens toward its middle rows.
    screen_hline(120 + i, 5 + i, 520 - i, gfx_rgb(0, i, 0), DRAW_BACK);
    screen_hline(120 + i, 36 - i, 520 - i, gfx_rgb(0, i, 0), DRAW_BACK);
  }
  const char* title = "Quillmere - Options";
  // Three passes one pixel apart, from black to brighter yellow, give the title its raised look.
  font_draw_text(212, 11, 0, 3, DRAW_BACK, title);
  font_draw_text(213, 11, gfx_rgb(8, 8, 0), 3, DRAW_BACK, title);
  font_draw_text(214, 11, gfx_rgb(24, 24, 0), 3, DRAW_BACK, title);
}

// The button's picture rectangle (the bevel) for choices 1..12.
void button_rect(int choice, int& x1, int& y1, int& x2, int& y2) {
  int col = choice <= 6 ? 0 : 1;
  // For example, choice 8 is column 1, row 1, so its box is x 350..507 by y 119..176.
  int row = (choice - 1) % 6;
  x1 = col ? kRightX : kLeftX;
  y1 = kTopY + kRowStep * row;
  x2 = x1 + kButtonWidth;
  y2 = y1 + kButtonHeight;
}

// Waits for a press on a button and animates it; returns 1..12.
int wait_button() {
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    int choice = menu_button_at(mouse_x, mouse_y);
    // A press between buttons is ignored, and the loop polls again at once.
    if (choice < 0) continue;
    int x1, y1, x2, y2;
    button_rect(choice, x1, y1, x2, y2);
    mouse_button_press(x1, y1, x2, y2, kBevelLight, kBevelDark);
    return choice;
  }
}

}  // namespace

int menu_button_at(int x, int y) {
  for (int row = 0; row < 6; ++row) {
    int top = kTopY + kRowStep * row;
    // Each row band covers top+1 to top+60. The x bands are 141..299 and 351..509, so they reach
    // slightly past the drawn buttons.
    if (!(top < y && y < top + kRowStep + 1)) continue;
    if (140 < x && x < 300) return row + 1;
    if (350 < x && x < 510) return row + 7;
  }
  return -1;
}

void menu_draw_footer() {
  font_select("sys10b");
  // Each program names its own edition.
  const char* footer = lib::windows_edition() ? "Windows edition 1.0" : "DOS edition 1.0";
  font_draw_text(480, 465, 0, 1, DRAW_BACK, footer);
  font_draw_text(481, 465, gfx_rgb(8, 8, 8), 1, DRAW_BACK, footer);
  font_draw_text(482, 465, gfx_rgb(31, 31, 31), 1, DRAW_BACK, footer);
}

void menu_draw_caption(int x, int y, const char* text) {
  font_draw_text(x, y - 3, 0, 2, DRAW_BACK, text);
  font_draw_text(x + 1, y - 3, gfx_rgb(8, 8, 8), 2, DRAW_BACK, text);
  font_draw_text(x + 2, y - 3, gfx_rgb(20, 20, 20), 2, DRAW_BACK, text);
  font_draw_text(x + 3, y - 3, gfx_rgb(31, 31, 31), 2, DRAW_BACK, text);
}

void menu_draw() {
  cursor_set("busy");
  font_select("hlv15");
  if (game_settings.menu_pictures == 1) {
    img_draw(0, 0, IMG_DROP_AFTER, "graphics/bground.pcx", DRAW_BACK);
  } else {
    gfx_fill_rect(0, 0, 640, 480, 0, DRAW_BACK);
  }
  img_draw(125, 40, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, "graphics/msgbox1.pcx", DRAW_BACK);
  for (int row = 0; row < 6; ++row) {
    for (int x : {kLeftX, kRightX}) {
      int y = kTopY + kRowStep * row;
      img_draw(x, y, IMG_SKIP_TRANSPARENT, "graphics/fishop2.pcx", DRAW_BACK);
      gfx_draw_bevel(x, y, x + kButtonWidth, y + kButtonHeight, kBevelLight, kBevelDark, DRAW_BACK);
    }
  }
  for (int row = 0; row < 6; ++row) draw_caption_centred(220, row, caption(row));
  // Right-column captions are centred at x 430, using caption indices 6 to 11 for choices 7 to 12.
  for (int row = 5; row >= 0; --row) draw_caption_centred(430, row, caption(6 + row));
  draw_title_bar();
  menu_draw_footer();
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
}

int menu_wait_choice() {
  int choice = wait_button();
  // The twelfth button maps to 0 in the DOS edition and to 12 in the Windows edition; every other
  // choice passes through unchanged.
  if (choice == 12) return lib::windows_edition() ? MENU_EXIT_WINDOWS : MENU_EXIT;
  return choice;
}

int menu_run() {
  menu_draw();
  mouse_hide();
  mouse_show();
  return menu_wait_choice();
}
