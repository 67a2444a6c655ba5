// A bevelled box whose face is tiled with a picture while the player's "textured
// buttons" display option is on (the network link screens' fields and buttons).
#pragma once

#include "lib/screen.h"

void scene_draw_textured_box(int x1, int y1, int x2, int y2, const char* picture, DrawTarget target);
