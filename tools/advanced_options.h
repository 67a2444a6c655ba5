// The "Advanced options" menu of the main menu: Import and Export of add-ons, the reset
// screen that deletes chosen historical data, running a program the player picks in
// the file selector, and a help page. The Windows program shows "gsn/notwin.gsn" for
// Export and Execute.
#pragma once

#include <cstdint>

// The reset screen's eight check boxes, in this order.
enum ResetRow {
  RESET_MEMBER_STATS = 0,
  RESET_MEMBER_RECORDS = 1,
  RESET_ALL_MEMBER_STATS = 2,
  RESET_ALL_MEMBER_RECORDS = 3,
  RESET_ALL_TIME_RECORDS = 4,
  RESET_VENUE_RECORDS = 5,
  RESET_PEG_RECORDS = 6,
  RESET_ALL_VENUE_RECORDS = 7,
};
constexpr int kResetRows = 8;

// Non-zero where the box is ticked; cleared whenever the menu opens and whenever Reset
// is chosen.
extern uint8_t reset_option[kResetRows];

// The main menu's entry: clears the choices, draws the menu and runs it.
void advopt_show();
// Draws the menu panel into the back buffer and presents it.
void advopt_draw();
// The menu's click loop: returns after one command (Help excepted), Close or a right click.
void advopt_loop();

// The reset screen: eight boxes and Apply; with a box ticked the deletion follows.
void advopt_reset_screen();
// Draws row r's box as it stands (ticked: sunken with a green inside) on the back buffer.
void advopt_draw_reset_row(int row);
// Asks on "gsn/mbyesno.gsn" and deletes the ticked rows' files after YES. Nothing is
// deleted after NO, nor when the page cannot be drawn (a report line says so).
void advopt_delete_history();
// The deleting itself, without asking: each ticked row in order. Venue and peg record
// files go only when their names pass the record-file rule and they are shaped as
// record files (a count, then that many entries); others are kept and reported.
void advopt_delete_ticked_rows();

// Runs a program the player picks: the selector, then text mode while it runs, then
// the display back as start-up set it.
void advopt_execute();
