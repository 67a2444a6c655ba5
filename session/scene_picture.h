// The peg's picture as the session shows it: loaded afresh, lit by light_factor and
// drawn into the back buffer. Every erase over the fishing scene copies from its pixels.
#pragma once

#include <cstdint>

// The peg's picture path (peg key "pic", default "<NONE>").
const char* scene_picture_path();
// Drops the scene picture and "graphics/lnet.pcx" from the picture cache, loads both
// afresh, frosts a snowy scene (the snow seam), scales both by light_factor and keeps
// session_state.scene_picture. A missing picture, or one that is not 640 by 480, is
// logged and replaced by a black one of that size.
void scene_load_lit();
// Draws the scene picture at (0,0) of the back buffer.
void scene_draw();
// The lit scene's 640 by 480 pixels (5:5:5); never null while a session runs.
const uint16_t* scene_pixels();
// Frees the scene picture and "graphics/lnet.pcx" (tear-down).
void scene_free();
