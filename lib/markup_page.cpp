/*
 * Draws a markup page: page_draw opens the file and calls page_do_command until it returns 2, each
 * call reading one command through the markup reader and drawing it at the caller's x, y plus the
 * page origin. The palette, link table, origin, saved area and NOUPDATE flag are shared across
 * those calls. page_draw resets the origin, saved area and flag, but not the palette or the links.
 * A CONTAINER command saves the screen area the page covers; page_draw hands it to the caller, who
 * releases it with page_free_saved. Each command returns 0 (drawn or ignored), 1 (a setting, or
 * unknown) or 2 (stop).
 */
#include "lib/markup_page.h"

#include <algorithm>
#include <cstring>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_reader.h"
#include "lib/mouse.h"

uint16_t page_palette[256];
// Filled only when page_do_command gets a nonzero viewer; page_draw passes 0, so it adds no links,
// and the count is never reset here.
PageLink page_links[kPageMaxLinks];
int page_link_count = 0;
int page_origin_x = 0, page_origin_y = 0;
ScreenBlock* page_saved_area = nullptr;

namespace {

// Set by NOUPDATE (Windows program): page_draw leaves the screen alone.
bool g_no_update = false;

// Page numbers are free integers; drawing takes them as 16-bit screen coordinates.
int coord(long v) { return int(std::clamp<long>(v, INT16_MIN, INT16_MAX)); }

// A palette entry; an index outside the palette draws colour 0.
uint16_t colour(int index) { return index >= 0 && index <= 255 ? page_palette[index] : 0; }

// Letter spacing held to a byte: -3 gives 0, 300 gives 255.
uint8_t spacing(int v) { return uint8_t(std::clamp(v, 0, 255)); }

int channel(int v) { return std::clamp(v, 0, 31); }

// CONTAINER: saves the area the page covers. An empty area, or one wholly off the
// screen, fails, and so does running out of memory.
bool save_container(int x1, int y1, int x2, int y2, DrawTarget target) {
  // A second CONTAINER releases the first saved area, so at most one is held.
  if (page_saved_area) page_free_saved();
  if (x2 < x1 || y2 < y1) return false;
  if (x2 < 0 || y2 < 0 || x1 >= screen_width() || y1 >= screen_height()) return false;
  page_saved_area = screen_save_rect(x1, y1, x2, y2, target);
  return page_saved_area != nullptr;
}

void register_link(const PageCommand& c, int x1, int y1, int x2, int y2) {
  // A button whose text is [DISP] is drawn but is no link; once the table is full, further links
  // are dropped.
  if (host::iequals(c.text, "[DISP]") || page_link_count >= kPageMaxLinks) return;
  PageLink& link = page_links[page_link_count++];
  link.x1 = int16_t(x1);
  link.y1 = int16_t(y1);
  link.x2 = int16_t(x2);
  link.y2 = int16_t(y2);
  link.light = int16_t(colour(c.n[5]));
  link.dark = int16_t(colour(c.n[6]));
  // The text is cut to kPageLinkText - 1 characters so that the terminator always fits.
  size_t n = std::min(c.text.size(), size_t(kPageLinkText - 1));
  std::memcpy(link.text, c.text.data(), n);
  link.text[n] = '\0';
}

}  // namespace

void (*page_sound_hook)(const char* path) = nullptr;

int page_do_command(int x, int y, int viewer, FILE* file, DrawTarget target) {
  PageCommand c;
  page_read_command(file, lib::windows_edition(), c);
  // The sum is done in long and only then clamped by coord: an n of 40000 with origin 0 becomes
  // 32767 rather than wrapping.
  const long ox = long(x) + page_origin_x, oy = long(y) + page_origin_y;
  const int* n = c.n;
  auto X = [&](int i) { return coord(n[i] + ox); };
  auto Y = [&](int i) { return coord(n[i] + oy); };
  const char* text = c.text.c_str();
  switch (c.op) {
    case PAGE_OP_EOF:
    case PAGE_OP_END:
      return 2;
    case PAGE_OP_UNKNOWN:
      return 1;
    case PAGE_OP_INDEX:
    case PAGE_OP_REM:
      return 0;
    case PAGE_OP_STRING:
      font_draw_text(X(0), Y(1), colour(n[2]), spacing(n[3]), target, text);
      return 0;
    case PAGE_OP_SHADOW:
      font_draw_text(X(0), Y(1), colour(n[2]), spacing(n[4]), target, text);
      // The second copy, one pixel to the right in n[3]'s colour, is drawn over the first.
      font_draw_text(coord(n[0] + ox + 1), Y(1), colour(n[3]), spacing(n[4]), target, text);
      return 0;
    case PAGE_OP_CHANGEFONT:
      font_select(text);
      return 0;
    case PAGE_OP_SETCOL:
      if (n[0] >= 0 && n[0] <= 255)
        page_palette[n[0]] = uint16_t(channel(n[1]) * 1024 + channel(n[2]) * 32 + channel(n[3]));
      return 1;
    case PAGE_OP_ADD:
      // ADD replaces the origin rather than adding to it.
      page_origin_x = coord(n[0]);
      page_origin_y = coord(n[1]);
      return 1;
    case PAGE_OP_CONTAINER:
      // A container that cannot be saved ends the page.
      return save_container(X(0), Y(1), X(2), Y(3), target) ? 0 : 2;
    case PAGE_OP_DIALOG:
      // A negative n[6] is passed as -1 instead of being looked up in the palette.
      gfx_draw_dialog_frame(X(0), Y(1), X(2), Y(3), coord(n[4]), coord(n[5]), n[6] < 0 ? -1 : colour(n[6]),
                            colour(n[7]), colour(n[8]), colour(n[9]), target);
      return 0;
    case PAGE_OP_WALLPAPER:
      img_tile(X(0), Y(1), X(2), Y(3), text, target);
      img_free(text);
      return 0;
    case PAGE_OP_BOX: {
      // An x2 at or left of the page's left edge counts from the screen's right edge.
      long x2 = n[2] + ox <= 0 ? long(n[2]) + screen_width() : n[2];
      // With a 320-wide screen, origin 0 and n[2] of -20, the box's right edge is 300.
      gfx_fill_rect(X(0), Y(1), coord(x2 + ox), Y(3), colour(n[4]), target);
      return 0;
    }
    case PAGE_OP_RECT:
      gfx_draw_rect(X(0), Y(1), X(2), Y(3), colour(n[4]), target);
      return 0;
    case PAGE_OP_FRAME:
      gfx_draw_frame(X(0), Y(1), X(2), Y(3), colour(n[4]), colour(n[5]), target);
      return 0;
    case PAGE_OP_LINEX:
      screen_hline(X(0), Y(1), X(2), colour(n[3]), target);
      return 0;
    case PAGE_OP_LINEY:
      screen_vline(X(0), Y(1), Y(2), colour(n[3]), target);
      return 0;
    case PAGE_OP_LINE:
      gfx_draw_line(X(0), Y(1), X(2), Y(3), colour(n[4]), target);
      return 0;
    case PAGE_OP_BUTTON:
      gfx_draw_button_face(X(0), Y(1), X(2), Y(3), colour(n[4]), colour(n[5]), colour(n[6]), target);
      if (viewer) register_link(c, X(0), Y(1), X(2), Y(3));
      return 0;
    case PAGE_OP_BEDGE:
      gfx_draw_bevel(X(0), Y(1), X(2), Y(3), colour(n[4]), colour(n[5]), target);
      return 0;
    case PAGE_OP_PIXEL:
      screen_put_pixel(X(0), Y(1), colour(n[2]), target);
      return 0;
    case PAGE_OP_CHAR:
      font_draw_char(X(0), Y(1), colour(n[3]), target, uint8_t(n[2]));
      return 0;
    case PAGE_OP_PUTGRAPHIC:
      img_draw(X(0), Y(1), IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, text, target);
      return 0;
    case PAGE_OP_SOUND:
      if (page_sound_hook) page_sound_hook(text);
      return 0;
    case PAGE_OP_NOUPDATE:
      g_no_update = true;
      return 0;
  }
  return 1;
}

ScreenBlock* page_draw(int x, int y, const char* path, DrawTarget target) {
  page_origin_x = 0;
  page_origin_y = 0;
  page_saved_area = nullptr;
  g_no_update = false;
  FILE* file = host::open_file(path, "r");
  if (!file) return nullptr;
  const bool windows = lib::windows_edition();
  if (windows) cursor_set("busy");
  mouse_hide();
  // Ends at EOF, END or a failed CONTAINER.
  while (page_do_command(x, y, 0, file, target) != 2) {
  }
  // The Windows program shows what the page drew at once, unless it said NOUPDATE.
  if (windows && page_saved_area && !g_no_update && target != DRAW_SCREEN)
    screen_present_rows(page_saved_area->y, page_saved_area->y + page_saved_area->height - 1);
  mouse_show();
  std::fclose(file);
  if (windows) cursor_set("mscur1");
  // The area now belongs to the caller: forget it here, so that nothing frees it twice.
  ScreenBlock* saved = page_saved_area;
  page_saved_area = nullptr;
  return saved;
}

void page_free_saved() {
  screen_free_block(page_saved_area);
  page_saved_area = nullptr;
}
