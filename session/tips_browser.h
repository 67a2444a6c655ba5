// The tips browser (the H key outside a match): for each species of the session's
// catalogue, how often each of the first six bite checks went its way, as bars and
// percentages over the page "gsn/tips.gsn".
#pragma once

// The browser: the page, its "<", ">" and Close buttons, until Close.
void session_tips_browser();
// Shows the species at tips_species_index: 0 as it is, 1 the previous (not before the
// first), 2 the next (not past the last).
void session_show_fish_tip(int direction);
