// Paints the record book's pictures: the ledger (book.pcx), its button tile
// (mercury1.gph) and the catch marker of the record notices (caught.pcx).
//   paint_records OUT_DIR [PREVIEW_DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

// ---------------------------------------------------------------- the ledger

// A ledger open on a leather desk: a title band above y 38, ruled paper for the 25 rows
// from y 40 (the book draws the rules themselves), red column lines between the
// columns, and a leather strip under the page where the buttons sit (y 450..470).
Canvas paint_book() {
  Noise n(1301);
  Canvas c(640, 480);
  c.shade([&](int x, int y) {
    float fx = float(x), fy = float(y);
    float fibre = n.fbm(fx / 5.0f, fy / 18.0f, 3);
    float cloud = n.fbm(fx / 60.0f, fy / 60.0f, 4);
    if (fy >= 443) {  // the leather strip
      float grain = n.fbm(fx / 6.0f, fy / 6.0f, 4);
      return scale(rgb(0.30f, 0.14f, 0.08f), 0.75f + 0.45f * grain);
    }
    Col paper = scale(rgb(0.97f, 0.94f, 0.84f), 0.94f + 0.04f * cloud + 0.02f * fibre);
    if (fy < 39) paper = scale(rgb(0.93f, 0.86f, 0.68f), 0.95f + 0.04f * cloud + 0.02f * fibre);
    // The page darkens a little toward its edges.
    float edge = std::min(std::min(fx, 639 - fx), std::min(fy, 442 - fy));
    return scale(paper, 0.90f + 0.10f * smooth(0, 14, edge));
  });
  // A rule under the title band, above the first row.
  for (int x = 8; x < 632; ++x) c.at(x, 39) = rgb(0.45f, 0.28f, 0.16f);
  // The ledger's red column lines, beside the columns the book writes.
  for (int x : {24, 170, 231, 290, 445})
    for (int y = 40; y < 440; ++y) c.at(x, y) = mix(c.at(x, y), rgb(0.80f, 0.25f, 0.22f), 0.7f);
  // The strip's stitched upper edge.
  for (int x = 4; x < 636; ++x) {
    c.at(x, 443) = rgb(0.16f, 0.07f, 0.04f);
    if (x % 8 < 4) c.at(x, 446) = rgb(0.70f, 0.58f, 0.40f);
  }
  return c;
}

// Dark gunmetal, brushed: the book's buttons carry light captions and the green and red
// arrows on it.
Canvas paint_mercury1() {
  Noise n(1303);
  Canvas c(32, 16);
  c.shade([&](int x, int y) {
    float brushed = n.fbm(float(x) / 8.0f, float(y) * 0.75f, 4, 4, 12);
    float level = 0.10f + 0.05f * brushed;
    return rgb(level, level, level * 1.12f);
  });
  return c;
}

// ---------------------------------------------------------------- the catch marker

// A marker post with a pennant; its foot, the catch point, at (18, 123).
Canvas paint_caught() {
  Canvas c(40, 124, {}, false);
  c.fill([](float x, float y) { return x >= 17 && x < 20 && y >= 8 && y < 124; },
         [](int x, int) { return x == 17 ? rgb(0.95f, 0.92f, 0.85f) : rgb(0.35f, 0.22f, 0.12f); });
  c.fill([](float x, float y) { return y > 8 && y < 34 && x >= 20 && x < 20 + 19 * (1 - std::fabs(y - 21) / 13); },
         [](int, int y) { return (y / 5) % 2 ? rgb(0.95f, 0.95f, 0.92f) : rgb(0.85f, 0.10f, 0.08f); });
  c.fill([](float x, float y) { return std::hypot(x - 18.5f, y - 6) < 4.5f; },
         [](int, int) { return rgb(0.95f, 0.75f, 0.10f); });
  // A dark ring round the foot where it stands in the water.
  c.fill([](float x, float y) { float d = std::hypot((x - 18.5f) / 9, (y - 121) / 2.5f); return d < 1 && d > 0.6f; },
         [](int, int) { return rgb(0.10f, 0.12f, 0.16f); });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_records OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  auto save_pcx = [&](const std::string& name, const Canvas& canvas, bool dither) {
    content::Picture p = canvas.to_picture(dither);
    ok &= save_picture("paint_records", out, name, content::write_pcx(p, error), error);
    if (argc > 2) save_preview(argv[2], name, p);
  };
  try {
    save_pcx("book.pcx", paint_book(), true);
    save_pcx("caught.pcx", paint_caught(), false);
    content::Picture metal = paint_mercury1().to_picture(false);
    ok &= save_picture("paint_records", out, "mercury1.gph", content::write_gph(metal, error), error);
    if (argc > 2) save_preview(argv[2], "mercury1", metal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_records: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
