/*
 * Gives each of the sixteen text-mode colour indices its RGB value, for drawing the console's text
 * screen.
 */
#include "host/console_font.h"

namespace host {

Rgb console_palette(int index) {
  static const Rgb kColours[16] = {
      {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
      {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
      {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
      {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
  };
  // Masking with 15 keeps every index inside the table: 17 gives entry 1, and -1 gives entry 15.
  return kColours[index & 15];
}

}  // namespace host
