// Paints the ledger's bite indicators, drawn in the 42 by 42 box at the bottom right
// of the fishing screen (598,438)-(639,479):
//  - water.pcx: the box's background, 42 by 42, opaque: the pegs' open water with a
//    shadowed rim, so the box reads as a window on the swim;
//  - swing1..10.gph: the swing tip hinged at the picture's top left (drawn at 605,441),
//    a dark arm with a bright tip ending at the bottom right corner, where the game
//    draws the line on: 1 pulled out level, 10 hanging straight down;
//  - quiv1..7.gph: the quiver tip from the rod at the left (drawn at 605, 456 less a
//    little): a slim blank with a painted end, 1 straight, 7 bent right over;
//  - bob1..10.gph: a bright bobbin hung on the line between the butt ring and the
//    reel (drawn at 605,441): 1 drawn up to the rod, 10 hanging low;
//  - bitedet.gph: the bite alarm's grey body on its bank stick (drawn at 610,441) with
//    two light windows; dlight1..10.gph the lights in them (drawn at 611,447 and
//    620,447): 1 dark, 10 glowing red.
// Every indicator picture is keyed and stays inside the box where it is drawn.
//   paint_indicators OUT_DIR [PREVIEW_DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr float kPi = 3.14159265f;

// A point's distance from the segment a-b, and where along it (0..1) it lies.
float segment_distance(float x, float y, float ax, float ay, float bx, float by, float* along = nullptr) {
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  if (along) *along = t;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A rod-like stroke lit from above: across (-1..1) is where a pixel lies across it.
Col rounded(Col base, float across, float shine) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - across * across));
  const float light = std::max(0.0f, -across * 0.5f + nz * 0.8f);
  return add(scale(base, 0.35f + 0.8f * light), scale(rgb(1, 1, 1), shine * std::pow(light, 12.0f)));
}

// ---------------------------------------------------------------- the water

Canvas paint_water() {
  constexpr int S = 42;
  Noise n(7301);
  // The near water of the pegs: olive over the bed, a little of the sky in it.
  const Col shallow = rgb(0.42f, 0.45f, 0.32f), deep = rgb(0.20f, 0.27f, 0.25f), sky = rgb(0.62f, 0.70f, 0.74f);
  Canvas c(S, S);
  c.shade([&](int x, int y) {
    const float fx = float(x), fy = float(y);
    const float bed = n.fbm(fx / 14.0f, fy / 6.0f, 3);
    Col col = mix(shallow, deep, 0.55f + 0.25f * bed);
    col = mix(col, sky, 0.10f + 0.06f * n.fbm(fx / 20.0f, fy / 3.0f, 2));
    // Small waves: lighter crests and darker troughs across the surface.
    const float wave = n.fbm(fx / 9.0f, fy / 1.6f, 3);
    col = mix(col, rgb(0.80f, 0.86f, 0.90f), smooth(0.66f, 0.80f, wave) * 0.35f);
    col = scale(col, 0.92f + 0.12f * smooth(0.2f, 0.5f, wave));
    // The rim's shadow: the box sits into the scene, lit from the top left.
    const float inside = std::min({fx, fy, float(S - 1) - fx, float(S - 1) - fy});
    if (inside < 1.0f) return x == S - 1 || y == S - 1 ? scale(col, 1.35f) : scale(col, 0.35f);
    if (fx < 2.5f || fy < 2.5f) col = scale(col, 0.78f);
    return col;
  });
  return c;
}

// ---------------------------------------------------------------- swing tip

// Frame k of 10: the arm from the hinge at the top left to its tip at the bottom
// right, level for 1 and hanging for 10, its angles evenly apart.
Canvas paint_swing(int k) {
  const float angle = float(k - 1) / 9.0f * kPi / 2.0f;
  const float length = 29.0f;
  const float tx = length * std::cos(angle), ty = length * std::sin(angle);
  const int w = std::clamp(int(std::ceil(tx)) + 2, 3, 31), h = std::clamp(int(std::ceil(ty)) + 2, 3, 35);
  Canvas c(w, h, {}, false);
  // The arm runs from (1,1) to the picture's bottom right corner.
  const float ax = 1.0f, ay = 1.0f, bx = float(w) - 1.0f, by = float(h) - 1.0f;
  const float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  const float nx = -dy / len, ny = dx / len;  // across the arm, toward its lit side negative
  auto across = [&](float x, float y) { return ((x - ax) * nx + (y - ay) * ny) / 1.3f; };
  const Col arm = rgb(0.13f, 0.11f, 0.10f), tip = rgb(1.0f, 0.42f, 0.08f), band = rgb(0.98f, 0.94f, 0.85f);
  c.fill([&](float x, float y) { return segment_distance(x, y, ax, ay, bx, by) < 1.2f; },
         [&](int x, int y) {
           float t = 0;
           const float px = float(x) + 0.5f, py = float(y) + 0.5f;
           segment_distance(px, py, ax, ay, bx, by, &t);
           const float a = std::clamp(across(px, py), -1.0f, 1.0f);
           // The last third is the bright tip with a white band where it starts.
           const float from_tip = (1.0f - t) * len;
           Col base = from_tip < 8.5f ? tip : from_tip < 10.0f ? band : arm;
           return rounded(base, a, from_tip < 10.0f ? 0.6f : 0.4f);
         });
  // The rubber hinge: a darker knuckle at the top left.
  c.fill([&](float x, float y) { return std::hypot(x - 1.5f, y - 1.5f) < 1.6f; },
         [&](int, int) { return rgb(0.05f, 0.05f, 0.05f); });
  return c;
}

// ---------------------------------------------------------------- quiver tip

// Picture k of 7: the tip bent by (k - 1) / 6 of its full bend, the rod's blank at the
// left, the painted end at the right.
Canvas paint_quiver(int k) {
  const float bend = float(k - 1) / 6.0f * 19.0f;
  const float length = 31.0f;
  const int w = 31, h = std::clamp(int(std::ceil(bend)) + 3, 3, 22);
  Canvas c(w, h, {}, false);
  // The centre line: level at the butt, curving down toward the tip as a cantilever bends.
  auto centre = [&](float x) { const float u = std::clamp(x / length, 0.0f, 1.0f); return 1.0f + bend * u * u * (1.5f - 0.5f * u) / 1.0f; };
  auto thickness = [&](float x) { return 1.05f - 0.45f * std::clamp(x / length, 0.0f, 1.0f); };
  const Col blank = rgb(0.16f, 0.15f, 0.13f), white = rgb(0.96f, 0.95f, 0.90f), red = rgb(0.95f, 0.16f, 0.10f);
  c.fill([&](float x, float y) { return std::fabs(y - centre(x)) < thickness(x); },
         [&](int x, int y) {
           const float px = float(x) + 0.5f;
           const float a = std::clamp((float(y) + 0.5f - centre(px)) / thickness(px), -1.0f, 1.0f);
           // Painted end: alternate red and white bands over the last ten pixels.
           Col base = blank;
           if (px > length - 10.0f) base = int((length - px) / 2.5f) % 2 == 0 ? red : white;
           return rounded(base, a, 0.5f);
         });
  return c;
}

// ---------------------------------------------------------------- bobbin

// Frame k of 10: the line from the butt ring (top left) dips under the bobbin and rises
// to the reel (top right); the bobbin hangs lower with each frame.
Canvas paint_bobbin(int k) {
  const float drop = 3.0f + float(k - 1) / 9.0f * 25.0f;
  const int w = 29, h = int(std::ceil(drop)) + 9;
  Canvas c(w, h, {}, false);
  const float bx = 14.0f, by = drop;  // where the bobbin grips the line
  const Col line = rgb(0.82f, 0.85f, 0.83f);
  c.fill([&](float x, float y) {
           return segment_distance(x, y, 0.5f, 0.5f, bx, by) < 0.5f || segment_distance(x, y, float(w) - 0.5f, 0.5f, bx, by) < 0.5f;
         },
         [&](int, int) { return line; }, 0.9f);
  // The bobbin: a bright yellow barrel hanging under the line, lit from the left.
  const Col body = rgb(1.0f, 0.86f, 0.10f);
  const float top = by - 1.0f, bottom = by + 7.5f;
  c.fill([&](float x, float y) {
           if (y < top || y > bottom) return false;
           const float t = (y - top) / (bottom - top);
           return std::fabs(x - bx) < 3.0f * std::pow(std::sin(kPi * (0.12f + 0.76f * t)), 0.5f);
         },
         [&](int x, int) { return rounded(body, (float(x) + 0.5f - bx) / 3.0f, 0.8f); });
  // Its clip over the line: a dark bead on top.
  c.fill([&](float x, float y) { return std::hypot(x - bx, y - (top + 0.2f)) < 1.3f; },
         [&](int, int) { return rgb(0.10f, 0.10f, 0.10f); });
  c.darken_edges(rgb(0.25f, 0.18f, 0.0f), 0.3f);
  return c;
}

// ---------------------------------------------------------------- bite alarm

// The alarm's body: 20 wide, the line's V rest on top, two windows at (1,6) and (10,6)
// for the lights (8 by 6 each), a bank stick under it to the box's bottom.
Canvas paint_bitedet() {
  constexpr int W = 20, H = 38;
  Canvas c(W, H, {}, false);
  Noise n(7311);
  const Col grey = rgb(0.55f, 0.57f, 0.60f);
  // The bank stick, brushed steel, into the bottom of the box.
  c.fill([](float x, float y) { return y > 18 && std::fabs(x - 10.0f) < 1.3f; },
         [&](int x, int) { return rounded(rgb(0.45f, 0.46f, 0.48f), (float(x) + 0.5f - 10.0f) / 1.3f, 0.7f); });
  // The body: a rounded box with a V cut in its top where the line lies.
  c.fill([](float x, float y) {
           if (y < 2 || y > 19 || x < 0.2f || x > 19.8f) return false;
           const float v = 2.0f + 3.0f * (1.0f - std::fabs(x - 10.0f) / 4.0f);
           if (std::fabs(x - 10.0f) < 4.0f && y < v) return false;
           const float cx = std::min(x - 0.2f, 19.8f - x), cy = std::min(y - 2.0f, 19.0f - y);
           return !(cx < 1.5f && cy < 1.5f && std::hypot(1.5f - cx, 1.5f - cy) > 1.5f);
         },
         [&](int x, int y) {
           const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
           const float edge_x = (fx - 10.0f) / 10.0f, edge_y = (fy - 10.5f) / 8.5f;
           const float grain = n.fbm(fx / 3.0f, fy / 3.0f, 2);
           Col col = scale(grey, 0.95f + 0.1f * grain);
           col = scale(col, 1.05f - 0.25f * edge_x - 0.2f * edge_y);
           return col;
         });
  // The windows the lights show in: dark recesses.
  for (float wx : {1.0f, 10.0f})
    c.fill([&](float x, float y) { return x >= wx && x < wx + 8.0f && y >= 6.0f && y < 12.0f; },
           [&](int, int) { return rgb(0.06f, 0.05f, 0.05f); });
  // The sensor wheel's screw on the front, and a line lying in the V.
  c.fill([](float x, float y) { return std::hypot(x - 10.0f, y - 15.5f) < 1.6f; },
         [&](int, int) { return rgb(0.25f, 0.26f, 0.28f); });
  c.darken_edges(rgb(0.08f, 0.08f, 0.09f), 0.55f);
  return c;
}

// Light k of 10: an LED lens, from dark (1) to glowing red (10), brightening in even steps.
Canvas paint_dlight(int k) {
  constexpr int W = 8, H = 6;
  const float glow = float(k - 1) / 9.0f;
  Canvas c(W, H, {}, false);
  const Col dark = rgb(0.22f, 0.05f, 0.05f), lit_red = rgb(1.0f, 0.18f, 0.10f), hot = rgb(1.0f, 0.85f, 0.70f);
  c.fill([](float x, float y) { return std::hypot((x - 4.0f) / 3.9f, (y - 3.0f) / 2.9f) < 1.0f; },
         [&](int x, int y) {
           const float d = std::hypot((float(x) + 0.5f - 4.0f) / 3.9f, (float(y) + 0.5f - 3.0f) / 2.9f);
           Col col = mix(dark, lit_red, glow);
           // A lit lens glows hottest at its middle; a dark one shows the lamp's glint.
           col = mix(col, hot, glow * glow * std::max(0.0f, 1.0f - d * 1.6f));
           if (x == 2 && y == 1) col = mix(col, rgb(1, 1, 1), 0.55f);
           return scale(col, 1.0f - 0.35f * d * d);
         });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_indicators OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  auto save = [&](const std::string& name, const Canvas& canvas, bool pcx) {
    content::Picture p = canvas.to_picture(pcx);
    ok &= save_picture("paint_indicators", out, name, pcx ? content::write_pcx(p, error) : content::write_gph(p, error),
                       error);
    if (argc > 2) save_preview(argv[2], name, p);
  };
  try {
    save("water.pcx", paint_water(), true);
    for (int k = 1; k <= 10; ++k) save("swing" + std::to_string(k) + ".gph", paint_swing(k), false);
    for (int k = 1; k <= 7; ++k) save("quiv" + std::to_string(k) + ".gph", paint_quiver(k), false);
    for (int k = 1; k <= 10; ++k) save("bob" + std::to_string(k) + ".gph", paint_bobbin(k), false);
    save("bitedet.gph", paint_bitedet(), false);
    for (int k = 1; k <= 10; ++k) save("dlight" + std::to_string(k) + ".gph", paint_dlight(k), false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_indicators: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
