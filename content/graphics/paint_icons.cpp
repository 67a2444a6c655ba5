// Paints the file selector's two small keyed icons:
//   clfolder.pcx  a closed manila folder, 12 by 10, its tab up on the left
//   hddrv.pcx     a hard disk drive seen from the front, 16 by 10, with its green light
//   paint_icons OUT_DIR [PREVIEW_DIR]
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

bool in_box(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// The folder: a tab, a back leaf and a front leaf lit from the top left, a dark rim.
Canvas paint_folder() {
  Canvas c(12, 10, {}, false);
  const Col rim = rgb(0.36f, 0.26f, 0.08f);
  c.fill([](float x, float y) { return in_box(x, y, 0.5f, 0.5f, 5.5f, 3.0f); }, [&](int, int) { return rim; });
  c.fill([](float x, float y) { return in_box(x, y, 1.5f, 1.5f, 4.5f, 3.0f); },
         [&](int, int) { return rgb(0.86f, 0.70f, 0.36f); });
  c.fill([](float x, float y) { return in_box(x, y, 0.5f, 2.0f, 11.5f, 9.5f); }, [&](int, int) { return rim; });
  c.fill([](float x, float y) { return in_box(x, y, 1.5f, 3.0f, 10.5f, 8.5f); },
         [&](int x, int y) {
           const float t = float(x + y) / 18.0f;
           return mix(rgb(0.98f, 0.86f, 0.52f), rgb(0.78f, 0.60f, 0.26f), t);
         });
  c.fill([](float x, float y) { return in_box(x, y, 1.5f, 4.0f, 10.5f, 4.8f); },
         [&](int, int) { return rgb(0.70f, 0.54f, 0.22f); }, 0.6f);
  return c;
}

// The drive: a grey metal box with a bevelled face, a slot and a lit green lamp.
Canvas paint_drive() {
  Canvas c(16, 10, {}, false);
  c.fill([](float x, float y) { return in_box(x, y, 0.5f, 1.5f, 15.5f, 9.5f); },
         [&](int, int) { return rgb(0.18f, 0.18f, 0.20f); });
  c.fill([](float x, float y) { return in_box(x, y, 1.5f, 2.5f, 14.5f, 8.5f); },
         [&](int x, int y) {
           const float t = float(y - 2) / 7.0f + float(x) / 60.0f;
           return mix(rgb(0.86f, 0.86f, 0.84f), rgb(0.55f, 0.55f, 0.56f), t);
         });
  c.fill([](float x, float y) { return in_box(x, y, 3.0f, 4.6f, 11.0f, 5.6f); },
         [&](int, int) { return rgb(0.22f, 0.22f, 0.24f); });
  c.fill([](float x, float y) { return in_box(x, y, 11.8f, 6.2f, 13.6f, 7.8f); },
         [&](int, int) { return rgb(0.25f, 0.95f, 0.30f); });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  return paint_pcx_main("paint_icons", argc, argv, {{"clfolder.pcx", paint_folder}, {"hddrv.pcx", paint_drive}}, false);
}
