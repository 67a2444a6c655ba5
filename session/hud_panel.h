// The control panel over the top 60 rows of the fishing screen: three rows of three
// labelled fields (bale arm, message, time; line out, catch, finish; slack line,
// weather, month) on brick, with their values and the watching icon.
#pragma once

#include "lib/screen.h"

// The whole panel and its values on the target; on the back buffer it then presents
// rows 0 to 60.
void hud_draw_panel(DrawTarget target);
// The panel's values: the bale arm, the month, the weather line, the line out (while
// the tackle is in the water), the finish time, the catch line and the watching icon
// (the reel icon while the line is being reeled).
void hud_draw_catch_summary(DrawTarget target);
// The bale arm's value, "ON" or "OFF", in tm10 on the target.
void hud_draw_bale_arm(DrawTarget target);
// "Name, T Celsius, Wind Direction S mph" for today's weather, in a static buffer the
// next call overwrites.
const char* hud_draw_weather();
