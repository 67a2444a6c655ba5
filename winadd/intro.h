// The controls shown before the first session: the title picture with three lines over
// it, then the key page. A marker file, data/imin.dat, remembers that they were seen;
// from then on a match session shows the title picture alone while it is set up, and
// free practice nothing.
#pragma once

constexpr const char* kIntroMarkerFile = "data/imin.dat";

// Called at the start of every session's set-up, before anything of the session is drawn.
void winadd_intro_show_first_time();
