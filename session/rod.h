// The rod: held by the mouse and drawn as a bending pole from the angler's hands at
// the bottom of the screen (the butt at 320,480) to its tip.
#pragma once

#include <cstdint>

#include "lib/screen.h"

// The point at `distance` from the start in the direction (dx, dy): angle
// atan(|dx| / |dy|) (0 when dy is 0), x offset sin x distance, y offset cos x distance,
// each with the sign of dx and dy.
void tackle_point_along(float* out_x, float* out_y, float dx, float dy, float distance, float start_x,
                        float start_y);
// The straight distance between two points.
float tackle_point_distance(float x1, float y1, float x2, float y2);

// The rod tip for a mouse position: it swings about 1.5 radians either side of
// upright across the screen and is held lower (longer on screen) the lower the mouse.
void tackle_rod_tip_from_mouse(float* out_x, float* out_y, int mouse_x, int mouse_y);

enum { ROD_DRAW = 1, ROD_ERASE = -1, ROD_DRAW_UNTRACKED = -2 };
// Draws the rod on the back buffer: ROD_DRAW remembers the rod so that ROD_ERASE can
// put the scene back under it; ROD_DRAW_UNTRACKED draws without touching the dirty
// rows. With track set, what is drawn or erased widens the dirty rows (to row 479).
// Drawing sets rod_tip_x, rod_tip_y and the line's reel point.
void tackle_draw_rod(float tip_x, float tip_y, int mouse_y, int mode, float bend, bool track);
// Moves the rod with the mouse. Mode 1 redraws the rod as last drawn (untracked);
// mode 0 does nothing when the mouse and the bend (as a whole number) are unchanged,
// else erases the rod and draws it at the mouse's tip; other modes redraw it at the
// mouse's tip without tracking. 1 when the rod was drawn.
int tackle_follow_mouse(float bend, int mode);
// Puts the scene back under the rod as last drawn (tracking the rows) and forgets it.
void tackle_erase_rod();
// The rod's shape changed (a pole's reach): the next move draws it again even with the
// mouse where it was.
void tackle_rod_changed();
// Forgets the rod without touching the screen (the scene was drawn afresh over it).
void tackle_forget_rod();
// The line's reel point: (320,520), or (319,520) with the member's "Rod quality".
void tackle_set_line_anchor();

// How the rod in use is drawn: the fixed rod of the DOS program, or in the Windows
// program the chosen rod's reach (pole_reach), butt height (OBY), segments (BLOCKS,
// 1..10), bend (BEND and TAPER, scaled so that their defaults draw the fixed rod's bend)
// and colours (COL1..COL3 as 5:5:5; the fixed rod's when they are the keys' defaults).
struct RodShape {
  float reach = 200.0f;
  float oby = 520.0f;
  int segments = 10;
  float bend_scale = 1.0f;
  bool own_colours = false;
  uint16_t colour1 = 0, colour2 = 0, colour3 = 0;
};
RodShape tackle_rod_shape();
