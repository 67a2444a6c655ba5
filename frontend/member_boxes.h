// The angling association's own message boxes, at the top-left corner the callers
// give (170, 160): the welcome at login, the membership application, the termination
// of a membership, and the notice that edit mode is on.
#pragma once

#include <string>

// Over the members list, drawn in the back buffer (after the screen is copied into
// it) and shown; waits for Continue. Returns 1.
int msgbox_welcome(int x, int y);
// Asks the new member's name in the text field (29 characters at most); "" when
// Enter is pressed on an empty field.
std::string msgbox_member_application(int x, int y);
// Asks whether the member's membership ends: 1 YES, 0 NO.
int msgbox_terminate_membership(int x, int y, const char* name);
// "You are in edit mode.", at its fixed place; waits for a click on the box.
void msgbox_edit_mode();
