// Colour scaling with every 5-bit channel kept within 0..31 (the ripples darken and
// lighten scene pixels with it).
#pragma once

#include <cstdint>

uint16_t gfx_scale_colour_clamped(uint16_t colour, float factor);
