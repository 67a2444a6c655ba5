// Paints the ledger catalogue's pictures for the tackle screen's ledger box, each keyed
// and at most 16 by 40, standing upright with the line's eye at the top centre:
//  - ldfree.pcx: freelining, no lead at all: a loop of line and a bare hook;
//  - ldbomb1..6.pcx: the leads, 1/4 oz to 5 1/2 oz: Arlesey bombs, a flat pear, a
//    Watford pear and a gripper lead with its wires, each on a brass swivel;
//  - ldfeed1..3.pcx: the feeders: an open-end feeder, a cage feeder packed with crumb
//    and a blockend feeder full of maggots, each with its lead strip.
//   paint_ledgers OUT_DIR [PREVIEW_DIR]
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

// A round surface lit from the upper left: nx is across the body (-1 left edge, 1
// right edge), ny along it (-1 top, 1 bottom; 0 for a cylinder's side).
Col lit(Col base, float nx, float ny, float shine) {
  nx = std::clamp(nx, -1.0f, 1.0f);
  ny = std::clamp(ny, -1.0f, 1.0f);
  const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
  const float lx = -0.55f, ly = -0.45f, lz = 0.70f;
  const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // The half vector between the light and the eye (0, 0, 1).
  const float hx = lx, hy = ly, hz = lz + 1.0f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f);
  Col c = scale(base, 0.30f + 0.85f * diffuse);
  return add(c, scale(rgb(1, 1, 1), shine * spec));
}

// A body turned about the vertical line x = cx from row top to row bottom; radius(t)
// gives its half-width at t = 0 (top) .. 1 (bottom).
void lathe(Canvas& c, float cx, float top, float bottom, const std::function<float(float)>& radius, Col base,
           float shine) {
  const float len = bottom - top;
  auto r_at = [&](float y) { return y < top || y > bottom ? 0.0f : radius((y - top) / len); };
  c.fill([&](float x, float y) { return std::fabs(x - cx) < r_at(y); },
         [&](int x, int y) {
           const float fy = float(y) + 0.5f, r = std::max(r_at(fy), 0.5f);
           const float nx = (float(x) + 0.5f - cx) / r;
           // The slope of the profile tilts the surface up or down.
           const float dr = (r_at(fy + 0.5f) - r_at(fy - 0.5f));
           return lit(base, nx * 0.95f, -dr * 0.6f, shine);
         });
}

const Col kLead = rgb(0.46f, 0.48f, 0.52f);
const Col kBrass = rgb(0.80f, 0.64f, 0.28f);
const Col kLine = rgb(0.78f, 0.82f, 0.80f);
const Col kWire = rgb(0.30f, 0.31f, 0.33f);

// The swivel: a small eye over a brass barrel, from row 0, centred on cx; the row below it.
float swivel(Canvas& c, float cx) {
  c.fill([&](float x, float y) { const float d = std::hypot(x - cx, (y - 2.0f) * 1.2f); return d < 2.1f && d > 0.9f; },
         [&](int x, int) { return lit(kBrass, (float(x) + 0.5f - cx) / 2.0f, -0.3f, 0.8f); });
  lathe(c, cx, 3.6f, 7.4f, [](float t) { return 1.3f + 0.5f * std::sin(kPi * t); }, kBrass, 0.9f);
  return 7.0f;
}

// An Arlesey-style pear lead under a swivel: w and body height, `flat` narrows it,
// `drop` is where along it the pear is widest.
Canvas paint_bomb(int w, int body, float flat, float drop, bool gripper) {
  const int h = int(7 + body + (gripper ? 4 : 0));
  Canvas c(w, h, {}, false);
  const float cx = float(w) / 2.0f;
  const float top = swivel(c, cx) - 0.5f;
  const float r = (float(w) - 2.0f) / 2.0f * flat;
  // Narrow at the swivel, widest at `drop` of the length, then a rounded base.
  auto pear = [&](float t) {
    if (t < drop) return std::max(0.9f, r * std::pow(std::sin(kPi / 2 * t / drop), 1.3f));
    const float u = (t - drop) / (1.0f - drop);
    return r * std::sqrt(std::max(0.0f, 1.0f - u * u));
  };
  if (gripper) {
    // Four bent wires out of the lead's base, their ends beaded.
    const float base = top + float(body) - 3.0f;
    for (float side : {-1.0f, -0.45f, 0.45f, 1.0f}) {
      const float ex = cx + side * (float(w) / 2.0f - 0.8f), ey = float(h) - 1.2f;
      c.fill([&](float x, float y) {
               const float t = std::clamp((y - base) / (ey - base), 0.0f, 1.0f);
               const float wx = cx + side * 1.5f + (ex - cx - side * 1.5f) * std::pow(t, 0.7f);
               return y >= base && y <= ey + 0.6f && std::fabs(x - wx) < 0.55f;
             },
             [&](int, int) { return rgb(0.62f, 0.63f, 0.66f); });
    }
  }
  // A short stem where the swivel is moulded in, then the pear over the wires' roots.
  lathe(c, cx, top, top + float(body), pear, kLead, 0.55f);
  c.darken_edges(rgb(0.05f, 0.05f, 0.07f), 0.45f);
  return c;
}

// Freelining: the line falling straight to a bare hook.
Canvas paint_freeline() {
  Canvas c(11, 34, {}, false);
  c.fill([&](float x, float y) { return y < 21.5f && std::fabs(x - 4.5f) < 0.55f; },
         [&](int, int y) { return scale(kLine, 0.8f + 0.01f * float(y)); });
  // The hook: its eye, the shank, the round bend and the point turned back up, barbed.
  const Col steel = rgb(0.62f, 0.63f, 0.68f);
  c.fill([&](float x, float y) {
           const bool eye = std::fabs(std::hypot(x - 4.5f, y - 21.0f) - 1.3f) < 0.6f;
           const bool shank = std::fabs(x - 3.6f) < 0.75f && y > 21.5f && y < 29.0f;
           const bool bend = std::fabs(std::hypot(x - 6.0f, y - 29.0f) - 2.4f) < 0.75f && y > 29.0f;
           const bool point = std::fabs(x - 8.4f) < 0.7f && y > 24.5f && y < 29.5f;
           const bool barb = std::fabs(x - (7.6f - (y - 26.0f) * 0.6f)) < 0.6f && y > 25.0f && y < 27.5f && x < 8.2f;
           return eye || shank || bend || point || barb;
         },
         [&](int x, int y) { return lit(steel, (float(x) - 6.0f) / 3.5f, (float(y) - 27.0f) / 12.0f, 0.9f); });
  c.darken_edges(rgb(0.05f, 0.05f, 0.07f), 0.45f);
  return c;
}

// A feeder: a tube of `colour` under a swivel, its lead strip down the left side;
// `filling` paints what shows through its holes or mesh.
enum class Feeder { OpenEnd, Cage, Blockend };

Canvas paint_feeder(Feeder kind, int w, int h) {
  Canvas c(w, h, {}, false);
  const float cx = float(w) / 2.0f;
  // A wire boom from the swivel to the tube's top.
  const float below = swivel(c, cx);
  const float top = below + 2.0f, bottom = float(h) - 1.0f;
  c.fill([&](float x, float y) { return y >= below - 0.5f && y < top + 1 && std::fabs(x - cx) < 0.5f; },
         [&](int, int) { return kWire; });
  const float r = float(w) / 2.0f - 0.6f;
  Noise n(kind == Feeder::Cage ? 5101 : kind == Feeder::OpenEnd ? 5103 : 5107);
  Rng rng(kind == Feeder::Cage ? 61 : 67);
  const Col crumb = rgb(0.55f, 0.40f, 0.22f), maggot = rgb(0.93f, 0.88f, 0.70f);
  auto body = [&](float x, float y) { return y >= top && y <= bottom && std::fabs(x - cx) < r; };
  switch (kind) {
    case Feeder::OpenEnd: {
      // Green-tinted clear plastic, groundbait showing darker through it and its holes.
      const Col plastic = rgb(0.36f, 0.58f, 0.40f);
      c.fill(body, [&](int x, int y) {
        const float nx = (float(x) + 0.5f - cx) / r;
        const float bait = n.fbm(float(x) / 2.0f, float(y) / 2.0f, 2);
        Col col = lit(mix(plastic, crumb, 0.45f + 0.3f * bait), nx, 0, 0.7f);
        const bool hole = (int(y - top) % 4 == 2) && (x % 3 == 1);
        return hole ? scale(crumb, 0.55f) : col;
      });
      // Open ends: the rim's dark mouth top and bottom.
      for (float ey : {top, bottom})
        c.fill([&](float x, float y) { return std::hypot((x - cx) / r, (y - ey) / 1.2f) < 1.0f; },
               [&](int x, int) { return lit(scale(plastic, 0.7f), (float(x) + 0.5f - cx) / r, 0, 0.4f); });
      break;
    }
    case Feeder::Cage: {
      // Wire mesh packed with crumb: the crumb between the wires, the wires dark.
      c.fill(body, [&](int x, int y) {
        const float nx = (float(x) + 0.5f - cx) / r;
        const bool wire = (x + int(top)) % 3 == 0 || (y - int(top)) % 3 == 0;
        const float grain = n.fbm(float(x) / 1.5f, float(y) / 1.5f, 2);
        return wire ? lit(kWire, nx, 0, 0.9f) : lit(scale(crumb, 0.8f + 0.4f * grain), nx, 0, 0.1f);
      });
      break;
    }
    case Feeder::Blockend: {
      // Clear smoky tube, maggots crawling inside, black caps at both ends.
      const Col tube = rgb(0.34f, 0.40f, 0.44f);
      c.fill(body, [&](int x, int) { return lit(tube, (float(x) + 0.5f - cx) / r, 0, 0.8f); });
      for (int m = 0; m < 12; ++m) {
        const float mx = rng.range(cx - r + 1.5f, cx + r - 1.5f), my = rng.range(top + 3, bottom - 3);
        const float a = rng.range(0, kPi);
        c.fill([&](float x, float y) {
                 const float u = (x - mx) * std::cos(a) + (y - my) * std::sin(a);
                 const float v = -(x - mx) * std::sin(a) + (y - my) * std::cos(a);
                 return u * u / 3.2f + v * v / 0.8f < 1.0f;
               },
               [&](int x, int) { return lit(maggot, (float(x) + 0.5f - cx) / r, 0, 0.3f); }, 1.0f, false);
      }
      for (float ey : {top + 1.0f, bottom - 1.0f})
        c.fill([&](float x, float y) { return std::fabs(x - cx) < r + 0.4f && std::fabs(y - ey) < 1.5f; },
               [&](int x, int) { return lit(rgb(0.12f, 0.12f, 0.13f), (float(x) + 0.5f - cx) / (r + 0.4f), 0, 0.6f); });
      break;
    }
  }
  // The lead strip down the left side.
  c.fill([&](float x, float y) { return y > top + 2 && y < bottom - 2 && x > cx - r - 0.2f && x < cx - r + 1.6f; },
         [&](int, int y) { return lit(kLead, -0.6f, (float(y) - top) / (bottom - top) - 0.5f, 0.5f); });
  c.darken_edges(rgb(0.04f, 0.05f, 0.05f), 0.45f);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_ledgers OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  auto save = [&](const std::string& name, const Canvas& canvas) {
    content::Picture p = canvas.to_picture(false);
    ok &= save_picture("paint_ledgers", out, name, content::write_pcx(p, error), error);
    if (argc > 2) save_preview(argv[2], name, p);
  };
  try {
    save("ldfree.pcx", paint_freeline());
    // The leads: width, body height, flatness, where the pear is widest, gripper wires.
    save("ldbomb1.pcx", paint_bomb(7, 9, 1.0f, 0.62f, false));
    save("ldbomb2.pcx", paint_bomb(8, 12, 1.0f, 0.62f, false));
    save("ldbomb3.pcx", paint_bomb(10, 16, 1.0f, 0.62f, false));
    save("ldbomb4.pcx", paint_bomb(13, 18, 1.0f, 0.5f, false));
    save("ldbomb5.pcx", paint_bomb(13, 25, 0.95f, 0.7f, false));
    save("ldbomb6.pcx", paint_bomb(16, 27, 0.9f, 0.66f, true));
    save("ldfeed1.pcx", paint_feeder(Feeder::OpenEnd, 11, 32));
    save("ldfeed2.pcx", paint_feeder(Feeder::Cage, 11, 28));
    save("ldfeed3.pcx", paint_feeder(Feeder::Blockend, 13, 38));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_ledgers: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
