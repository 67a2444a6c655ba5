// The conversions between the game's 5:5:5 colours and the display's pixels, worked
// out once for the display's format: every 5:5:5 colour has its pixel in a table.
#pragma once

#include <cstdint>

#include "win/display.h"

namespace win {

// Builds the tables for a format (the display's set-up does it).
void pixel_table_build(const PixelFormat& format);

extern uint16_t g_pixel_of_555[32768];
extern PixelFormat g_table_format;

inline uint16_t pixel_of_555(uint16_t colour) { return g_pixel_of_555[colour & 0x7FFF]; }
// The 5:5:5 colour of a display pixel: each channel's field, a 6-bit one halved.
uint16_t colour_of_pixel(uint16_t pixel);

}  // namespace win
