// Paints graphics/page2.pcx, the fish-caught card (320 by 152, drawn at 200,100), laid
// out under what the game writes on it (card coordinates; the screen's less 200,100):
//  - the picture well (8,10)-(146,75) under the species picture at (15,15) or (10,15),
//    130 by 60, pale water behind the fish;
//  - the name plate (148,12)-(313,70) under the name at (150,22) and the weight at
//    (150,42): light, since their letters are drawn black over a grey edge;
//  - an engraved rule at rows 76-77, then the record band below it, light too, for the
//    record line from row 80 centred across x 0..250 (black over a red edge) and the
//    near miss's "You nearly landed it !" at (57,80);
//  - the Continue button's slot: a white face (91,111)-(159,129) in a dark engraved
//    frame just outside (89,109)-(161,131), so the bevel the game draws at
//    (90,110)-(160,130) sits on it and the green caption reads at 4.5:1;
//  - at the right of the band a brass spring balance, the card's emblem.
// The frame round it all is dark green leather with a gilt rule.
//   paint_catch_page OUT_DIR [PREVIEW_DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/paint_shapes.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr int W = 320, H = 152;

struct Box {
  int x0, y0, x1, y1;
  bool inside(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool edge(int x, int y) const { return inside(x, y) && (x == x0 || x == x1 || y == y0 || y == y1); }
};

constexpr Box kWell{8, 10, 146, 75}, kPlate{148, 12, 313, 70}, kBand{8, 78, 313, 144};
constexpr Box kSlot{89, 109, 161, 131}, kFace{91, 111, 159, 129};

// Cream paper with a faint grain, a little darker toward the card's edges.
Col paper(const Noise& n, int x, int y, float base) {
  const float grain = n.fbm(float(x) / 3.0f, float(y) / 9.0f, 3), cloud = n.fbm(float(x) / 40.0f, float(y) / 40.0f, 3);
  return scale(rgb(0.93f, 0.89f, 0.77f), base * (0.965f + 0.03f * cloud + 0.015f * grain));
}

// A sunken (engraved) outline: dark on its top and left, light on its bottom and right.
void engrave(Canvas& c, const Box& b) {
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      if (!b.edge(x, y)) continue;
      const bool dark = x == b.x0 || y == b.y0;
      c.at(x, y) = dark ? rgb(0.30f, 0.26f, 0.18f) : rgb(0.99f, 0.97f, 0.90f);
    }
}

void frame(Canvas& c, const Noise& n) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int d = std::min({x, y, W - 1 - x, H - 1 - y});
      if (d >= 6) continue;
      const float grain = n.fbm(float(x) / 4.0f, float(y) / 4.0f, 3);
      Col leather = scale(rgb(0.10f, 0.26f, 0.16f), 0.8f + 0.4f * grain);
      if (d == 0) leather = scale(leather, 0.5f);
      if (d == 1) leather = scale(leather, 1.35f);  // the lit bevel of the edge
      if (d == 4) leather = rgb(0.80f, 0.64f, 0.26f);  // the gilt rule
      if (d == 5) leather = scale(leather, 0.6f);
      c.at(x, y) = leather;
    }
}

void well(Canvas& c, const Noise& n) {
  for (int y = kWell.y0 + 1; y < kWell.y1; ++y)
    for (int x = kWell.x0 + 1; x < kWell.x1; ++x) {
      const float t = float(y - kWell.y0) / float(kWell.y1 - kWell.y0);
      Col water = mix(rgb(0.80f, 0.88f, 0.88f), rgb(0.64f, 0.76f, 0.74f), t);
      water = scale(water, 0.96f + 0.06f * n.fbm(float(x) / 18.0f, float(y) / 5.0f, 3));
      // Shadow inside the well's upper and left edges.
      const float shade = std::min(float(x - kWell.x0), float(y - kWell.y0));
      c.at(x, y) = scale(water, 0.82f + 0.18f * smooth(0.0f, 4.0f, shade));
    }
  engrave(c, kWell);
}

// A brass spring balance hanging from its ring: the body with its scale window and
// pointer, the hook below.
void balance(Canvas& c) {
  const float cx = 286, top = 86;
  auto brass = [](float u) {  // u: -1 left edge .. 1 right edge of a round bar lit from the left
    const float lit = clamp01(0.75f - 0.6f * u - 0.35f * u * u);
    return mix(rgb(0.36f, 0.24f, 0.08f), rgb(1.0f, 0.88f, 0.52f), lit);
  };
  ellipse(c, cx, top + 4, 6, 5, [&](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    return r < 0.55f ? paper(Noise(7), int(cx), int(top), 1.0f) : brass(u);
  });
  for (int y = int(top + 8); y < int(top + 44); ++y)
    for (int x = int(cx - 9); x <= int(cx + 9); ++x) {
      const float u = (float(x) + 0.5f - cx) / 9.5f;
      Col col = brass(u);
      // The scale window, its ticks and the pointer.
      if (std::fabs(u) < 0.45f && y > int(top + 12) && y < int(top + 40)) {
        col = rgb(0.96f, 0.94f, 0.86f);
        if (y % 4 == 0 && u < 0.1f) col = rgb(0.20f, 0.18f, 0.14f);
        if (y == int(top + 27)) col = rgb(0.75f, 0.12f, 0.10f);
      }
      c.at(x, y) = col;
    }
  stroke(c, cx, top + 44, cx, top + 50, 3, 2.5f, rgb(0.55f, 0.40f, 0.16f));
  // The hook.
  for (int i = 0; i < 14; ++i) {
    const float a0 = 3.14159f * float(i) / 14.0f, a1 = 3.14159f * float(i + 1) / 14.0f;
    stroke(c, cx + 5 - 5 * std::cos(a0), top + 53 + 5 * std::sin(a0), cx + 5 - 5 * std::cos(a1),
           top + 53 + 5 * std::sin(a1), 2.2f, 2.2f, rgb(0.50f, 0.36f, 0.14f));
  }
}

Canvas paint_page2() {
  const Noise n(2026);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    // The band and the plate are paper of the same sheet; round them, a shade darker.
    const bool light = kPlate.inside(x, y) || kBand.inside(x, y);
    return paper(n, x, y, light ? 1.0f : 0.90f);
  });
  frame(c, n);
  well(c, n);
  engrave(c, kPlate);
  // The rule between the picture and the record band.
  for (int x = 8; x <= 313; ++x) {
    c.at(x, 76) = rgb(0.34f, 0.29f, 0.20f);
    c.at(x, 77) = rgb(0.99f, 0.97f, 0.90f);
  }
  // The Continue button's slot: a white face in a dark engraved frame.
  for (int y = kSlot.y0; y <= kSlot.y1; ++y)
    for (int x = kSlot.x0; x <= kSlot.x1; ++x) {
      if (kFace.inside(x, y)) c.at(x, y) = rgb(1.0f, 1.0f, 1.0f);
      else c.at(x, y) = (x == kSlot.x0 || y == kSlot.y0) ? rgb(0.24f, 0.21f, 0.15f) : rgb(0.60f, 0.56f, 0.46f);
    }
  balance(c);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_catch_page OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  std::string error;
  // Not dithered: the faces the captions stand on keep their exact tones.
  const content::Picture p = paint_page2().to_picture(false);
  bool ok = save_picture("paint_catch_page", out, "page2.pcx", content::write_pcx(p, error), error);
  if (argc > 2) ok &= save_preview(argv[2], "page2", p);
  return ok ? 0 : 1;
}
