// Paints the record book's pictures: the ledger (book.pcx), its button tile
// (mercury1.gph), the catch marker of the record notices (caught.pcx) and the fish
// rising at the catch point, large (fish1..7.pcx) and small (ssfish1..7.pcx).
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

constexpr float kPi = 3.14159265f;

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

// ---------------------------------------------------------------- fish rising

// One set of frames of a fish leaping from the point (0, 0) to the left and back into
// the water, painted in coordinates relative to the point.
struct FishSetShape {
  const char* stem;
  float scale;         // 1 for the large set
  int left_limit, top_limit;  // nothing left of or above these (the saved background's edges)
  int at[7][2];        // each frame's top-left corner from the point
  int size[7][2];      // each frame's width and height
};

constexpr FishSetShape kLarge{"fish", 1.0f, -127, -67,
                              {{-42, -42}, {-52, -52}, {-72, -62}, {-92, -67}, {-112, -62}, {-122, -52}, {-127, -42}},
                              {{85, 85}, {95, 85}, {115, 85}, {135, 86}, {155, 85}, {165, 85}, {170, 85}}};
constexpr FishSetShape kSmall{"ssfish", 0.24f, -13, -14,
                              {{-10, -10}, {-10, -12}, {-11, -14}, {-12, -15}, {-13, -14}, {-13, -12}, {-16, -10}},
                              {{21, 21}, {21, 23}, {22, 25}, {23, 26}, {24, 25}, {24, 23}, {27, 21}}};

Canvas paint_fish_frame(const FishSetShape& set, int frame) {
  const int ox = set.at[frame][0], oy = set.at[frame][1];
  const int w = set.size[frame][0], h = set.size[frame][1];
  Canvas c(w, h, {}, false);
  const float s = set.scale;
  const float t = float(frame) / 6.0f;
  // The fish's centre on its arc, and its heading along the arc.
  const float cu = (-12 - 72 * t) * s, cv = -46 * std::sin(kPi * t) * s;
  const float du = -72 * s, dv = -46 * kPi * std::cos(kPi * t) * s;
  const float len = std::hypot(du, dv);
  const float ax = du / len, ay = dv / len;  // along the body, head first
  const float half = 24 * s, thick = 7 * s;
  auto body_frame = [&](float u, float v, float& along, float& across) {
    along = (u - cu) * ax + (v - cv) * ay;
    across = -(u - cu) * ay + (v - cv) * ax;
  };
  auto inside = [&](float x, float y) {
    return x + float(ox) >= float(set.left_limit) && y + float(oy) >= float(set.top_limit);
  };
  // The water closes over what is below its surface in the first and last frames.
  const bool surfacing = frame == 0 || frame == 6;
  c.fill(
      [&](float x, float y) {
        const float u = x + float(ox), v = y + float(oy);
        if (!inside(x, y) || (surfacing && v > 0)) return false;
        float along, across;
        body_frame(u, v, along, across);
        const float a = along / half;
        bool body = a > -1 && a < 1 && std::fabs(across) < thick * std::sqrt(std::max(0.0f, 1 - a * a)) * (1.1f - 0.25f * a);
        bool tail = along < -half * 0.85f && along > -half * 1.35f &&
                    std::fabs(across) < thick * 1.3f * (-along - half * 0.85f) / (half * 0.5f);
        return body || tail;
      },
      [&](int x, int y) {
        float along, across;
        body_frame(float(x + ox), float(y + oy), along, across);
        // Dark olive back, bronze flank, pale belly (the back toward the arc's outside).
        const float k = std::clamp(across / (thick + 0.01f), -1.0f, 1.0f);
        Col col = k > 0 ? mix(rgb(0.72f, 0.58f, 0.30f), rgb(0.20f, 0.26f, 0.14f), k)
                        : mix(rgb(0.72f, 0.58f, 0.30f), rgb(0.93f, 0.90f, 0.80f), -k);
        if (along > half * 0.72f && std::fabs(across) < thick * 0.3f && s > 0.5f) col = rgb(0.05f, 0.05f, 0.05f);
        return col;
      });
  // Drops thrown off as it leaves and as it goes back in, and the rings on the water.
  Rng rg(uint32_t(1400 + frame));
  const float splash_u = frame <= 2 ? -12 * s : -84 * s;
  const float spray = frame == 0 || frame == 6 ? 1.0f : frame == 1 || frame == 5 ? 0.6f : 0.0f;
  for (int i = 0; i < int(14 * spray); ++i) {
    const float du_ = rg.range(-16, 16) * s, dv_ = -rg.range(2, 26) * s, r = std::max(0.7f, rg.range(1.0f, 2.4f) * s * 1.4f);
    c.fill([&](float x, float y) { return inside(x, y) && std::hypot(x + float(ox) - splash_u - du_, y + float(oy) - dv_) < r; },
           [](int, int) { return rgb(0.85f, 0.93f, 1.0f); });
  }
  if (spray > 0)
    c.fill(
        [&](float x, float y) {
          const float d = std::hypot((x + float(ox) - splash_u) / (22 * s + 1), (y + float(oy)) / (5 * s + 1));
          return inside(x, y) && d < 1 && d > 0.72f;
        },
        [](int, int) { return rgb(0.75f, 0.85f, 0.92f); });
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
    for (const FishSetShape* set : {&kLarge, &kSmall})
      for (int f = 0; f < 7; ++f) save_pcx(std::string(set->stem) + std::to_string(f + 1) + ".pcx", paint_fish_frame(*set, f), false);
    content::Picture metal = paint_mercury1().to_picture(false);
    ok &= save_picture("paint_records", out, "mercury1.gph", content::write_gph(metal, error), error);
    if (argc > 2) save_preview(argv[2], "mercury1", metal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_records: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
