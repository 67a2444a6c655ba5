// The BIOS text screen (mode 3) stand-in: 80 by 25 cells, a cursor that moves
// as text is printed, scrolling at the bottom. Printing also goes to standard output.
#pragma once

#include "host/host.h"

namespace dos {

void text_screen_print(const char* text);
void text_screen_clear();
// Shows the text screen on the host (the screen is in text mode).
void text_screen_show();
const host::TextCell* text_screen_cells();

}  // namespace dos
