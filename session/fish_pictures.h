// The fish pictures: three sets of seven frames of a fish rising, in three sizes, drawn
// over the scene at a point with what they cover saved and put back. Set 1 (large)
// shows on the catch notices of record catches, set 3 (small) at the rod-tip bite; set 2
// has no caller.
#pragma once

// Loads (frees) the seven pictures of a set into (from) the picture cache; any other
// set number does nothing.
void scene_load_fish_pictures(int set);
void scene_free_fish_pictures(int set);
// Frame 0..6 of a set at the point x, y on the back buffer, each shown by presenting
// its rows; frame 0 saves the set's background first. Frame 7 puts the background back,
// frees it and presents the set's whole band. Everything is clipped to the screen.
void scene_draw_fish_picture(int x, int y, int set, int frame);
