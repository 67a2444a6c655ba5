// The match settings screen from the main menu: the four match kinds, and for the
// chosen kind the venue, peg, month, start hour, duration and (a specimen match) the
// target species. The lower half is the match preparation panel in its settings form,
// which handles its own clicks; this screen draws the frame round it (title, kind
// buttons, a tournament's rule lines, "Edit peg data" in edit mode) and runs the
// frame's clicks. Everything it changes is in game_settings, saved at exit.
#pragma once

#include "lib/screen.h"

// The whole screen into the target: the kind's conditions drawn first when they are
// not drawn yet.
void matchset_draw(DrawTarget target);
// The screen until its close box.
void matchset_run();
// One pass of its loop over the polled mouse: the panel's pass, then the frame's clicks.
// -1 when the screen is left, 1 when it must be drawn again, 0 otherwise.
int matchset_pass();

// The specimen's species field with the chosen species' name, rows 330 to 351 shown.
void matchset_draw_species_field();

// The screen's frame: the kind buttons (j 0-3), "Edit peg data" and the specimen's
// species arrows and name field.
constexpr int kKindButtonLeft = 25, kKindButtonStep = 150, kKindButtonWidth = 140;
constexpr int kKindButtonTop = 440, kKindButtonBottom = 470;
