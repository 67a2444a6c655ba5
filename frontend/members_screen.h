// The "Angling association members list": 24 member slots (slot 0 the guest) in two
// columns, where members are created, deleted, inspected and chosen. It is the login
// at start-up and the menu's "Fishermen".
#pragma once

#include "lib/screen.h"

enum MemberLoginMode { MEMBER_LOGIN_MENU = 0, MEMBER_LOGIN_STARTUP = 1 };

// The members screen as a whole: loads the table, lets the player choose, then loads
// the chosen member's statistics and saves the table. From the menu the statistics of
// the member logged in so far are saved first; at start-up the welcome box comes up.
void member_login(int mode);

// The login's first steps: the table read from members/members.dat over what it
// holds, and slot 0 made the guest ("Guest member", in use) whatever the file says.
void member_table_prepare();

// The whole screen into the back buffer, then presented.
void member_draw_screen();
// Outlines the slot's cell: green for a member, red for an empty slot, black (erased)
// when select is -1. Nothing for a slot out of 0..23.
void member_draw_slot_frame(int select, int slot, DrawTarget target);
// A button caption: three copies with 2 pixels of spacing, into the back buffer.
void member_draw_button_text(int x, int y, const char* text);

// What lies under a point (exclusive bounds): 1 New member, 2 Delete member,
// 3 Continue, 4 Information, 5 Records, 6 Help, 100 + slot for a slot, else 0.
int member_hit_area(int x, int y);
// The hit under the pointer while the left button is down: a button's press is
// animated; a slot other than the current one becomes current (frames redrawn on the
// screen) and gives 100 + current_member.
int member_hit_test(int x, int y);

// 1 when a member was created in the slot (the screen is to be redrawn), else 0 after
// the notice that says why not.
int member_create(int slot);
// 1 when the slot's member was deleted with their record book and statistics, else 0.
int member_delete(int slot);
// How the screen shows its notices and its help page: page_view, unless a test
// watches which page comes up.
extern int (*member_page_view)(int x, int y, const char* path, DrawTarget target);

// One visit of the screen's loop: 1 when a member was chosen, 0 when the screen is to
// be drawn again and the loop run again.
int member_screen_loop();
