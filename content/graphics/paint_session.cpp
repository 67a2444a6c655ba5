// Paints the fishing screen's small pictures of graphics/:
//  - lnet.pcx: the landing net at the bank, keyed, 111 by 40 (drawn at Landx - 55,
//    Landy - 17, so it ends on the screen's last row at the shipped Landy);
//  - glasses.pcx: the watching icon at the top left, opaque, 60 by 54; it covers the
//    reel icon and the fight's gauge frames (10,9)-(49,50) on the screen;
//  - reelic.pcx: the reel icon shown while the line is reeled in, keyed, 60 by 54;
//  - reelfsh.pcx: the fight's reel icon, keyed, 60 by 54 (drawn at 2,2, so glasses.pcx
//    covers it), with the gauges' places (10,9)-(49,20) and (10,39)-(49,50) on the
//    screen left clear;
//  - compass.pcx: the casting panel's compass card, 58 by 53, keyed outside the dial,
//    north up, the dial's centre at (29,26) (under the wind arrow drawn at (610,26));
//  - arrowup.ovg, arrowdn.ovg, arrowlf.ovg, arrowrt.ovg: the wind arrows, 15 by 15,
//    keyed, pointing as named.
//   paint_session OUT_DIR [PREVIEW_DIR]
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

// The landing net: a dark mesh bag hanging from a hoop, its handle running off to the
// right, seen from the bank.
Canvas paint_lnet() {
  constexpr int W = 111, H = 40;
  Canvas c(W, H, {}, false);
  const Col mesh = rgb(0.16f, 0.20f, 0.14f), hoop = rgb(0.55f, 0.50f, 0.42f), handle = rgb(0.42f, 0.30f, 0.16f);
  // The bag: a half ellipse below the hoop, see-through between its knots.
  c.fill([&](float x, float y) {
           if (!in_ellipse(x, y, 46, 10, 40, 28) || y < 10) return false;
           const int gx = int(x) % 5, gy = int(y) % 4;
           return gx == 0 || gy == 0 || (int(x) + int(y)) % 7 == 0;
         },
         [&](int, int y) { return scale(mesh, 1.0f - 0.02f * float(y - 10)); }, 0.9f);
  // The hoop: a flat ellipse rim.
  c.fill([&](float x, float y) { return in_ellipse(x, y, 46, 10, 42, 7) && !in_ellipse(x, y, 46, 10, 39, 5); },
         [&](int x, int) { return scale(hoop, 0.8f + 0.3f * std::sin(float(x) * kPi / 92.0f)); });
  // The handle from the hoop's right to the picture's edge.
  c.fill([&](float x, float y) { return x > 86 && x < float(W) && std::fabs(y - (10.0f - (x - 86) * 0.22f)) < 1.6f; },
         [&](int, int) { return handle; });
  return c;
}

// The watching icon: a small framed panel with a pair of spectacles.
Canvas paint_glasses() {
  constexpr int W = 60, H = 54;
  Noise n(4242);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    float g = n.fbm(float(x) / 9.0f, float(y) / 9.0f, 3);
    return scale(rgb(0.32f, 0.40f, 0.30f), 0.85f + 0.25f * g);
  });
  const Col wire = rgb(0.85f, 0.78f, 0.45f), lens = rgb(0.62f, 0.78f, 0.86f);
  for (float cx : {19.0f, 41.0f}) {
    c.fill([&](float x, float y) { return in_ellipse(x, y, cx, 28, 9, 8); },
           [&](int x, int y) { return mix(lens, rgb(0.95f, 0.97f, 1.0f), clamp01(float(40 - x - y) / 30.0f)); }, 0.9f);
    c.fill([&](float x, float y) { return in_ellipse(x, y, cx, 28, 10.5f, 9.5f) && !in_ellipse(x, y, cx, 28, 9, 8); },
           [&](int, int) { return wire; });
  }
  c.fill([&](float x, float y) { return x > 28 && x < 32 && std::fabs(y - (26.0f + std::fabs(x - 30) * 0.5f)) < 1.0f; },
         [&](int, int) { return wire; });
  c.fill([&](float x, float y) { return (x < 9.5f && x > 2 && std::fabs(y - 26) < 1.0f) || (x > 50.5f && x < 58 && std::fabs(y - 26) < 1.0f); },
         [&](int, int) { return wire; });
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int d = std::min(std::min(x, y), std::min(W - 1 - x, H - 1 - y));
      if (d < 2) c.at(x, y) = (x + y < (W - 1 - x) + (H - 1 - y)) ? rgb(0.75f, 0.80f, 0.72f) : rgb(0.12f, 0.15f, 0.11f);
    }
  return c;
}

// The reel icon: a fixed-spool reel seen from the side on a round backing.
Canvas paint_reelic() {
  constexpr int W = 60, H = 54;
  Canvas c(W, H, {}, false);
  c.fill([&](float x, float y) { return in_ellipse(x, y, 30, 27, 26, 24); },
         [&](int x, int y) { return mix(rgb(0.85f, 0.84f, 0.78f), rgb(0.55f, 0.56f, 0.52f), clamp01(float(x + y) / 100.0f)); });
  const Col body = rgb(0.18f, 0.20f, 0.24f), spool = rgb(0.70f, 0.45f, 0.18f), line = rgb(0.92f, 0.92f, 0.86f);
  c.fill([&](float x, float y) { return in_ring(x, y, 30, 29, 14, 5); }, [&](int, int) { return body; });
  c.fill([&](float x, float y) { return in_ring(x, y, 30, 29, 11, 7); },
         [&](int x, int y) { return (int(std::atan2(float(y) - 29, float(x) - 30) * 6) % 2) ? spool : line; });
  c.fill([&](float x, float y) { return std::fabs(x - 30) < 2.0f && y > 6 && y < 16; }, [&](int, int) { return body; });
  c.fill([&](float x, float y) { return std::fabs(y - 8) < 2.0f && x > 20 && x < 40; }, [&](int, int) { return body; });
  c.fill([&](float x, float y) { return std::fabs(y - 29) < 1.5f && x > 40 && x < 50; }, [&](int, int) { return body; });
  c.fill([&](float x, float y) { return in_ellipse(x, y, 50, 33, 3, 5); }, [&](int, int) { return spool; });
  return c;
}

// The fight's reel icon: the reel of reelic.pcx smaller, low in the box between the
// two gauges, with a taut line bending away to the top right.
Canvas paint_reelfsh() {
  constexpr int W = 60, H = 54;
  Canvas c(W, H, {}, false);
  // The gauges sit at picture (8,7)-(47,18) and (8,37)-(47,48): nothing is painted
  // there, so the game's frames stand on the scene.
  auto clear_of_gauges = [](float x, float y) {
    const bool in_gauge = x >= 7 && x <= 48 && ((y >= 6 && y <= 19) || (y >= 36 && y <= 49));
    return !in_gauge;
  };
  const Col body = rgb(0.18f, 0.20f, 0.24f), spool = rgb(0.70f, 0.45f, 0.18f), line = rgb(0.92f, 0.92f, 0.86f);
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && in_ellipse(x, y, 28, 28, 9, 7); },
         [&](int x, int y) { return mix(rgb(0.85f, 0.84f, 0.78f), rgb(0.55f, 0.56f, 0.52f), clamp01(float(x + y) / 80.0f)); });
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && in_ring(x, y, 28, 28, 6, 2.5f); },
         [&](int x, int y) { return (int(std::atan2(float(y) - 28, float(x) - 28) * 6) % 2) ? spool : line; });
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && std::fabs(y - 28) < 1.2f && x > 36 && x < 44; },
         [&](int, int) { return body; });
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && in_ellipse(x, y, 45, 30, 2.5f, 3.5f); },
         [&](int, int) { return spool; });
  // The line from the spool up to the right edge, drawn only outside the gauges.
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && x > 30 && std::fabs(y - (22.0f - (x - 30) * 0.7f)) < 0.8f; },
         [&](int, int) { return line; }, 0.9f);
  // A fish's tail flicking at the lower right.
  c.fill([&](float x, float y) { return clear_of_gauges(x, y) && in_ellipse(x, y, 54, 51, 5, 2.5f); },
         [&](int x, int) { return mix(rgb(0.35f, 0.42f, 0.30f), rgb(0.80f, 0.78f, 0.60f), clamp01(float(x - 49) / 10.0f)); });
  return c;
}

// The compass card: a brass ring round a pale dial, the four points marked, north's
// needle red; the middle is left plain for the wind arrow.
Canvas paint_compass() {
  constexpr int W = 58, H = 53;
  constexpr float cx = 29.0f, cy = 26.0f;
  Canvas c(W, H, {}, false);
  const Col brass = rgb(0.72f, 0.58f, 0.26f), dark = rgb(0.30f, 0.22f, 0.10f), dial = rgb(0.90f, 0.88f, 0.78f);
  c.fill([&](float x, float y) { return in_ring(x, y, cx, cy, 26.5f, 22.0f); },
         [&](int x, int y) { return scale(brass, 0.75f + 0.4f * clamp01(float(W - x + H - y) / float(W + H))); });
  c.fill([&](float x, float y) { return std::hypot(x - cx, y - cy) < 22.0f; },
         [&](int x, int y) { return mix(dial, rgb(0.74f, 0.72f, 0.62f), clamp01(float(x + y) / float(W + H))); });
  c.fill([&](float x, float y) { return in_ring(x, y, cx, cy, 22.0f, 21.0f); }, [&](int, int) { return dark; });
  // Ticks at the sixteen points, long at the four.
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * kPi / 8.0f, len = i % 4 == 0 ? 6.0f : 3.0f;
    const float dx = std::sin(a), dy = -std::cos(a);
    c.fill([&](float x, float y) {
             const float along = (x - cx) * dx + (y - cy) * dy, across = (x - cx) * dy - (y - cy) * dx;
             return along > 21.0f - len && along < 21.0f && std::fabs(across) < 0.7f;
           },
           [&](int, int) { return dark; });
  }
  // North: a red wedge at the top of the dial.
  c.fill([&](float x, float y) { return y > cy - 21.0f && y < cy - 13.0f && std::fabs(x - cx) < (y - (cy - 21.0f)) * 0.4f; },
         [&](int, int) { return rgb(0.78f, 0.10f, 0.08f); });
  return c;
}

// A ship's porthole of 91 by 75, the member information window's tab: a brass rim with
// its bolts round sea-green glass lit from above, mid-toned where the tab's caption
// sits so that both its black and its yellow letters stand out.
Canvas paint_porthole() {
  constexpr int W = 91, H = 75;
  constexpr float cx = 45.5f, cy = 37.5f, r_out = 37.0f, r_glass = 31.0f;
  Canvas c(W, H, {}, false);
  const Col brass = rgb(0.74f, 0.58f, 0.24f), brass_dark = rgb(0.32f, 0.22f, 0.08f);
  const Noise grain(0x9017);
  c.fill([&](float x, float y) { return in_ring(x, y, cx, cy, r_out, r_glass); },
         [&](int x, int y) {
           // Lit from the top left: the rim's upper half bright, the lower shaded.
           const float a = clamp01(0.5f + 0.5f * (float(-(x - cx) - (y - cy)) / r_out));
           return scale(mix(brass_dark, brass, 0.35f + 0.65f * a), 0.92f + 0.16f * grain.fbm(float(x) * 0.3f, float(y) * 0.3f, 3));
         });
  c.fill([&](float x, float y) { return in_ring(x, y, cx, cy, r_glass + 1.0f, r_glass); },
         [&](int, int) { return brass_dark; });
  c.fill([&](float x, float y) { return in_ring(x, y, cx, cy, r_out, r_out - 1.0f); },
         [&](int, int) { return brass_dark; });
  const Col sea_top = rgb(0.36f, 0.56f, 0.58f), sea_low = rgb(0.14f, 0.30f, 0.34f);
  c.fill([&](float x, float y) { return std::hypot(x - cx, y - cy) < r_glass; },
         [&](int x, int y) {
           const float t = clamp01(float(y) / float(H));
           Col glass = mix(sea_top, sea_low, t);
           // A soft sheen across the upper left of the glass.
           const float sheen = clamp01(1.0f - std::hypot(float(x) - 32.0f, float(y) - 18.0f) / 16.0f);
           glass = mix(glass, rgb(0.70f, 0.84f, 0.84f), 0.45f * sheen * sheen);
           return scale(glass, 0.94f + 0.1f * grain.fbm(float(x) * 0.12f, float(y) * 0.12f, 2));
         });
  // Eight bolts round the rim.
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4.0f + kPi / 8.0f;
    const float bx = cx + 34.0f * std::cos(a), by = cy + 34.0f * std::sin(a);
    c.fill([&](float x, float y) { return std::hypot(x - bx, y - by) < 1.8f; },
           [&](int x, int y) { return float(x) + float(y) < bx + by ? rgb(0.95f, 0.85f, 0.55f) : brass_dark; });
  }
  return c;
}

// A wind arrow of 15 by 15 pointing up, turned for the others: a dark outline round a
// white shaft and head.
Canvas paint_arrow(int quarter_turns) {
  constexpr int N = 15;
  Canvas up(N, N, {}, false);
  auto head = [](float x, float y) { return y >= 0.5f && y < 8.0f && std::fabs(x - 7.5f) < (y - 0.5f) * 0.95f + 0.5f; };
  auto shaft = [](float x, float y) { return y >= 7.0f && y < 14.5f && std::fabs(x - 7.5f) < 2.2f; };
  up.fill([&](float x, float y) { return head(x, y) || shaft(x, y); }, [](int, int) { return rgb(0.08f, 0.08f, 0.10f); });
  up.fill([&](float x, float y) { return (y >= 2.5f && head(x, y + 1.0f) && std::fabs(x - 7.5f) < (y - 1.0f) * 0.95f - 0.9f) ||
                                          (y >= 8.0f && y < 13.5f && std::fabs(x - 7.5f) < 1.0f); },
          [](int, int) { return rgb(0.97f, 0.97f, 0.94f); }, 1.0f, false);
  Canvas out(N, N, {}, false);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      int sx = x, sy = y;  // the source pixel for the turn
      for (int t = 0; t < quarter_turns; ++t) {
        const int nx = sy, ny = N - 1 - sx;
        sx = nx;
        sy = ny;
      }
      out.at(x, y) = up.at(sx, sy);
      out.opaque[size_t(y) * N + x] = up.opaque[size_t(sy) * N + sx];
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_session OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  struct Item {
    const char* name;
    Canvas (*paint)();
  };
  const Item items[] = {{"lnet.pcx", paint_lnet},       {"glasses.pcx", paint_glasses}, {"reelic.pcx", paint_reelic},
                        {"reelfsh.pcx", paint_reelfsh}, {"porthole.pcx", paint_porthole}};
  bool ok = true;
  std::string error;
  for (const Item& it : items) {
    content::Picture p = it.paint().to_picture(true);
    ok &= save_picture("paint_session", out, it.name, content::write_pcx(p, error), error);
    if (argc > 2) save_preview(argv[2], it.name, p);
  }
  content::Picture compass = paint_compass().to_picture(true);
  ok &= save_picture("paint_session", out, "compass.pcx", content::write_pcx(compass, error), error);
  if (argc > 2) save_preview(argv[2], "compass.pcx", compass);
  // Turned a quarter clockwise at a time: up, right, down, left.
  const char* const arrows[] = {"arrowup.ovg", "arrowrt.ovg", "arrowdn.ovg", "arrowlf.ovg"};
  for (int t = 0; t < 4; ++t) {
    content::Picture a = paint_arrow(t).to_picture(false);
    ok &= save_picture("paint_session", out, arrows[t], content::write_ovg(a, error), error);
    if (argc > 2) save_preview(argv[2], arrows[t], a);
  }
  return ok ? 0 : 1;
}
