// The draw of a match kind's random conditions: the peg and the field of computer
// anglers of a single or specimen match (and a specimen match's species), a
// tournament's venue, tournament, month, hour and length, and the day's weather.
// Every road into a match draws them first; they stay drawn until a session (or a
// change of venue) clears the kind's conditions_drawn.
#pragma once

// Draws the current match kind's conditions unless they are drawn already.
void matchset_draw_conditions();

// Draws of a venue the tournament draw makes before it gives up: when no venue has a
// tournament, the tournament kind is fished on the last venue drawn with tournament 0
// (whose keys take their defaults), and the venue catalogue is reported.
constexpr int kTournamentDraws = 100;
