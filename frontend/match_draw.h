// The match draw: the notice board of a match (which match, where, when, for how long,
// its rules) with the list of who fishes which peg, ten pegs a page. In the DOS program
// its "Multi-player" opens the network link, and the network asks the list to draw
// itself again when pegs change hands (net_link_redraw).
#pragma once

#include <cstdint>

// The page of the peg list shown (0 for pegs 1 to 10) and the venue's peg count read
// when the list was drawn last.
extern int16_t matchdraw_page;
extern int16_t matchdraw_peg_count;

// The whole sheet drawn into the back buffer and shown, from page 0; with run_loop 1 the
// list's loop runs until Close (0 only draws: the network's redraw).
void matchdraw_show(int run_loop);
// The peg-list panel of the current page, into the back buffer.
void matchdraw_draw_peg_list();
// The panel's clicks until Close.
void matchdraw_peg_list_loop();
// The Windows program's sheet: the same drawing, shown whole; in its loop Multi-player
// only shows its press (there is no network) and paging draws the whole sheet again.
void winadd_show_draw_sheet(int run_loop);
