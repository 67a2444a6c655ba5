// Mark-up pages: drawing a page (gsn/*.gsn) and the viewer that follows its links.
//
// page_draw draws a page once and hands back the screen area it saved (its
// CONTAINER), so that the caller can run its own mouse loop over the page and put
// the area back afterwards. page_view draws a page with live links (its BUTTONs),
// follows them and closes on a "[CLOSE]" link or Esc.
//
// The palette, the page origin and the current font outlive a page.
#pragma once

#include <cstdint>
#include <cstdio>

#include "lib/screen.h"

constexpr int kPageMaxLinks = 20;
constexpr int kPageLinkText = 100;  // characters, at most 99 used

// A live link of the viewer: a BUTTON's rectangle (page position and origin
// applied), its colours, and where it leads: a page path, "[BACK]" or "[CLOSE]".
struct PageLink {
  int16_t x1, y1, x2, y2;
  int16_t light, dark;
  char text[kPageLinkText];
};

extern uint16_t page_palette[256];
extern PageLink page_links[kPageMaxLinks];
extern int page_link_count;
extern int page_origin_x, page_origin_y;
// The area saved by the last CONTAINER of the page being drawn, or null. page_draw
// hands it to its caller and forgets it.
extern ScreenBlock* page_saved_area;
// The Windows pages' SOUND command hands its wave file's path here (the program's entry
// sets it; nothing is played while it is null).
extern void (*page_sound_hook)(const char* path);

// Reads and carries out one command. Returns 0 after drawing (or INDEX,
// CHANGEFONT, REM), 1 after SETCOL, ADD or a skipped word, 2 at END, at the end
// of the file or when CONTAINER fails. With viewer set, BUTTONs register links.
int page_do_command(int x, int y, int viewer, FILE* file, DrawTarget target);

// Draws the page at (x, y) without links. Returns the area its CONTAINER saved
// (the caller puts it back with screen_restore_rect, flags 3), or null when the
// page is missing or has no CONTAINER.
ScreenBlock* page_draw(int x, int y, const char* path, DrawTarget target);

// Frees the area saved by the last CONTAINER and forgets it (for a page drawn
// command by command).
void page_free_saved();

enum { PAGE_VIEW_CLOSED = 0, PAGE_VIEW_MISSING = 254, PAGE_VIEW_NO_CONTAINER = 255 };
// Shows the page with live links until it is closed: 0 when closed, 254 when a
// page file is missing, 255 when a page without CONTAINER was left.
int page_view(int x, int y, const char* path, DrawTarget target);
