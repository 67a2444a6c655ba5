// The Windows program's match settings clicks: the match kind, the specimen's species,
// the venue, the practice peg, the month, the start hour and the duration of the current
// kind, each redrawn in its own field. The venue and peg arrows repeat while held.
#pragma once

// Results of winadd_choose_venue_and_peg.
enum VenuePegChoice { CHOICE_PASSED = 0, CHOICE_HANDLED = 1, CHOICE_LEAVE = -1 };

// One left-button press on the match settings screen: CHOICE_HANDLED when one of its
// controls took it (the panel must not see it again), CHOICE_LEAVE for the screen's
// Close, CHOICE_PASSED for a click on none of them (the panel's pass takes it).
int winadd_choose_venue_and_peg();

// One step of the kind's venue (its field redrawn and shown): free practice starts at
// peg 1 there; a single or specimen match draws its peg, competitors and weather there
// at once, keeping the species the player chose.
void winadd_step_venue(int kind, int step);

// Polls a held venue or peg arrow waits between its steps: one step at once, then one
// every this many polls of a millisecond each.
constexpr int kArrowRepeatPolls = 90;
