// Paints graphics/clouds.pcx, the backdrop of the weather forecast: a pale summer sky
// with drifting cumulus over a far, hazy bank. It stays light everywhere, since the
// forecast writes its labels and values over it in dark colours.
//   paint_clouds OUT_DIR [PREVIEW_DIR]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr int kWidth = 481, kHeight = 291;

// Cloud density about 0..1: broad fbm banks, thinned towards the top of the sky.
float density(const Noise& n, float x, float y) {
  float d = n.fbm(x / 140.0f, y / 52.0f, 5);
  float band = 0.08f * std::sin(y / 38.0f + x / 210.0f);
  return d + band - 0.10f * smooth(120, 0, y);
}

Canvas paint_clouds() {
  Noise n(2107), haze(77);
  Canvas c(kWidth, kHeight);
  const float bank = 262;  // where the far bank meets the sky
  c.shade([&](int x, int y) {
    float fx = float(x), fy = float(y);
    Col sky = mix(rgb(0.55f, 0.72f, 0.93f), rgb(0.86f, 0.92f, 0.98f), smooth(0, bank, fy));
    float d = density(n, fx, fy);
    float cover = smooth(0.47f, 0.62f, d);
    // Lit tops, grey-blue bellies: compare the density above and below the pixel.
    float lit = clamp01(0.5f + 4.0f * (density(n, fx, fy + 5) - density(n, fx, fy - 5)));
    Col cloud = mix(rgb(0.74f, 0.78f, 0.86f), rgb(0.99f, 0.99f, 0.98f), lit);
    Col s = mix(sky, cloud, cover);
    if (fy >= bank) {  // a hazy tree line and meadow far off, still pale
      float ridge = bank + 6 * haze.fbm(fx / 30.0f, 1.5f, 4) - 3;
      Col land = mix(rgb(0.62f, 0.72f, 0.62f), rgb(0.70f, 0.78f, 0.62f), smooth(bank, float(kHeight), fy));
      if (fy > ridge) s = mix(s, scale(land, 0.92f + 0.16f * haze.value(fx / 4, fy / 3)), 0.85f);
    }
    return s;
  });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_clouds OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  content::Picture p = paint_clouds().to_picture(true);
  std::string error;
  auto bytes = content::write_pcx(p, error);
  if (!paint::save_picture("paint_clouds", out, "clouds.pcx", bytes, error)) return 1;
  if (argc > 2) paint::save_preview(argv[2], "clouds", p);
  return 0;
}
