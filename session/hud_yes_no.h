// The YES/NO wait that several screens use under a question page they drew.
#pragma once

// YES at (250,249)-(300,267), NO at (330,249)-(380,267), both drawn by the caller.
// Polls until one of them is clicked (strictly inside), animates its press and
// returns 1 for YES, 0 for NO.
int hud_wait_yes_no();
