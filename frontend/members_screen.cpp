#include "frontend/members_screen.h"

#include <string>

#include "frontend/main_menu.h"
#include "frontend/member_boxes.h"
#include "frontend/member_info_screen.h"
#include "frontend/record_book.h"
#include "frontend/save_on_close.h"
#include "host/files.h"
#include "lib/edit_mode.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/keyboard.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/text_field.h"

int (*member_page_view)(int x, int y, const char* path, DrawTarget target) = page_view;

namespace {

constexpr int kBoxX = 170, kBoxY = 160;
constexpr int kLeftCellX = 140, kRightCellX = 340, kGridTop = 110, kGridBottom = 350, kRowHeight = 20;
constexpr int kCellWidth = 160;
constexpr int kRows = 12;
const char* const kGuestName = "Guest member";

enum Hit { HIT_NONE = 0, HIT_NEW = 1, HIT_DELETE = 2, HIT_CONTINUE = 3, HIT_INFORMATION = 4, HIT_RECORDS = 5, HIT_HELP = 6 };
constexpr int kSlotHit = 100;

struct Button {
  int x1, y1, x2, y2;
  int caption_x, caption_y;
  const char* caption;
};
// In hit order: New member, Delete member, Continue, Information, Records, Help.
constexpr Button kButtons[6] = {
    {120, 400, 240, 430, 132, 407, "New member"}, {260, 400, 380, 430, 266, 407, "Delete member"},
    {400, 400, 520, 430, 427, 407, "Continue"},   {120, 50, 240, 80, 136, 56, "Information"},
    {260, 50, 380, 80, 290, 56, "Records"},       {400, 50, 520, 80, 442, 56, "Help"},
};

bool valid_slot(int slot) { return slot >= 0 && slot < kMemberSlots; }
bool slot_in_use(int slot) { return valid_slot(slot) && member_table[size_t(slot)].in_use != 0; }

int cell_x(int slot) { return slot < kRows ? kLeftCellX : kRightCellX; }
int cell_y(int slot) { return kGridTop + kRowHeight * (slot % kRows); }

void draw_title_bar() {
  for (int i = 0; i < 16; ++i) {
    const uint16_t c = gfx_rgb(2 * i, i / 2, 0);
    screen_hline(120 + i, 5 + i, 520 - i, c, DRAW_BACK);
    screen_hline(120 + i, 36 - i, 520 - i, c, DRAW_BACK);
  }
  const char* title = "Angling association members list";
  font_draw_text(184, 11, 0, 3, DRAW_BACK, title);
  font_draw_text(185, 11, gfx_rgb(8, 8, 0), 3, DRAW_BACK, title);
  font_draw_text(186, 11, gfx_rgb(31, 31, 0), 3, DRAW_BACK, title);  // 4.5:1 on the reds
}

void draw_buttons() {
  for (const Button& b : kButtons) {
    gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, gfx_rgb(22, 22, 22), gfx_rgb(28, 28, 28), gfx_rgb(12, 12, 12),
                         DRAW_BACK);
    if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 1, "graphics/mercury.gph", DRAW_BACK);
    member_draw_button_text(b.caption_x, b.caption_y, b.caption);
  }
}

void draw_grid() {
  for (int x : {140, 300, 340, 500}) screen_vline(x, kGridTop, kGridBottom, 0, DRAW_BACK);
  for (int r = 0; r <= kRows; ++r) {
    const int y = kGridTop + kRowHeight * r;
    screen_hline(140, y, 299, 0, DRAW_BACK);
    screen_hline(340, y, 499, 0, DRAW_BACK);
  }
}

// A slot's text, shadowed one pixel right, in whole characters up to the cell's
// right line: a long name stops at its last character that fits.
void draw_slot_text(int slot, const char* text, uint16_t colour1, uint16_t colour2) {
  const int right = cell_x(slot) + kCellWidth - 2;  // the last column ink may reach
  int x = cell_x(slot) + 6;
  const int y = cell_y(slot) + 7;
  for (const char* p = text; *p; ++p) {
    const uint8_t c = uint8_t(*p);
    if (x + 1 + font_char_width(c) > right) break;
    font_draw_char(x, y, colour1, DRAW_BACK, c);
    font_draw_char(x + 1, y, colour2, DRAW_BACK, c);
    x += font_char_width(c) + 1;
  }
}

void draw_slots() {
  font_select("hlv10");
  draw_slot_text(0, kGuestName, gfx_rgb(0, 0, 24), gfx_rgb(0, 0, 8));
  for (int s = 1; s < kMemberSlots; ++s) {
    if (slot_in_use(s)) {
      draw_slot_text(s, member_table[size_t(s)].name, gfx_rgb(0, 0, 24), gfx_rgb(0, 0, 8));
    } else {
      draw_slot_text(s, "[ Empty slot ]", gfx_rgb(24, 24, 0), gfx_rgb(8, 8, 0));
    }
  }
}

void draw_logo() {
  ImageRecord* logo = img_load("graphics/logo.pcx");
  if (!logo) return;
  img_draw(320 - logo->width / 2, 480 - logo->height, IMG_SKIP_TRANSPARENT, "graphics/logo.pcx", DRAW_BACK);
}

// A notice page with its [CLOSE] link, over the screen as it stands.
void notice(int x, int y, const char* page) { member_page_view(x, y, page, DRAW_SCREEN); }

// A new member of the association: the guest's level and settings, the typed name.
void enrol(int slot, const std::string& name) {
  const MemberRecord& guest = member_table[0];
  MemberRecord& m = member_table[size_t(slot)];
  m.in_use = 1;
  m.level = guest.level;
  std::copy(std::begin(guest.switches), std::end(guest.switches), std::begin(m.switches));
  m.rod_quality = guest.rod_quality;
  m.light_effects = guest.light_effects;
  m.weather_effects = guest.weather_effects;
  std::copy(std::begin(guest.spare_settings), std::end(guest.spare_settings), std::begin(m.spare_settings));
  member_set_name(m, name);
}

// Continue: a member in the chosen slot ends the screen, else the notice.
bool may_continue() {
  if (slot_in_use(current_member)) return true;
  notice(10, 10, "gsn/nomember.gsn");
  return false;
}

// The key for the hidden code: a character, or an extended key's scan code.
void take_key() {
  int key = kbd_read_key();
  if (key == 0) key = kbd_read_key();
  if (lib::windows_edition()) return;  // the Windows program has no hidden code
  if (edit_mode_key(key)) {
    msgbox_edit_mode();
    edit_mode = 1;
  }
}

}  // namespace

void member_draw_button_text(int x, int y, const char* text) {
  font_draw_text(x, y, 0, 2, DRAW_BACK, text);
  font_draw_text(x + 1, y, gfx_rgb(16, 16, 0), 2, DRAW_BACK, text);
  font_draw_text(x + 2, y, gfx_rgb(31, 27, 20), 2, DRAW_BACK, text);
}

void member_draw_slot_frame(int select, int slot, DrawTarget target) {
  if (!valid_slot(slot)) return;
  uint16_t colour = 0;
  if (select != -1) colour = slot_in_use(slot) ? gfx_rgb(0, 24, 0) : gfx_rgb(31, 0, 0);
  PointerHidden hidden;
  gfx_draw_rect(cell_x(slot), cell_y(slot), cell_x(slot) + kCellWidth, cell_y(slot) + kRowHeight, colour, target);
}

void member_draw_screen() {
  cursor_set("busy");
  font_select("tm15");
  if (game_settings.menu_pictures == 1) {
    img_draw(0, 0, IMG_DROP_AFTER, "graphics/bground.pcx", DRAW_BACK);
  } else {
    gfx_fill_rect(0, 0, 640, 480, 0, DRAW_BACK);
  }
  img_draw(120, 90, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, "graphics/book2.pcx", DRAW_BACK);
  draw_title_bar();
  draw_buttons();
  draw_grid();
  draw_slots();
  menu_draw_footer();
  member_draw_slot_frame(1, current_member, DRAW_BACK);
  draw_logo();
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
  mouse_show();
}

int member_hit_area(int x, int y) {
  for (int i = 0; i < 6; ++i) {
    const Button& b = kButtons[i];
    if (b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2) return i + 1;
  }
  if (kGridTop < y && y < kGridBottom) {
    const int row = (y - kGridTop) / kRowHeight;
    if (kLeftCellX < x && x < kLeftCellX + kCellWidth) return kSlotHit + row;
    if (kRightCellX < x && x < kRightCellX + kCellWidth) return kSlotHit + kRows + row;
  }
  return HIT_NONE;
}

int member_hit_test(int x, int y) {
  const int hit = member_hit_area(x, y);
  if (hit >= HIT_NEW && hit <= HIT_HELP) {
    const Button& b = kButtons[hit - 1];
    mouse_button_press(b.x1, b.y1, b.x2, b.y2, GFX_WHITE, gfx_rgb(8, 8, 8));
    return hit;
  }
  if (hit < kSlotHit) return HIT_NONE;
  const int slot = hit - kSlotHit;
  if (slot != current_member) {
    member_draw_slot_frame(-1, current_member, DRAW_SCREEN);
    current_member = int16_t(slot);
    member_draw_slot_frame(1, current_member, DRAW_SCREEN);
  }
  return kSlotHit + current_member;
}

int member_create(int slot) {
  if (!valid_slot(slot)) return 0;
  if (slot == 0) {
    notice(10, 10, "gsn/gsmember.gsn");
    return 0;
  }
  if (slot_in_use(slot)) {
    notice(0, 0, "gsn/ismember.gsn");
    return 0;
  }
  const std::string name = msgbox_member_application(kBoxX, kBoxY);
  if (name.empty()) {
    // The Windows program sounds the system's exclamation first (silent on DOS).
    if (lib::windows_edition()) platform_message_beep(kBeepExclamation);
    notice(0, 0, "gsn/flmember.gsn");
    return 0;
  }
  enrol(slot, name);
  field_set_text_raw(nullptr, 0);
  mouse_show();
  return 1;
}

int member_delete(int slot) {
  if (!valid_slot(slot)) return 0;
  if (slot == 0) {
    notice(10, 10, "gsn/gsmember.gsn");
    return 0;
  }
  if (!slot_in_use(slot)) {
    notice(0, 0, "gsn/dlmember.gsn");
    return 0;
  }
  MemberRecord& m = member_table[size_t(slot)];
  if (msgbox_terminate_membership(kBoxX, kBoxY, m.name) != 1) return 0;
  m.in_use = 0;  // the name and settings stay in the record
  // The list is saved at once, before the member's files go: a run that ends now (the
  // Windows program's close saves nothing) must not leave a member listed whose
  // records and statistics are gone. A list that cannot be saved (reported) keeps the
  // member, files and all.
  if (!member_save_all()) {
    m.in_use = 1;
    return 0;
  }
  host::remove_file(record_book_member_file(slot));
  host::remove_file(member_info_file(slot));
  return 1;
}

int member_screen_loop() {
  const bool windows = lib::windows_edition();
  while (true) {
    if (kbd_key_waiting()) take_key();
    mouse_poll();
    if (windows && mouse_right_down) {
      // The right button leaves with the chosen slot, as Continue does.
      while (mouse_right_down) mouse_poll();
      if (may_continue()) return 1;
      continue;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    switch (member_hit_test(mouse_x, mouse_y)) {
      case HIT_NEW:
        if (member_create(current_member)) member_draw_screen();
        break;
      case HIT_DELETE:
        if (member_delete(current_member)) member_draw_screen();
        break;
      case HIT_CONTINUE:
        if (may_continue()) return 1;
        break;
      case HIT_INFORMATION:
        if (slot_in_use(current_member)) {
          member_info_load(current_member);
          rank_member_info_screen();
          member_draw_screen();
        }
        break;
      case HIT_RECORDS:
        if (slot_in_use(current_member)) {
          records_show_book(3, current_member, 0);
          return 0;
        }
        break;
      case HIT_HELP:
        member_page_view(0, 0, "gsn/login.gsn", DRAW_SCREEN);
        break;
      default:
        break;
    }
  }
}

void member_table_prepare() {
  member_load_all();
  MemberRecord& guest = member_table[0];
  guest.in_use = 1;
  member_set_name(guest, kGuestName);
}

void member_login(int mode) {
  member_table_prepare();
  member_draw_screen();
  if (mode == MEMBER_LOGIN_STARTUP) {
    {
      PointerHidden hidden;
      member_info_load(current_member);
    }
    if (!lib::windows_edition()) msgbox_welcome(kBoxX, kBoxY);
  } else {
    member_info_save(current_member);
  }
  // Members made or deleted live in the table until the list is left: a window closed
  // on the list saves the table as leaving it does.
  SaveOnClose keep([] { member_save_all(); });
  while (member_screen_loop() == 0) member_draw_screen();
  member_info_load(current_member);
  member_save_all();
}
