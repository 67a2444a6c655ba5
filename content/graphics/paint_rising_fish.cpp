// Paints the frames of a fish rising at a point of the water: the record notice's large
// set (fish1..7.pcx) and the small set of the rod-tip bite (ssfish1..7.pcx), keyed.
// Each frame's picture lies where the game draws it from the point (its top-left corner
// and size below); the fish is painted in coordinates relative to the point, the water's
// surface at row 0.
//
// The fish breaks the surface, leaps, turns at the top of its leap to show its flank and
// then its belly, and goes back in head first, throwing spray and leaving rings. It stays
// to the right of x = -36: the record notice's marker stands at x = -46 from the point
// (the frames are drawn at the marker's foot plus 46), so the fish leaps beside the
// marker and never through it. The fish: a silvery roach-like body with a dark back and
// pale belly, scales and a lateral line, the eye and gill cover, red fins with rays and
// a forked tail, lit from above on the left.
//   paint_rising_fish OUT_DIR [PREVIEW_DIR]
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

struct FishSet {
  const char* stem;
  float scale;  // 1 for the large set
  int at[7][2];    // each frame's top-left corner from the point
  int size[7][2];  // each frame's width and height
};

constexpr FishSet kLarge{"fish", 1.0f,
                         {{-42, -42}, {-52, -52}, {-72, -62}, {-92, -67}, {-112, -62}, {-122, -52}, {-127, -42}},
                         {{85, 85}, {95, 85}, {115, 85}, {135, 86}, {155, 85}, {165, 85}, {170, 85}}};
constexpr FishSet kSmall{"ssfish", 0.24f,
                         {{-10, -10}, {-10, -12}, {-11, -14}, {-12, -15}, {-13, -14}, {-13, -12}, {-16, -10}},
                         {{21, 21}, {21, 23}, {22, 25}, {23, 26}, {24, 25}, {24, 23}, {27, 21}}};

// The fish in one frame: its centre, heading (screen radians, 0 to the right, y down),
// how far it has rolled (0 flank on, toward 1 its belly turned to us), and how much of
// it shows above the surface.
struct Pose {
  float cu, cv, heading, roll;
  float splash;  // 0 none, else the spray's size at the point where it breaks the water
  float splash_u;
};

// Large-set poses; the small set uses the same, scaled.
constexpr Pose kPoses[7] = {
    {6, 18, -1.30f, 0.0f, 0.8f, 8},     // the head breaks the surface
    {6, -12, -1.35f, 0.0f, 1.0f, 6},    // half out, climbing
    {6, -31, -1.0f, 0.15f, 0.5f, 6},    // clear of the water, rising
    {8, -46, -0.15f, 0.35f, 0.0f, 0},   // at the top, turning: its flank to us
    {16, -28, 0.90f, 0.75f, 0.0f, 0},   // over, head down, its belly showing
    {22, -8, 1.25f, 0.55f, 0.7f, 22},   // going back in
    {24, 6, 1.35f, 0.4f, 1.0f, 22},     // the tail goes under; spray and rings
};

constexpr float kHalfLength = 31.0f, kHeight = 9.5f;

// The body's half height at s (-1 tail root .. 1 snout), in units of kHeight.
float body_half(float s) {
  if (s <= -0.9f || s >= 1.0f) return 0;
  const float k = (1.0f - s) * (s + 0.9f) / (0.95f * 0.95f);
  return std::pow(std::max(0.0f, k), 0.55f) * (0.78f + 0.22f * s);
}

struct Sample {
  bool inside = false;
  Col colour;
};

// The fish's colour at a point given in body units: s along (snout +1), t across (back +).
Sample fish_at(float s, float t, float roll, float unit_px) {
  const float flat = 1.0f - 0.45f * roll;  // rolled, its outline slims
  const float h = body_half(s) * flat;
  const Col fin = rgb(0.86f, 0.36f, 0.20f), fin_dark = rgb(0.55f, 0.18f, 0.10f);
  auto fin_rays = [&](float along) { return std::fmod(std::fabs(along) * 30.0f, 1.0f) < 0.35f ? fin_dark : fin; };
  Sample out;
  // Tail fin: spreading from the tail root, forked.
  if (s < -0.82f && s > -1.32f) {
    const float f = (-0.82f - s) / 0.5f;
    const float spread = (0.22f + 0.85f * f) * flat;
    const float notch = 0.75f * f * f * flat;
    if (std::fabs(t) < spread && (std::fabs(t) > notch || f < 0.45f)) return {true, fin_rays(t)};
  }
  // Dorsal fin on the back, anal and pelvic fins under the belly.
  if (roll < 0.6f) {
    if (s > -0.18f && s < 0.32f && t > h && t < h + (0.62f * (s + 0.18f) / 0.5f) * (1 - roll)) return {true, fin_rays(s)};
    if (s > -0.62f && s < -0.38f && t < -h && t > -h - 0.35f * (s + 0.62f) / 0.24f) return {true, fin_rays(s)};
  }
  if (s > 0.02f && s < 0.22f && t < -h * 0.7f && t > -h - 0.32f * (s - 0.02f) / 0.2f) return {true, fin_rays(s)};
  if (std::fabs(t) > h) return out;
  out.inside = true;
  const float k = t / std::max(h, 1e-3f);  // -1 belly .. 1 back
  // Dark back, silver-bronze flank, pale belly; rolled over, more of the belly.
  const float kk = std::clamp(k - roll * 0.9f, -1.0f, 1.0f);
  Col c = kk > 0 ? mix(rgb(0.80f, 0.76f, 0.60f), rgb(0.20f, 0.27f, 0.22f), std::pow(kk, 0.8f))
                 : mix(rgb(0.80f, 0.76f, 0.60f), rgb(0.96f, 0.95f, 0.90f), -kk);
  // Round in section: lit from above, a shine along the upper flank.
  c = scale(c, 0.72f + 0.38f * std::sqrt(std::max(0.0f, 1 - k * k)) + 0.12f * k);
  c = mix(c, rgb(1.0f, 1.0f, 0.98f), 0.45f * std::exp(-std::pow((k - 0.35f) / 0.18f, 2.0f)));
  // Scales, where they are large enough to see; and the lateral line.
  if (unit_px > 9.0f && s < 0.6f && s > -0.85f) {
    const float row = t * 7.0f / flat;
    const float col = s * 11.0f + (int(std::floor(row)) & 1 ? 0.5f : 0.0f);
    const float fx = col - std::floor(col), fy = row - std::floor(row);
    if (std::hypot(fx - 1.0f, fy - 0.5f) < 0.55f && std::hypot(fx - 1.0f, fy - 0.5f) > 0.38f) c = scale(c, 0.84f);
    if (std::fabs(k - 0.12f) < 0.05f && std::fmod(std::fabs(s) * 22.0f, 1.0f) < 0.5f) c = scale(c, 0.7f);
  }
  // Gill cover, eye, mouth.
  if (std::fabs(s - 0.62f - 0.08f * std::fabs(k)) < 0.018f + 0.4f / std::max(unit_px, 1.0f) && std::fabs(k) < 0.8f)
    c = scale(c, 0.7f);
  const float eye = std::hypot((s - 0.80f) * 1.0f, (t - 0.15f * h) * 0.5f);
  if (eye < 0.085f) c = eye < 0.055f ? (std::hypot(s - 0.815f, t - 0.15f * h - 0.02f) < 0.016f ? rgb(1, 1, 1) : rgb(0.05f, 0.05f, 0.06f))
                                     : rgb(0.85f, 0.55f, 0.20f);
  if (s > 0.95f && std::fabs(k + 0.15f) < 0.2f) c = rgb(0.25f, 0.15f, 0.12f);
  out.colour = c;
  return out;
}

Canvas paint_frame(const FishSet& set, int frame) {
  const int ox = set.at[frame][0], oy = set.at[frame][1];
  const int w = set.size[frame][0], h = set.size[frame][1];
  Canvas c(w, h, {}, false);
  const float k = set.scale;
  const Pose& p = kPoses[frame];
  const float len = kHalfLength * k, ht = kHeight * k;
  const float ax = std::cos(p.heading), ay = std::sin(p.heading);
  c.fill(
      [&](float x, float y) {
        const float u = x + float(ox), v = y + float(oy);
        if (v > 0.0f) return false;  // under the surface
        const float du = u - p.cu * k, dv = v - p.cv * k;
        const float s = (du * ax + dv * ay) / len, t = (du * ay - dv * ax) / ht;
        return fish_at(s, t, p.roll, len).inside;
      },
      [&](int x, int y) {
        const float u = float(x) + 0.5f + float(ox), v = float(y) + 0.5f + float(oy);
        const float du = u - p.cu * k, dv = v - p.cv * k;
        const float s = (du * ax + dv * ay) / len, t = (du * ay - dv * ax) / ht;
        return fish_at(s, t, p.roll, len).colour;
      });
  // Spray where it breaks the water: a crown of water and drops thrown up, and rings.
  if (p.splash > 0) {
    Rng rng(uint32_t(1400 + frame));
    const float su = p.splash_u * k, r = p.splash;
    for (int i = 0; i < int(16 * r); ++i) {
      const float du = rng.range(-14, 14) * k * r, dv = -rng.range(1, 24) * k * r;
      const float rad = std::max(0.6f, rng.range(0.8f, 2.0f) * k * 1.3f);
      c.fill([&](float x, float y) { return std::hypot(x + float(ox) - su - du, y + float(oy) - dv) < rad; },
             [](int, int) { return rgb(0.90f, 0.95f, 1.0f); });
    }
    // The crown: jets of water leaning out from where it breaks.
    for (int i = 0; i < 9; ++i) {
      const float a = (float(i) / 8.0f - 0.5f) * 2.2f;
      const float hgt = (5 + 5 * std::cos(a)) * k * r + 1, base = su + std::sin(a) * 9 * k * r;
      c.fill(
          [&](float x, float y) {
            const float u = x + float(ox), v = y + float(oy);
            const float f = clamp01(-v / hgt);
            return v <= 0.5f && v > -hgt && std::fabs(u - base - std::sin(a) * f * 4 * k * r) < (1.3f - f) * 1.4f * k + 0.4f;
          },
          [&](int, int y) { return y + oy > -hgt * 0.5f ? rgb(0.80f, 0.88f, 0.94f) : rgb(0.96f, 0.98f, 1.0f); });
    }
  }
  const float ring_u = (frame <= 4 ? 6.0f : 22.0f) * k;
  const float ring = frame == 0 || frame == 6 ? 1.0f : frame == 1 || frame == 5 ? 0.8f : 0.5f;
  for (float rr : {0.75f, 1.0f})
    c.fill(
        [&](float x, float y) {
          const float d = std::hypot((x + float(ox) - ring_u) / (24 * k * ring * rr + 1), (y + float(oy)) / (5 * k * ring * rr + 1));
          return d < 1 && d > 0.8f && x + float(ox) > -34 * k;
        },
        [](int, int) { return rgb(0.78f, 0.86f, 0.92f); });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_rising_fish OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  for (const FishSet* set : {&kLarge, &kSmall})
    for (int f = 0; f < 7; ++f) {
      const std::string name = std::string(set->stem) + std::to_string(f + 1) + ".pcx";
      const content::Picture p = paint_frame(*set, f).to_picture(false);
      ok &= save_picture("paint_rising_fish", out, name, content::write_pcx(p, error), error);
      if (argc > 2) save_preview(argv[2], name, p);
    }
  return ok ? 0 : 1;
}
