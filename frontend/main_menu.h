// The main menu: twelve picture buttons in two columns under a title bar.
#pragma once

// The buttons' numbers: left column 1 to 6 top to bottom, right column 7 to 11
// and the twelfth ("Exit to O/S", returned as 0; "Exit to Windows", returned as
// 12 in the Windows program).
enum MenuChoice {
  MENU_EXIT = 0,
  MENU_GO_FISHING = 1,
  MENU_TACKLE = 2,
  MENU_MATCH_SETTINGS = 3,
  MENU_RECORD_BOOK = 4,
  MENU_FISHERMEN = 5,
  MENU_LAST_RESULTS = 6,
  MENU_REALISM = 7,
  MENU_ADVANCED = 8,
  MENU_GAME_SETTINGS = 9,
  MENU_CREDITS = 10,
  MENU_HELP = 11,
  MENU_EXIT_WINDOWS = 12,
};

// Draws the menu and waits for a choice.
int menu_run();
// Draws the whole menu into the back buffer and presents it.
void menu_draw();
// Waits for a click on a button and returns its choice, without drawing.
int menu_wait_choice();
// One caption with its embossed look (drawn 3 pixels above y), into the back buffer.
void menu_draw_caption(int x, int y, const char* text);
// The one-line footer under the menu (and the members list), into the back buffer.
void menu_draw_footer();
// The button (1 to 12) under a pointer position, or -1. The bands are exclusive and
// reach 3 pixels below and 2 right of the drawn buttons.
int menu_button_at(int x, int y);
