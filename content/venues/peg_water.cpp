// The water, seen through the camera. Each pixel is a point of the water's surface at a
// ground position; what it shows is the water itself (its depth, and the bed where the
// water is clear and shallow enough) mixed with what the surface mirrors (the far bank
// turned over, the sky's gradient higher up, darkened), more mirror far off where the
// eye looks across the water, more water near the angler where it looks down into it.
//
// The surface's waves are a height field on the ground: wind ripples with long crests on
// still water, streaks drawn out along the flow and slicks between them on running
// water, a short chop on fast water, blended by the smooth flow field so that nothing
// changes at a cell's edge. Each wave's size is on the ground, so it shrinks with
// distance, and a wave too fine to show at its distance is left out rather than
// flickering. The waves tilt the mirror: the reflection is broken and drawn down in
// streaks, and sun glints sparkle where a wave faces the sun.
#include <algorithm>
#include <cmath>

#include "content/venues/peg_painter.h"

namespace pegpaint {

namespace {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;

struct WaterLook {
  Col deep, shallow;  // the water's body, deep and where the bed shows
  float clarity;      // inches over which the bed fades from sight
  Col bed_light, bed_dark;
  float bed_grain;    // size of the bed's stones, eye heights
};

WaterLook look_of(const Scene& s) {
  const bool clear = s.d.clarity == 7;
  switch (s.style) {
    case LAKE:
      return {rgb(0.09f, 0.14f, 0.11f), rgb(0.30f, 0.29f, 0.17f), clear ? 40.0f : 26.0f, rgb(0.36f, 0.32f, 0.20f),
              rgb(0.16f, 0.15f, 0.10f), 0.09f};
    case CANAL:
      return {rgb(0.11f, 0.17f, 0.13f), rgb(0.30f, 0.31f, 0.19f), clear ? 44.0f : 28.0f, rgb(0.40f, 0.38f, 0.26f),
              rgb(0.18f, 0.17f, 0.12f), 0.07f};
    case RIVER:
      return {rgb(0.07f, 0.16f, 0.18f), rgb(0.34f, 0.36f, 0.26f), clear ? 64.0f : 32.0f, rgb(0.54f, 0.50f, 0.38f),
              rgb(0.20f, 0.20f, 0.16f), 0.05f};
  }
  return {};
}

// One octave of a wave pattern: wavelength along and across its crests' direction.
struct Octave {
  float along, across, amp;
};

// Trains of waves in a frame turned to (ux, ud) on the ground: crests `across` apart,
// wandering and broken into patches `along` long. Each octave is left out as its
// wavelength on the screen falls below a few pixels, and held low enough that the
// reflection it bends (by `bend` pixels a unit of slope) moves by no more than a couple
// of pixels from one row to the next: a mirror broken by the waves, never sliced.
float waves(const paint::Noise& n, float gx, float gd, float ux, float ud, float px_x, float px_d,
            const Octave* oct, int count, float offset, float bend, float* sheen = nullptr) {
  const float a = gx * ux + gd * ud, c = -gx * ud + gd * ux;
  float h = 0;
  for (int k = 0; k < count; ++k) {
    const Octave& o = oct[k];
    // Cycles per pixel of this octave, across and down the screen.
    const float fx = std::fabs(ux) / o.along * px_x + std::fabs(ud) / o.across * px_x;
    const float fy = std::fabs(ud) / o.along * px_d + std::fabs(ux) / o.across * px_d;
    float keep = 1.0f - paint::smooth(0.10f, 0.26f, std::max(fx, fy));
    if (keep <= 0) continue;
    const float fk = float(k + 1);
    const float phase = c / o.across + 1.6f * n.value(a / o.along + offset * fk, c / (o.across * 3) + 3.7f * fk);
    const float patch = n.value(a / (o.along * 0.8f) + 11.3f * fk, c / (o.across * 2.2f) + offset);
    const float wave = std::sin(phase * 6.2831853f) * paint::smooth(0.25f, 0.75f, patch);
    // The sheen of the crests themselves, kept only while they span several rows.
    // Fine ones are faint: no crest makes a hard line across the water.
    if (sheen)
      *sheen += wave * o.amp / oct[0].amp * std::min(1.0f, 0.06f / std::max(1e-4f, fy)) *
                (1.0f - paint::smooth(0.18f, 0.3f, std::max(fx, fy)));
    const float rate = o.amp * 6.2831853f / o.across * bend * 6.2831853f * fy;  // pixels a row
    if (rate > 2.0f) keep *= 2.0f / rate;
    h += wave * o.amp * keep;
  }
  return h;
}

constexpr Octave kRipples[] = {{1.8f, 0.55f, 0.0040f}, {0.9f, 0.26f, 0.0020f}, {0.45f, 0.13f, 0.0010f},
                               {0.22f, 0.065f, 0.0005f}, {0.11f, 0.032f, 0.00025f}};
constexpr Octave kStreaks[] = {{2.6f, 0.40f, 0.0040f}, {1.4f, 0.19f, 0.0024f}, {0.70f, 0.095f, 0.0014f},
                               {0.36f, 0.048f, 0.0008f}, {0.18f, 0.024f, 0.0004f}};
constexpr Octave kChop[] = {{0.34f, 0.20f, 0.0016f}, {0.17f, 0.10f, 0.0008f}, {0.085f, 0.05f, 0.0004f}};
constexpr Octave kSlicks[] = {{2.4f, 1.4f, 1.0f}, {1.2f, 0.7f, 0.5f}};

}  // namespace

Surface water_body(paint::Canvas& cv, const Scene& s, const SkyMask& sky) {
  const WaterLook look = look_of(s);
  const float hz = s.cam.horizon, focal = s.cam.focal;
  const paint::Noise ripple(s.seed ^ 0x77e1u), streak(s.seed ^ 0x9d2fu), chop(s.seed ^ 0x3c4du),
      slick(s.seed ^ 0x5b1cu), bed(s.seed ^ 0x4e3du), sparkle(s.seed ^ 0x6a5fu);
  Surface out;
  out.mirrored.assign(size_t(W) * H, Col{});
  out.mirror.assign(size_t(W) * H, 0.0f);
  out.light.assign(size_t(W) * H, 0.0f);
  // The sky as the water mirrors it: rows from high overhead down to the far bank.
  const int sky_row0 = int(std::floor(2 * hz - float(s.bottom))) - 80, sky_rows = s.top - sky_row0;
  std::vector<Col> sky_seen(size_t(W) * size_t(sky_rows));
  for (int j = 0; j < sky_rows; ++j)
    for (int x = 0; x < W; ++x) sky_seen[size_t(j) * W + size_t(x)] = sky_colour(s, float(x), float(sky_row0 + j));
  auto sky_at = [&](float x, float row) {
    const int j = std::clamp(int(row) - sky_row0, 0, sky_rows - 1), i = std::clamp(int(x), 0, W - 1);
    return sky_seen[size_t(j) * W + size_t(i)];
  };
  const paint::Canvas above = cv;

  // The surface's height at every water pixel.
  const int rows = s.bottom - s.top;
  std::vector<float> height(size_t(W) * size_t(rows + 2), 0.0f), roughness(size_t(W) * size_t(rows + 2), 0.0f);
  std::vector<float> sheen(size_t(W) * size_t(rows + 2), 0.0f);
  for (int j = 0; j < rows + 2; ++j) {
    const int y = std::min(s.top + j, s.bottom - 1);
    const float t = float(y) + 0.5f - hz;
    const float gd = focal / t, px_x = 1.0f / t, px_d = focal / (t * t);
    for (int x = 0; x < W; ++x) {
      const float gx = (float(x) + 0.5f - float(W) / 2) / t;
      const size_t i = size_t(y) * W + size_t(x);
      const float fx = s.flow_x[i], fy = s.flow_y[i];
      const float speed = std::hypot(fx, fy);
      // Still water's ripples come in on the wind, crests across the view.
      const float rough = 0.45f + 0.25f * speed, bend = 2.0f * focal * rough;
      float still_sheen = 0, run_sheen = 0;
      float h = waves(ripple, gx, gd, 1, 0, px_x, px_d, kRipples, 5, 0.0f, bend, &still_sheen);
      const float run = paint::smooth(0.05f, 1.0f, speed);
      if (run > 0) {
        // On the ground, screen north is away from the eye.
        const float ux = fx / std::max(speed, 1e-4f), ud = -fy / std::max(speed, 1e-4f);
        float f = waves(streak, gx, gd, ux, ud, px_x, px_d, kStreaks, 5, 0.37f, bend, &run_sheen);
        // Smooth slicks and boils between the streaks calm them here and there.
        const float calm = waves(slick, gx, gd, ux, ud, px_x * 0.2f, px_d * 0.2f, kSlicks, 2, 0.1f, 0.0f);
        f *= 0.6f + 1.4f * clamp01(calm + 0.5f);
        run_sheen *= 0.5f + 1.0f * clamp01(calm + 0.5f);
        const float fast = paint::smooth(1.4f, 2.8f, speed);
        if (fast > 0) f += fast * waves(chop, gx, gd, ux, ud, px_x, px_d, kChop, 3, 0.2f, bend) * 1.6f;
        h = h * (1 - run) * 0.7f + f * run;
      }
      const size_t k = size_t(j) * W + size_t(x);
      height[k] = h;
      roughness[k] = rough;
      // Crests and streaks catch the light of the low sky: more of them on running water.
      sheen[k] = still_sheen * 0.10f * (1 - run) + run_sheen * (0.10f + 0.055f * speed) * run;
    }
  }

  for (int y = s.top; y < s.bottom; ++y) {
    const int j = y - s.top;
    const float t = float(y) + 0.5f - hz;
    const float gd = focal / t, px_d = focal / (t * t), px_x = 1.0f / t;
    // How much the surface mirrors, from the angle the eye looks down at it.
    const float sin_down = t / std::sqrt(t * t + focal * focal);
    const float mirror = 0.10f + 0.72f * std::pow(1.0f - sin_down, 3.6f);
    for (int x = 0; x < W; ++x) {
      const size_t i = size_t(y) * W + size_t(x);
      const size_t k = size_t(j) * W + size_t(x);
      const float hl = height[k - (x > 0 ? 1 : 0)], hr = height[k + (x < W - 1 ? 1 : 0)];
      const float hu = j > 0 ? height[k - W] : height[k], hd = height[k + W];
      const float slope_x = (hr - hl) / 2 / px_x, slope_d = (hu - hd) / 2 / px_d;  // + faces the eye
      const float rough = roughness[k];

      // What the surface mirrors, turned over about the far bank's foot, the waves
      // drawing it down and aside.
      const float dy = -slope_d * focal * 2.0f * rough, dx = slope_x * focal * 0.4f * rough;
      const float mx = float(x) + dx;
      const float my = float(2 * s.top - 1 - y) - dy;
      Col refl;
      const int ix = std::clamp(int(mx), 0, W - 1), iy = int(std::floor(my));
      if (iy >= 0 && iy < s.top && !sky[size_t(iy) * W + size_t(ix)])
        refl = mix(paint::scale(above.px[size_t(iy) * W + size_t(ix)], 0.66f), rgb(0.06f, 0.10f, 0.10f), 0.18f);
      else
        refl = mix(paint::scale(sky_at(mx, 2 * hz - float(y) - dy * 1.5f), 0.82f), look.deep, 0.12f);

      // The water itself: the bed through the clear shallows, else the depth's colour.
      const float depth = s.depth[i];
      const float gx = (float(x) + 0.5f - float(W) / 2) / t;
      const float grain_keep = 1.0f - paint::smooth(0.15f, 0.35f, std::max(px_x, px_d) / look.bed_grain);
      const float stones = 0.5f + (bed.fbm(gx / look.bed_grain, gd / look.bed_grain, 3) - 0.5f) * grain_keep +
                           (bed.value(gx / (look.bed_grain * 6), gd / (look.bed_grain * 6)) - 0.5f) * 0.6f;
      const Col bed_col = mix(look.bed_dark, look.bed_light, clamp01(stones));
      const float seen = std::exp(-depth / look.clarity);
      Col body = mix(look.deep, mix(look.shallow, bed_col, 0.55f), seen);
      body = paint::scale(body, 0.78f + 0.32f * s.nearness(float(y)));

      out.mirrored[i] = refl;
      out.mirror[i] = clamp01(mirror + slope_d * 1.5f);
      // The sheen: crests lighter toward the pale low sky, troughs a little darker.
      const float sh = sheen[k];
      body = sh > 0 ? mix(body, rgb(0.62f, 0.68f, 0.72f), clamp01(sh)) : paint::scale(body, 1.0f + sh);
      out.mirrored[i] = sh > 0 ? mix(refl, rgb(0.78f, 0.82f, 0.86f), clamp01(sh * 0.8f)) : paint::scale(refl, 1.0f + sh);
      // Sun glints on the waves that face it, more toward the sun's side and far off.
      const float toward_sun = 0.55f + 0.45f * s.sun * (float(x) / W * 2 - 1);
      const float glint = paint::smooth(0.06f, 0.14f, -slope_d * rough) * toward_sun * (0.3f + 0.7f * mirror) *
                          paint::smooth(0.55f, 0.8f, sparkle.value(gx / 0.05f, gd / 0.05f));
      // White flecks of broken water where it runs fast.
      const float fast = paint::smooth(1.6f, 2.8f, std::hypot(s.flow_x[i], s.flow_y[i]));
      const float fleck = fast > 0 ? paint::smooth(0.0025f, 0.006f, height[k]) * fast * 0.4f *
                                         paint::smooth(0.5f, 0.75f, sparkle.value(gx / 0.06f + 3.3f, gd / 0.03f))
                                   : 0.0f;
      out.light[i] = clamp01(std::max(glint * 0.7f, fleck));
      cv.at(x, y) = body;
    }
  }
  return out;
}

void water_surface(paint::Canvas& cv, const Scene& s, const Surface& surface) {
  for (int y = s.top; y < s.bottom; ++y)
    for (int x = 0; x < W; ++x) {
      const size_t i = size_t(y) * W + size_t(x);
      Col c = mix(cv.px[i], surface.mirrored[i], surface.mirror[i]);
      cv.px[i] = mix(c, rgb(0.96f, 0.96f, 0.92f), surface.light[i]);
    }
}

void soften_far_water(paint::Canvas& cv, const Scene& s) {
  const paint::Canvas was = cv;
  for (int y = s.top + 1; y < s.bottom - 1; ++y) {
    const float far = 1.0f - s.nearness(float(y));
    const float w = 0.6f * far * far;
    if (w < 0.01f) continue;
    for (int x = 0; x < W; ++x) {
      const Col up = was.px[size_t(y - 1) * W + size_t(x)], down = was.px[size_t(y + 1) * W + size_t(x)];
      const Col mid = was.px[size_t(y) * W + size_t(x)];
      cv.px[size_t(y) * W + size_t(x)] = mix(mid, paint::scale(paint::add(up, down), 0.5f), w);
    }
  }
}

}  // namespace pegpaint
